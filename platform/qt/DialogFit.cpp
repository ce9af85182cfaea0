#include "platform/qt/DialogFit.h"

#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <algorithm>

#include "platform/qt/TextRoom.h"

namespace platform::qt {

namespace {

// Marks a message box given its strut.
const char* const kFitted = "qvTitleFitted";
// A title bar's icon and its close, minimise and maximise buttons, each about as wide as the
// bar is high.
constexpr int kTitleBarButtons = 4;

// Each edit, list and tab strip as wide as its text, but none wider than most of the screen.
void FitEntries(QWidget& window) {
  const int widest = window.screen()->availableGeometry().width() * 9 / 10;
  const auto fit = [widest](QWidget& entry, int needed) {
    needed = std::min(needed, widest);
    if (entry.minimumWidth() < needed) entry.setMinimumWidth(needed);
  };
  for (QLineEdit* edit : window.findChildren<QLineEdit*>())
    if (!qobject_cast<QComboBox*>(edit->parentWidget())) fit(*edit, EditWidth(*edit));
  for (QComboBox* combo : window.findChildren<QComboBox*>()) fit(*combo, ComboWidth(*combo));
  // Every tab in view, rather than some behind scroll buttons.
  for (QTabBar* tabs : window.findChildren<QTabBar*>()) fit(*tabs, tabs->sizeHint().width());
}

// A message box sizes itself from its layout each time it is shown: it is given a strut as wide
// as its title needs.
void FitTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid || box.property(kFitted).toBool()) return;
  box.setProperty(kFitted, true);
  grid->addItem(
      new QSpacerItem(DialogFit::TitleWidth(box), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
      grid->rowCount(), 0, 1, grid->columnCount());
}

// A window is as wide as its title and its layout need, and as its own minimum says. An
// explicit minimum replaces the layout's, so the window's minimum is kept here from then on; it
// only grows.
void FitWidth(QDialog& window) {
  int needed = window.layout() ? window.layout()->totalMinimumSize().width() : 0;
  if (!window.windowTitle().isEmpty() && !(window.windowFlags() & Qt::FramelessWindowHint))
    needed = std::max(needed, DialogFit::TitleWidth(window));
  if (window.minimumWidth() < needed) window.setMinimumWidth(needed);
}

}  // namespace

DialogFit::DialogFit(QObject* parent) : QObject(parent) {}

// The desktop draws the title in its own font, which may be larger than the program's, and many
// desktops centre it: the room of the icon and the buttons is kept on both of its sides.
int DialogFit::TitleWidth(const QWidget& window) {
  int text = 0;
  for (QFont font : {window.font(), QFontDatabase::systemFont(QFontDatabase::TitleFont)}) {
    font.setBold(true);
    text = std::max(text, QFontMetrics(font).horizontalAdvance(window.windowTitle()));
  }
  const int bar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
  return text + 2 * kTitleBarButtons * bar;
}

bool DialogFit::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::Show || type == QEvent::WindowTitleChange || type == QEvent::LayoutRequest) {
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog && dialog->isWindow() && (type == QEvent::Show || dialog->isVisible())) {
      if (type == QEvent::Show) FitEntries(*dialog);
      if (auto* box = qobject_cast<QMessageBox*>(dialog))
        FitTitle(*box);
      else
        FitWidth(*dialog);
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace platform::qt
