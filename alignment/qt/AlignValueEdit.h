#pragma once
// The edit of one alignment parameter value in an alignment parameter dialog. It commits its
// text through the dialog when it loses the focus after a change, or while it holds a refused
// value; a rule check enables or disables it as its element's enabling says.

#include <QLineEdit>

#include "model/ParamIndex.h"
#include "model/ValidatedControl.h"

class CAlignParamDialog;

class CAlignValueEdit : public QLineEdit, public ValidatedControl {
  Q_OBJECT
 public:
  CAlignValueEdit(CAlignParamDialog& dialog, const CParamIndex& index, QWidget* parent);

  const CParamIndex& Index() const { return m_index; }
  // The working copy's text of the element.
  void ShowValue();
  // Commits the text; the edit follows the element's enabling afterwards. True once the dialog
  // is going.
  bool Commit();
  // After the Default button: the default's text, marked as changed.
  void ShowDefault(const std::string& text);

  // The dialog is going: the edit no longer commits.
  void Detach() { m_dialog = nullptr; }

  void SetControlEnabled(bool enabled) override { setEnabled(enabled); }
  void SetControlVisible(bool visible) override { setVisible(visible); }

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  CAlignParamDialog* m_dialog;
  CParamIndex m_index;
  bool m_bFailed = false;
};
