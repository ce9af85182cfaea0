#pragma once
// The Goto dialog: every visible, listed parameter of the customisation by name, one line per
// parameter element, sorted. Each line goes to exactly the element it shows. The dialog opens
// at the line last chosen.

#include <QDialog>
#include <vector>

#include "model/ParamIndex.h"

class CEditingStore;
class QComboBox;

class CGotoParameterDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 145;
  static constexpr int kParameterList = 1039;
  static constexpr int kSelectNext = 1026;
  static constexpr int kSelectPrevious = 1027;

  explicit CGotoParameterDlg(CEditingStore& store, QWidget* parent = nullptr);

  // The chosen parameter once the dialog ended with Goto; empty before.
  const CParamIndex& Result() const { return m_result; }
  QComboBox* List() const { return m_list; }

  void SelectNext();
  void SelectPrevious();
  // Goto: ends the dialog with the chosen line's parameter, or asks for a choice.
  void accept() override;

 private:
  void Fill(CEditingStore& store);
  void SelectLine(int position);

  QComboBox* m_list;
  std::vector<CParamIndex> m_lines;  // by line
  CParamIndex m_result;
};
