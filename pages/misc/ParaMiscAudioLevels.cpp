#include <array>
#include <string>

#include "editing/EditingStore.h"
#include "editing/PageHost.h"
#include "model/ProductType.h"
#include "model/TabIndex.h"
#include "pages/misc/MiscPages.h"

namespace {

constexpr int kMinimumAlert = 8020, kMaximumAlert = 8030;

// The decibel texts from 3dB down to -42dB in steps of 3; the speech volumes list them all
// (position = stored value), the alert volumes from 0dB on (position + 1 = stored value), so a
// stored value is (3 - level) / 3 in both.
std::vector<page::Item> DecibelItems(bool fromZero) {
  static const std::array<std::string, 16> texts = [] {
    std::array<std::string, 16> made;
    for (std::size_t position = 0; position < made.size(); ++position)
      made[position] = std::to_string(3 - 3 * static_cast<int>(position)) + "dB";
    return made;
  }();
  std::vector<page::Item> items;
  for (std::size_t position = fromZero ? 1 : 0; position < texts.size(); ++position)
    items.push_back({texts[position].c_str()});
  return items;
}

}  // namespace

bool CParaMiscAudioLevels::IsDecibelRadioType(const std::string& productType) {
  return IsLaterNewerPortableType(productType);
}

CParaMiscAudioLevels::CParaMiscAudioLevels(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent),
      m_decibels(IsDecibelRadioType(host.Store().GetText(CParamIndex(901, 1)))) {
  using namespace page;
  const auto speech = [this](int id, const char* caption, int number) {
    return m_decibels ? Combo(id, caption, P(number), DecibelItems(false))
                      : RuleCombo(id, caption, P(number));
  };
  const auto alert = [this](int id, const char* caption, int number) {
    return m_decibels ? ComboPlusOne(id, caption, P(number), DecibelItems(true))
                      : RuleCombo(id, caption, P(number));
  };
  BuildPage(kMiscTab, {
                          {"Audio Levels",
                           {speech(1038, "Minimum Speech Volume", 8000),
                            speech(1039, "Maximum Speech Volume", 8010),
                            alert(1040, "Minimum Alert Volume", kMinimumAlert),
                            alert(1041, "Maximum Alert Volume", kMaximumAlert),
                            RuleCombo(1042, "Covert Volume Reduction", P(8040)),
                            RuleCombo(1043, "Covert/Whisper Microphone Gain", P(8050))}},
                      });
  Control(1038)->setFocus();
}

// An alert volume of 0 (3dB, which the alert lists do not offer) shows as 0dB.
std::string CParaMiscAudioLevels::ShownText(const CParamIndex& index, const std::string& stored) {
  const int number = index.GetIndex();
  if (!m_decibels || (number != kMinimumAlert && number != kMaximumAlert)) return stored;
  return stored.find_first_not_of('0') == std::string::npos ? "1" : stored;
}
