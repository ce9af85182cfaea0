/*
 * Builds two System-tab pages of parameter controls, one per class, entirely in the constructors.
 * A single BuildPage call receives the tab and the groups, and each control names its dialog id,
 * its caption and the parameter it edits. Neither class handles input here, so commits, ranges and
 * stepping are left to what CParameterDlg provides.
 */
#include "model/TabIndex.h"
#include "pages/system/SystemPages.h"

CParaSystemGmTimers::CParaSystemGmTimers(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  // The retrigger period and DN263 use mapped lists because their choices are fixed: 2, 7 or 17
  // for the first, 2, 3 or 4 for the second. Each pair is the text shown and the value stored,
  // which are equal here.
  BuildPage(
      kSystemTab,
      {
          {"GM Timers",
           {SpinEdit(1741, "DT263 (minimum presence signal repeat interval (multiframes)", P(2911)),
            SpinEdit(1024, "DT264 (maximum presence signal repeat interval (multiframes)", P(2912)),
            SpinEdit(1026, "DT367 (Timeout waiting for response to DM-GTX ACCEPT)(multiframes)",
                     P(2924)),
            ComboMapped(1743, "Gateway Reservation timer Retrigger Period (multiframes)", P(2913),
                        {{"2", "2"}, {"7", "7"}, {"17", "17"}})}},
          {"GM Counters",
           {ComboMapped(1746,
                        "DN263 (Number of frames in which  the gateway transmits the free channel "
                        "presence signal)",
                        P(2927), {{"2", "2"}, {"3", "3"}, {"4", "4"}}),
            SpinEdit(1028, "DN367 (Number of tranmissions of DM SDS UDATA)", P(2771))}},
      });
}

CParaSystemDmGateway::CParaSystemDmGateway(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  // The two rule combos get no items here, so their choices are not changed by editing this call.
  BuildPage(kSystemTab, {
                            {"Gateway Interworking",
                             {SpinEdit(1786, "Gateway/Repeater Presence Signal Level", P(2778)),
                              RuleCombo(1788, "Retry Failed Gateway Call as Direct", P(2779)),
                              RuleCombo(1745, "Gateway inter-working Changeover Time", P(2776))},
                             {P(2778)}},
                        });
}
