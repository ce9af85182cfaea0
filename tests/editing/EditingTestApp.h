#pragma once
// The one application object of the editing tests, on the offscreen platform, the recorder
// that answers message boxes instead of a user, and text put in an edit as if typed.

#include <QApplication>
#include <QLineEdit>
#include <string>
#include <vector>

#include "app/Message.h"

inline QApplication& TestApp() {
  static int argc = 1;
  static char name[] = "test_editing";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: Qt's input devices must outlive the test program's static objects.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

class MessageRecorder {
 public:
  MessageRecorder() {
    CMessage::SetPresenter([this](CMessage::Kind, const std::string& text, unsigned) {
      shown.push_back(text);
      return 1;
    });
  }
  ~MessageRecorder() { CMessage::SetPresenter({}); }
  std::vector<std::string> shown;
};

// Replaces the edit's text as typing would: marked as the user's, so that it is committed.
inline void PutTyped(QLineEdit* edit, const QString& text) {
  edit->setText(text);
  edit->setModified(true);
}
