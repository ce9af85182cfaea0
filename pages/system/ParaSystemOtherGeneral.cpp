/*
 * Builds the page of call priorities, home identity ranges, energy economy and transmit power in
 * its constructor. BuildPage creates the controls first; the stored call priority is then sent
 * through SetParameter as if it had just been entered. That order matters, because the second step
 * looks up a control which the first one makes.
 */
#include "editing/EditingStore.h"
#include "model/TabIndex.h"
#include "pages/system/SystemPages.h"

CParaSystemOtherGeneral::CParaSystemOtherGeneral(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  // Each home range is one parameter number with two entries: entry 1 is the box before "to" and
  // entry 2 the box after it, for 1320 (ISSI) and 1330 (GSSI) alike. Their edits take at most
  // eight characters.
  BuildPage(kSystemTab,
            {
                {"Priority",
                 {SpinEdit(1320, "Call Priority", P(1350)),
                  Combo(1292, "Access Priority", P(1310), {{"LOW"}, {"HIGH"}}),
                  Combo(1326, "Priority Level (Direct Mode)", P(1355),
                        {{"NORMAL"}, {"HIGH"}, {"PRE EMPTIVE"}}),
                  RuleCombo(1293, "Transmission Priority", P(1353))},
                 {P(1355), P(1350), P(1310)}},
                {"Home System Range",
                 {Edit(1295, "ISSIs", P(1320, 1)).Limit(8), Edit(1298, "to", P(1320, 2)).Limit(8),
                  Edit(1302, "GSSIs", P(1330, 1)).Limit(8), Edit(1305, "to", P(1330, 2)).Limit(8)},
                 {P(1330, 1), P(1320, 1)}},
                {"",
                 {SpinEdit(1287, "Energy Economy Group", P(1300)).Limit(1),
                  RuleComboOfValues(1327, "Direct Mode Maximum Transmit Power", P(1370)),
                  SpinEdit(1288, "Pre-emptive Priority Call Threshold", P(1352)).Limit(2),
                  RuleComboOfValues(1328, "Trunked Mode Maximum Transmit Power", P(1380))}},
            });
  // A stored call priority its rule refuses is reported as soon as the page opens.
  SetParameter(P(1350), Control(1320), Store().GetText(P(1350)));
}
