/*
 * Drives the create-user, confirm-password and change-password dialogs without running their event
 * loops. A test fills the edits, calls accept() itself, then reads result(), the entry and the
 * texts collected by a recording message sink. QDialog's result starts as Rejected, so a result
 * other than Accepted after accept() means the dialog refused and stayed open. Qt widgets need an
 * application object before they are built, so each test calls TestApp() first.
 */
#include "app/UserDialogs.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>

#include "AppFixture.h"

namespace {

// Replaces the message boxes so that nothing blocks. Every text goes into one list in order and
// its severity is dropped, so the tests compare wording and count only.
class Messages : public UserMessages {
 public:
  void Info(const std::string& text) override { shown.push_back(text); }
  void Warning(const std::string& text) override { shown.push_back(text); }
  void Critical(const std::string& text) override { shown.push_back(text); }
  bool AskOkCancel(const std::string& text) override {
    shown.push_back(text);
    return answerOk;
  }
  std::vector<std::string> shown;
  // The reply to OK/Cancel questions; a test that wants Cancel sets it before accept().
  bool answerOk = true;
};

TEST(CreateUserDialog, ShowsTheLevelsUpToTheCurrentUsersOwn) {
  TestApp();
  Messages messages;
  for (int current = 0; current <= 3; ++current) {
    CCreateUserDialog dialog(current, false, messages);
    // With current 1, buttons 0 and 1 must show and 2 and 3 must be hidden. isHidden() is asked
    // because the dialog itself is never shown, and isVisible() would then be false for all of
    // them.
    for (int level = 0; level <= 3; ++level)
      EXPECT_EQ(dialog.LevelButton(level)->isHidden(), level > current) << current << " " << level;
  }
  // Level 4 is one past the range tried above. The constructor throws a std::string, not a
  // std::exception, so the handler has to name that type.
  try {
    CCreateUserDialog dialog(4, false, messages);
    ADD_FAILURE() << "no throw";
  } catch (const std::string& text) {
    EXPECT_EQ(text, "CCreateUserDialog::OnInitDialog:\nInvalid current user access level.");
  }
}

TEST(CreateUserDialog, TheNullUserDropsItsPasswordAndTakesTheServiceLevel) {
  TestApp();
  Messages messages;
  CCreateUserDialog dialog(2, false, messages);
  dialog.UserNameEdit()->setText("null");
  dialog.PasswordEdit()->setText("secret");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // An OK/Cancel question is recorded like a notice, so it would count towards these two.
  EXPECT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(dialog.Entry().name, "null");
  EXPECT_TRUE(dialog.Entry().password.empty());
  EXPECT_EQ(dialog.Entry().accessLevel, 2);
  EXPECT_TRUE(dialog.PasswordEdit()->text().isEmpty());
}

TEST(CreateUserDialog, CancelOfTheNullQuestionEmptiesBothFieldsAndStays) {
  TestApp();
  Messages messages;
  messages.answerOk = false;
  CCreateUserDialog dialog(2, false, messages);
  dialog.UserNameEdit()->setText("null");
  dialog.PasswordEdit()->setText("secret");
  dialog.accept();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(dialog.UserNameEdit()->text().isEmpty());
  EXPECT_TRUE(dialog.PasswordEdit()->text().isEmpty());
}

// A name or password holding a letter the password file cannot store is refused, naming it,
// and the dialog stays open; one of Windows-1251's letters is taken.
TEST(CreateUserDialog, RefusesLettersThePasswordFileCannotStore) {
  TestApp();
  struct Case {
    const char* name;
    const char* password;
    bool accept;
    const char* told;
  } cases[] = {
      {"dealer", "ΑΒΓΔΕΖ", false,
       "The password holds letters the password file cannot store: "
       "Α (U+0391), Β (U+0392), Γ (U+0393), Δ (U+0394), Ε (U+0395), "
       "Ζ (U+0396)."},
      {"d\U0001F600", "secret", false,
       "The username holds letters the password file cannot store: \U0001F600 (U+1F600)."},
      {"dealer", "пароль", true, nullptr},
  };
  // The first password is Greek capitals that only look Latin, and each is listed with its code
  // point. The emoji takes two UTF-16 units in a QString but must be reported once, as U+1F600.
  // The Cyrillic password is accepted.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Messages messages;
    CCreateUserDialog dialog(2, false, messages);
    dialog.UserNameEdit()->setText(QString::fromUtf8(c.name));
    dialog.PasswordEdit()->setText(QString::fromUtf8(c.password));
    dialog.accept();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accept);
    // A null told becomes an empty list, so an accepted case must show no message at all and a
    // refused one exactly one.
    const std::vector<std::string> told =
        c.told ? std::vector<std::string>{c.told} : std::vector<std::string>{};
    EXPECT_EQ(messages.shown, told);
  }
}

TEST(CreateUserDialog, RefusesNamesThatAreNotPlainFileNames) {
  TestApp();
  Messages messages;
  CCreateUserDialog dialog(1, false, messages);
  // Both '.' and '/' fall outside the allowed set. The password is acceptable, so only the name
  // can cause the refusal.
  dialog.UserNameEdit()->setText("../x");
  dialog.PasswordEdit()->setText("pw");
  dialog.accept();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(messages.shown,
            std::vector<std::string>{"A username may hold only letters, digits, '_' and '-'."});
}

TEST(ConfirmPasswordDialog, CaptionNamesTheKindAndAnEmptyEntryIsRefused) {
  TestApp();
  Messages messages;
  CConfirmPasswordDialog plain("", messages);
  // The kind is empty here, which leaves two spaces in a row.
  EXPECT_EQ(plain.windowTitle(), "Confirm  Password");
  plain.accept();
  EXPECT_NE(plain.result(), QDialog::Accepted);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"A password was not entered."});
  EXPECT_EQ(plain.PasswordEdit()->maxLength(), 32);
  EXPECT_EQ(plain.PasswordEdit()->echoMode(), QLineEdit::Password);
}

// Change Password: a new password the password file cannot store is refused by name and the
// dialog stays open; an existing password typed with such a letter is marked as one that
// matches no stored password, whatever '?' it became.
TEST(ChangePasswordDialog, ANewPasswordTheFileCannotStoreIsRefusedByName) {
  TestApp();
  Messages messages;
  CChangePasswordDialog dialog(messages);
  dialog.ExistingEdit()->setText("abc");
  // Windows-1251 has the first letter, so the message below names only the other two.
  dialog.NewEdit()->setText(QString::fromUtf8("\xD0\x96\xE4\xB8\xAD\xF0\x9F\x98\x80"));  // Ж中😀
  dialog.accept();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0],
            "The password holds letters the password file cannot store: \xE4\xB8\xAD (U+4E2D), "
            "\xF0\x9F\x98\x80 (U+1F600).");
  // The refused password must not reach the entry either.
  EXPECT_TRUE(dialog.Entry().replacement.empty());
}

TEST(ChangePasswordDialog, AnExistingPasswordTheFileCannotStoreMatchesNone) {
  TestApp();
  struct Case {
    const char* existing;  // UTF-8
    bool storable;
    std::string stored;  // as the password file keeps it
  };
  const Case cases[] = {
      {"\xCE\x91\xCE\x92\xCE\x93", false, "???"},  // ΑΒΓ
      {"\xD0\x96\xC2\xAB", true, "\xC6\xAB"},      // Ж« in Windows-1251
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.existing);
    Messages messages;
    CChangePasswordDialog dialog(messages);
    dialog.ExistingEdit()->setText(QString::fromUtf8(c.existing));
    dialog.NewEdit()->setText("new");
    dialog.accept();
    // Unlike the new password, an unstorable existing one does not hold the dialog open; the entry
    // carries the flag instead.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(dialog.Entry().existingStorable, c.storable);
    EXPECT_EQ(dialog.Entry().existing, c.stored);
    EXPECT_EQ(dialog.Entry().replacement, "new");
    EXPECT_TRUE(dialog.ExistingEdit()->text().isEmpty());
  }
}

}  // namespace
