#include <QLineEdit>
#include <cstdio>

#include "editing/EditingStore.h"
#include "editing/GridCells.h"
#include "editing/ListGridRules.h"
#include "model/TabIndex.h"
#include "pages/userif/UserIfPages.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/TextRoom.h"

namespace {

constexpr int kTemplatePlace = 1798;
constexpr int kTemplates = 10;
constexpr int kEnabled = 3747;  // 1: the template is in use
constexpr int kCode = 3755;
constexpr int kName = 3756;
constexpr int kCodeDigits = 5;
constexpr int kNameCharacters = 16;

}  // namespace

// The ten templates, one per row: its code and name, editable while the row's check box (the
// template's enable flag) is ticked.
class CImpaTemplateGrid : public CGridControl {
 public:
  CImpaTemplateGrid(QWidget* placeholder, CParaSoftKeyIMPASDS& page, CListGridRules& rules)
      : CGridControl(kTemplates, kTemplates, 2, false, false, placeholder,
                     {{GRID_EDIT, 50, "Code"}, {GRID_EDIT, 90, "Name"}}),
        m_page(page),
        m_rules(rules) {
    SetOwner(&page);
  }

  static CParamIndex Flag(int row) { return CParamIndex(kEnabled, row + 1); }

  int GetRowCheckWidth() override { return 25; }
  int GetRowCheckStyle() override { return 1; }
  // In use is read from the stored flag, not from the cells' enabling, which also depends on
  // the user's level.
  std::string GetRowCheckText(int row) override { return IsInUse(row) ? "1" : "0"; }
  void OnRowButtonClickedAt(int row) override {
    m_page.WriteDirect({{Flag(row), IsInUse(row) ? "0" : "1"}});
    Redraw();
  }
  CParamIndex GetCellIndex(int row, int column) override {
    return CParamIndex(column == 0 ? kCode : kName, row + 1);
  }
  void SetEditText(int row, int column, CGridEdit* edit) override {
    ShowCellLetters(*edit, GetCellIndex(row, column), column == 0 ? kCodeDigits : kNameCharacters);
  }
  // A committed value is shown as it is stored.
  void OnEditChanged(int row, int column, CGridEdit* edit) override {
    const CParamIndex index = GetCellIndex(row, column);
    if (CommitTypedCell(index, edit, edit->text())) edit->setText(Owner()->ShownLetters(index));
  }
  bool IsCellEnabled(int row, int) override { return m_page.IsEnabled(Flag(row)); }
  bool IsCellVisible(int row, int) override { return m_page.IsVisible(Flag(row)); }
  bool IsRowCheckVisible(int row) override { return IsCellVisible(row, 0); }
  bool IsRowTitleLeftAligned() override { return true; }
  std::string GetRowTitle(int row) override {
    char title[16];
    std::snprintf(title, sizeof title, " %1d", row + 1);
    return title;
  }

 private:
  bool IsInUse(int row) { return m_rules.GetStoredNumber(Flag(row)) == 1; }

  CParaSoftKeyIMPASDS& m_page;
  CListGridRules& m_rules;
};

// The dial mode lists modes 1 to 5; a stored 255 (none) selects nothing and is kept. The
// password timeout steps in its edit and is stored when the edit is left.
CParaSoftKeyIMPASDS::CParaSoftKeyIMPASDS(CPageHost& host, QWidget* parent)
    : CSingleGridPage(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kUserIfTab, {
                            {"IMPA SDS Templates",
                             {Text(1816, "IMPA Protocol Identity", P(3748, 1, 1)).Limit(24),
                              ComboMapped(1817, "Dial Mode", P(3748, 1, 2), DialModes()),
                              SpinEdit(1818, "IMPA Password Timeout", P(3749)),
                              Label(1802, "Minutes"), Label(1799, "Enable"), Slot(kTemplatePlace)},
                             {P(3748, 1, 1), P(3749), P(kEnabled, 1)}},
                        });
  SetGrid(new CImpaTemplateGrid(Control(kTemplatePlace), *this, GridRules()));
}
