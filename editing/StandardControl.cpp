#include "editing/StandardControl.h"

#include <QCheckBox>
#include <QLabel>

#include "editing/EditingStore.h"
#include "editing/PageControls.h"
#include "platform/qt/ProgramText.h"

using platform::qt::FromProgramText;
using platform::qt::ToProgramText;

namespace {

QLineEdit* EditOf(QWidget* widget) {
  if (auto* spin = qobject_cast<CSpinEdit*>(widget)) return spin->Edit();
  return qobject_cast<QLineEdit*>(widget);
}

// The leading decimal number of a stored text; -1 when it has none.
int Number(const std::string& text) {
  bool ok = false;
  const int value = FromProgramText(text).trimmed().toInt(&ok);
  return ok ? value : -1;
}

}  // namespace

CStandardControl::CStandardControl(const page::Control& entry, CEditingStore& store,
                                   QWidget* parent)
    : m_entry(entry), m_widget(Make(store, parent)) {
  m_widget->setObjectName(QString::number(entry.id));
}

QWidget* CStandardControl::Make(CEditingStore& store, QWidget* parent) const {
  switch (m_entry.kind) {
    case page::Kind::Edit:
      return new CPageEdit(parent);
    case page::Kind::Digits:
      return new CDigitsEdit(parent);
    case page::Kind::Display: {
      auto* edit = new CPageEdit(parent);
      edit->setReadOnly(true);
      return edit;
    }
    case page::Kind::Spin:
      return new CSpinEdit(parent);
    case page::Kind::Check:
      return new QCheckBox(FromProgramText(m_entry.caption), parent);
    case page::Kind::Label:
      return new QLabel(FromProgramText(m_entry.caption), parent);
    case page::Kind::Combo:
      break;
  }
  auto* combo = new CPageCombo(parent);
  if (m_entry.commit == page::Commit::RuleList) {
    std::vector<std::string> texts = store.GetListTexts(m_entry.index);
    if (texts.empty()) texts = {store.GetFalseText(m_entry.index), store.GetTrueText(m_entry.index)};
    for (const std::string& text : texts) combo->addItem(FromProgramText(text));
  } else {
    for (const page::Item& item : m_entry.items) combo->addItem(FromProgramText(item.text));
  }
  return combo;
}

void CStandardControl::Show(const std::string& storedText) const {
  if (QLineEdit* edit = EditOf(m_widget)) {
    edit->setText(FromProgramText(storedText));
    edit->setModified(false);
    return;
  }
  if (auto* check = qobject_cast<QCheckBox*>(m_widget)) {
    check->setChecked(Number(storedText) == 1);
    return;
  }
  auto* combo = qobject_cast<QComboBox*>(m_widget);
  if (!combo) return;
  int position = Number(storedText);
  if (m_entry.commit == page::Commit::PositionPlusOne) position = position < 1 ? -1 : position - 1;
  if (m_entry.commit == page::Commit::Mapped) {
    position = -1;
    for (std::size_t i = 0; i < m_entry.items.size(); ++i)
      if (m_entry.items[i].value && storedText == m_entry.items[i].value)
        position = static_cast<int>(i);
  }
  combo->setCurrentIndex(position < combo->count() ? position : -1);
}

std::string CStandardControl::CommitText() const {
  if (const QLineEdit* edit = EditOf(m_widget)) return ToProgramText(edit->text());
  if (const auto* check = qobject_cast<QCheckBox*>(m_widget)) return check->isChecked() ? "1" : "0";
  const auto* combo = qobject_cast<QComboBox*>(m_widget);
  if (!combo) return {};
  const int position = combo->currentIndex();
  switch (m_entry.commit) {
    case page::Commit::PositionPlusOne:
      return std::to_string(position + 1);
    case page::Commit::Mapped:
      return position >= 0 && m_entry.items[position].value ? m_entry.items[position].value : "";
    default:
      return std::to_string(position);
  }
}
