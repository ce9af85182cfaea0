#include <algorithm>
#include <cctype>
#include <string>

#include "editing/EditingStore.h"
#include "model/RulesError.h"
#include "model/TabIndex.h"
#include "pages/system/SystemPages.h"

namespace {

// Neighbour enquiry is kept in whole tens of seconds; the clear mode override time is stored in
// tens of seconds and shown in seconds.
const CParamIndex kNeighbourEnquiry = page::P(2960);
const CParamIndex kClearModeOverride = page::P(2990);
constexpr int kTens = 10;

// More digits than any value of these timers; a longer number is not read.
constexpr std::size_t kMostDigits = 9;

long Number(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

CParaSystemMm1::CParaSystemMm1(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kSystemTab,
            {
                {"RSSI",
                 {SpinEdit(1303, "Negligible Signal Level", P(2980)),
                  SpinEdit(1300, "Cell Reselection Averaging Period (Sec)", P(2982)),
                  SpinEdit(1301, "Extended Cell Reselection Averaging Period (Sec)", P(2983)),
                  SpinEdit(1309, "Minimum Number of Samples", P(2984)),
                  SpinEdit(1306, "Receiver Measurement Floor", P(2986)),
                  SpinEdit(1037, "Channel Acquisition Minimum Samples", P(2988))}},
                {"Timers",
                 {SpinEdit(1324, "Channel Acquisition Reset (Sec)", P(2920)),
                  SpinEdit(1327, "Channel Acquisition Retry (Sec)", P(2930)),
                  SpinEdit(1330, "Rapid Retry (Sec)", P(2940)),
                  SpinEdit(1332, "Neighbour Enquiry (Sec)", kNeighbourEnquiry).Step(kTens),
                  SpinEdit(1334, "Clear Mode Overide Time (Sec)", kClearModeOverride)
                      .Step(kTens)
                      .Limit(4)}},
                {"General",
                 {SpinEdit(1346, "General Hysteresis Value", P(2950)),
                  // Support is on (1) for USED, as the printout reads the value too.
                  ComboMapped(1321, "Neighbour Enquiry Support", P(2970),
                              {{"USED", "1"}, {"UNUSED", "0"}})}},
            });
  // A stored averaging period its rule refuses is reported as soon as the page opens.
  SetParameter(P(2982), Control(1300), Store().GetText(P(2982)));
}

// The two timers of whole tens are rounded down from what was typed; what is not a whole number
// is refused here, so that no other reading of it is stored in its place.
std::string CParaSystemMm1::CommittedText(const CParamIndex& index, const std::string& typed) {
  if (!(index == kNeighbourEnquiry) && !(index == kClearModeOverride)) return typed;
  const std::string digits = Trimmed(typed);
  if (digits.empty() || digits.size() > kMostDigits ||
      !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
    throw CRulesError(ParamMessagePrefix(index) + "Invalid characters in parameter",
                      RULES_ERROR_GENERAL);
  const long value = Number(digits);
  if (index == kNeighbourEnquiry) return Store().Format(index, value / kTens * kTens);
  return std::to_string(value / kTens);
}

std::string CParaSystemMm1::ShownText(const CParamIndex& index, const std::string& stored) {
  if (index == kClearModeOverride) return std::to_string(Number(stored) * kTens);
  return stored;
}

// The clear mode override time steps in seconds within ten times its rule's range.
std::string CParaSystemMm1::SteppedText(const CParamIndex& index, const std::string& shown,
                                        int delta, int step) {
  if (!(index == kClearModeOverride)) return CParameterDlg::SteppedText(index, shown, delta, step);
  const long value =
      std::clamp(Number(shown) + static_cast<long>(delta) * step,
                 Number(Store().GetMin(index)) * kTens, Number(Store().GetMax(index)) * kTens);
  return std::to_string(value);
}
