// The SDS pages: the fifty SDS sources and the transcoding words with their text coding scheme.

#include <QRegularExpression>
#include <cstdio>
#include <string>

#include "editing/GridCells.h"
#include "editing/GridControl.h"
#include "editing/ListGridRules.h"
#include "editing/PageTable.h"
#include "model/TabIndex.h"
#include "pages/misc/MiscPages.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/TextRoom.h"

using platform::qt::FromProgramText;
using platform::qt::ToProgramText;

namespace {

constexpr int kSources = 3676, kSourceCount = 50, kDialStringWidth = 24;
constexpr int kWords = 8240, kWordRows = 16, kWordsPerRow = 8, kWordDigits = 4;
constexpr int kTextCodingScheme = 8241;
// Every text coding scheme of 128 and above is shown as this one.
constexpr const char* kUnusedScheme = "255";

// Each row a dial string and its dial mode, 3676.row.1 and 3676.row.2. A dial mode's cell is
// enabled with its dial string.
class CSdsSourcesGrid : public CGridControl {
 public:
  CSdsSourcesGrid(QWidget* placeholder, CParameterDlg& page, CListGridRules& rules)
      : CGridControl(kSourceCount, CGridControl::MAX_ROW, 2, true, false, placeholder,
                     {{GRID_EDIT, 175, "Dial String"}, {GRID_COMBO, 60, "Dial Mode"}}),
        m_rules(rules) {
    SetOwner(&page);
  }

  CParamIndex GetCellIndex(int row, int column) override {
    return CParamIndex(kSources, row + 1, column + 1);
  }
  std::string GetRowTitle(int row) override {
    return std::string(" ").append(std::to_string(row + 1));
  }
  bool IsRowCheckVisible(int) override { return false; }
  bool IsCellVisible(int, int) override { return true; }
  bool IsCellEnabled(int row, int) override { return IsParameterEnabled(GetCellIndex(row, 0)); }
  bool IsRowTitleLeftAligned() override { return false; }

  void SetEditText(int row, int column, CGridEdit* edit) override {
    ShowCellLetters(*edit, GetCellIndex(row, column), kDialStringWidth);
  }
  void OnEditChanged(int row, int column, CGridEdit* edit) override {
    CommitTypedCell(GetCellIndex(row, column), edit, edit->text());
  }
  // Dial modes 1 to 5; an unset one (255) shows as 1, and like a mode the list has no item for
  // it is kept until the user chooses one.
  void FillCombo(int row, int column, CGridComboBox* combo) override {
    combo->clear();
    for (const page::Item& mode : page::DialModes()) combo->addItem(mode.text);
    const long stored = m_rules.GetStoredNumber(GetCellIndex(row, column));
    combo->setCurrentIndex(stored == 255 ? 0 : stored >= 1 && stored <= 5 ? stored - 1 : -1);
  }
  void OnComboChanged(int row, int column, CGridComboBox* combo) override {
    CommitCell(GetCellIndex(row, column), combo, std::to_string(combo->currentIndex() + 1));
  }

 private:
  CListGridRules& m_rules;
};

// Word 8240.(8 × row + column + 1) in each cell, shown and typed as four hexadecimal digits.
// Every cell shows and is enabled as the first word is.
class CTranscodingGrid : public CGridControl {
 public:
  CTranscodingGrid(QWidget* placeholder, CParameterDlg& page, CListGridRules& rules)
      : CGridControl(kWordRows, CGridControl::MAX_ROW, 5, true, true, placeholder, Columns()),
        m_page(page),
        m_rules(rules) {
    SetOwner(&page);
  }

  static CParamIndex Word(int row, int column) {
    return CParamIndex(kWords, kWordsPerRow * row + column + 1);
  }

  CParamIndex GetCellIndex(int row, int column) override { return Word(row, column); }
  std::string GetRowTitle(int row) override {
    return " Word " + std::to_string(kWordsPerRow * row + 1) + " to " +
           std::to_string(kWordsPerRow * row + kWordsPerRow);
  }
  int GetRowTitleWidth() override { return 90; }
  bool IsRowTitleLeftAligned() override { return false; }
  bool IsCellVisible(int, int) override { return IsParameterVisible(Word(0, 0)); }
  bool IsColumnTitleVisible(int) override { return IsParameterVisible(Word(0, 0)); }
  bool IsCellEnabled(int, int) override { return IsParameterEnabled(Word(0, 0)); }
  bool IsRowTitleVisible(int row) override { return IsCellVisible(row, 0); }
  bool IsRowCheckVisible(int) override { return false; }
  bool ShowScrollBars() override { return true; }

  void SetEditText(int row, int column, CGridEdit* edit) override {
    char text[8];
    std::snprintf(text, sizeof text, "%04lX",
                  static_cast<unsigned long>(m_rules.GetStoredNumber(Word(row, column)) & 0xFFFF));
    platform::qt::ShowLimited(*edit, text, kWordDigits);
  }
  // Hexadecimal digits are stored as their decimal number; anything else is refused here, so
  // that no other reading of it (a decimal prefix, "TBD") is stored in its place.
  void OnEditChanged(int row, int column, CGridEdit* edit) override {
    static const QRegularExpression kHexDigits("^[0-9A-Fa-f]*$");
    const QString typed = edit->text().trimmed();
    const CParamIndex index = Word(row, column);
    if (!kHexDigits.match(typed).hasMatch()) {
      m_page.RefuseValue(index, edit, "Invalid hexadecimal number");
      return;
    }
    CommitCell(index, edit, typed.isEmpty() ? "" : std::to_string(typed.toUInt(nullptr, 16)));
  }

 private:
  static std::vector<CGridColumn> Columns() {
    std::vector<CGridColumn> columns;
    for (int column = 1; column <= kWordsPerRow; ++column)
      columns.push_back({GRID_EDIT, 38, std::to_string(column)});
    return columns;
  }

  CParameterDlg& m_page;
  CListGridRules& m_rules;
};

// The text coding schemes 0 to 127, then "UNUSED", stored as 255.
std::vector<page::Item> SchemeItems() {
  static const std::vector<std::string> numbers = [] {
    std::vector<std::string> texts;
    for (int scheme = 0; scheme < 128; ++scheme) texts.push_back(std::to_string(scheme));
    return texts;
  }();
  std::vector<page::Item> items;
  for (const std::string& number : numbers) items.push_back({number.c_str(), number.c_str()});
  items.push_back({"UNUSED", kUnusedScheme});
  return items;
}

}  // namespace

CParaMiscSDSSources::CParaMiscSDSSources(CPageHost& host, QWidget* parent)
    : CSingleGridPage(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kMiscTab, {{"SDS Sources", {Slot(1776)}, {P(kSources, 1, 1)}}});
  SetGrid(new CSdsSourcesGrid(Control(1776), *this, GridRules()));
}

CParaMiscSDSTrans::CParaMiscSDSTrans(CPageHost& host, QWidget* parent)
    : CSingleGridPage(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kMiscTab,
            {
                {nullptr,
                 {ComboMapped(1801, "Text Coding\nScheme 1", P(kTextCodingScheme), SchemeItems())}},
                {"SDS Transcoding", {Slot(1778)}, {CTranscodingGrid::Word(0, 0)}},
            });
  SetGrid(new CTranscodingGrid(Control(1778), *this, GridRules()));
}

// A scheme with its top bit set shows as "UNUSED".
std::string CParaMiscSDSTrans::ShownText(const CParamIndex& index, const std::string& stored) {
  if (index.GetIndex() != kTextCodingScheme) return stored;
  const long number = GridRules().GetStoredNumber(index);
  return number >= 128 ? kUnusedScheme : stored;
}
