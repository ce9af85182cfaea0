/*
 * Draws a line of text with an optional push button that is painted by the style and is not a
 * child widget. The mouse handlers therefore do the button's work themselves: they test the
 * pointer against ButtonRect, keep the state in m_bPressed and, on release over the pressed
 * button, post a message to the owner. Painting and hit testing share ButtonRect, so what is drawn
 * is also what can be clicked.
 */
#include "app/StatusBarWithButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include "platform/qt/ProgramText.h"
#include "platform/qt/RegisteredMessages.h"

namespace {
const char* const kButtonCaption = "Default";
}

CStatusBarWithButton::CStatusBarWithButton(QObject* owner, bool withButton, QWidget* parent)
    : QWidget(parent), m_owner(owner), m_bWithButton(withButton) {
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CStatusBarWithButton::SetText(const std::string& text) {
  m_text = platform::qt::FromProgramText(text);
  repaint();
}

void CStatusBarWithButton::EnableButton(bool enable) {
  m_bEnabled = enable;
  // A button disabled while held down would otherwise stay drawn sunken, since the mouse handlers
  // return early once it is inactive.
  if (!enable) m_bPressed = false;
  repaint();
}

// Follows the font: a caption 40 wide in a font 15 high gives a button of 56 by 21.
QSize CStatusBarWithButton::ButtonSize() const {
  const QFontMetrics metrics(font());
  return {metrics.horizontalAdvance(kButtonCaption) + 16, metrics.height() + 6};
}

QRect CStatusBarWithButton::ButtonRect() const {
  const QSize size = ButtonSize();
  // Keeps 10 pixels free at the right: a bar 300 wide with a button 56 wide puts it at 234. In a
  // bar too narrow for that, it starts at 0.
  const int left = std::max(0, width() - size.width() - 10);
  return {left, 0, size.width(), size.height()};
}

QSize CStatusBarWithButton::sizeHint() const {
  // The button's height counts even when there is none, so bars with and without it are equally
  // high.
  return {200, std::max(ButtonSize().height(), fontMetrics().height() + 4)};
}

void CStatusBarWithButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect button = ButtonRect();
  // The text ends 5 pixels before the button, or runs to the right edge without one.
  const int textRight = m_bWithButton ? button.left() - 5 : width();
  painter.drawText(QRect(5, 0, std::max(0, textRight - 5), height()),
                   Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, m_text);
  if (!m_bWithButton) return;
  QStyleOptionButton option;
  option.initFrom(this);
  option.rect = button;
  option.text = kButtonCaption;
  // Discards the state initFrom took from the bar, so that only the button's own flags decide its
  // look.
  option.state = QStyle::State_None;
  if (m_bEnabled) option.state |= QStyle::State_Enabled;
  option.state |= m_bPressed ? QStyle::State_Sunken : QStyle::State_Raised;
  style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
}

void CStatusBarWithButton::SetPressed(bool pressed) {
  // Mouse moves arrive continuously; repainting only on a change avoids needless drawing.
  if (pressed == m_bPressed) return;
  m_bPressed = pressed;
  repaint();
}

void CStatusBarWithButton::mousePressEvent(QMouseEvent* event) {
  if (!ButtonActive()) return;
  SetPressed(ButtonRect().contains(event->position().toPoint()));
}

void CStatusBarWithButton::mouseMoveEvent(QMouseEvent* event) {
  if (!ButtonActive()) return;
  const bool held = event->buttons() & Qt::LeftButton;
  // Dragging off the button raises it and dragging back sinks it again, so a click can be called
  // off by releasing elsewhere.
  SetPressed(held && ButtonRect().contains(event->position().toPoint()));
}

void CStatusBarWithButton::mouseReleaseEvent(QMouseEvent* event) {
  if (!ButtonActive()) return;
  // m_bPressed must be tested before SetPressed(false) clears it.
  if (m_bPressed && ButtonRect().contains(event->position().toPoint()))
    platform::qt::PostRegisteredMessage(
        m_owner, platform::qt::RegisterMessage("TrelmaStatusBarDefaultButton"));
  SetPressed(false);
}
