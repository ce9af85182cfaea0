#pragma once
// The base of the pages that show one record of a list at a time (dial modes, special numbers,
// algorithms, quick status messages), chosen with a number edit and Prev / Next buttons.

#include <set>

#include "editing/ParameterDlg.h"

class QLineEdit;

// A page that shows one of `last` records at a time. Another record is shown only once the one
// shown passes its checks; a number outside 1 to `last` is refused with a warning. Its selectors
// (the number edit, the step buttons, the algorithm list) stay usable at any access level, so
// that every record can be looked at.
class CSteppingPage : public CParameterDlg {
 public:
  CSteppingPage(int dialogId, CPageHost& host, int record, int last, const char* warning,
                QWidget* parent);

  bool IsParameterEnabled(const CParamIndex& index, QWidget* control, bool useControlRule) override;

 protected:
  // Shows the record's stored values and checks the first of them again.
  virtual void ShowRecord(int record) = 0;
  // Goto and the selectors: false when the record is refused or the page keeps its record.
  bool SelectRecord(int record) override;
  // The number edit and the step buttons of the table: a number typed and left is shown (when
  // `onlyWhenChanged`, only a changed one), the buttons step by one.
  void ConnectSelection(int numberEdit, int previous, int next, bool onlyWhenChanged);
  void AddSelector(QWidget* control) { m_selectors.insert(control); }
  // Commits the stored value of `index` again from the control `id`, so that a value its rule
  // refuses is reported as soon as the record is shown.
  bool CheckStored(const CParamIndex& index, int id);
  // The record becomes `record`, its number and stored values shown.
  void ShowRecordValues(int record);
  void ShowNumber();
  int Last() const { return m_last; }

 private:
  const int m_last;
  const char* m_warning;
  QLineEdit* m_numberEdit = nullptr;
  std::set<QWidget*> m_selectors;
};
