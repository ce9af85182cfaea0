/*
 * Shows a frameless start-up picture once it has been enabled, and takes it down by timer or on
 * input. ShowSplashScreen creates the window, whose constructor records itself in s_instance;
 * PreTranslateAppEvent reaches it through that pointer. The timer and the input both end in
 * HideSplashScreen, and the window then deletes itself. EnableSplashScreen(true) has to come
 * first, as the flag starts out false.
 */
#include "app/SplashWindow.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {
constexpr QSize kSplashSize(486, 285);
constexpr int kShowTimeMs = 750;
}  // namespace

void CSplashWindow::EnableSplashScreen(bool enable) { s_enabled = enable; }

void CSplashWindow::ShowSplashScreen(QWidget* owner) {
  if (!s_enabled || s_instance) return;
  auto* splash = new CSplashWindow(owner);
  splash->show();
}

CSplashWindow::CSplashWindow(QWidget* owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint), m_owner(owner) {
  s_instance = this;
  // close() therefore also deletes the window, so it must be created with new.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(kSplashSize);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  // With `this` as context, the timer is dropped if a key or mouse press has already destroyed the
  // window.
  QTimer::singleShot(kShowTimeMs, this, &CSplashWindow::HideSplashScreen);
}

// Clearing the pointer keeps PreTranslateAppEvent off a deleted window and lets a later
// ShowSplashScreen create another.
CSplashWindow::~CSplashWindow() { s_instance = nullptr; }

void CSplashWindow::HideSplashScreen() {
  // Deletion on close is deferred to the event loop, so m_owner can still be read here.
  close();
  if (m_owner) m_owner->update();
}

void CSplashWindow::PreTranslateAppEvent(const QEvent* event) {
  if (!s_instance) return;
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
      s_instance->HideSplashScreen();
      break;
    default:
      break;
  }
}

void CSplashWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, height());
  sky.setColorAt(0, QColor("#1d3f66"));
  sky.setColorAt(1, QColor("#0d1d30"));
  painter.fillRect(rect(), sky);

  // Radio waves from the lower right.
  painter.setPen(QPen(QColor(95, 224, 143, 90), 3));
  // Seven arcs, radii 60 to 300, share a centre 60 left of and 40 above the lower right corner:
  // (426, 245) in the 486 by 285 window. Angles are in sixteenths of a degree, so each is the
  // upper left quarter circle.
  for (int r = 60; r <= 300; r += 40)
    painter.drawArc(QRect(width() - 60 - r, height() - 40 - r, 2 * r, 2 * r), 90 * 16, 90 * 16);

  QFont title = font();
  title.setPointSize(28);
  title.setBold(true);
  painter.setFont(title);
  painter.setPen(Qt::white);
  painter.drawText(QRect(30, 70, width() - 60, 50), Qt::AlignLeft, "Varnok Quillon");
  QFont subtitle = font();
  subtitle.setPointSize(12);
  painter.setFont(subtitle);
  painter.setPen(QColor("#c9d8e8"));
  painter.drawText(QRect(32, 125, width() - 60, 30), Qt::AlignLeft,
                   "TETRA Radio Terminal Programmer");
  painter.drawText(QRect(32, height() - 45, width() - 60, 24), Qt::AlignLeft, "Version V.6.3.3");
  painter.setPen(QColor("#5fe08f"));
  // A one-pixel pen draws on the right and bottom edges of the rectangle given, so it is one
  // smaller to stay inside.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
