/*
 * Shows the subject-menu list as one combo box per list position and stores each choice as a
 * subject code. Two public constructors give the shared one the list number, the subject count and
 * the column width; it reads the list's range, builds the page and hands it the grid. A choice
 * goes from the combo through CommitCell, after which the grid is redrawn from the stored values.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "editing/EditingStore.h"
#include "editing/GridCells.h"
#include "editing/ListGridRules.h"
#include "model/Relations.h"
#include "model/SubjectMenuCodes.h"
#include "model/TabIndex.h"
#include "pages/menu/MenuPages.h"
#include "pages/menu/SubjectMenu.h"
#include "platform/qt/ProgramText.h"

namespace {

constexpr int kListBox = 1018;
constexpr int kLegacyList = 3010, kList = 3011;

// One list of subjects per position of the list, NONE last; the table of relations keeps the
// list packed: choosing a subject below a NONE is undone at once, choosing NONE clears every
// position below it, and Set to Default takes a subject out of the menu and moves the later ones
// up.
class CSubjectListGrid : public CGridControl {
 public:
  CSubjectListGrid(QWidget* placeholder, CParaFileGeneral& page, int list, int first, int rows,
                   int subjects, int width, CListGridRules& rules)
      : CGridControl(rows, rows, 1, false, false, placeholder, {{GRID_COMBO, width, ""}}),
        m_page(page),
        m_list(list),
        m_first(first),
        m_subjects(subjects),
        m_rules(rules) {
    SetOwner(&page);
    page.ShowListRows(list == kLegacyList ? relations::ListId::LegacySubjectMenu
                                          : relations::ListId::SubjectMenu);
  }

  CParamIndex Entry(int row) const { return CParamIndex(m_list, m_first + row); }

  // A hidden position yields a default-constructed index, so the cell stands for no parameter.
  CParamIndex GetCellIndex(int row, int) override {
    return IsParameterVisible(Entry(row)) ? Entry(row) : CParamIndex();
  }
  void FillCombo(int row, int, CGridComboBox* combo) override {
    combo->clear();
    // Items are added in code order, so an item's position equals its subject code; NONE follows
    // at position m_subjects. OnComboChanged relies on this layout.
    for (int code = 0; code < m_subjects; ++code)
      combo->addItem(platform::qt::FromProgramText(subject_menu::Name(code)));
    combo->addItem(platform::qt::FromProgramText(subject_menu::Name(subject_menu::kEnd)));
    const long stored = m_rules.GetStoredNumber(Entry(row));
    // With 20 subjects, for example, a stored 3 selects item 3 and a stored 255 selects item 20,
    // NONE. A number outside both cases, such as 40, selects nothing rather than a wrong subject.
    combo->setCurrentIndex(stored == subjectmenu::kNone         ? m_subjects
                           : stored >= 0 && stored < m_subjects ? static_cast<int>(stored)
                                                                : -1);
  }
  void OnComboChanged(int row, int, CGridComboBox* combo) override {
    const int item = combo->currentIndex();
    CommitCell(Entry(row), combo, std::to_string(item == m_subjects ? subjectmenu::kNone : item));
    // One choice can change other positions through the table of relations, so the whole grid is
    // redrawn, not just this row.
    Redraw();
  }
  bool IsCellEnabled(int row, int) override { return IsParameterEnabled(Entry(row)); }
  bool IsCellVisible(int row, int) override { return IsParameterVisible(Entry(row)); }
  bool IsRowTitleVisible(int row) override { return IsCellVisible(row, 0); }
  int GetRowTitleWidth() override { return 60; }
  std::string GetRowTitle(int row) override {
    char title[16];
    std::snprintf(title, sizeof title, "     %03d", m_first + row);
    return title;
  }

 private:
  CParaFileGeneral& m_page;
  const int m_list;
  const int m_first;
  const int m_subjects;
  CListGridRules& m_rules;
};

}  // namespace

CParaFileGeneral::CParaFileGeneral(CPageHost& host, QWidget* parent)
    : CParaFileGeneral(kDialogId, kLegacyList, subject_menu::kLegacySubjects, 125, host, parent) {}

CParaFileGeneral::CParaFileGeneral(int dialogId, int list, int subjects, int width, CPageHost& host,
                                   QWidget* parent)
    : CSingleGridPage(dialogId, host, parent) {
  using namespace page;
  // These starting values describe an empty range: -1 - 0 + 1 gives 0 rows, which std::max below
  // raises to 1, so the grid is never built without a row.
  int first = 0, last = -1;
  Store().GetListRange(P(list, CParamIndex::kAny), first, last);
  BuildPage(kMenuTab, {{"Subject Menu List Numbers", {Slot(kListBox)}, {P(list, first)}}});
  // Comes after BuildPage, which creates the placeholder that Control looks up.
  SetGrid(new CSubjectListGrid(Control(kListBox), *this, list, first, std::max(last - first + 1, 1),
                               subjects, width, GridRules()));
}

CParaFileGeneralNew::CParaFileGeneralNew(CPageHost& host, QWidget* parent)
    : CParaFileGeneral(kDialogId, kList, subject_menu::kSubjects, 150, host, parent) {}
