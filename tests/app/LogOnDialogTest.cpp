/*
 * Drives the log-on dialog without running it modally: a test types a name and a password, clicks
 * OK, then reads the outcome from the dialog's result, the recorded messages, the user record and
 * a count of reloads. SetUp creates a real password file in a temporary directory, which the
 * dialog checks against. A refused log-on disables OK for a while, so a second try has to wait for
 * the button.
 */
#include "app/LogOnDialog.h"

#include "AppFixture.h"
#include "app/core/PasswordFile.h"
#include "tests/app/EventLoopWait.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Prefixes each text with its kind, so that one list shows which call was made and in what order.
class RecordingMessages : public UserMessages {
 public:
  void Info(const std::string& text) override { shown.push_back("Info:" + text); }
  void Warning(const std::string& text) override { shown.push_back("Warning:" + text); }
  void Critical(const std::string& text) override { shown.push_back("Critical:" + text); }
  bool AskOkCancel(const std::string&) override { return true; }
  std::vector<std::string> shown;
};

class LogOnDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(file.Create("rootpw", 2, [](std::string_view) { return true; }));
  }
  // The outcome can be read as soon as this returns, since click() runs the handler at once. On a
  // disabled button click() does nothing.
  void Type(const char* name, const char* password) {
    dialog.UserNameEdit()->setText(name);
    dialog.PasswordEdit()->setText(password);
    dialog.OkButton()->click();
  }

  CQmvApp& app = TestApp();  // before any widget
  QTemporaryDir dir;
  CPasswordFile file{dir.path().toStdString(), CPasswordFile::kDefaultScrambleKey, 16};
  CLogonInfo user;
  RecordingMessages messages;
  int reloads = 0;
  // Takes the members above by reference, so it stays declared after them. It is built before
  // SetUp creates the password file.
  CLogOnDialog dialog{file, user, messages, [this] { ++reloads; }};
};

TEST_F(LogOnDialogTest, WrongPasswordEmptiesFieldsAndHoldsOk) {
  Type("root", "nope");
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Info:Invalid log on."});
  EXPECT_TRUE(dialog.UserNameEdit()->text().isEmpty());
  EXPECT_TRUE(dialog.PasswordEdit()->text().isEmpty());
  EXPECT_FALSE(dialog.OkButton()->isEnabled());
  EXPECT_EQ(dialog.result(), 0);
  EXPECT_TRUE(WaitUntil([&] { return dialog.OkButton()->isEnabled(); }));
}

TEST_F(LogOnDialogTest, RightPasswordSetsUserAndAccepts) {
  Type("root", "rootpw");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(user.name, "root");
  EXPECT_EQ(user.accessLevel, 2);
  EXPECT_EQ(reloads, 1);
  EXPECT_TRUE(dialog.PasswordEdit()->text().isEmpty());
}

// A password the password file cannot store opens no account: a letter Windows-1251 lacks is no
// '?' that would match a password that lost its letters the same way. A stored password of
// question marks still opens with them typed.
TEST(LogOnLetters, ALetterThePasswordFileCannotStoreMatchesNoPassword) {
  TestApp();
  QTemporaryDir dir;
  CPasswordFile file{dir.path().toStdString(), CPasswordFile::kDefaultScrambleKey, 16};
  // Six question marks, as many as the letters typed below: a conversion that turned each letter
  // into '?' would match.
  ASSERT_TRUE(file.Create("??????", 2, [](std::string_view) { return true; }));
  CLogonInfo user;
  RecordingMessages messages;
  CLogOnDialog dialog{file, user, messages, [] {}};
  dialog.UserNameEdit()->setText("root");
  dialog.PasswordEdit()->setText(QString::fromUtf8("中文中文中文"));
  dialog.OkButton()->click();
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Info:Invalid log on."});
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  ASSERT_TRUE(WaitUntil([&] { return dialog.OkButton()->isEnabled(); }, std::chrono::seconds(3)));
  dialog.UserNameEdit()->setText("root");
  dialog.PasswordEdit()->setText("??????");
  dialog.OkButton()->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(user.name, "root");
}

TEST_F(LogOnDialogTest, PasswordFileErrorEndsTheDialog) {
  std::filesystem::remove(file.MasterPath());
  Type("root", "rootpw");
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  ASSERT_EQ(messages.shown.size(), 1u);
  // Searching backwards from position 0 makes this a test of the start only; the text after it is
  // free.
  EXPECT_EQ(messages.shown[0].rfind("Critical:Failed to open master password file for read.", 0),
            0u);
}

}  // namespace
