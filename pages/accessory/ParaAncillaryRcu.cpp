#include <string>

#include "editing/GridCells.h"
#include "editing/ListGridRules.h"
#include "model/TabIndex.h"
#include "pages/accessory/AccessoryDevicePages.h"

namespace {

constexpr int kSwitchOffTime = 7359;
constexpr int kLongestTenths = 50;

// The times in tenths of a second from `shortest`, each stored as its number of tenths.
QStringList Seconds(int shortest) {
  QStringList texts;
  for (int tenths = shortest; tenths <= kLongestTenths; ++tenths)
    texts << QString("%1.%2 seconds").arg(tenths / 10).arg(tenths % 10);
  return texts;
}

// The key press times list 0.3 to 5.0 seconds, the switch-off time "not supported" (0) and 0.1
// to 5.0 seconds; every other row lists the rule's choice texts.
class CRcuGrid : public CDeclaredListGrid {
 public:
  using CDeclaredListGrid::CDeclaredListGrid;

  void FillCombo(int row, int column, CGridComboBox* combo) override {
    const int shortest = ShortestTenths(row);
    if (shortest < 0) {
      CDeclaredListGrid::FillCombo(row, column, combo);
      return;
    }
    combo->clear();
    if (shortest == 0) combo->addItem("Switching off not supported");
    combo->addItems(Seconds(shortest == 0 ? 1 : shortest));
    const long position = Rules().GetStoredNumber(GetIndex(row)) - shortest;
    combo->setCurrentIndex(position >= 0 && position < combo->count() ? static_cast<int>(position)
                                                                      : -1);
  }
  void OnComboChanged(int row, int column, CGridComboBox* combo) override {
    const int shortest = ShortestTenths(row);
    if (shortest < 0) {
      CDeclaredListGrid::OnComboChanged(row, column, combo);
      return;
    }
    CommitCell(GetIndex(row), combo, std::to_string(combo->currentIndex() + shortest));
  }

 private:
  // The stored value of the row's first item, or -1 for a row of the rule's texts.
  int ShortestTenths(int row) {
    const int number = GetIndex(row).GetIndex();
    if (number == kSwitchOffTime) return 0;
    return number == 3475 || number == 7357 ? 3 : -1;
  }
};

}  // namespace

CParaAncillaryRcu::CParaAncillaryRcu(CPageHost& host, QWidget* parent)
    : CListGridPage(kDialogId, host, parent) {
  using page::P;
  AttachDocument(kAccessoryTab);
  std::vector<CParamIndex> parameters;
  for (int key = 7351; key <= 7355; ++key)
    for (int element = 1; element <= 4; ++element) parameters.push_back(P(key, element));
  for (int number : {3475, 7357, kSwitchOffTime, 7360, 7361, 7362}) parameters.push_back(P(number));
  page::Grid grid{.id = 1778,
                  .column = {GRID_COMBO, 242},
                  .rows = VisibleRows(parameters),
                  .caption = "RCU Settings",
                  .windowRows = 10,
                  .rowTitleWidth = 130};
  AddGrid<CRcuGrid>(grid);
}
