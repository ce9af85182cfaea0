// Change Password: a new password the password file cannot store is refused by name and the
// dialog stays open; an existing password typed with such a letter is marked as one that
// matches no stored password, whatever '?' it became.

#include <gtest/gtest.h>

#include <QLineEdit>

#include "AppFixture.h"
#include "app/UserDialogs.h"

namespace {

class Messages : public UserMessages {
 public:
  void Info(const std::string& text) override { shown.push_back(text); }
  void Warning(const std::string& text) override { shown.push_back(text); }
  void Critical(const std::string& text) override { shown.push_back(text); }
  bool AskOkCancel(const std::string& text) override {
    shown.push_back(text);
    return true;
  }
  std::vector<std::string> shown;
};

TEST(ChangePasswordLetters, ANewPasswordTheFileCannotStoreIsRefusedByName) {
  TestApp();
  Messages messages;
  CChangePasswordDialog dialog(messages);
  dialog.ExistingEdit()->setText("abc");
  dialog.NewEdit()->setText(QString::fromUtf8("\xD0\x96\xE4\xB8\xAD\xF0\x9F\x98\x80"));  // Ж中😀
  dialog.accept();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0],
            "The password holds letters the password file cannot store: \xE4\xB8\xAD (U+4E2D), "
            "\xF0\x9F\x98\x80 (U+1F600).");
  EXPECT_TRUE(dialog.Entry().replacement.empty());
}

TEST(ChangePasswordLetters, AnExistingPasswordTheFileCannotStoreMatchesNone) {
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
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(dialog.Entry().existingStorable, c.storable);
    EXPECT_EQ(dialog.Entry().existing, c.stored);
    EXPECT_EQ(dialog.Entry().replacement, "new");
    EXPECT_TRUE(dialog.ExistingEdit()->text().isEmpty());
  }
}

}  // namespace
