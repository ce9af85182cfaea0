#include "editing/PageControls.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "platform/CodePage.h"
#include "platform/qt/ProgramText.h"

namespace {

std::function<void(const CPageEdit::Refusal&)>& RefusalReport() {
  static std::function<void(const CPageEdit::Refusal&)> report;
  return report;
}

void Report(const CPageEdit::Refusal& refusal) {
  if (RefusalReport()) RefusalReport()(refusal);
}

bool IsControlCharacter(char32_t letter) {
  return letter < 0x20 || (letter >= 0x7F && letter < 0xA0);
}

// Each letter of `letters` that `refused` says, once, in the order they come.
template <class Refused>
std::u32string EachLetter(const std::u32string& letters, Refused refused) {
  std::u32string each;
  for (char32_t letter : letters)
    if (refused(letter) && each.find(letter) == std::u32string::npos) each += letter;
  return each;
}

}  // namespace

// Refuses any text with a letter the edit's text cannot keep (the one conversion into its form
// names them), or with other characters than digits in an edit of digits; refuses control
// characters that the user types or pastes, while those a stored text already holds stay, so the
// text can still be edited. Each refusal is reported.
class CPageEdit::CLetterValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    const std::u16string text = input.toStdU16String();
    const std::u32string letters = platform::Utf16Letters(text);
    if (m_digitsOnly) {
      if (const std::u32string others =
              EachLetter(letters, [](char32_t letter) { return letter < '0' || letter > '9'; });
          !others.empty())
        return Refuse({Refusal::Kind::NotDigits, others});
      return Acceptable;
    }
    const std::u32string notKept =
        m_form == character_set::LetterForm::Ucs2
            ? platform::ToUcs2Characters(text).notKept
            : platform::ToCodePage(text, platform::qt::ProgramCodePage()).notKept;
    if (!notKept.empty()) return Refuse({Refusal::Kind::Letters, notKept});
    const std::u32string controls = EachLetter(letters, IsControlCharacter);
    if (ControlCount(letters) > m_heldControls)
      return Refuse({Refusal::Kind::ControlCharacters, controls});
    return Acceptable;
  }
  // The text the edit now holds, shown by the page or accepted from the user.
  void Hold(const QString& text) {
    m_heldControls = ControlCount(platform::Utf16Letters(text.toStdU16String()));
  }
  void SetForm(character_set::LetterForm form) { m_form = form; }
  void TakeDigitsOnly() { m_digitsOnly = true; }
  // Refusals are reported while the user edits; a text the page shows is held as it is.
  void SetUserEditing(bool editing) { m_userEditing = editing; }
  bool IsUserEditing() const { return m_userEditing; }
  // Whether the validator refused since this was last asked: Qt reports that refusal again,
  // and a text cut to the edit's room apart.
  bool TakeRefused() { return std::exchange(m_refused, false); }

 private:
  static qsizetype ControlCount(const std::u32string& letters) {
    return std::count_if(letters.begin(), letters.end(), IsControlCharacter);
  }
  State Refuse(const Refusal& refusal) const {
    if (m_userEditing) {
      m_refused = true;
      Report(refusal);
    }
    return Invalid;
  }

  character_set::LetterForm m_form = character_set::LetterForm::CodePage;
  bool m_digitsOnly = false;
  bool m_userEditing = false;
  qsizetype m_heldControls = 0;
  mutable bool m_refused = false;
};

bool IsLeaving(const QWidget& control, const QFocusEvent& event) {
  switch (event.reason()) {
    case Qt::ActiveWindowFocusReason:
      return QApplication::activeModalWidget() == nullptr;
    case Qt::PopupFocusReason:
      for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = popup->parentWidget())
        if (popup == &control) return false;
      return true;
    default:
      return true;
  }
}

CPageEdit::CPageEdit(QWidget* parent) : QLineEdit(parent), m_letters(new CLetterValidator(this)) {
  setValidator(m_letters);
  connect(this, &QLineEdit::textChanged, m_letters,
          [validator = m_letters](const QString& text) { validator->Hold(text); });
  // Qt cuts what is typed or pasted to the edit's room before the validator sees it, and says
  // so by this signal; it sends it again when the validator refuses, which reports itself.
  connect(this, &QLineEdit::inputRejected, this, [this] {
    if (!m_letters->TakeRefused() && m_letters->IsUserEditing())
      Report({Refusal::Kind::TooLong, {}, maxLength()});
  });
}

bool CPageEdit::AsUser(const std::function<bool()>& edit) {
  const bool outer = m_letters->IsUserEditing();
  m_letters->SetUserEditing(true);
  const bool result = edit();
  m_letters->SetUserEditing(outer);
  return result;
}

// What the user types, pastes (by key, menu or middle button) or drops arrives in these events.
bool CPageEdit::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::MouseButtonRelease:
    case QEvent::ContextMenu:
      return AsUser([&] { return QLineEdit::event(event); });
    default:
      return QLineEdit::event(event);
  }
}

void CPageEdit::PasteAsUser() {
  AsUser([this] {
    paste();
    return true;
  });
}

void CPageEdit::TakeDigitsOnly() { m_letters->TakeDigitsOnly(); }

void CPageEdit::SetRefusalReport(std::function<void(const Refusal&)> report) {
  RefusalReport() = std::move(report);
}

void CPageEdit::SetLetterForm(character_set::LetterForm form) { m_letters->SetForm(form); }

void CPageEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (IsLeaving(*this, *event)) emit focusLost();
}

// A validator applies to every change of the text, so a paste of anything but digits is
// refused as a typed key would be.
CDigitsEdit::CDigitsEdit(QWidget* parent) : CPageEdit(parent) { TakeDigitsOnly(); }

CPageCombo::CPageCombo(QWidget* parent) : QComboBox(parent) {
  connect(this, &QComboBox::activated, this, [this] { m_chosen = true; });
}

void CPageCombo::Show(int position) {
  setCurrentIndex(position < count() ? position : -1);
  m_chosen = false;
}

void CPageCombo::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  if (IsLeaving(*this, *event)) emit focusLost();
}

CSpinEdit::CSpinEdit(QWidget* parent)
    : QWidget(parent),
      m_edit(new CPageEdit(this)),
      m_up(new QToolButton(this)),
      m_down(new QToolButton(this)) {
  m_up->setArrowType(Qt::UpArrow);
  m_down->setArrowType(Qt::DownArrow);
  m_up->setFocusPolicy(Qt::NoFocus);
  m_down->setFocusPolicy(Qt::NoFocus);
  auto* buttons = new QVBoxLayout;
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(0);
  buttons->addWidget(m_up);
  buttons->addWidget(m_down);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  layout->addWidget(m_edit, 1);
  layout->addLayout(buttons);
  setFocusProxy(m_edit);
  m_edit->installEventFilter(this);
  connect(m_up, &QToolButton::clicked, this, [this] { Step(1); });
  connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CSpinEdit::SetStepEnabled(bool enabled) {
  m_up->setEnabled(enabled);
  m_down->setEnabled(enabled);
}

bool CSpinEdit::IsStepEnabled() const { return m_up->isEnabled(); }

void CSpinEdit::Step(int delta) {
  if (isEnabled() && IsStepEnabled()) emit stepped(delta);
}

bool CSpinEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_edit && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      Step(key == Qt::Key_Up ? 1 : -1);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

namespace {

// The group box, or the page, whose controls take turns with `widget`.
QWidget* GroupOf(QWidget* widget, QWidget* page) {
  QWidget* group = widget->parentWidget();
  while (group != page && !qobject_cast<QGroupBox*>(group)) group = group->parentWidget();
  return group;
}

}  // namespace

QLineEdit* EditOf(QWidget* control) {
  if (auto* spin = qobject_cast<CSpinEdit*>(control)) return spin->Edit();
  return qobject_cast<QLineEdit*>(control);
}

// The group's controls are ordered by the focus order of the group's own children, as the page
// laid them out, and within one child (an entry whose parts are made later) by their own.
void FocusNextInGroup(QWidget* page, QWidget* whenNone) {
  QWidget* focused = QApplication::focusWidget();
  if (!focused || !page->isAncestorOf(focused)) {
    if (whenNone) whenNone->setFocus(Qt::TabFocusReason);
    return;
  }
  QWidget* group = GroupOf(focused, page);
  std::map<QWidget*, int> chain;
  int position = 0;
  for (QWidget* widget = group->nextInFocusChain(); widget != group;
       widget = widget->nextInFocusChain())
    chain.emplace(widget, position++);
  const auto key = [group, &chain](QWidget* widget) {
    QWidget* child = widget;
    while (child->parentWidget() != group) child = child->parentWidget();
    return std::pair{chain[child], chain[widget]};
  };
  std::vector<QWidget*> controls;
  for (const auto& [widget, unused] : chain)
    if (widget == focused ||
        (group->isAncestorOf(widget) && GroupOf(widget, page) == group && widget->isEnabled() &&
         widget->isVisible() && (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy()))
      controls.push_back(widget);
  std::sort(controls.begin(), controls.end(),
            [&key](QWidget* a, QWidget* b) { return key(a) < key(b); });
  const auto at = std::find(controls.begin(), controls.end(), focused);
  if (controls.size() < 2 || at == controls.end()) return;
  QWidget* next = std::next(at) == controls.end() ? controls.front() : *std::next(at);
  next->setFocus(Qt::TabFocusReason);
}
