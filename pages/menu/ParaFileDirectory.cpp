#include "editing/EditingStore.h"
#include "editing/GridCells.h"
#include "editing/ListGridRules.h"
#include "editing/PageHost.h"
#include "model/ListRows.h"
#include "model/Relations.h"
#include "model/TabIndex.h"
#include "pages/menu/MenuGridCells.h"
#include "pages/menu/MenuPages.h"
#include "pages/menu/SubjectMenu.h"

namespace {

constexpr int kEditable = 1020, kEntries = 1019, kEnableHeading = 1395;
constexpr int kEntryCount = 99;
constexpr int kText = 3100, kNumber = 3107, kDirectoryEditable = 3110;
constexpr relations::ListId kList = relations::ListId::DirectoryEntries;

}  // namespace

// The directory entries, one per row: menu text, dialled digits and dial mode. A row's check
// box takes the entry into use (empty digits, dial mode 1) or out of use (the free digits), each
// on its own.
class CDirectoryGrid : public CGridControl {
 public:
  CDirectoryGrid(QWidget* placeholder, CParaFileDirectory& page, CEditingStore& store,
                 CListGridRules& rules)
      : CGridControl(kEntryCount, 8, 3, true, false, placeholder,
                     {{GRID_EDIT, 105, "Menu Text"},
                      {GRID_EDIT, 160, "Dialed Digits"},
                      {GRID_COMBO, 55, "Dial Mode"}}),
        m_page(page),
        m_store(store),
        m_rules(rules) {
    SetOwner(&page);
    page.ShowListRows(kList);
  }

  static CParamIndex Cell(int row, int column) {
    const int entry = row + 1;
    return column == 0 ? CParamIndex(kText, entry) : CParamIndex(kNumber, entry, column);
  }

  bool IsCyrillicCell(int, int windowColumn) override {
    return windowColumn + GetFirstColumn() == 0;
  }
  int GetRowCheckWidth() override { return 25; }
  int GetRowCheckStyle() override { return 1; }
  std::string GetRowCheckText(int row) override { return Offered() && InUse(row) ? "1" : "0"; }
  // The box shows clear while the directory is not offered, so it changes nothing then.
  void OnRowButtonClickedAt(int row) override {
    if (!Offered()) return;
    m_page.RunRowCommand(Cell(row, 1), [&](CListRows& rows) { rows.RowBox(kList, 0, row); });
    Redraw();
  }
  CParamIndex GetCellIndex(int row, int column) override {
    return IsParameterVisible(Cell(row, column)) ? Cell(row, column) : CParamIndex();
  }
  // A free entry's cells show nothing: its digits are the free marker, no number to dial.
  void FillCombo(int row, int column, CGridComboBox* combo) override {
    menugrid::FillDialModes(combo, m_rules, Cell(row, column));
    if (!InUse(row)) combo->setCurrentIndex(-1);
  }
  void SetEditText(int row, int column, CGridEdit* edit) override {
    const int limit = column == 0 ? 16 : 24;
    if (InUse(row))
      ShowCellLetters(*edit, Cell(row, column), limit, true);
    else
      edit->setMaxLength(limit);
  }
  void OnComboChanged(int row, int column, CGridComboBox* combo) override {
    CommitCell(Cell(row, column), combo, std::to_string(combo->currentIndex() + 1));
  }
  void OnEditChanged(int row, int column, CGridEdit* edit) override {
    CommitTypedCell(Cell(row, column), edit, menugrid::EditText(edit));
  }
  bool IsCellEnabled(int row, int column) override {
    return Offered() && IsParameterEnabled(Cell(row, column));
  }
  bool IsCellVisible(int row, int column) override { return IsParameterVisible(Cell(row, column)); }
  bool IsRowCheckVisible(int) override { return IsParameterVisible(Cell(0, 1)); }
  bool IsRowTitleVisible(int row) override { return IsCellVisible(row, 0); }
  bool IsColumnTitleVisible(int column) override { return IsCellVisible(1, column); }
  int GetRowTitleWidth() override { return 12; }
  std::string GetRowTitle(int) override { return ""; }

 private:
  bool Offered() {
    return subjectmenu::GridEditable(
        subjectmenu::Find(m_page, m_store, m_rules, subjectmenu::kDirectory));
  }
  // Read from the stored digits: the cells' enabling also depends on the user's level.
  bool InUse(int row) { return relations::InUse(relations::List(kList), m_store, 0, row); }

  CParaFileDirectory& m_page;
  CEditingStore& m_store;
  CListGridRules& m_rules;
};

CParaFileDirectory::CParaFileDirectory(CPageHost& host, QWidget* parent)
    : CSingleGridPage(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kMenuTab,
            {
                {nullptr,
                 {Combo(kEditable, "Directory Menu Editable", P(kDirectoryEditable),
                        {{"NOT EDITABLE"}, {"EDITABLE"}})
                      .ControlRule()}},
                {"Directory Menu Text and Numbers",
                 {Note(kEnableHeading, "Enable", CDirectoryGrid::Cell(0, 1)).ControlRule(),
                  Slot(kEntries)},
                 {CDirectoryGrid::Cell(0, 1)}},
            });
  SetGrid(new CDirectoryGrid(Control(kEntries), *this, Store(), GridRules()));
}

// The dialled digits' default is the free entry's marker, which would free the entry: Set to
// Default keeps the entry in use. Digits the rule takes are the user's to mend and stay; digits
// it refuses (a file may bring them) are cut to its width when that mends them, else emptied as
// a ticked row leaves them. Either is told.
bool CParaFileDirectory::WriteDefault(const CParamIndex& index) {
  if (index.GetIndex() != kNumber || index.GetSubIndex2() != 1)
    return CSingleGridPage::WriteDefault(index);
  const std::string digits = Store().GetText(index);
  const auto width = static_cast<std::size_t>(GridRules().GetWidth(index));
  const auto taken = [&](const std::string& text) {
    std::string refusal;
    return text.size() <= width && Store().Validate(index, text, refusal);
  };
  if (taken(digits)) return false;
  const std::string cut = digits.substr(0, width);
  const bool cutMends = cut != digits && taken(cut);
  TellOfDefault(ParamMessagePrefix(index) +
                (cutMends ? "Dialled digits cut to " + std::to_string(width) + " characters"
                          : "Dialled digits emptied; the entry stays in use"));
  return Store().SetText(index, cutMends ? cut : std::string());
}

bool CParaFileDirectory::IsControlEnabled(QWidget* control, bool parameterEnabled) {
  if (control != Control(kEditable)) return true;
  return subjectmenu::HeaderEnabled(
      subjectmenu::Find(*this, Store(), GridRules(), subjectmenu::kDirectory), parameterEnabled);
}
