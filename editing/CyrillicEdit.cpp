#include "editing/CyrillicEdit.h"

#include <QKeyEvent>
#include <QValidator>
#include <algorithm>

#include "platform/CodePage.h"
#include "platform/qt/KeyboardLayout.h"

namespace {

std::function<bool()>& RussianTest() {
  static std::function<bool()> test;
  return test;
}

bool IsControlCharacter(QChar ch) { return ch.unicode() < 0x20 || ch.unicode() == 0x7F; }

qsizetype ControlCharacters(const QString& text) {
  return std::count_if(text.begin(), text.end(), IsControlCharacter);
}

// Refuses any text with a character outside Windows-1251, and control characters that the user
// types or pastes; those a stored text already holds stay, so the text can still be edited.
class CCodePageValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    for (QChar ch : input)
      if (!platform::UnicodeToCp1251(ch.unicode())) return Invalid;
    return ControlCharacters(input) > m_heldControls ? Invalid : Acceptable;
  }
  // The text the edit now holds, shown by the page or accepted from the user.
  void Hold(const QString& text) { m_heldControls = ControlCharacters(text); }

 private:
  qsizetype m_heldControls = 0;
};

}  // namespace

CCyrillicEdit::CCyrillicEdit(bool cyrillic, QWidget* parent)
    : CPageEdit(parent), m_cyrillic(cyrillic) {
  auto* validator = new CCodePageValidator(this);
  setValidator(validator);
  connect(this, &QLineEdit::textChanged, validator,
          [validator](const QString& text) { validator->Hold(text); });
}

// A page that closes while its edit has the focus leaves no Russian layout behind.
CCyrillicEdit::~CCyrillicEdit() {
  if (IsRussianCustomisation())
    platform::qt::ActivateKeyboardLayout(platform::qt::KeyboardLayout::StartUp);
}

void CCyrillicEdit::SetRussianCustomisationTest(std::function<bool()> test) {
  RussianTest() = std::move(test);
}

bool CCyrillicEdit::IsRussianCustomisation() { return RussianTest() && RussianTest()(); }

QString CCyrillicEdit::MarksFromLineFeeds(QString text) {
  return text.replace(QChar('\n'), kLineBreakMark);
}

QString CCyrillicEdit::LineFeedsFromMarks(QString text) {
  return text.replace(kLineBreakMark, QChar('\n'));
}

void CCyrillicEdit::focusInEvent(QFocusEvent* event) {
  CPageEdit::focusInEvent(event);
  if (TypesRussian()) platform::qt::ActivateKeyboardLayout(platform::qt::KeyboardLayout::Russian);
}

void CCyrillicEdit::focusOutEvent(QFocusEvent* event) {
  if (TypesRussian()) platform::qt::ActivateKeyboardLayout(platform::qt::KeyboardLayout::StartUp);
  CPageEdit::focusOutEvent(event);
}

void CCyrillicEdit::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & Qt::ControlModifier)) {
    if (m_lineBreaks && !isReadOnly()) {
      insert(QString(kLineBreakMark));
      return;
    }
  } else if (TypesRussian() && !isReadOnly() &&
             platform::qt::ActiveKeyboardLayout() == platform::qt::KeyboardLayout::Russian &&
             !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
             event->text().size() == 1) {
    if (auto letter = platform::qt::RussianLayoutCharacter(event->text().at(0))) {
      insert(QString(*letter));
      return;
    }
  }
  CPageEdit::keyPressEvent(event);
}
