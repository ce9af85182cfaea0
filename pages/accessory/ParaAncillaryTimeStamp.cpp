/*
 * Shows a grid of time-stamp settings above a grid that pairs each status's text and number with
 * its time-stamp choice. The status grid maps rows to list elements through Element, and every
 * visibility, display and commit method relies on that mapping. Only the choice column can be
 * edited, and only while the customisation's menu lists the status subject menu. The page's
 * constructor lays out the slots first and then puts the two grids on them.
 */
#include <QString>
#include <algorithm>
#include <string>

#include "editing/EditingStore.h"
#include "editing/GridCells.h"
#include "editing/ListGridPage.h"
#include "editing/ListGridRules.h"
#include "model/TabIndex.h"
#include "pages/accessory/AccessoryDevicePages.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/TextRoom.h"

namespace {

constexpr int kStatusTexts = 3120, kStatusNumbers = 3125, kTimeStamps = 8141;
constexpr int kStatusMenus = 3010, kSubjectMenus = 3011;
constexpr long kStatusSubjectMenu = 1, kEndOfMenus = 255;
constexpr int kStatusRows = 99, kStatusWindowRows = 5;
constexpr int kTextCharacters = 16, kNumberCharacters = 5;
enum StatusColumn { kStampedColumn, kTextColumn, kNumberColumn, kEnableColumn };

// For each status after the list's first (the emergency status): whether its messages carry a
// time stamp, beside its text and number, which are only shown. The choice can be made only
// while the customisation's menu offers the status subject menu.
class CStatusGrid : public CGridControl {
 public:
  CStatusGrid(QWidget* placeholder, CParameterDlg& page, CEditingStore& store,
              CListGridRules& rules)
      : CGridControl(kStatusRows, kStatusWindowRows, 4, true, false, placeholder,
                     {{GRID_CHECK, 20, ""},
                      {GRID_EDIT, 105, "Status Text"},
                      {GRID_EDIT, 80, "Status Number"},
                      {GRID_COMBO, 100, "Timestamp Enable"}}),
        m_store(store),
        m_rules(rules) {
    SetOwner(&page);
  }

  // Whether the menu (the subject menus, or the older status menus when those are not shown)
  // lists the status subject menu before its end mark.
  bool IsStatusMenuPresent() {
    // Visibility of element 0 decides for the entire menu, so only one of the two menus is
    // searched.
    const int menu =
        IsParameterVisible(CParamIndex(kSubjectMenus, 0)) ? kSubjectMenus : kStatusMenus;
    // This starting range is empty, so the loop is skipped and the answer is false if GetListRange
    // leaves it untouched.
    int first = 0, last = -1;
    m_store.GetListRange(CParamIndex(menu, CParamIndex::kAny), first, last);
    for (int element = first; element <= last; ++element) {
      const long entry = m_rules.GetStoredNumber(CParamIndex(menu, element));
      // Entries after the end mark do not count, even if one of them is the status subject menu.
      // For stored entries 4, 255, 1 the answer is false.
      if (entry == kEndOfMenus) return false;
      if (entry == kStatusSubjectMenu) return true;
    }
    return false;
  }

  CParamIndex GetCellIndex(int row, int column) override {
    switch (column) {
      case kTextColumn:
        return Element(kStatusTexts, row);
      case kNumberColumn:
        return Element(kStatusNumbers, row);
      case kEnableColumn:
        return Element(kTimeStamps, row);
      // The check column has no parameter of its own, which is why GotoParameter starts its search
      // at the text column.
      default:
        return CParamIndex();
    }
  }
  bool GotoParameter(const CParamIndex& index) override {
    for (int column = kTextColumn; column <= kEnableColumn; ++column)
      for (int row = 0; row < m_MaxRow; ++row)
        if (GetCellIndex(row, column) == index) {
          // A hidden match ends the search without moving the focus.
          if (!IsParameterVisible(index)) return false;
          SetGridFocus(row, column);
          return true;
        }
    return false;
  }

  std::string GetRowTitle(int row) override {
    // The title counts rows, not elements: row 0 reads 01, though it shows element 2 of a list
    // that starts at 1.
    return QString("     %1").arg(row + 1, 2, 10, QChar('0')).toStdString();
  }
  int GetRowTitleWidth() override { return 30; }
  bool IsRowTitleLeftAligned() override { return false; }
  bool IsRowCheckVisible(int) override { return false; }
  bool IsCyrillicCell(int, int windowColumn) override {
    // The column passed in is relative to the scrolled window. With first column 1, window column
    // 0 is the text column.
    return GetFirstColumn() + windowColumn == kTextColumn;
  }
  bool IsCellVisible(int row, int) override { return IsRowShown(row); }
  bool IsRowTitleVisible(int row) override { return IsRowShown(row); }
  // The column titles depend on the first status alone, wherever the grid is scrolled.
  bool IsColumnTitleVisible(int) override { return IsRowShown(0); }
  bool ShowScrollBars() override {
    // Near the end the window is cut to the rows that exist: from first row 97 only rows 97 and 98
    // are tested.
    for (int row = GetFirstRow(); row < std::min(GetFirstRow() + kStatusWindowRows, m_MaxRow);
         ++row)
      if (IsRowShown(row)) return true;
    return false;
  }
  bool IsCellEnabled(int row, int column) override {
    // The column test comes first, so the menu is not searched for the read-only columns. The menu
    // is read afresh on each call, so a changed menu counts the next time the cell is asked about.
    return column == kEnableColumn && IsStatusMenuPresent() &&
           IsParameterEnabled(Element(kTimeStamps, row));
  }

  void SetCheck(int row, int, CGridCheckBox* check) override {
    // The tick follows whether the time-stamp parameter is enabled, not the choice stored in it or
    // the status menu's presence.
    check->setChecked(IsParameterEnabled(Element(kTimeStamps, row)));
  }
  void SetEditText(int row, int column, CGridEdit* edit) override {
    ShowCellLetters(*edit, GetCellIndex(row, column),
                    column == kTextColumn ? kTextCharacters : kNumberCharacters);
  }
  void FillCombo(int row, int, CGridComboBox* combo) override {
    combo->clear();
    // Each row takes its choice texts from element 1, so the rows share one list.
    for (const std::string& text : m_store.GetListTexts(CParamIndex(kTimeStamps, 1)))
      combo->addItem(platform::qt::FromProgramText(text));
    const long stored = m_rules.GetStoredNumber(Element(kTimeStamps, row));
    // The stored number is the item's position, the same form OnComboChanged commits. A number
    // outside the list selects nothing instead of a wrong choice.
    combo->setCurrentIndex(stored >= 0 && stored < combo->count() ? static_cast<int>(stored) : -1);
  }
  void OnComboChanged(int row, int, CGridComboBox* combo) override {
    CommitCell(Element(kTimeStamps, row), combo, std::to_string(combo->currentIndex()));
  }

 private:
  // The element of `number` shown in `row`: the rows follow the list's first element.
  CParamIndex Element(int number, int row) {
    // The extra 1 skips the emergency status. If the list starts at 1, row 0 is element 2 and row
    // 98 is element 100. Each list's own first element is used, so text, number and time stamp
    // stay aligned even if their lists start at different numbers.
    return CParamIndex(number, m_store.GetListFirst(number) + row + 1);
  }
  // The time stamp's visibility decides for the whole row, so a status's text and number disappear
  // along with it.
  bool IsRowShown(int row) { return IsParameterVisible(Element(kTimeStamps, row)); }

  // Both are held by reference and must outlive the grid.
  CEditingStore& m_store;
  CListGridRules& m_rules;
};

}  // namespace

CParaAncillaryTimeStamp::CParaAncillaryTimeStamp(CPageHost& host, QWidget* parent)
    : CSingleGridPage(kDialogId, host, parent) {
  using namespace page;
  const std::vector<CParamIndex> settings = Numbers({8143, 8144, 8145, 8146, 8147});
  BuildPage(kAccessoryTab,
            {{"Timestamp Settings", {Slot(1778)}, settings},
             {"Status Subject Message Time Stamping Enable", {Slot(1779)}, {P(kTimeStamps, 2)}}});

  // The settings shown when the page opens; the first alone, hidden, when none is.
  std::vector<CParamIndex> shownSettings;
  // The rows are chosen once, here: a setting that becomes visible later gets no row until the
  // page is built again.
  for (const CParamIndex& index : settings)
    if (IsParameterVisible(index, nullptr)) shownSettings.push_back(index);
  if (shownSettings.empty()) shownSettings.push_back(settings.front());
  page::Grid settingGrid{.id = 1778,
                         .column = {GRID_COMBO, 70},
                         .rows = shownSettings,
                         .windowRows = 5,
                         .rowTitleWidth = 300};
  // The slots made by BuildPage serve as placeholders for the grids, so this must come after it.
  SetGrid(new CDeclaredListGrid(settingGrid, Control(1778), this, Store(), GridRules()), 10, 20);
  SetGrid(new CStatusGrid(Control(1779), *this, Store(), GridRules()), 10, 15);
}

std::vector<CParameterDlg::Shown> CParaAncillaryTimeStamp::ShownParameters() const {
  std::vector<Shown> shown;
  for (const Shown& parameter : CSingleGridPage::ShownParameters()) {
    const int number = parameter.index.GetIndex();
    // The grid only displays the status texts and numbers, so they are dropped from the base's
    // list. The settings and time stamps stay, in the base's order.
    if (number != kStatusTexts && number != kStatusNumbers) shown.push_back(parameter);
  }
  return shown;
}
