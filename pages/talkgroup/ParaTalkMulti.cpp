// The multigroup and UDSL pages: one grid of ten member rows, each a talk-group entry number
// with its class of usage, switched on and off by the row's check box.

#include <algorithm>
#include <cstdio>

#include "editing/EditingStore.h"
#include "editing/GridCells.h"
#include "editing/GridControl.h"
#include "editing/ListGridRules.h"
#include "model/ListRows.h"
#include "model/Relations.h"
#include "model/TabIndex.h"
#include "pages/talkgroup/TalkGroupPages.h"
#include "platform/qt/ProgramText.h"

namespace {

// Multigroups and UDSLs share this row count. Rows run from 0 to 9, the same range as the stored
// values 0 to 9 that the UDSL page's Selected Group combo offers.
constexpr int kRows = 10;

// The text is what the user picks and the value is what the store keeps. Where the text starts
// with a class number, the value is one less: "5: Selected Group" is stored as 4. The UDSL texts
// carry no number but use the same stored values as the multigroup's.
struct UsageItem {
  const char* text;
  long value;
};
const std::vector<UsageItem> kSelectedGroup = {{"5: Selected Group", 4}};
const std::vector<UsageItem> kMultigroupUsages = {{"3: Normal Group - PGS Low Priority", 2},
                                                  {"4: Normal Group - PGS Normal Priority", 3},
                                                  {"6: Normal Group - PGS High Priority", 5}};
const std::vector<UsageItem> kUdslUsages = {
    {"PGS Low Priority", 2}, {"PGS Normal Priority", 3}, {"PGS High Priority", 5}};

// The members of one multigroup (3390, classes 3395) or UDSL (3360, classes 3361). Row 0 of a
// multigroup is its selected group, whose class is fixed.
class CMemberGrid : public CGridControl {
 public:
  // The grid keeps references to the page, rules and store, so all three must outlive it. The body
  // calls List(), which depends on m_udsl having been set by the initialisers.
  CMemberGrid(QWidget* placeholder, CParameterDlg& page, CListGridRules& rules,
              CEditingStore& store, int index, bool udsl)
      : CGridControl(kRows, kRows, 2, false, false, placeholder,
                     {{GRID_SPIN, 90, "Definition"}, {GRID_COMBO, 210, "Classes of Usage"}}),
        m_page(page),
        m_rules(rules),
        m_store(store),
        m_index(index),
        m_udsl(udsl) {
    SetOwner(&page);
    page.ShowListRows(List());
  }

  relations::ListId List() const {
    return m_udsl ? relations::ListId::UdslMembers : relations::ListId::MultigroupMembers;
  }

  // Member and Usage are the one place where the kind of group chooses the parameter. Both take
  // the row as the last sub-index, so row 3 of multigroup 2 pairs (3390, 2, 3) with (3395, 2, 3).
  CParamIndex Member(int row) const { return CParamIndex(m_udsl ? 3360 : 3390, m_index, row); }
  CParamIndex Usage(int row) const { return CParamIndex(m_udsl ? 3361 : 3395, m_index, row); }

  // In use is read from the stored member, whatever the user's level allows.
  bool InUse(int row) { return relations::InUse(relations::List(List()), m_store, m_index, row); }

  int GetRowCheckWidth() override { return 25; }
  std::string GetRowCheckText(int row) override { return InUse(row) ? "1" : "0"; }
  int GetRowCheckStyle() override { return 1; }
  // Ticking a row fills the empty rows up to it with talk group 1; clearing it empties it and
  // every row after it.
  void OnRowButtonClickedAt(int row) override {
    // The command can change rows other than the clicked one, so the whole grid is redrawn
    // afterwards and not just this row.
    m_page.RunRowCommand(Member(row), [&](CListRows& rows) { rows.RowBox(List(), m_index, row); });
    Redraw();
  }
  CParamIndex GetCellIndex(int row, int column) override {
    const CParamIndex index = column == 0 ? Member(row) : Usage(row);
    // A hidden cell, or a column past the second, yields a default index in place of a parameter.
    return column <= 1 && m_page.IsVisible(index) ? index : CParamIndex();
  }
  // The list is rebuilt for each row because row 0 of a multigroup offers a different choice. A
  // stored value that is not offered leaves the combo without a selection: a 4 in row 3 of a
  // multigroup matches none of 2, 3 and 5, so the position stays -1.
  void FillCombo(int row, int, CGridComboBox* combo) override {
    const long stored = m_rules.GetStoredNumber(Usage(row));
    const std::vector<UsageItem>& items = Items(row);
    combo->clear();
    int selected = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
      combo->addItem(platform::qt::FromProgramText(items[i].text));
      if (items[i].value == stored) selected = static_cast<int>(i);
    }
    combo->setCurrentIndex(selected);
  }
  void OnComboChanged(int row, int, CGridComboBox* combo) override {
    // The combo position is an index into the list FillCombo used, so both must go through Items.
    // Position 2 in row 3 of a multigroup stores 5, while position 0 in its row 0 stores 4.
    CommitCell(Usage(row), combo, std::to_string(Items(row).at(combo->currentIndex()).value));
  }
  // An older radio's members name its 200 talk groups, from 1.
  void SetSpinEdit(int row, int, CGridEdit* edit, CGridSpin* spin) override {
    // Every row takes its limits from row 0's member, so the whole column shares one range.
    int lowest = m_rules.GetMinWord(Member(0)), highest = m_rules.GetMaxWord(Member(0));
    CTalkGroupList list(m_store);
    if (list.IsOlderRadio()) {
      // The rules' range is only ever narrowed here: with limits of 0 to 2000 and a capacity of
      // 200, the spin runs from 1 to 200.
      lowest = std::max(lowest, 1);
      highest = std::min(highest, list.Capacity());
    }
    spin->SetRange(lowest, highest);
    spin->SetPosition(static_cast<int>(m_rules.GetStoredNumber(Member(row))));
    edit->setText(platform::qt::FromProgramText(m_store.GetText(Member(row))));
  }
  void OnSpinChanged(int row, int, CGridEdit* edit, CGridSpin* spin) override {
    char text[16];
    // The position is cut to 16 bits and padded to four digits, so 7 is shown and committed as
    // "0007". The largest result, 65535, fits the buffer.
    std::snprintf(text, sizeof text, "%04d", spin->Position() & 0xFFFF);
    edit->setText(text);
    CommitCell(Member(row), edit, text);
  }
  void OnEditChanged(int row, int, CGridEdit* edit) override {
    bool ok = false;
    const int typed = edit->text().trimmed().toInt(&ok);
    // Only text that parses as a whole number moves the spin. The commit below receives the text
    // exactly as typed in either case, so an empty or half-typed cell reaches it too.
    if (ok && edit->Spin()) edit->Spin()->SetPosition(typed & 0xFFFF);
    CommitTypedCell(Member(row), edit, edit->text());
  }
  bool IsCellEnabled(int row, int column) override {
    if (column == 0) return m_page.IsEnabled(Member(row));
    // The class of a multigroup's selected group is fixed, so this cell stays locked even when its
    // parameter is enabled. A UDSL has no such row.
    if (row == 0 && !m_udsl) return false;
    // The class can be edited only while the member it belongs to can be edited as well.
    return m_page.IsEnabled(Member(row)) && m_page.IsEnabled(Usage(row));
  }
  bool IsCellVisible(int row, int column) override {
    return m_page.IsVisible(column == 0 ? Member(row) : Usage(row));
  }
  bool IsRowCheckVisible(int row) override { return m_page.IsVisible(Member(row)); }
  bool IsRowTitleVisible(int) override { return false; }
  // Row 0 stands for the whole column: its title shows when that row's cell does.
  bool IsColumnTitleVisible(int column) override { return IsCellVisible(0, column); }
  int GetRowTitleWidth() override { return 30; }
  std::string GetRowTitle(int row) override {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", row);
    return text;
  }

 private:
  // FillCombo and OnComboChanged both choose their list here, which keeps the position shown and
  // the value stored in step.
  const std::vector<UsageItem>& Items(int row) const {
    if (m_udsl) return kUdslUsages;
    return row == 0 ? kSelectedGroup : kMultigroupUsages;
  }

  CParameterDlg& m_page;
  CListGridRules& m_rules;
  CEditingStore& m_store;
  const int m_index;
  const bool m_udsl;
};

}  // namespace

CParaTalkMulti::CParaTalkMulti(CPageHost& host, int index, QWidget* parent)
    : CParaTalkMulti(kDialogId, host, index, false, parent) {}

CParaTalkMulti::CParaTalkMulti(int dialogId, CPageHost& host, int index, bool udsl, QWidget* parent)
    : CSingleGridPage(dialogId, host, parent) {
  using namespace page;
  // The record number is set before the page is built because the UDSL page's Selected Group combo
  // is indexed through kRecord, while the other parameters take the index directly.
  SetRecordNumber(index);
  // The same id creates the slot in BuildPage and finds the grid's placeholder afterwards, so the
  // two uses must agree.
  const int place = udsl ? 1473 : 1354;
  if (udsl) {
    // The items show the row counted from 1 but store it counted from 0: "1" stores 0 and "10"
    // stores 9. "None" stores 255, which is outside the ten rows.
    BuildPage(kTalkGroupTab,
              {
                  {nullptr,
                   {ComboMapped(1474, "Selected Group", P(3362, kRecord),
                                {{"1", "0"},
                                 {"2", "1"},
                                 {"3", "2"},
                                 {"4", "3"},
                                 {"5", "4"},
                                 {"6", "5"},
                                 {"7", "6"},
                                 {"8", "7"},
                                 {"9", "8"},
                                 {"10", "9"},
                                 {"None", "255"}})}},
                  {"UDSL", {Label(1379, "Enable"), Slot(place)}, {P(3360, index, 0)}},
              });
  } else {
    BuildPage(kTalkGroupTab,
              {{"Multi Group", {Label(1379, "Enable"), Slot(place)}, {P(3390, index, 0)}}});
  }
  // The grid comes last because its placeholder is the slot that BuildPage has just made.
  SetGrid(new CMemberGrid(Control(place), *this, GridRules(), Store(), index, udsl));
}

CParaTalkUDSL::CParaTalkUDSL(CPageHost& host, int index, QWidget* parent)
    : CParaTalkMulti(kDialogId, host, index, true, parent) {}
