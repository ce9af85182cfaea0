#pragma once
// One QApplication for the test program, created on first use on the offscreen platform.

#include <QApplication>

inline QApplication& TestApp() {
  static int argc = 1;
  static char name[] = "test_platform_qt";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: Qt's input devices must outlive the test program's static objects.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}
