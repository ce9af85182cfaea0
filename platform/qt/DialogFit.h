#pragma once
// Dialogs that show their texts whole at any font. Installed on the application, it sees every
// dialog and message box as it is shown or retitled: the dialog is made as wide as its title
// needs in the title bar (the text and room for the window's icon and buttons), and each of its
// edits, drop-down lists and tab strips as wide as the text it shows or offers, within the
// screen.

#include <QObject>

class QWidget;

namespace platform::qt {

class DialogFit : public QObject {
  Q_OBJECT
 public:
  explicit DialogFit(QObject* parent = nullptr);

  // The width a window needs for its title in the title bar.
  static int TitleWidth(const QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace platform::qt
