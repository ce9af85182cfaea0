#include <cstdio>

#include "editing/EditingStore.h"
#include "editing/GridCells.h"
#include "editing/ListGridRules.h"
#include "model/TabIndex.h"
#include "pages/userif/CodedList.h"
#include "pages/userif/UserIfPages.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/TextRoom.h"

namespace {

constexpr int kCharacterSetPlace = 1778;
constexpr int kSets = 8;
constexpr int kLegacySets = 4;  // the sets the older parameters describe

// A grid column: its parameter, the older parameter of the first four sets (0: none) and the
// characters an edit takes.
struct SetColumn {
  int current;
  int legacy;
  int characters;
};
constexpr SetColumn kColumns[] = {{8250, 8303, 128}, {8251, 8305, 3}, {8252, 0, 0}};
constexpr int kEditorColumn = 2;

// An input method editor: its text in the list and the code stored for it.
constexpr CodedItem kEditors[] = {
    {"Unused", 0},
    {"Simple multitap", 1},
    {"Momotec Korean", 2},
    {"Chinese, 5 stroke", 53},
    {"Chinese, 8 stroke", 54},
    {"Chinese, Pinyin", 55},
    {"Chinese, 2 step Bopomofo", 56},
};
// Older customisations mark an unused set with this code.
constexpr long kOldUnused = 255;

}  // namespace

// The eight character sets, one per row: the characters, the indication and the input method
// editor. A cell of the first four sets shows while its parameter or the older one shows, and
// a committed text is copied, with its 16-bit copy, into the older parameter.
class CUiCharacterGrid : public CGridControl {
 public:
  CUiCharacterGrid(QWidget* placeholder, CParaSoftKeyUIChar& page, CEditingStore& store,
                   CListGridRules& rules)
      : CGridControl(kSets, kSets, 3, false, false, placeholder,
                     {{GRID_EDIT, 195, "Allocation"},
                      {GRID_EDIT, 30, "Ind."},
                      {GRID_COMBO, 130, "Input Method Editor"}}),
        m_page(page),
        m_rules(rules) {
    SetOwner(&page);
    for (int c = 0; c < 3; ++c) {
      m_first[c] = store.GetListFirst(kColumns[c].current);
      if (kColumns[c].legacy) m_legacyFirst[c] = store.GetListFirst(kColumns[c].legacy);
    }
  }

  CParamIndex Current(int row, int column) const {
    return CParamIndex(kColumns[column].current, m_first[column] + row);
  }
  // The older parameter of the cell; the empty index when it has none.
  CParamIndex Legacy(int row, int column) const {
    if (!kColumns[column].legacy || row >= kLegacySets) return CParamIndex();
    return CParamIndex(kColumns[column].legacy, m_legacyFirst[column] + row);
  }

  CParamIndex GetCellIndex(int row, int column) override {
    return IsCellVisible(row, column) ? Current(row, column) : CParamIndex();
  }
  bool IsCellVisible(int row, int column) override {
    const CParamIndex legacy = Legacy(row, column);
    return m_page.IsVisible(Current(row, column)) ||
           (!(legacy == CParamIndex()) && m_page.IsVisible(legacy));
  }
  bool IsCellEnabled(int row, int column) override {
    const CParamIndex legacy = Legacy(row, column);
    return m_page.IsEnabled(Current(row, column)) ||
           (!(legacy == CParamIndex()) && m_page.IsEnabled(legacy));
  }
  bool IsColumnTitleVisible(int column) override { return IsCellVisible(0, column); }
  bool IsRowTitleVisible(int row) override { return IsCellVisible(row, 0); }
  bool IsCyrillicCell(int, int windowColumn) override { return windowColumn != kEditorColumn; }
  bool ShowScrollBars() override { return false; }
  int GetRowTitleWidth() override { return 30; }
  bool IsRowTitleLeftAligned() override { return true; }
  std::string GetRowTitle(int row) override {
    char title[16];
    std::snprintf(title, sizeof title, "Set %1d", row + 1);
    return title;
  }

  void SetEditText(int row, int column, CGridEdit* edit) override {
    ShowCellLetters(*edit, Current(row, column), kColumns[column].characters);
  }
  void OnEditChanged(int row, int column, CGridEdit* edit) override {
    if (column == kEditorColumn) return;
    const CParamIndex current = Current(row, column);
    if (!CommitTypedCell(current, edit, edit->text())) return;
    if (const CParamIndex legacy = Legacy(row, column); !(legacy == CParamIndex()))
      m_page.CopyDirect(current, legacy, 0);
  }

  // An older unused code is shown as "Unused" and kept as stored until an item is chosen; any
  // other code the list has no item for selects nothing.
  void FillCombo(int row, int column, CGridComboBox* combo) override {
    const long stored = m_rules.GetStoredNumber(Current(row, column));
    FillCodedList(*combo, kEditors, stored);
    if (stored == kOldUnused) combo->setCurrentIndex(0);
  }
  void OnComboChanged(int row, int column, CGridComboBox* combo) override {
    CommitCell(Current(row, column), combo, std::to_string(kEditors[combo->currentIndex()].code));
  }

 private:
  CParaSoftKeyUIChar& m_page;
  CListGridRules& m_rules;
  int m_first[3] = {};
  int m_legacyFirst[3] = {};
};

CParaSoftKeyUIChar::CParaSoftKeyUIChar(CPageHost& host, QWidget* parent)
    : CSingleGridPage(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kUserIfTab,
            {
                {"User Interface Characters", {Slot(kCharacterSetPlace)}, {P(8250, 0), P(8303, 0)}},
            });
  SetGrid(new CUiCharacterGrid(Control(kCharacterSetPlace), *this, Store(), GridRules()));
}

CParaSoftKeyUICharLegacy::CParaSoftKeyUICharLegacy(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  BuildPage(
      kUserIfTab,
      {
          {"Input Character Sets",
           {Text(1639, "Set 1", P(8303, 0)).Limit(128), Text(1026, "Set 2", P(8303, 1)).Limit(128),
            Text(1027, "Set 3", P(8303, 2)).Limit(128),
            Text(1028, "Set 4", P(8303, 3)).Limit(128)}},
          {"Alphabetic Input Character Set Indications",
           {Text(1642, "Set 1", P(8305, 0)).Limit(3), Text(1643, "Set 2", P(8305, 1)).Limit(3),
            Text(1644, "Set 3", P(8305, 2)).Limit(3), Text(1645, "Set 4", P(8305, 3)).Limit(3)}},
      });
}
