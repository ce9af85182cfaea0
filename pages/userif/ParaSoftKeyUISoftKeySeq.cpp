#include <cstdio>

#include "editing/GridCells.h"
#include "editing/ListGridRules.h"
#include "model/TabIndex.h"
#include "pages/userif/CodedList.h"
#include "pages/userif/UserIfPages.h"

namespace {

constexpr int kSequencePlace = 1000;
constexpr int kFunction = 3460;
constexpr int kNext = 3461;
constexpr int kSequences = 4;
constexpr int kSteps = 8;

// A step's function: its text in the list and the code stored for it.
constexpr CodedItem kFunctions[] = {
    {"None", 0},
    {"Switch stack to DMO", 71},
    {"Switch stack to TMO", 72},
    {"Switch stack to Gateway", 74},
    {"Quick Status Message 1", 27},
    {"Quick Status Message 2", 28},
    {"Quick Status Message 3", 41},
    {"Quick Status Message 4", 42},
    {"Quick Status Message 5", 43},
    {"Quick Status Message 6", 44},
    {"Quick Status Message 7", 45},
    {"Quick Status Message 8", 46},
    {"Quick Status Message 9", 47},
    {"Quick Status Message 10", 48},
    {"Quick Status Message 11", 49},
    {"Quick Status Message 12", 50},
};
// What follows a step.
constexpr CodedItem kNextActions[] = {{"Continue with next action", 0}, {"Abort sequence", 1}};

}  // namespace

// The 32 steps, one per row: row r is step r % 8 + 1 of sequence r / 8 + 1, with its function
// and next action. A stored value the lists have no item for selects nothing and is kept.
class CSoftKeySequenceGrid : public CGridControl {
 public:
  CSoftKeySequenceGrid(QWidget* placeholder, CParaSoftKeyUISoftKeySeq& page, CListGridRules& rules)
      : CGridControl(kSequences * kSteps, 10, 2, true, false, placeholder,
                     {{GRID_COMBO, 145, "Function"}, {GRID_COMBO, 145, "Next"}}),
        m_page(page),
        m_rules(rules) {
    SetOwner(&page);
  }

  static CParamIndex Step(int number, int row) {
    return CParamIndex(number, row / kSteps + 1, row % kSteps + 1);
  }

  CParamIndex GetCellIndex(int row, int column) override {
    return Step(column == 0 ? kFunction : kNext, row);
  }
  void FillCombo(int row, int column, CGridComboBox* combo) override {
    FillCodedList(*combo, Items(column), m_rules.GetStoredNumber(GetCellIndex(row, column)));
  }
  void OnComboChanged(int row, int column, CGridComboBox* combo) override {
    CommitCell(GetCellIndex(row, column), combo,
               std::to_string(Items(column)[combo->currentIndex()].code));
  }
  // A step's next action can be edited exactly when its function can.
  bool IsCellEnabled(int row, int) override { return m_page.IsEnabled(Step(kFunction, row)); }
  bool IsCellVisible(int, int) override { return true; }
  bool IsRowCheckVisible(int) override { return false; }
  bool IsRowTitleLeftAligned() override { return true; }
  std::string GetRowTitle(int row) override {
    char title[16];
    std::snprintf(title, sizeof title, " %1d.%1d", row / kSteps + 1, row % kSteps + 1);
    return title;
  }

 private:
  static std::span<const CodedItem> Items(int column) {
    return column == 0 ? std::span<const CodedItem>(kFunctions) : kNextActions;
  }

  CParaSoftKeyUISoftKeySeq& m_page;
  CListGridRules& m_rules;
};

CParaSoftKeyUISoftKeySeq::CParaSoftKeyUISoftKeySeq(CPageHost& host, QWidget* parent)
    : CSingleGridPage(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kUserIfTab, {
                            {"Soft Key Sequences",
                             {Slot(kSequencePlace)},
                             {CSoftKeySequenceGrid::Step(kFunction, 0)}},
                        });
  SetGrid(new CSoftKeySequenceGrid(Control(kSequencePlace), *this, GridRules()));
}
