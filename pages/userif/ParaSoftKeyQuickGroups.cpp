/*
 * Builds a page holding the default quick group and two five-row grids, one for the trunked list
 * and one for the direct list. Both grids are the same class; the list number they are given picks
 * the parameter behind each cell and the relation that says whether a row is in use. Typed numbers
 * are committed cell by cell, while check box clicks go through the page as row commands. Either
 * way the grid is redrawn afterwards, because check marks and enabled cells are worked out from
 * the store.
 */
#include <QLineEdit>

#include "editing/EditingStore.h"
#include "editing/GridCells.h"
#include "editing/ListGridRules.h"
#include "model/ListRows.h"
#include "model/Relations.h"
#include "model/TabIndex.h"
#include "pages/userif/UserIfPages.h"
#include "platform/qt/ProgramText.h"

namespace {

constexpr int kDefaultGroup = 3470;
constexpr int kTrunkedGroups = 3471;
constexpr int kDirectGroups = 3472;
constexpr int kGroupsPlace = 1000;
constexpr int kGroups = 5;
constexpr const char* kNotInUseText = "65535";

// Every number other than kTrunkedGroups is taken as the direct list, so a third list would need
// its own case here.
relations::ListId ListOf(int list) {
  return list == kTrunkedGroups ? relations::ListId::TrunkedQuickGroups
                                : relations::ListId::DirectQuickGroups;
}

}  // namespace

// Five quick groups of one list, one per row from sub-index 0: the group number, and a check
// box that takes the entry into use (0) or out of it (65535) on its own; the radio selects quick
// groups by their place, so a place out of use keeps the others where they are.
class CQuickGroupGrid : public CGridControl {
 public:
  CQuickGroupGrid(QWidget* placeholder, CParaSoftKeyQuickGroups& page, CEditingStore& store,
                  CListGridRules& rules, int list, const char* title)
      : CGridControl(kGroups, kGroups, 1, false, false, placeholder, {{GRID_EDIT, 90, title}}),
        m_page(page),
        m_store(store),
        m_rules(rules),
        m_list(list) {
    SetOwner(&page);
    page.ShowListRows(ListOf(list));
  }

  int GetRowCheckWidth() override { return 25; }
  int GetRowCheckStyle() override { return 1; }
  std::string GetRowCheckText(int row) override { return IsInUse(row) ? "1" : "0"; }
  void OnRowButtonClickedAt(int row) override {
    // The lambda captures by reference, so row and m_list are read while the command runs.
    m_page.RunRowCommand(GetCellIndex(row, 0),
                         [&](CListRows& rows) { rows.RowBox(ListOf(m_list), 0, row); });
    Redraw();
  }
  CParamIndex GetCellIndex(int row, int) override { return CParamIndex(m_list, row); }
  void SetEditText(int row, int column, CGridEdit* edit) override {
    edit->setText(QString::number(m_rules.GetStoredNumber(GetCellIndex(row, column))));
  }
  // Typing the not-in-use value stores nothing: the check box takes an entry out of use.
  void OnEditChanged(int row, int column, CGridEdit* edit) override {
    if (edit->text() == kNotInUseText) return;
    CommitTypedCell(GetCellIndex(row, column), edit, edit->text());
    Redraw();
  }
  bool IsCellEnabled(int row, int column) override {
    // A row out of use stays locked even if the rules would allow editing; ticking its check box
    // opens the cell again.
    return IsInUse(row) && m_page.IsEnabled(GetCellIndex(row, column));
  }
  bool IsCellVisible(int, int) override { return true; }
  bool IsRowCheckVisible(int) override { return m_page.IsVisible(CParamIndex(kDefaultGroup)); }
  int GetRowTitleWidth() override { return 25; }
  bool IsRowTitleLeftAligned() override { return true; }
  // Titles count from 1 and sub-indexes from 0: row 0 reads "1" and row 4 reads "5".
  std::string GetRowTitle(int row) override { return std::to_string(row + 1); }

 private:
  bool IsInUse(int row) {
    return relations::InUse(relations::List(ListOf(m_list)), m_store, 0, row);
  }

  CParaSoftKeyQuickGroups& m_page;
  CEditingStore& m_store;
  CListGridRules& m_rules;
  int m_list;
};

CParaSoftKeyQuickGroups::CParaSoftKeyQuickGroups(CPageHost& host, QWidget* parent)
    : CSingleGridPage(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kUserIfTab,
            {
                {"Quick Groups",
                 {ComboPlusOne(1619, "Default", P(kDefaultGroup), {}), Slot(kGroupsPlace)}},
            });
  QWidget* place = Control(kGroupsPlace);
  SetGrid(
      new CQuickGroupGrid(place, *this, Store(), GridRules(), kTrunkedGroups, "TMO Talk Group"));
  SetGrid(new CQuickGroupGrid(place, *this, Store(), GridRules(), kDirectGroups, "DMO Talk Group"),
          190);
}

// The index asked about is ignored, so the default group's visibility decides for every control.
// The qualified call reaches the base version; an unqualified one would recurse into this
// override.
bool CParaSoftKeyQuickGroups::IsParameterVisible(const CParamIndex&, QWidget* control) {
  return CParameterDlg::IsParameterVisible(CParamIndex(kDefaultGroup), control);
}
