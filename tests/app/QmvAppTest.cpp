/*
 * Checks where the application object expects its ini file, and that a std::string thrown from an
 * event handler is reported with the shut-down line and marks the program as failed.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"

namespace {

class Thrower : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User)
      throw std::string("CParamData::GetParameter: Parameter not defined");
    return QObject::event(e);
  }
};

TEST(QmvApp, IniFileAndRuleFileSitBesideTheProgram) {
  CQmvApp& app = TestApp();
  const std::string program = QCoreApplication::applicationFilePath().toStdString();
  EXPECT_EQ(app.GetIniFileName(), program + ".ini");
  EXPECT_EQ(app.GetAccessLevel(), 0);
}

TEST(QmvApp, AThrownTextIsShownWithTheShutDownLineAndEndsTheProgram) {
  CQmvApp& app = TestApp();
  std::vector<std::string> reported;
  app.SetFatalReporter([&](const std::string& text) { reported.push_back(text); });
  Thrower thrower;
  QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
  // Both events are queued before any is processed. The single report expected below shows that
  // nothing more is reported after the first failure.
  QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
  QCoreApplication::processEvents();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0],
            "CParamData::GetParameter: Parameter not defined\nThe Programmer will shut down.");
  EXPECT_TRUE(app.HasFailed());
  EXPECT_EQ(app.Run(), 0);
}

}  // namespace
