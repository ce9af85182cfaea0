/*
 * Lets a page browse numbered records through a number edit and previous and next buttons. All
 * three lead to SelectRecord, which checks the range, has the current record validated and only
 * then calls ShowRecord; a refusal puts the current number back in the edit.
 */
#include "editing/SteppingPage.h"

#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

#include "app/Message.h"
#include "editing/EditingStore.h"
#include "editing/PageControls.h"

CSteppingPage::CSteppingPage(int dialogId, CPageHost& host, int record, int last,
                             const char* warning, QWidget* parent)
    : CParameterDlg(dialogId, host, parent), m_last(last), m_warning(warning) {
  SetRecordNumber(record >= 1 && record <= last ? record : 1);
}

bool CSteppingPage::IsParameterEnabled(const CParamIndex& index, QWidget* control,
                                       bool useControlRule) {
  // Selectors skip the store's answer: the page's own rule decides, starting from enabled.
  if (m_selectors.contains(control)) return IsControlEnabled(control, true);
  return CParameterDlg::IsParameterEnabled(index, control, useControlRule);
}

bool CSteppingPage::SelectRecord(int record) {
  if (record < 1 || record > m_last) {
    char text[80];
    std::snprintf(text, sizeof text, m_warning, record);
    CMessage::Warning(text);
    ShowNumber();
    return false;
  }
  // Validation has to run while the old record number still holds, because its commits belong to
  // the record being left.
  if (!ValidatePage()) {
    ShowNumber();
    return false;
  }
  ShowRecord(record);
  return true;
}

bool CSteppingPage::CheckStored(const CParamIndex& index, int id) {
  return SetParameter(index, Control(id), Store().GetText(ResolveIndex(index, false)));
}

void CSteppingPage::ShowRecordValues(int record) {
  // The number is set first, since bindings to the shown record are resolved with it when the
  // stored values are read.
  SetRecordNumber(record);
  ShowNumber();
  ShowStoredValues();
}

void CSteppingPage::ShowNumber() {
  if (m_numberEdit) {
    m_numberEdit->setText(QString::number(GetRecordNumber()));
    m_numberEdit->setModified(false);
  }
}

void CSteppingPage::ConnectSelection(int numberEdit, int previous, int next, bool onlyWhenChanged) {
  m_numberEdit = Control<QLineEdit>(numberEdit);
  auto* edit = Control<CPageEdit>(numberEdit);
  connect(edit, &CPageEdit::focusLost, this, [this, edit, onlyWhenChanged] {
    if (onlyWhenChanged && !edit->isModified()) return;
    // Text that is not a number becomes 0, which SelectRecord answers with the range warning.
    SelectRecord(edit->text().trimmed().toInt());
  });
  ConnectButton(Control<QPushButton>(previous), [this] { SelectRecord(GetRecordNumber() - 1); });
  ConnectButton(Control<QPushButton>(next), [this] { SelectRecord(GetRecordNumber() + 1); });
  for (int id : {numberEdit, previous, next}) AddSelector(Control(id));
}
