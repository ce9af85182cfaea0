// The keypad key text pages: one edit row per key, 0 to 9, * and #.

#include "editing/GridCells.h"
#include "model/TabIndex.h"
#include "pages/userif/UserIfPages.h"

namespace {

constexpr int kKeyTextPlace = 1409;
constexpr int kKeys = 12;
constexpr int kKeyText = 3667;
// On the first page this parameter receives a shortened copy of each key text; on the second page
// it is the one being edited.
constexpr int kLegacyKeyText = 3665;
constexpr int kKeyTextCharacters = 48;
constexpr int kLegacyKeyTextCharacters = 11;

// Row r edits key r + 1 of `m_number`. With an older parameter, a row shows and can be edited
// while either key parameter can, and a committed text is copied into the older one, text and
// 16-bit copy cut alike to its length.
class CKeypadTextGrid : public CGridControl {
 public:
  // A `legacy` of 0 means there is no older parameter: each use of LegacyKey is guarded by a test
  // of `m_legacy`, so parameter number 0 is not asked for.
  CKeypadTextGrid(QWidget* placeholder, CSingleGridPage& page, int number, int characters,
                  int legacy = 0, int legacyCharacters = 0)
      : CGridControl(kKeys, 10, 1, true, false, placeholder, {{GRID_EDIT, 145, "Keypad Text"}}),
        m_page(page),
        m_number(number),
        m_characters(characters),
        m_legacy(legacy),
        m_legacyCharacters(legacyCharacters) {
    SetOwner(&page);
  }

  // Rows count from 0 and keys from 1, so row 0 ("Key 0") is key 1 and row 11 ("Key #") is key 12.
  CParamIndex Key(int row) const { return CParamIndex(m_number, row + 1); }
  CParamIndex LegacyKey(int row) const { return CParamIndex(m_legacy, row + 1); }

  // A hidden row gives an empty index instead of naming a parameter the page does not show.
  CParamIndex GetCellIndex(int row, int column) override {
    return IsCellVisible(row, column) ? Key(row) : CParamIndex();
  }
  bool IsCellVisible(int row, int) override {
    return m_page.IsVisible(Key(row)) || (m_legacy && m_page.IsVisible(LegacyKey(row)));
  }
  bool IsCellEnabled(int row, int) override {
    return m_page.IsEnabled(Key(row)) || (m_legacy && m_page.IsEnabled(LegacyKey(row)));
  }
  bool IsColumnTitleVisible(int) override { return m_page.IsVisible(Key(0)); }
  bool IsRowTitleVisible(int row) override { return IsCellVisible(row, 0); }
  // The first row stands for the whole grid here: the scroll bars go when its title does.
  bool ShowScrollBars() override { return IsRowTitleVisible(0); }
  bool IsCyrillicCell(int, int) override { return true; }
  int GetRowTitleWidth() override { return 30; }
  bool IsRowTitleLeftAligned() override { return false; }
  int GetColumnGap() override { return 5; }
  std::string GetRowTitle(int row) override {
    static const char* const kTitles[] = {"Key 0", "Key 1", "Key 2", "Key 3", "Key 4",  "Key 5",
                                          "Key 6", "Key 7", "Key 8", "Key 9", "Key  *", "Key #"};
    return row >= 0 && row < kKeys ? kTitles[row] : "";
  }

  void SetEditText(int row, int, CGridEdit* edit) override {
    ShowCellLetters(*edit, Key(row), m_characters);
  }
  // The commit runs first and its result decides the copy, so a refused text leaves the older
  // parameter as it was. With the limits 48 and 11, a 20-character text for "Key #" is stored
  // whole in key 12 of 3667, and its first 11 characters go to key 12 of 3665.
  void OnEditChanged(int row, int, CGridEdit* edit) override {
    if (CommitTypedCell(Key(row), edit, edit->text()) && m_legacy)
      m_page.CopyDirect(Key(row), LegacyKey(row), m_legacyCharacters);
  }

 private:
  CSingleGridPage& m_page;
  int m_number;
  int m_characters;
  int m_legacy;
  int m_legacyCharacters;
};

}  // namespace

CParaSoftKeyKeyPadNEW::CParaSoftKeyKeyPadNEW(CPageHost& host, QWidget* parent)
    : CSingleGridPage(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kUserIfTab,
            {
                {"Keypad Key Text", {Slot(kKeyTextPlace)}, {P(kKeyText, 1), P(kLegacyKeyText, 1)}},
            });
  // The grid takes the place of a slot that BuildPage creates, so the page has to be built before
  // the slot is looked up.
  SetGrid(new CKeypadTextGrid(Control(kKeyTextPlace), *this, kKeyText, kKeyTextCharacters,
                              kLegacyKeyText, kLegacyKeyTextCharacters));
}

CParaSoftKeypadKeyText::CParaSoftKeypadKeyText(CPageHost& host, QWidget* parent)
    : CSingleGridPage(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kUserIfTab,
            {
                {"Keypad Key Text (Legacy)", {Slot(kKeyTextPlace)}, {P(kLegacyKeyText, 1)}},
            });
  // Without the last two arguments the older parameter is edited as the grid's own: its visibility
  // alone decides the rows, and nothing is copied back to 3667.
  SetGrid(
      new CKeypadTextGrid(Control(kKeyTextPlace), *this, kLegacyKeyText, kLegacyKeyTextCharacters));
}
