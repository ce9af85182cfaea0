#pragma once
// The grid whose rows are parameters: row r edits the parameter GetIndex(r) of the
// customisation. A row's title (the rule's name, with the element's sub-index for an element of
// a list), a combo's choices, a spin's range and an edit's length limit come from the
// parameter's rule; every change goes through the owner page's commit path.
// Page grids derive from it and supply GetIndex, and where needed visibility or titles.

#include "editing/GridControl.h"

class CEditingStore;
class CListGridRules;

class CListGrid : public CGridControl {
  Q_OBJECT
 public:
  // The usual shape: one untitled column of `cellType` cells, a window of up to `windowRows`
  // rows (0: 10) and a vertical scroll bar only when the rows do not fit.
  CListGrid(int rows, int cellType, int width, QWidget* placeholder, CParameterDlg* owner,
            CEditingStore& store, CListGridRules& rules, int windowRows = 0);

  virtual CParamIndex GetIndex(int row) = 0;
  // The first row of the parameter; -1 when none.
  int FindRow(const CParamIndex& index);
  // The control of the parameter's cell: 1 combo, 2 edit, 3 spin, 4 check box.
  QWidget* GetControlByIndex(const CParamIndex& index, int* type);

  void FillCombo(int row, int column, CGridComboBox* combo) override;
  void OnComboChanged(int row, int column, CGridComboBox* combo) override;
  void SetEditText(int row, int column, CGridEdit* edit) override;
  void SetSpinEdit(int row, int column, CGridEdit* edit, CGridSpin* spin) override;
  void OnSpinChanged(int row, int column, CGridEdit* edit, CGridSpin* spin) override;
  void OnEditChanged(int row, int column, CGridEdit* edit) override;
  bool IsCellEnabled(int row, int column) override;
  bool IsCellVisible(int row, int column) override;
  bool ShowScrollBars() override;
  bool GotoParameter(const CParamIndex& index) override;
  std::string GetRowTitle(int row) override;
  CParamIndex GetCellIndex(int row, int) override { return GetIndex(row); }

 protected:
  CEditingStore& Store() const { return m_store; }
  CListGridRules& Rules() const { return m_rules; }
  void SyncSpinPosition(int row, int column, CGridEdit* edit, CGridSpin* spin) override;

 private:
  // The edit's length limit; never shorter than the text it shows, so that nothing is cut.
  void LimitAndShow(CGridEdit* edit, const CParamIndex& index, bool limit);

  CEditingStore& m_store;
  CListGridRules& m_rules;
};
