#pragma once
// The picture shown for a moment while the program starts. It goes after 750 ms or at the
// user's first key or mouse press, whichever comes first.

#include <QWidget>

class CSplashWindow : public QWidget {
  Q_OBJECT
 public:
  // Whether this start may show it; set once at start-up.
  static void EnableSplashScreen(bool enable);
  // Shows it over `owner` unless disabled or already showing.
  static void ShowSplashScreen(QWidget* owner);
  // Hides it on the input that dismisses it; the event is processed as usual.
  static void PreTranslateAppEvent(const QEvent* event);

  ~CSplashWindow() override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  explicit CSplashWindow(QWidget* owner);
  void HideSplashScreen();

  static inline bool s_enabled = false;
  static inline CSplashWindow* s_instance = nullptr;
  QWidget* m_owner;
};
