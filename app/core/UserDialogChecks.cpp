/*
 * Checks what was typed or chosen in the user dialogs before it is used. Each check stops at its
 * first problem, shows one message and returns a verdict that keeps the dialog open and names the
 * field to focus. A verdict that accepts carries no field. The entry for a new user is passed by
 * reference, so the caller must go on with the entry as the check left it.
 */
#include "app/core/UserDialogChecks.h"

#include "app/core/PasswordHash.h"
#include "app/core/UserNames.h"
#include "platform/CodePage.h"

#include <string>

namespace {

constexpr const char* kNoPassword = "A password was not entered.";

DialogVerdict Stay(DialogField focus) { return {false, focus}; }
DialogVerdict Accept() { return {true, DialogField::None}; }

// "null" is the Service users' password-less user; it is always of Service level.
DialogVerdict CheckNullUser(NewUserEntry& entry, int currentLevel, UserMessages& messages) {
  // Cancelling either question empties name and password and keeps the dialog open. The password
  // is wiped, not just cleared, and the level is left as chosen.
  auto emptyBoth = [&] {
    entry.name.clear();
    pwdhash::Wipe(entry.password);
    return Stay(DialogField::Name);
  };
  if (currentLevel != 2) {
    messages.Info(
        "The \"null\" user name is reserved for use by Service users only.\nPlease use a different "
        "password.");
    entry.name.clear();
    return Stay(DialogField::Name);
  }
  // With both questions answered OK, "null" with a typed password and level 0 leaves as "null"
  // with an empty password and level 2.
  if (!entry.password.empty()) {
    if (!messages.AskOkCancel("The \"null\" user name does not require a password.\nThe typed "
                              "password will be ignored."))
      return emptyBoth();
    pwdhash::Wipe(entry.password);
  }
  if (entry.accessLevel != 2) {
    if (!messages.AskOkCancel(
            "The \"null\" user name must be associated with a\"Service\" access level.\n"
            "The selected access level will be ignored."))
      return emptyBoth();
    entry.accessLevel = 2;
  }
  return Accept();
}

}  // namespace

DialogVerdict CheckCreateUserEntry(NewUserEntry& entry, int currentLevel, UserMessages& messages) {
  // This has to come before the password check below, which would refuse the empty password that
  // "null" is meant to have.
  if (entry.name == usernames::kNull) return CheckNullUser(entry, currentLevel, messages);
  if (entry.name.empty()) {
    messages.Info("A username was not entered.");
    return Stay(DialogField::Name);
  }
  if (!usernames::IsValidNewUserName(entry.name)) {
    messages.Info("A username may hold only letters, digits, '_' and '-'.");
    return Stay(DialogField::Name);
  }
  if (entry.password.empty()) {
    messages.Info(kNoPassword);
    return Stay(DialogField::Password);
  }
  return Accept();
}

int HighestCreatableLevel(int currentLevel) {
  // A user can create users up to their own level, so level 1 gives 1. The exception is a
  // std::string, which a handler for std::exception does not catch.
  if (currentLevel < 0 || currentLevel > 3)
    throw std::string("CCreateUserDialog::OnInitDialog:\nInvalid current user access level.");
  return currentLevel;
}

DialogVerdict CheckConfirmPassword(const std::string& password, UserMessages& messages) {
  if (!password.empty()) return Accept();
  messages.Info(kNoPassword);
  return Stay(DialogField::Password);
}

DialogVerdict CheckStorableLetters(const std::u32string& nameNotKept,
                                   const std::u32string& passwordNotKept, UserMessages& messages) {
  const auto refuse = [&](const char* what, const std::u32string& letters, DialogField focus) {
    messages.Info(std::string("The ") + what + " holds letters the password file cannot store: " +
                  platform::NamedLettersUtf8(letters) + ".");
    return Stay(focus);
  };
  // When both hold such letters, only the name is reported; the password's turn comes at the next
  // check.
  if (!nameNotKept.empty()) return refuse("username", nameNotKept, DialogField::Name);
  if (!passwordNotKept.empty()) return refuse("password", passwordNotKept, DialogField::Password);
  return Accept();
}

DialogVerdict CheckUserChoice(const std::string& chosen, const std::string* currentName,
                              UserMessages& messages) {
  if (chosen.empty()) {
    messages.Info("A username was not selected.");
    return Stay(DialogField::List);
  }
  // A null currentName skips this test, so a caller without that restriction can accept the user's
  // own name. The comparison is case-sensitive.
  if (currentName && chosen == *currentName) {
    messages.Info("Deleting yourself is not allowed.");
    return Stay(DialogField::List);
  }
  return Accept();
}
