#pragma once
// The one application object of the test program, on the offscreen platform, with message
// boxes answered by the test instead of a user.

#include <string>
#include <vector>

#include "app/Message.h"
#include "app/QmvApp.h"

struct ShownMessage {
  CMessage::Kind kind;
  std::string text;
  unsigned flags;
};

// The offscreen screen is the smallest the program is made for, 1024 x 700.
inline CQmvApp& TestApp() {
  static int argc = 1;
  static char name[] = "test_app";
  static char* argv[] = {name, nullptr};
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty() || platform == "offscreen")
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" QV_SOURCE_DIR "/tests/app/SmallestScreen.json");
  // Never destroyed: Qt's input devices must outlive the test program's static objects.
  static CQmvApp* app = new CQmvApp(argc, argv);
  return *app;
}

// Records every CMessage box and answers with `answer`.
class MessageRecorder {
 public:
  explicit MessageRecorder(int answer = IDOK) {
    CMessage::SetPresenter(
        [this, answer](CMessage::Kind kind, const std::string& text, unsigned flags) {
          shown.push_back({kind, text, flags});
          return answer;
        });
  }
  ~MessageRecorder() { CMessage::SetPresenter({}); }
  std::vector<ShownMessage> shown;
};
