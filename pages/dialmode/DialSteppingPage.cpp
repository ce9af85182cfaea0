/*
 * Lets a page show one numbered record at a time and move between records by a typed number or two
 * buttons. Each way ends in SelectRecord, which checks the range, then validates the page, and
 * only then calls ShowRecord; a refusal puts the current number back into the entry.
 * ConnectSelection looks its controls up by id, so it has to follow the building of the page.
 */
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

#include "app/Message.h"
#include "editing/EditingStore.h"
#include "editing/PageControls.h"
#include "pages/dialmode/DialModePages.h"

std::string AlgorithmName(int algorithm) {
  static const char* const kNames[] = {
      "Home TETRA Network",
      "Shortened Dialling to Home TETRA Network",
      "Relative Dialling to Home TETRA Network",
      "PABX #1",
      "PABX #2",
      "PABX #3",
      "PABX #4",
      "E164 / PSTN #1",
      "E164 / PSTN #2",
      "E164 / PSTN #3",
      "E164 / PSTN #4",
      "ISDN",
      "Predefined TETRA Network",
      "Visited TETRA Network",
      "Any TETRA Network",
      "Short Number Dialling",
      "Reserved #1",
      "Reserved #2",
      "Reserved #3",
      "Reserved #4",
      "Reserved #5",
  };
  return std::to_string(algorithm) + " : " + kNames[algorithm - 1];
}

CDialSteppingPage::CDialSteppingPage(int dialogId, CPageHost& host, int record, int last,
                                     const char* warning, QWidget* parent)
    : CParameterDlg(dialogId, host, parent), m_last(last), m_warning(warning) {
  // A starting record out of range becomes 1 without a message, unlike a later selection, which
  // warns.
  SetRecordNumber(record >= 1 && record <= last ? record : 1);
}

bool CDialSteppingPage::IsParameterEnabled(const CParamIndex& index, QWidget* control,
                                           bool useControlRule) {
  // A selector picks a record instead of editing a parameter, so only the page's own rule decides
  // whether it is enabled.
  if (m_selectors.contains(control)) return IsControlEnabled(control, true);
  return CParameterDlg::IsParameterEnabled(index, control, useControlRule);
}

bool CDialSteppingPage::SelectRecord(int record) {
  if (record < 1 || record > m_last) {
    char text[80];
    // The warning is itself the format and must hold one %d for the refused number; the result is
    // cut at 79 characters.
    std::snprintf(text, sizeof text, m_warning, record);
    CMessage::Warning(text);
    ShowNumber();
    return false;
  }
  if (!ValidatePage()) {
    ShowNumber();
    return false;
  }
  ShowRecord(record);
  return true;
}

bool CDialSteppingPage::CheckStored(const CParamIndex& index, int id) {
  // The store is read at the resolved index, while SetParameter gets the index as it was passed
  // in.
  return SetParameter(index, Control(id), Store().GetText(ResolveIndex(index, false)));
}

void CDialSteppingPage::ShowRecordValues(int record) {
  // The record number comes first because ShowNumber reads it back.
  SetRecordNumber(record);
  ShowNumber();
  ShowStoredValues();
}

void CDialSteppingPage::ShowNumber() {
  if (m_numberEdit) {
    m_numberEdit->setText(QString::number(GetRecordNumber()));
    m_numberEdit->setModified(false);
  }
}

void CDialSteppingPage::ConnectSelection(int numberEdit, int previous, int next,
                                         bool onlyWhenChanged) {
  m_numberEdit = Control<QLineEdit>(numberEdit);
  auto* edit = Control<CPageEdit>(numberEdit);
  connect(edit, &CPageEdit::focusLost, this, [this, edit, onlyWhenChanged] {
    if (onlyWhenChanged && !edit->isModified()) return;
    // Text that is no number converts to 0, which SelectRecord refuses with the warning.
    SelectRecord(edit->text().trimmed().toInt());
  });
  // No limit is checked here: at record 1 this asks for record 0 and SelectRecord warns.
  connect(Control<QPushButton>(previous), &QPushButton::clicked, this,
          [this] { SelectRecord(GetRecordNumber() - 1); });
  connect(Control<QPushButton>(next), &QPushButton::clicked, this,
          [this] { SelectRecord(GetRecordNumber() + 1); });
  for (int id : {numberEdit, previous, next}) AddSelector(Control(id));
}
