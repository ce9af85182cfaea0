#include "model/TabIndex.h"
#include "pages/general/GeneralPages.h"

// The pack's values come from the radio and are shown, never committed: a page that is only
// viewed writes nothing, and a value the rules refuse does not keep the user on the tab.
CParaBattery::CParaBattery(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  BuildPage(
      kBatteryTab,
      {
          {"General",
           {Display(1030, "Battery Type", P(7500)), Display(1037, "Manufacturers Name", P(7570)),
            Display(1038, "Cell Type", P(7580)), Display(1036, "Battery Serial Number", P(7560)),
            Display(1039, "Pack Manufacture Date", P(7590))}},
          {"Capacity",
           {Display(1031, "Remaining Capacity (mAh)", P(7510)),
            Display(1032, "Full Charge Capacity (mAh)", P(7520)),
            Display(1033, "Design Capacity (mAh)", P(7530)),
            RuleCombo(1034, "Remaining Capacity Inaccurate", P(7540))}},
          {"Development", {Display(1035, "Charge Cycles Count", P(7550))}},
      });
}
