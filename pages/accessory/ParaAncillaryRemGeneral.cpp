/*
 * Builds a page of two gain edits, two on/off combos and two grids for a remote speaker
 * microphone. The gains pass through the scaled spin base, which turns stored numbers into shown
 * ones and back. The first grid commits by the chosen text instead of its position. Once the
 * controls exist, the constructor words the first gain after the product type held in P(901, 1).
 */
#include <QLabel>
#include <map>
#include <string>

#include "editing/EditingStore.h"
#include "editing/GridCells.h"
#include "model/ProductType.h"
#include "model/TabIndex.h"
#include "pages/accessory/AccessoryDevicePages.h"

namespace {

constexpr int kGainLabelOwner = 1023;
const CParamIndex kRemoteMicGain = page::P(7070);
const CParamIndex kCovertMicGain = page::P(7350);

// The switches store 0 for their "off" text and 1 for their "on" text, whatever order the
// rule lists them in; a text of neither kind stores its position.
class CGeneralGrid : public CDeclaredListGrid {
 public:
  using CDeclaredListGrid::CDeclaredListGrid;

  void OnComboChanged(int row, int column, CGridComboBox* combo) override {
    static const std::map<QString, std::string> kStoredByText = {
        {"DISABLED", "0"}, {"NORMAL", "0"},   {"UNLOCKED", "0"},
        {"ENABLED", "1"},  {"INVERTED", "1"}, {"LOCKED", "1"},
    };
    // The match is on the exact text, case included. If a rule lists ENABLED before DISABLED,
    // picking ENABLED at position 0 still commits 1.
    const auto found = kStoredByText.find(combo->currentText());
    if (found == kStoredByText.end()) {
      CDeclaredListGrid::OnComboChanged(row, column, combo);
      return;
    }
    CommitCell(GetIndex(row), combo, found->second);
  }
};

}  // namespace

// Both gains must be in this scale list: a parameter without a scale is shown and committed
// unchanged by the base.
CParaAncillaryRemGeneral::CParaAncillaryRemGeneral(CPageHost& host, QWidget* parent)
    : CScaledSpinPage(kDialogId, {{kRemoteMicGain, kGainScale}, {kCovertMicGain, kGainScale}}, host,
                      parent) {
  using namespace page;
  const std::vector<Item> disabledEnabled = {{"DISABLED"}, {"ENABLED"}};
  BuildPage(kAccessoryTab,
            {
                {"",
                 {GainEdit(kGainLabelOwner, "Remote Speaker Microphone Gain Setting (+ve dB)",
                           kRemoteMicGain),
                  Combo(1024, "Vibrator Option", P(7080), disabledEnabled),
                  Combo(1026, "Default Vibrator Status", P(3659), disabledEnabled),
                  GainEdit(1027, "Covert Mic\nGain Setting", kCovertMicGain, 0)},
                 {kRemoteMicGain, P(7080), P(3659), kCovertMicGain}},
            });
  page::Grid general{.id = 1021,
                     .column = {GRID_COMBO, 85},
                     .rows = Numbers({7000, 7010, 7020, 7030}),
                     .caption = "Remote Speaker Microphone",
                     .rowTitleWidth = 150};
  AddGrid<CGeneralGrid>(general);
  page::Grid softKeys{.id = 1025,
                      .column = {GRID_COMBO, 240},
                      .rows = Numbers({7040, 7050, 7060, 7065}),
                      .caption = "Soft Key Definitions",
                      .rowTitleWidth = 100};
  // Added without CGeneralGrid, so these choices do not go through the text table.
  AddGrid(softKeys);

  // A mobile's accessory microphone is its MRM, a portable's its RSM; every later message
  // names the gain so.
  const bool mobile = IsMobileType(Store().GetText(P(901, 1)));
  // The caption can be looked up only after BuildPage has made the control. The type is read once,
  // so the wording stays as it was when the page was built.
  if (QLabel* label = Caption(Control(kGainLabelOwner)))
    label->setText(mobile ? "Accessory Gain Setting (+ve dB)" : "Remote Mic Gain Setting (+ve dB)");
  Store().SetName(kRemoteMicGain, mobile ? "MRM Gain Setting" : "RSM Gain Setting");
}
