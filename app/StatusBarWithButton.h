#pragma once
// A status line for the radio and alignment dialogs, optionally with a "Default" button at its
// right end. Releasing the mouse on the pressed button posts "TrelmaStatusBarDefaultButton" to
// the owner, which sets the faulty value to its default.

#include <QWidget>
#include <string>

class CStatusBarWithButton : public QWidget {
  Q_OBJECT
 public:
  CStatusBarWithButton(QObject* owner, bool withButton, QWidget* parent = nullptr);

  void SetText(const std::string& text);
  void EnableButton(bool enable);

  QString Text() const { return m_text; }
  QRect ButtonRect() const;
  bool IsPressed() const { return m_bPressed; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QSize ButtonSize() const;
  bool ButtonActive() const { return m_bWithButton && m_bEnabled; }
  void SetPressed(bool pressed);

  QObject* m_owner;
  bool m_bPressed = false;
  bool m_bEnabled = true;
  bool m_bWithButton;
  QString m_text;
};
