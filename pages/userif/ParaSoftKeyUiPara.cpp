#include "model/TabIndex.h"
#include "pages/userif/UserIfPages.h"

// The LED, backlight and missed-event lists are enabled whenever they show, whatever the rules
// say of their parameters; Backlight Flash, TX Granted LED and the help texts follow their
// rules. The "General Help" box shows with its four settings.
CParaSoftKeyUiPara::CParaSoftKeyUiPara(CPageHost& host, QWidget* parent)
    : CListGridPage(kDialogId, host, parent) {
  using namespace page;
  const std::vector<Item> enabled = {{"DISABLED"}, {"ENABLED"}};
  const std::vector<Item> displayed = {{"NOT DISPLAYED"}, {"DISPLAYED"}};
  BuildPage(kUserIfTab, {
                            {nullptr,
                             {Combo(1276, "Backlight Flash", P(6803), enabled),
                              RuleCombo(1280, "TX Granted LED ", P(3579))}},
                            {"General Help",
                             {Combo(1268, "Text Enable", P(3607), enabled),
                              Edit(1271, "Text Enable Time", P(3608)).Limit(5),
                              Combo(1274, "CLI Enable", P(3690), displayed),
                              Combo(1275, "TPI Enable", P(3695), displayed)}},
                            {nullptr,
                             {RuleCombo(1282, "Charging LED Enable", P(3793)).ControlRule(),
                              RuleCombo(1284, "Power ON Ind. LED Enable", P(3795)).ControlRule(),
                              RuleCombo(1286, "In-Operation LED Enable", P(3796)).ControlRule(),
                              RuleCombo(1288, "Backlight on PTT Press", P(3612)).ControlRule(),
                              RuleCombo(1278, "Missed Event Alerts", P(3545)).ControlRule()}},
                        });
  AddGrid({.id = 1000,
           .column = {GRID_SPIN, 50},
           .rows = Numbers({3000, 3610, 3611, 3620, 3630, 3640, 3650, 3670, 3680, 3615}),
           .caption = nullptr,
           .windowRows = 10,
           .rowTitleWidth = 190});
}
