// The PGS Priority for CoUs and Global TG Parameters pages.

#include <QLineEdit>
#include <cstdlib>

#include "model/TabIndex.h"
#include "pages/talkgroup/TalkGroupPages.h"

namespace {

constexpr int kIndividualPriority = 3386;
constexpr int kBroadcastPriority = 3387;
constexpr int kAlwaysScannedPriority = 3385;

// The scanning priorities' items stand for these stored values, in order.
const std::vector<const char*> kScanningPriorities = {"0", "2", "3", "4", "5", "8"};

}  // namespace

CParaTalkPgsPriority::CParaTalkPgsPriority(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kTalkGroupTab, {
                               {"PGS Priority For CoU",
                                {RuleCombo(1037, "Priority Group Scanning Enable", P(3384)),
                                 RuleComboMapped(1036, "Individual Scanning Priority",
                                                 P(kIndividualPriority), kScanningPriorities),
                                 RuleComboMapped(1448, "Broadcast Scanning Priority",
                                                 P(kBroadcastPriority), kScanningPriorities),
                                 ComboMapped(1038, "PGS Priority for CoUs 8: Always Scanned",
                                             P(kAlwaysScannedPriority, 7),
                                             {{"low", "2"}, {"medium", "3"}, {"high", "5"}})}},
                           });
}

// Stored values between the offered ones show the item they fall under; a value is stored only
// when the user chooses an item.
std::string CParaTalkPgsPriority::ShownText(const CParamIndex& index, const std::string& stored) {
  const long value = std::strtol(stored.c_str(), nullptr, 10);
  if (index.GetIndex() == kAlwaysScannedPriority) {
    if (value >= 3 && value <= 4) return "3";
    if (value >= 5 && value <= 8) return "5";
    return "2";
  }
  if (index.GetIndex() == kIndividualPriority || index.GetIndex() == kBroadcastPriority) {
    for (const char* offered : kScanningPriorities)
      if (stored == offered) return stored;
    return "0";
  }
  return stored;
}

CParaTalkGlobal::CParaTalkGlobal(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kTalkGroupTab,
            {{nullptr, {Digits(1347, "Group Call Suspend Time", P(3655)).Limit(3)}}});
  Control(1347)->setFocus();
}
