/*
 * Shows the service log as a grid of ten rows and three columns. GetCellIndex turns a row and a
 * column into a parameter index, and showing, committing, visibility and enabling all go through
 * that one mapping. The page only builds the slot and hands the grid to SetGrid.
 */
#include <cstdio>
#include <string>

#include "editing/EditingStore.h"
#include "editing/GridCells.h"
#include "editing/GridControl.h"
#include "editing/ListGridRules.h"
#include "model/TabIndex.h"
#include "pages/general/GeneralPages.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/TextRoom.h"

namespace {

constexpr int kLogPlace = 1000;
constexpr int kEntries = 10;
// The parameter of each column: date, details, name of the person.
constexpr int kColumnParameters[] = {8200, 8210, 8220};

}  // namespace

// The ten log entries, one per row, each cell one element of its column's text list.
class CServiceGrid : public CGridControl {
 public:
  CServiceGrid(QWidget* placeholder, CParaService& page, CEditingStore& store,
               CListGridRules& rules)
      : CGridControl(kEntries, kEntries, 3, false, false, placeholder,
                     {{GRID_EDIT, 70, "Date"},
                      {GRID_EDIT, 270, "Details"},
                      {GRID_EDIT, 150, "Name of Person"}}),
        m_rules(rules) {
    SetOwner(&page);
    int last = 0;
    // Only the start of the range is used afterwards. The date column's start serves all three
    // columns, so their lists must begin at the same element.
    store.GetListRange(CParamIndex(kColumnParameters[0]), m_first, last);
  }

  CParamIndex GetCellIndex(int row, int column) override {
    // Any other column would read outside kColumnParameters. The exception is a std::string, which
    // a handler for std::exception does not catch. Callers must keep the row within 0 to 9.
    if (column < 0 || column > 2)
      throw std::string("CParaService::CGrid::GetCell: Invalid column type");
    // With m_first at 1, row 0 is element 1 and row 9 element 10; row 2 in column 2 is element 3
    // of 8220.
    return CParamIndex(kColumnParameters[column], m_first + row);
  }
  // The stored text exactly as it is, limited to what its rule allows.
  void SetEditText(int row, int column, CGridEdit* edit) override {
    const CParamIndex index = GetCellIndex(row, column);
    ShowCellLetters(*edit, index, m_rules.GetWidth(index));
  }
  void OnEditChanged(int row, int column, CGridEdit* edit) override {
    CommitTypedCell(GetCellIndex(row, column), edit, edit->text());
  }
  bool IsCellVisible(int row, int column) override {
    return IsParameterVisible(GetCellIndex(row, column));
  }
  bool IsCellEnabled(int row, int column) override {
    return IsParameterEnabled(GetCellIndex(row, column));
  }
  // A row's title follows its date cell and a column's title follows its first cell.
  bool IsRowTitleVisible(int row) override { return IsCellVisible(row, 0); }
  bool IsColumnTitleVisible(int column) override { return IsCellVisible(0, column); }
  int GetTitleRows() override { return IsAnyCellVisible() ? 1 : 0; }
  bool ShowScrollBars() override { return false; }
  std::string GetRowTitle(int row) override {
    char title[16];  // room for any int
    // Rows count from 0 and titles from 1, padded to two digits: row 0 gives " 01", row 9 gives "
    // 10".
    std::snprintf(title, sizeof title, " %02d", row + 1);
    return title;
  }
  int GetRowTitleWidth() override { return 30; }

 private:
  CListGridRules& m_rules;
  int m_first = 1;
};

CParaService::CParaService(CPageHost& host, QWidget* parent)
    : CSingleGridPage(kDialogId, host, parent) {
  using namespace page;
  BuildPage(
      kServiceTab,
      {
          {"Service/After Sales Support", {Slot(kLogPlace)}, {P(8200, 1), P(8210, 1), P(8220, 1)}},
      });
  SetGrid(new CServiceGrid(Control(kLogPlace), *this, Store(), GridRules()));
}
