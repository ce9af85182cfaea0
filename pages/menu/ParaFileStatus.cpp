#include "editing/EditingStore.h"
#include "editing/GridCells.h"
#include "editing/ListGridRules.h"
#include "model/ListRows.h"
#include "model/Relations.h"
#include "model/TabIndex.h"
#include "pages/menu/MenuGridCells.h"
#include "pages/menu/MenuPages.h"
#include "pages/menu/SubjectMenu.h"

namespace {

constexpr int kDestination = 1296, kDestinationMode = 1295, kEntries = 1022, kEnableHeading = 1395;
constexpr int kEntryCount = 99;
constexpr int kText = 3120, kNumber = 3125, kPositionReport = 3127, kDefaultDestination = 3133;

}  // namespace

// The status entries after the emergency status, one per row: text, number and position
// report, in use from the first row without a gap (the table of relations keeps them so). A
// row's check box takes the entry into use with the free ones before it, or out of use with
// every later one; a number of 0 takes the entry and every later one out of use.
class CStatusGrid : public CGridControl {
 public:
  CStatusGrid(QWidget* placeholder, CParaFileStatus& page, CEditingStore& store,
              CListGridRules& rules)
      : CGridControl(kEntryCount, 5, 3, true, false, placeholder,
                     {{GRID_EDIT, 105, "Status Text"},
                      {GRID_EDIT, 80, "Status Number"},
                      {GRID_COMBO, 100, "Position Report"}}),
        m_page(page),
        m_store(store),
        m_rules(rules) {
    SetOwner(&page);
    page.ShowListRows(relations::ListId::Statuses);
  }

  static constexpr int kNumbers[3] = {kText, kNumber, kPositionReport};
  static CParamIndex Cell(int row, int column) { return CParamIndex(kNumbers[column], row + 2); }

  bool IsCyrillicCell(int, int windowColumn) override {
    return windowColumn + GetFirstColumn() == 0;
  }
  int GetRowCheckWidth() override { return 25; }
  int GetRowCheckStyle() override { return 1; }
  std::string GetRowCheckText(int row) override { return Offered() && InUse(row) ? "1" : "0"; }
  // The box shows clear while the status menu is not offered, so it changes nothing then.
  void OnRowButtonClickedAt(int row) override {
    if (!Offered()) return;
    m_page.RunRowCommand(
        Cell(row, 1), [&](CListRows& rows) { rows.RowBox(relations::ListId::Statuses, 0, row); });
    Redraw();
  }
  CParamIndex GetCellIndex(int row, int column) override {
    return IsParameterVisible(Cell(row, column)) ? Cell(row, column) : CParamIndex();
  }
  void FillCombo(int row, int column, CGridComboBox* combo) override {
    menugrid::FillFromRule(combo, m_store, m_rules, Cell(row, column));
  }
  void SetEditText(int row, int column, CGridEdit* edit) override {
    ShowCellLetters(*edit, Cell(row, column), column == 0 ? 16 : 5, true);
  }
  void OnComboChanged(int row, int column, CGridComboBox* combo) override {
    CommitCell(Cell(row, column), combo, std::to_string(combo->currentIndex()));
  }
  void OnEditChanged(int row, int column, CGridEdit* edit) override {
    CommitTypedCell(Cell(row, column), edit, menugrid::EditText(edit));
  }
  bool IsCellEnabled(int row, int column) override {
    return Offered() && IsParameterEnabled(Cell(row, column));
  }
  bool IsCellVisible(int row, int column) override { return IsParameterVisible(Cell(row, column)); }
  bool IsRowCheckVisible(int) override { return IsParameterVisible(CParamIndex(kNumber, 1)); }
  bool IsRowTitleVisible(int row) override { return IsCellVisible(row, 0); }
  bool IsColumnTitleVisible(int column) override { return IsCellVisible(1, column); }
  int GetRowTitleWidth() override { return 30; }
  std::string GetRowTitle(int row) override {
    return std::string(5, ' ') + (row + 1 < 10 ? "0" : "") + std::to_string(row + 1);
  }

 private:
  bool Offered() {
    return subjectmenu::GridEditable(
        subjectmenu::Find(m_page, m_store, m_rules, subjectmenu::kStatus));
  }
  // Read from the stored number: the cells' enabling also depends on the user's level.
  bool InUse(int row) {
    return relations::InUse(relations::List(relations::ListId::Statuses), m_store, 0, row);
  }

  CParaFileStatus& m_page;
  CEditingStore& m_store;
  CListGridRules& m_rules;
};

CParaFileStatus::CParaFileStatus(CPageHost& host, QWidget* parent)
    : CSingleGridPage(kDialogId, host, parent) {
  using namespace page;
  BuildPage(
      kMenuTab,
      {
          {nullptr,
           {Text(kDestination, "Default Status Destination", P(kDefaultDestination, 1, 1))
                .Limit(24)
                .ControlRule(),
            ComboMapped(kDestinationMode, "Dial Mode", P(kDefaultDestination, 1, 2), DialModes())
                .ControlRule()}},
          {"Status Menu Text and Numbers",
           {Note(kEnableHeading, "Enable", P(kNumber, 2)).ControlRule(), Slot(kEntries)},
           {P(kNumber, 2)}},
      });
  SetGrid(new CStatusGrid(Control(kEntries), *this, Store(), GridRules()));
}

bool CParaFileStatus::IsControlEnabled(QWidget* control, bool parameterEnabled) {
  if (control != Control(kDestination) && control != Control(kDestinationMode)) return true;
  return subjectmenu::HeaderEnabled(
      subjectmenu::Find(*this, Store(), GridRules(), subjectmenu::kStatus), parameterEnabled);
}
