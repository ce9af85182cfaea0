#include "editing/PageControls.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <vector>

#include "platform/CodePage.h"
#include "platform/qt/ProgramText.h"

namespace {

std::function<void(const QString&)>& RefusalReport() {
  static std::function<void(const QString&)> report;
  return report;
}

bool IsControlCharacter(QChar ch) { return ch.category() == QChar::Other_Control; }

qsizetype ControlCharacters(const QString& text) {
  return std::count_if(text.begin(), text.end(), IsControlCharacter);
}

// Refuses any text with a character that the code page of the customisation's texts cannot
// hold, and reports those characters; refuses control characters that the user types or
// pastes, while those a stored text already holds stay, so the text can still be edited.
class CCodePageValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    const platform::CodePage page = platform::qt::ProgramCodePage();
    QString refused;
    for (QChar ch : input)
      if (!platform::UnicodeToByte(ch.unicode(), page) && !refused.contains(ch)) refused += ch;
    if (!refused.isEmpty()) {
      if (RefusalReport()) RefusalReport()(refused);
      return Invalid;
    }
    return ControlCharacters(input) > m_heldControls ? Invalid : Acceptable;
  }
  // The text the edit now holds, shown by the page or accepted from the user.
  void Hold(const QString& text) { m_heldControls = ControlCharacters(text); }

 private:
  qsizetype m_heldControls = 0;
};

}  // namespace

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

CPageEdit::CPageEdit(QWidget* parent) : QLineEdit(parent) {
  auto* validator = new CCodePageValidator(this);
  setValidator(validator);
  connect(this, &QLineEdit::textChanged, validator,
          [validator](const QString& text) { validator->Hold(text); });
}

void CPageEdit::SetRefusalReport(std::function<void(const QString&)> report) {
  RefusalReport() = std::move(report);
}

void CPageEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (IsLeaving(*this, *event)) emit focusLost();
}

// A validator applies to every change of the text, so a paste of anything but digits is
// refused as a typed key would be.
CDigitsEdit::CDigitsEdit(QWidget* parent) : CPageEdit(parent) {
  setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this));
}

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
