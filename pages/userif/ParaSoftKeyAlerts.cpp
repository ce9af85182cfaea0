// The alert pages: list grids of single alert parameters, one combo row each, titled by the
// parameters' names.

#include <QLabel>
#include <cstdlib>

#include "editing/EditingStore.h"
#include "editing/PageControls.h"
#include "model/TabIndex.h"
#include "pages/userif/UserIfPages.h"

namespace {

// A no-service repeat timer: its spin and the unit label beside it.
struct RepeatTimer {
  int number;
  int spinId;
  int unitId;
};
constexpr RepeatTimer kRepeatTimers[] = {{3521, 1535, 1537}, {3524, 1539, 1541}};

}  // namespace

CParaSoftKeyAlerts::CParaSoftKeyAlerts(CPageHost& host, QWidget* parent)
    : CListGridPage(kDialogId, host, parent) {
  AttachDocument(kUserIfTab);
  AddGrid({.id = 1000,
           .column = {GRID_COMBO, 50},
           .rows = page::Numbers({3500, 3510, 3560}),
           .caption = "Alerts",
           .windowRows = 3,
           .rowTitleWidth = 150});
}

// The candidates in the order the page shows them, which is not their numbers' order.
CParaSoftKeyAlertsNew::CParaSoftKeyAlertsNew(CPageHost& host, QWidget* parent)
    : CListGridPage(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kUserIfTab,
            {
                {"Timers",
                 {Spin(1535, "No Service Alert Repeat Timer", P(3521)).Limit(3), Label(1537, ""),
                  Spin(1539, "Initial No Service Alert Repeat Timer", P(3524)).Limit(3),
                  Label(1541, "")}},
            });
  AddGrid({.id = 1000,
           .column = {GRID_COMBO, 70},
           .rows = VisibleRows(page::Numbers(
               {3502, 3504, 3506, 3508, 3509, 3512, 3514, 3516, 3517, 3518, 3520, 3523, 3525,
                3527, 3530, 3532, 3534, 3536, 3537, 3540, 3542, 3550, 3553, 3570, 3580, 3501,
                3511, 3513, 3552, 3555, 3556, 3557, 3559, 3566, 3528, 3562, 3568, 3569, 3573,
                3574, 3575, 3576, 3577, 3578, 3581, 3503, 3505, 3515, 3582, 3586, 3591, 3596,
                3597, 3526, 3546, 3549, 3563, 3495, 3589, 3594, 3598, 3567})),
           .caption = "Alerts",
           .windowRows = 10,
           .rowTitleWidth = 240});
}

// Each time the page shows its timers again, a timer's unit follows its stored value and shows
// and hides with it.
bool CParaSoftKeyAlertsNew::IsParameterVisible(const CParamIndex& index, QWidget* control) {
  const bool visible = CParameterDlg::IsParameterVisible(index, control);
  for (const RepeatTimer& timer : kRepeatTimers) {
    if (!control || control != Control(timer.spinId)) continue;
    auto* unit = Control<QLabel>(timer.unitId);
    const bool bandScan = std::strtol(Store().GetText(index).c_str(), nullptr, 10) == 0;
    unit->setText(bandScan ? "(00 = Band Scan)" : "Sec");
    unit->setVisible(visible);
  }
  return visible;
}

CParaSoftKeyAlertType::CParaSoftKeyAlertType(CPageHost& host, QWidget* parent)
    : CListGridPage(kDialogId, host, parent) {
  AttachDocument(kUserIfTab);
  AddGrid({.id = 1778,
           .column = {GRID_COMBO, 152},
           .rows = VisibleRows(page::Numbers({3480, 3481, 3522, 3551, 3583, 3584, 3587, 3588, 3592,
                                              3593, 3790, 3791, 3535, 3547, 3496, 3497, 3519})),
           .caption = "Alert Type Settings",
           .windowRows = 5,
           .rowTitleWidth = 220});
}
