// The special uses of status messages: statuses that start functions, the emergency status and
// the statuses sent when transmit inhibit is switched on and off.

#include <QLineEdit>

#include "editing/EditingStore.h"
#include "editing/GridCells.h"
#include "editing/ListGridRules.h"
#include "model/TabIndex.h"
#include "pages/menu/MenuGridCells.h"
#include "pages/menu/MenuPages.h"

namespace {

constexpr int kTriggers = 1000;
constexpr int kTriggerCount = 10;
constexpr int kStatusValue = 7180, kFunction = 7181, kIdentity = 7182;

}  // namespace

// Up to ten received status values, each with the function it starts.
class CStatusTriggerGrid : public CGridControl {
 public:
  CStatusTriggerGrid(QWidget* placeholder, CParaFileStatusTriggers& page, CEditingStore& store,
                     CListGridRules& rules)
      : CGridControl(kTriggerCount, 5, 2, true, false, placeholder,
                     {{GRID_EDIT, 80, "Status Value"}, {GRID_COMBO, 240, "Function Initiated"}}),
        m_store(store),
        m_rules(rules) {
    SetOwner(&page);
  }

  // Rows count from 0 and serve directly as the parameter index: row 3 is 7180.3 for the value and
  // 7181.3 for the function.
  static CParamIndex Cell(int row, int column) {
    return CParamIndex(column == 0 ? kStatusValue : kFunction, row);
  }

  // The column passed in counts from the left edge of the window, so the first shown column is
  // added to get the grid's own column. Only the status value, column 0, answers true.
  bool IsCyrillicCell(int, int windowColumn) override {
    return windowColumn + GetFirstColumn() == 0;
  }
  CParamIndex GetCellIndex(int row, int column) override {
    return IsParameterVisible(Cell(row, column)) ? Cell(row, column) : CParamIndex();
  }
  // The choices come from the parameter's rule, not from a table here.
  void FillCombo(int row, int column, CGridComboBox* combo) override {
    menugrid::FillFromRule(combo, m_store, m_rules, Cell(row, column));
  }
  void SetEditText(int row, int column, CGridEdit* edit) override {
    ShowCellLetters(*edit, Cell(row, column), 5, true);
  }
  // The item's position is the stored number: choosing the third item stores 2. The items must
  // therefore stay in the order of the parameter's values, counted from 0.
  void OnComboChanged(int row, int column, CGridComboBox* combo) override {
    CommitCell(Cell(row, column), combo, std::to_string(combo->currentIndex()));
  }
  // Typed text takes CommitTypedCell, unlike the combo's choice, which is already a complete
  // value.
  void OnEditChanged(int row, int column, CGridEdit* edit) override {
    CommitTypedCell(Cell(row, column), edit, menugrid::EditText(edit));
  }
  bool IsCellEnabled(int row, int column) override { return IsParameterEnabled(Cell(row, column)); }
  bool IsCellVisible(int row, int column) override { return IsParameterVisible(Cell(row, column)); }
  bool IsRowTitleVisible(int row) override { return IsCellVisible(row, 0); }
  // A column has one title but many rows, so the second row, index 1, answers for the whole
  // column.
  bool IsColumnTitleVisible(int column) override { return IsCellVisible(1, column); }
  int GetRowTitleWidth() override { return 20; }
  std::string GetRowTitle(int row) override { return "  " + std::to_string(row + 1); }

 private:
  CEditingStore& m_store;
  CListGridRules& m_rules;
};

CParaFileStatusTriggers::CParaFileStatusTriggers(CPageHost& host, QWidget* parent)
    : CSingleGridPage(kDialogId, host, parent) {
  using namespace page;
  // Each identity takes two parameters that differ in the last index: 1 holds the dial string and
  // 2 its dial mode. Identity 2, for example, is 7182.2.1 with 7182.2.2, so a pair must keep the
  // same middle index.
  BuildPage(kMenuTab,
            {
                {"Status Triggered Functions", {Slot(kTriggers)}, {CStatusTriggerGrid::Cell(0, 0)}},
                {"Status Triggered Function Identities List",
                 {Edit(1813, "Identity 1", P(kIdentity, 1, 1)).Limit(24),
                  ComboMapped(1815, "Dial Mode", P(kIdentity, 1, 2), DialModes()),
                  Edit(1817, "Identity 2", P(kIdentity, 2, 1)).Limit(24),
                  ComboMapped(1819, "Dial Mode", P(kIdentity, 2, 2), DialModes()),
                  Edit(1821, "Identity 3", P(kIdentity, 3, 1)).Limit(24),
                  ComboMapped(1823, "Dial Mode", P(kIdentity, 3, 2), DialModes())}},
            });
  // The grid needs the placeholder made for the kTriggers slot, so BuildPage has to run first.
  SetGrid(new CStatusTriggerGrid(Control(kTriggers), *this, Store(), GridRules()));
}

CParaFileSpecialStatus::CParaFileSpecialStatus(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  // Index 1 of 3120, 3125 and 3127 is the emergency status. The general status grid starts at
  // index 2, so its rows don't overlap with these controls.
  BuildPage(kMenuTab,
            {
                {"Special Status Text and  Numbers",
                 {Edit(1329, "Emergency Status Text", P(3120, 1)).Limit(16).LineBreaks(),
                  Own(Edit(1497, "Status Number", P(3125, 1))),
                  RuleCombo(1297, "Position Report", P(3127, 1)),
                  Edit(1484, "Transmit Inhibit On Status Text", P(8816)).Limit(20).LineBreaks(),
                  Digits(1486, "Transmit Inhibit On Status Number", P(3733)).Limit(5),
                  Edit(1335, "Transmit Inhibit Off Status Text", P(8817)).Limit(20).LineBreaks(),
                  Digits(1336, "Transmit Inhibit Off Status Number", P(3734)).Limit(5)},
                 {P(3120, 1), P(3733), P(3734), P(8816), P(8817)}},
            });
  // The emergency status always has the number 0.
  auto* number = Control<QLineEdit>(1497);
  // The number is put straight into the control, which exists only once BuildPage has run. Being
  // read-only, it can't be changed by typing.
  number->setText("0");
  number->setReadOnly(true);
}
