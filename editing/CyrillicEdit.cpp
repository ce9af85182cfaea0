/*
 * Switches the keyboard layout with the focus and turns certain key presses into inserted
 * characters. Whether Russian applies is asked afresh at each event through one test shared by all
 * edits. What is not handled here goes on to CPageEdit.
 */
#include "editing/CyrillicEdit.h"

#include <QKeyEvent>

#include "platform/qt/KeyboardLayout.h"

namespace {

std::function<bool()>& RussianTest() {
  static std::function<bool()> test;
  return test;
}

}  // namespace

CCyrillicEdit::CCyrillicEdit(bool cyrillic, QWidget* parent)
    : CPageEdit(parent), m_cyrillic(cyrillic) {}

// A page that closes while its edit has the focus leaves no Russian layout behind, also when the
// customisation stopped being Russian first (another one was opened).
CCyrillicEdit::~CCyrillicEdit() {
  if (IsRussianCustomisation() || hasFocus())
    platform::qt::ActivateKeyboardLayout(platform::qt::KeyboardLayout::StartUp);
}

void CCyrillicEdit::SetRussianCustomisationTest(std::function<bool()> test) {
  RussianTest() = std::move(test);
}

// With no test installed the answer is false; calling an empty std::function would throw.
bool CCyrillicEdit::IsRussianCustomisation() { return RussianTest() && RussianTest()(); }

QString CCyrillicEdit::MarksFromLineFeeds(QString text) {
  // One character replaces one, so the length and the positions in the text stay the same.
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
  // Ctrl+Enter in an edit without line breaks, or in a read-only one, falls through to the base
  // class.
  if (enter && (event->modifiers() & Qt::ControlModifier)) {
    if (m_lineBreaks && !isReadOnly()) {
      insert(QString(kLineBreakMark));
      return;
    }
  } else if (TypesRussian() && !isReadOnly() &&
             platform::qt::ActiveKeyboardLayout() == platform::qt::KeyboardLayout::Russian &&
             !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
             event->text().size() == 1) {
    // A character with no Russian counterpart gives no letter and is typed as usual by the base
    // class.
    if (auto letter = platform::qt::RussianLayoutCharacter(event->text().at(0))) {
      insert(QString(*letter));
      return;
    }
  }
  CPageEdit::keyPressEvent(event);
}
