/*
 * Moves one parameter's text between the dialog's working copy and the edit, using Qt's modified
 * mark and a failed flag to decide whether losing the focus commits.
 */
#include "alignment/qt/AlignValueEdit.h"

#include "alignment/AlignTempStore.h"
#include "alignment/qt/AlignParamDialog.h"
#include "platform/qt/ProgramText.h"

CAlignValueEdit::CAlignValueEdit(CAlignParamDialog& dialog, const CParamIndex& index,
                                 QWidget* parent)
    : QLineEdit(parent), m_dialog(&dialog), m_index(index) {}

void CAlignValueEdit::ShowValue() {
  std::string text;
  if (m_dialog) m_dialog->WorkingCopy().GetText(m_index, text);
  setText(platform::qt::FromProgramText(text));
}

bool CAlignValueEdit::Commit() {
  if (!m_dialog) return true;
  // A refused text keeps its modified mark, so the next loss of focus tries it again.
  m_bFailed = !m_dialog->CommitTypedValue(m_index, this, text(), {{this, m_index}});
  if (!m_bFailed) setModified(false);
  return !m_bFailed;
}

void CAlignValueEdit::ShowDefault(const std::string& text) {
  setText(platform::qt::FromProgramText(text));
  // setText clears the modified mark; without setting it again the default would not be committed
  // on leaving the edit.
  setModified(true);
  m_bFailed = false;
}

void CAlignValueEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (isModified() || m_bFailed) Commit();
}
