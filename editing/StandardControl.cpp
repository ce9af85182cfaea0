/*
 * Turns a page table entry into a Qt widget and translates between stored program text and what
 * that widget shows. The constructor has Make create the widget and fill its list once; after that
 * Show and ShowLetters carry values in, while TypedText (edits) and CommitText (other controls)
 * carry the user's input out. For lists, Show and CommitText apply opposite mappings, so a change
 * to one has to be matched in the other.
 */
#include "editing/StandardControl.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "editing/CyrillicEdit.h"
#include "editing/EditingStore.h"
#include "editing/EntryControls.h"
#include "editing/PageControls.h"
#include "model/CompositeTypes.h"
#include "model/RulesError.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/TextRoom.h"

using platform::qt::FromProgramText;

namespace {

// The leading decimal number of a stored text; -1 when it has none.
int Number(const std::string& text) {
  // The whole trimmed text has to be a number: " 007" gives 7, while "7a" and an empty text give
  // -1.
  bool ok = false;
  const int value = FromProgramText(text).trimmed().toInt(&ok);
  return ok ? value : -1;
}

// Whether a stored text is a mapped item's value: equal as texts, or as numbers (a byte is
// stored zero-padded to its rule's width).
bool SameValue(const std::string& stored, const char* value) {
  if (!value) return false;
  if (stored == value) return true;
  // Two texts that are not numbers both give -1, so the test for >= 0 keeps them from matching
  // each other; "007" and "7" do match.
  const int number = Number(stored);
  return number >= 0 && number == Number(value);
}

// A 12NC shows its groups as plain numbers; a text that is no 12NC is shown as it stands.
void ShowNc12(CEdit12NC& entry, const std::string& stored) {
  try {
    entry.Set12NC(type12NC(stored));
    entry.Redraw();
  } catch (const CRulesError&) {
    entry.ShowText(stored);
  }
}

}  // namespace

// Make runs inside the initialiser list, reads m_entry and may set m_tsi, so m_widget has to stay
// declared after both. Declared before m_tsi, it would see the pointer reset to null once Make had
// set it.
CStandardControl::CStandardControl(const page::Control& entry, CEditingStore& store,
                                   QWidget* parent)
    : m_entry(entry), m_widget(Make(store, parent)) {
  m_widget->setObjectName(QString::number(entry.id));
  if (QLineEdit* edit = EditOf(m_widget); edit && entry.maxLength > 0)
    edit->setMaxLength(entry.maxLength);
}

QWidget* CStandardControl::Make(CEditingStore& store, QWidget* parent) {
  switch (m_entry.kind) {
    case page::Kind::Edit:
      if (m_entry.lineBreaks) {
        auto* edit = new CCyrillicEdit(true, parent);
        edit->EnableLineBreaks();
        return edit;
      }
      return new CPageEdit(parent);
    case page::Kind::Text:
      return new CCyrillicEdit(true, parent);
    case page::Kind::Digits:
      return new CDigitsEdit(parent);
    case page::Kind::Display: {
      auto* edit = new CPageEdit(parent);
      edit->setReadOnly(true);
      PaintRedOnGrey(edit);
      return edit;
    }
    case page::Kind::Spin:
      return new CSpinEdit(parent);
    case page::Kind::Check:
      return new QCheckBox(Caption(), parent);
    case page::Kind::Label:
      return new QLabel(Caption(), parent);
    case page::Kind::Button:
      return new QPushButton(Caption(), parent);
    case page::Kind::Slot:
      return new QWidget(parent);
    case page::Kind::Tsi: {
      auto* place = new QWidget(parent);
      m_tsi = new CEditTSI(place, m_entry.id, m_entry.index, store);
      m_tsi->CreateAndShow(0, 0);
      // A plain widget without a layout has no size hint, so the place takes the entry's size as
      // its minimum; otherwise a surrounding layout could squeeze it to nothing.
      place->setMinimumSize(m_tsi->size());
      return place;
    }
    case page::Kind::Nc12: {
      auto* place = new QWidget(parent);
      m_tsi = new CEdit12NC(place, m_entry.id, m_entry.index, store, {35, 30, 40},
                            m_entry.commit == page::Commit::None);
      m_tsi->CreateAndShow(0, 0);
      place->setMinimumSize(m_tsi->size());
      return place;
    }
    case page::Kind::Combo:
      break;
  }
  auto* combo = new CPageCombo(parent);
  if (m_entry.FillsFromRule()) {
    // Every element of a list has the same rule, so a stepping page's list takes its texts from
    // the first element, whichever record it shows.
    CParamIndex ruleIndex = m_entry.index;
    int first = 0, last = 0;
    if (ruleIndex.GetSubIndex1() == CParamIndex::kAny && store.GetListRange(ruleIndex, first, last))
      ruleIndex = CParamIndex(ruleIndex.GetIndex(), first, ruleIndex.GetSubIndex2());
    std::vector<std::string> texts = store.GetListTexts(ruleIndex);
    // A rule without list texts is treated as a two-way choice; the false text goes first so that
    // position 0 stands for false and 1 for true.
    if (texts.empty()) texts = {store.GetFalseText(ruleIndex), store.GetTrueText(ruleIndex)};
    for (const std::string& text : texts) combo->addItem(FromProgramText(text));
  } else {
    for (const page::Item& item : m_entry.items) combo->addItem(FromProgramText(item.text));
  }
  return combo;
}

QString CStandardControl::Caption() const {
  return platform::qt::OneLine(FromProgramText(m_entry.caption));
}

void CStandardControl::ShowInEdit(QLineEdit& edit, QString text,
                                  character_set::LetterForm form) const {
  if (auto* pageEdit = qobject_cast<CPageEdit*>(&edit)) pageEdit->SetLetterForm(form);
  if (m_entry.lineBreaks) text = CCyrillicEdit::MarksFromLineFeeds(text);
  platform::qt::ShowLimited(edit, text, m_entry.maxLength);
  // TypedText reads the modified flag as the sign of user input, so a value that was just shown
  // must not carry it.
  edit.setModified(false);
  edit.setMinimumWidth(platform::qt::EditWidth(edit));  // the value is shown whole
}

void CStandardControl::ShowLetters(const QString& letters, character_set::LetterForm form) const {
  if (QLineEdit* edit = EditOf(m_widget)) ShowInEdit(*edit, letters, form);
}

bool CStandardControl::IsEdit() const { return EditOf(m_widget) != nullptr; }

std::optional<QString> CStandardControl::TypedText() const {
  const QLineEdit* edit = EditOf(m_widget);
  if (!edit || !edit->isModified()) return std::nullopt;
  return m_entry.lineBreaks ? CCyrillicEdit::LineFeedsFromMarks(edit->text()) : edit->text();
}

void CStandardControl::Show(const std::string& storedText) const {
  // Just edits and lists show the extracted field; the 12NC, TSI and check box branches below work
  // on the whole stored text.
  const std::string shown =
      m_entry.field.IsField() ? std::to_string(m_entry.field.Of(storedText)) : storedText;
  if (QLineEdit* edit = EditOf(m_widget)) {
    ShowInEdit(*edit, FromProgramText(shown), character_set::LetterForm::CodePage);
    return;
  }
  if (auto* nc = dynamic_cast<CEdit12NC*>(m_tsi)) {
    ShowNc12(*nc, storedText);
    return;
  }
  if (m_tsi) {
    m_tsi->ShowText(storedText);
    return;
  }
  if (auto* check = qobject_cast<QCheckBox*>(m_widget)) {
    check->setChecked(Number(storedText) == 1);
    return;
  }
  auto* combo = qobject_cast<CPageCombo*>(m_widget);
  if (!combo) return;
  // A text that is not a number gives -1, which selects nothing. With PositionPlusOne a stored 3
  // selects position 2, and a stored 0 also selects nothing.
  int position = Number(shown);
  if (m_entry.commit == page::Commit::PositionPlusOne) position = position < 1 ? -1 : position - 1;
  if (m_entry.commit == page::Commit::Mapped) {
    position = -1;
    // The loop runs to the end, so of several matching items the last is selected. An item found
    // through alsoShows still commits its own value, not the text that was stored.
    for (std::size_t i = 0; i < m_entry.items.size(); ++i)
      if (SameValue(shown, m_entry.items[i].value) || SameValue(shown, m_entry.items[i].alsoShows))
        position = static_cast<int>(i);
  }
  combo->Show(position);
}

std::optional<std::string> CStandardControl::CommitText() const {
  if (IsEdit()) return std::nullopt;
  if (m_tsi) return m_tsi->GetTsiText();
  if (const auto* check = qobject_cast<QCheckBox*>(m_widget)) return check->isChecked() ? "1" : "0";
  const auto* combo = qobject_cast<CPageCombo*>(m_widget);
  if (!combo || !combo->IsChosen()) return std::nullopt;
  const int position = combo->currentIndex();
  // Reverses the mapping in Show: with PositionPlusOne, position 2 commits "3"; by default the
  // zero-based position itself is the text.
  switch (m_entry.commit) {
    case page::Commit::PositionPlusOne:
      return std::to_string(position + 1);
    case page::Commit::Mapped:
      // An item without a value can stand in the list but commits nothing; its null pointer must
      // not reach the std::string.
      if (!m_entry.items[position].value) return std::nullopt;
      return m_entry.items[position].value;
    default:
      return std::to_string(position);
  }
}
