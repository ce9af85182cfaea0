/*
 * Builds a page with an inactivity timer, two microphone gains, two rule combos and a grid of
 * vehicle adaptor settings. The timer's list pairs each text with its stored value, and the gains
 * are converted by the scaled spin base. After the controls and grid are in place, the constructor
 * adapts the caption, the parameter name and the group title to the product type.
 */
#include <QGroupBox>
#include <QLabel>
#include <string>

#include "editing/EditingStore.h"
#include "model/ProductType.h"
#include "model/TabIndex.h"
#include "pages/accessory/AccessoryDevicePages.h"

namespace {

constexpr int kHandsetGainEdit = 1027;
constexpr int kSettingsGrid = 1000;
const CParamIndex kHandsetGain = page::P(7150);
const CParamIndex kFistMicGain = page::P(7145);
// Stored 1 to 240 switch off after 6 to 1440 minutes without activity.
constexpr int kLongestInactivity = 240, kMinutesPerStep = 6;

// No timeout (255), switch-off with the ignition (0), then each inactivity time.
std::vector<page::Item> InactivityItems() {
  // Built on the first call and kept for the rest of the run, so the character pointers taken from
  // it below stay valid after this function returns.
  static const std::vector<std::pair<std::string, std::string>> texts = [] {
    // List position and stored value differ, so the value has to travel with its text: position 0
    // stores 255, position 1 stores 0 and position 2 stores 1.
    std::vector<std::pair<std::string, std::string>> items = {
        {"No inactivity timeout", "255"}, {"Radio switches off with vechicle ignition", "0"}};
    // Each step is six minutes: stored 10 reads as 60 minutes, and the last, 240, as 1440.
    for (int stored = 1; stored <= kLongestInactivity; ++stored)
      items.emplace_back(
          std::to_string(stored * kMinutesPerStep) + " minutes inactivity before switch off",
          std::to_string(stored));
    return items;
  }();
  std::vector<page::Item> items;
  for (const auto& [text, stored] : texts) items.push_back({text.c_str(), stored.c_str()});
  return items;
}

}  // namespace

// The scales given here make the base convert both gains; the other fields pass through it as they
// are.
CParaAncillaryVehicleADaptor::CParaAncillaryVehicleADaptor(CPageHost& host, QWidget* parent)
    : CScaledSpinPage(kDialogId, {{kHandsetGain, kGainScale}, {kFistMicGain, kGainScale}}, host,
                      parent) {
  using namespace page;
  BuildPage(kAccessoryTab,
            {
                {nullptr,
                 {ComboMapped(1169, "Inactivity Timer", P(3679), InactivityItems()),
                  RuleCombo(1170, "On-hook Operation in Group Call", P(3654)),
                  GainEdit(kHandsetGainEdit, "Vehicle Adaptor Microphone Gain Setting (+ve dB)",
                           kHandsetGain),
                  GainEdit(1028, "Fist Microphone Gain Setting  (+ve dB)", kFistMicGain),
                  RuleCombo(1651, "Automatic Large Mode", P(3648))}},
            });
  page::Grid settings{.id = kSettingsGrid,
                      .column = {GRID_COMBO, 240},
                      .rows = Numbers({7100, 7110, 7120, 7140, 3450, 3451, 3452, 3453}),
                      .caption = "Vehicle Adaptor",
                      .windowRows = 8,
                      .rowTitleWidth = 130};
  AddGrid(settings);

  // A mobile's handset takes the vehicle adaptor's place; every later message names the gain so.
  const bool mobile = IsMobileType(Store().GetText(P(901, 1)));
  if (QLabel* label = Caption(Control(kHandsetGainEdit)))
    label->setText(mobile ? "Mobile Handset Microphone Gain Setting (+ve dB)"
                          : "Vehicle Adaptor Microphone Gain Setting (+ve dB)");
  Store().SetName(kHandsetGain,
                  mobile ? "MH Microphone Gain Setting" : "VA Microphone Gain Setting");
  // On a mobile the group's "Vehicle Adaptor" title is blanked. This needs the grid added above,
  // and does nothing when the grid's parent is not a group box.
  if (mobile)
    if (auto* box = qobject_cast<QGroupBox*>(Grid(kSettingsGrid)->parentWidget()))
      box->setTitle("");
}
