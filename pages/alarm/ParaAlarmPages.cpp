/*
 * Builds three of the alarm pages from tables in which each row ties a control id and a caption to
 * the parameter it edits. BuildPage has to run first in each constructor, because Control() can
 * find a list only once the table has created it; the stored value is then passed through
 * SetParameter. The three classes override nothing, so from then on they behave as plain
 * CParameterDlg pages.
 */
#include "editing/EditingStore.h"
#include "model/TabIndex.h"
#include "pages/alarm/AlarmPages.h"

namespace {

const std::vector<page::Item> kDisabledEnabled = {{"DISABLED"}, {"ENABLED"}};

}  // namespace

// Each page checks the stored value of its first list as soon as it opens, so a value its rule
// refuses is reported at once; a value that is right is not written again.

CParaAlarmKeyHw::CParaAlarmKeyHw(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kAlarmTab,
            {
                {nullptr,
                 {RuleCombo(1010, "Alarm Key Function", P(6805)),
                  Combo(1011, "External Alarm Enabled", P(6810), kDisabledEnabled),
                  SpinEdit(1013, "Alarm Key Active Time (x 100ms)", P(6820)).Limit(2),
                  Combo(1014, "Alarm External Alert Enabled", P(6830), kDisabledEnabled),
                  Combo(1015, "Secure Exit from Emergency Call", P(6802), kDisabledEnabled)}},
            });
  // The store's own text goes back in unchanged, with control 1010 named as the one it belongs to.
  SetParameter(P(6805), Control(1010), Store().GetText(P(6805)));
}

CParaAlarmDirectMode::CParaAlarmDirectMode(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kAlarmTab,
            {
                {nullptr,
                 {Combo(1018, "Alarm Call Priority (Direct Mode)", P(6855),
                        {{"NORMAL"}, {"HIGH"}, {"PRE EMPTIVE"}, {"PRE EMPTIVE EMERGENCY"}}),
                  RuleCombo(1019, "Prefer TMO for alarm calls", P(6930)),
                  SpinEdit(1821, "TMO Start-up timeout", P(6931))}},
            });
  SetParameter(P(6855), Control(1018), Store().GetText(P(6855)));
}

CParaAlarmTxInhibit::CParaAlarmTxInhibit(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  BuildPage(
      kAlarmTab,
      {
          {nullptr, {Combo(1359, "Alarm Key Enabled in TXI", P(6807), {{"DISABLE"}, {"ENABLE"}})}},
      });
  // This list is the page's only control, so the check covers the whole page.
  SetParameter(P(6807), Control(1359), Store().GetText(P(6807)));
}
