// The small subject-menu pages: their main controls follow the subject-menu list.

#include "model/TabIndex.h"
#include "pages/menu/MenuPages.h"
#include "pages/menu/SubjectMenu.h"

CParaFileMessages::CParaFileMessages(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  // The control numbers 1024 and 1334 are repeated in IsControlEnabled, which picks out these two
  // controls by them; renumbering one here means changing it there as well.
  BuildPage(kMenuTab,
            {
                {nullptr,
                 {Combo(1024, "Message Text Editable", P(3135), {{"NOT EDITABLE"}, {"EDITABLE"}})
                      .ControlRule(),
                  SpinEdit(1334, "Sent Message Size Limit", P(3136)).Limit(3).ControlRule(),
                  RuleCombo(1046, "SwMI Request Report type", P(3137)).ControlRule(),
                  RuleCombo(1533, "Default Outgoing Report Requests", P(3138)).ControlRule(),
                  RuleCombo(1534, "SDS Consumed Reports Requested", P(3139)).ControlRule()}},
            });
}

// The text and size follow the message subject; the report settings do not.
bool CParaFileMessages::IsControlEnabled(QWidget* control, bool parameterEnabled) {
  // The three report combos get true even when parameterEnabled is false.
  if (control != Control(1024) && control != Control(1334)) return true;
  // With a list of 0, 2, 255 the message subject, code 2, is found, and parameterEnabled decides.
  // With 0, 255, 2 the NONE comes first and both controls are disabled. With 0, 1 and no NONE they
  // are enabled regardless of parameterEnabled.
  return subjectmenu::HeaderEnabled(
      subjectmenu::Find(*this, Store(), GridRules(), subjectmenu::kMessage), parameterEnabled);
}

CParaFileCallHistory::CParaFileCallHistory(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  BuildPage(
      kMenuTab,
      {
          {nullptr,
           {Combo(1025, "Call History Type", P(3140),
                  {{"DISABLED"}, {"INCOMING ONLY"}, {"OUTGOING ONLY"}, {"INCOMING AND OUTGOING"}})
                .ControlRule(),
            Combo(
                1331, "Suppress Call History Duplicates", P(3699),
                {{"Do Not Suppress Call History Duplicates"}, {"Suppress Call History Duplicates"}})
                .ControlRule(),
            RuleCombo(1026, "Missed Call Indication", P(3672)).ControlRule()}},
      });
}

// The control is not looked at, so one answer covers the type, the duplicate suppression and the
// missed call indication: all follow the call history subject, code 3.
bool CParaFileCallHistory::IsControlEnabled(QWidget*, bool parameterEnabled) {
  return subjectmenu::HeaderEnabled(
      subjectmenu::Find(*this, Store(), GridRules(), subjectmenu::kCallHistory), parameterEnabled);
}

CParaFileNetwork::CParaFileNetwork(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  BuildPage(
      kMenuTab,
      {
          {nullptr,
           {Combo(1407, "Automatic Network Selection", P(3150), {{"not allowed"}, {"allowed"}})
                .ControlRule()}},
      });
}

// Automatic selection follows network selection, code 6: a list of 4, 6, 255 leaves the decision
// to the parameter, while 4, 255 disables the combo.
bool CParaFileNetwork::IsControlEnabled(QWidget*, bool parameterEnabled) {
  return subjectmenu::HeaderEnabled(
      subjectmenu::Find(*this, Store(), GridRules(), subjectmenu::kNetworkSelection),
      parameterEnabled);
}
