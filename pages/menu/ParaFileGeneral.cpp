#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "editing/EditingStore.h"
#include "editing/GridCells.h"
#include "editing/ListGridRules.h"
#include "editing/OrderedRows.h"
#include "model/TabIndex.h"
#include "pages/menu/MenuPages.h"
#include "pages/menu/SubjectMenu.h"
#include "platform/qt/ProgramText.h"

namespace {

constexpr int kListBox = 1018;
const char* const kSubjectTexts[] = {
    "DIRECTORY",      "STATUS",    "MESSAGE",           "CALL HISTORY",
    "RADIO SETTINGS", "DATASTORE", "NETWORK SELECTION", "SCAN LIST SUBJECT",
    "FOLDERS",
};

std::string SubjectText(const std::string& stored) {
  const long code = std::strtol(stored.c_str(), nullptr, 10);
  return code >= 0 && code < static_cast<long>(std::size(kSubjectTexts)) ? kSubjectTexts[code]
                                                                         : stored;
}

// One list of subjects per position of the list, NONE last. Choosing a subject below a NONE is
// undone at once; choosing NONE clears every position below it. Set to Default takes a subject
// out of the menu and moves the later ones up.
class CSubjectListGrid : public CGridControl {
 public:
  CSubjectListGrid(QWidget* placeholder, CParaFileGeneral& page, int list, int first, int rows,
                   int subjects, int width, CListGridRules& rules)
      : CGridControl(rows, rows, 1, false, false, placeholder, {{GRID_COMBO, width, ""}}),
        m_page(page),
        m_list(list),
        m_first(first),
        m_subjects(subjects),
        m_rules(rules),
        m_rows(page.KeepInOrder(COrderedRows::Packed(
            rows, [this](int row) { return Entry(row); },
            [this](int row) { return std::to_string(m_rules.GetStoredNumber(Entry(row))); },
            std::to_string(subjectmenu::kNone), SubjectText))) {
    SetOwner(&page);
  }

  CParamIndex Entry(int row) const { return CParamIndex(m_list, m_first + row); }

  CParamIndex GetCellIndex(int row, int) override {
    return IsParameterVisible(Entry(row)) ? Entry(row) : CParamIndex();
  }
  void FillCombo(int row, int, CGridComboBox* combo) override {
    combo->clear();
    for (int code = 0; code < m_subjects; ++code)
      combo->addItem(platform::qt::FromProgramText(kSubjectTexts[code]));
    combo->addItem("NONE");
    const long stored = m_rules.GetStoredNumber(Entry(row));
    combo->setCurrentIndex(stored == subjectmenu::kNone         ? m_subjects
                           : stored >= 0 && stored < m_subjects ? static_cast<int>(stored)
                                                                : -1);
  }
  void OnComboChanged(int row, int, CGridComboBox* combo) override {
    const int item = combo->currentIndex();
    CommitCell(Entry(row), combo, std::to_string(item == m_subjects ? subjectmenu::kNone : item));
    Pack();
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
  // Every position after the first NONE becomes NONE.
  void Pack() {
    const COrderedRows::Writes writes = m_rows.Pack();
    if (writes.empty()) return;
    m_page.WriteDirect(writes);
    Redraw();
  }

  CParaFileGeneral& m_page;
  const int m_list;
  const int m_first;
  const int m_subjects;
  CListGridRules& m_rules;
  const COrderedRows& m_rows;
};

}  // namespace

CParaFileGeneral::CParaFileGeneral(CPageHost& host, QWidget* parent)
    : CParaFileGeneral(kDialogId, 3010, 6, 125, host, parent) {}

CParaFileGeneral::CParaFileGeneral(int dialogId, int list, int subjects, int width, CPageHost& host,
                                   QWidget* parent)
    : CSingleGridPage(dialogId, host, parent) {
  using namespace page;
  int first = 0, last = -1;
  Store().GetListRange(P(list, CParamIndex::kAny), first, last);
  BuildPage(kMenuTab, {{"Subject Menu List Numbers", {Slot(kListBox)}, {P(list, first)}}});
  SetGrid(new CSubjectListGrid(Control(kListBox), *this, list, first, std::max(last - first + 1, 1),
                               subjects, width, GridRules()));
}

CParaFileGeneralNew::CParaFileGeneralNew(CPageHost& host, QWidget* parent)
    : CParaFileGeneral(kDialogId, 3011, 9, 150, host, parent) {}
