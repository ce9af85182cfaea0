/*
 * Converts parameters between a stored number and the number shown: shown is scale times (stored
 * minus offset), and committing reverses it. With scale 2 and offset 5, stored 8 shows as 6.
 * Parameters without a scale, and text that is not a whole number, pass through unconverted.
 * Stepping works on shown values and keeps them within the rule's converted limits.
 */
#include "pages/accessory/ScaledSpinPage.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "editing/EditingStore.h"

namespace {

// A whole decimal number (with a sign when `signedValues`) and nothing else; longer numbers
// than any value stored here are not read.
std::optional<long> WholeNumber(const std::string& text, bool signedValues) {
  // Exactly one leading sign is skipped: "-12" gives 1, while "--5" gives 0 and then fails the
  // digit test.
  const std::size_t digits = signedValues && text.find_first_not_of("+-") == 1 ? 1 : 0;
  // Empty text is refused here, and the limit of nine digits keeps std::stol from overflowing.
  if (text.size() <= digits || text.size() - digits > 9 ||
      !std::all_of(text.begin() + static_cast<long>(digits), text.end(),
                   [](unsigned char c) { return std::isdigit(c); }))
    return std::nullopt;
  return std::stol(text);
}

}  // namespace

CScaledSpinPage::CScaledSpinPage(int dialogId, std::vector<std::pair<CParamIndex, CScale>> scales,
                                 CPageHost& host, QWidget* parent)
    : CListGridPage(dialogId, host, parent), m_scales(std::move(scales)) {}

// Returns null for a parameter without a scale; if one is listed twice, the first entry wins.
const CScale* CScaledSpinPage::ScaleOf(const CParamIndex& index) const {
  for (const auto& [scaled, scale] : m_scales)
    if (scaled == index) return &scale;
  return nullptr;
}

std::string CScaledSpinPage::ShownText(const CParamIndex& index, const std::string& stored) {
  const CScale* scale = ScaleOf(index);
  const std::optional<long> value = WholeNumber(stored, false);
  if (!scale || !value) return stored;
  return std::to_string(scale->scale * (*value - scale->offset));
}

std::string CScaledSpinPage::CommittedText(const CParamIndex& index, const std::string& typed) {
  const CScale* scale = ScaleOf(index);
  const std::optional<long> value = scale ? WholeNumber(typed, scale->signedValues) : std::nullopt;
  if (!value) return typed;
  // Whole-number division drops the remainder: with scale 2 and offset 5, typed 7 commits 8, which
  // shows again as 6. The scale must not be zero.
  return std::to_string(*value / scale->scale + scale->offset);
}

std::string CScaledSpinPage::SteppedText(const CParamIndex& index, const std::string& shown,
                                         int delta, int step) {
  const CScale* scale = ScaleOf(index);
  if (!scale) return CListGridPage::SteppedText(index, shown, delta, step);
  const std::optional<long> value = WholeNumber(shown, scale->signedValues);
  const std::optional<long> min = WholeNumber(Store().GetMin(index), false);
  const std::optional<long> max = WholeNumber(Store().GetMax(index), false);
  // Without a readable value and both limits there is nothing to step from or clamp to, so the
  // text stays as it is.
  if (!value || !min || !max) return shown;
  // The stored limits are converted before clamping. With scale 2, offset 5 and a maximum of 20,
  // the highest shown value is 30, so a step of 2 from 29 stops there. std::clamp needs the lower
  // bound first, so the scale must be positive.
  return std::to_string(std::clamp(*value + static_cast<long>(delta) * step,
                                   scale->scale * (*min - scale->offset),
                                   scale->scale * (*max - scale->offset)));
}
