/*
 * Tests the checks behind the user dialogs without opening a dialog. Each row of a table gives a
 * typed entry, the level of the current user and the answers to any questions; the check returns
 * whether to accept and which field gets the focus, and may correct the entry itself. A recorder
 * takes the place of the message boxes, so the texts and their order are compared as well. The
 * second test covers creatable levels, password confirmation and the choice of a user.
 */
#include "app/core/UserDialogChecks.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// Puts the texts of all kinds into one list, so tests see their order but not their severity.
// Every question takes the next answer from the front of the queue; one has to be there, since
// reading the front of an empty deque is undefined.
class RecordingMessages : public UserMessages {
 public:
  void Info(const std::string& text) override { shown.push_back(text); }
  void Warning(const std::string& text) override { shown.push_back(text); }
  void Critical(const std::string& text) override { shown.push_back(text); }
  bool AskOkCancel(const std::string& text) override {
    shown.push_back(text);
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::vector<std::string> shown;
  std::deque<bool> answers;
};

const char* const kNullServiceOnly =
    "The \"null\" user name is reserved for use by Service users only.\nPlease use a different "
    "password.";
const char* const kNullNoPassword =
    "The \"null\" user name does not require a password.\nThe typed password will be ignored.";
const char* const kNullIsService =
    "The \"null\" user name must be associated with a\"Service\" access level.\nThe selected "
    "access level will be ignored.";

struct CreateUserCase {
  const char* label;
  NewUserEntry entry;
  int currentLevel;
  std::deque<bool> answers;
  bool accept;
  DialogField focus;
  // What the check has to leave in the entry, which it edits in place.
  NewUserEntry after;
  std::vector<std::string> shown;
};

TEST(CreateUserCheckTest, Cases) {
  // With "null", "pw" and level 0, agreeing to both questions empties the password and raises the
  // level to 2. Cancelling either question clears the name and the password, leaves the level as
  // typed and sends the focus back to the name.
  const CreateUserCase cases[] = {
      {"plain user", {"bob", "pw", 1}, 2, {}, true, DialogField::None, {"bob", "pw", 1}, {}},
      {"no name",
       {"", "pw", 1},
       2,
       {},
       false,
       DialogField::Name,
       {"", "pw", 1},
       {"A username was not entered."}},
      {"path in name",
       {"../x", "pw", 1},
       2,
       {},
       false,
       DialogField::Name,
       {"../x", "pw", 1},
       {"A username may hold only letters, digits, '_' and '-'."}},
      {"no password",
       {"bob", "", 1},
       2,
       {},
       false,
       DialogField::Password,
       {"bob", "", 1},
       {"A password was not entered."}},
      {"null by dealer",
       {"null", "", 2},
       1,
       {},
       false,
       DialogField::Name,
       {"", "", 2},
       {kNullServiceOnly}},
      {"null at service", {"null", "", 2}, 2, {}, true, DialogField::None, {"null", "", 2}, {}},
      {"null password ignored, level fixed",
       {"null", "pw", 0},
       2,
       {true, true},
       true,
       DialogField::None,
       {"null", "", 2},
       {kNullNoPassword, kNullIsService}},
      {"null password cancelled",
       {"null", "pw", 2},
       2,
       {false},
       false,
       DialogField::Name,
       {"", "", 2},
       {kNullNoPassword}},
      {"null level cancelled",
       {"null", "", 1},
       2,
       {false},
       false,
       DialogField::Name,
       {"", "", 1},
       {kNullIsService}},
  };
  for (const CreateUserCase& c : cases) {
    RecordingMessages messages;
    messages.answers = c.answers;
    // The check changes its argument, so it gets a copy of the constant row.
    NewUserEntry entry = c.entry;
    const DialogVerdict verdict = CheckCreateUserEntry(entry, c.currentLevel, messages);
    EXPECT_EQ(verdict.accept, c.accept) << c.label;
    EXPECT_EQ(verdict.focus, c.focus) << c.label;
    EXPECT_EQ(entry.name, c.after.name) << c.label;
    EXPECT_EQ(entry.password, c.after.password) << c.label;
    EXPECT_EQ(entry.accessLevel, c.after.accessLevel) << c.label;
    EXPECT_EQ(messages.shown, c.shown) << c.label;
  }
}

TEST(UserDialogChecksTest, LevelButtonsConfirmationAndChoice) {
  EXPECT_EQ(HighestCreatableLevel(2), 2);
  // A level outside 0 to 3 throws a string and is not cut down to the highest one.
  EXPECT_THROW(HighestCreatableLevel(4), std::string);

  RecordingMessages messages;
  EXPECT_FALSE(CheckConfirmPassword("", messages).accept);
  EXPECT_TRUE(CheckConfirmPassword("x", messages).accept);
  const std::string me = "me";
  // The pointer gives the name that may not be chosen. With a null pointer even "me" is accepted.
  EXPECT_EQ(CheckUserChoice("", &me, messages).focus, DialogField::List);
  EXPECT_FALSE(CheckUserChoice("me", &me, messages).accept);
  EXPECT_TRUE(CheckUserChoice("me", nullptr, messages).accept);
  EXPECT_TRUE(CheckUserChoice("you", &me, messages).accept);
  // Three refusals give three texts; the accepted calls add none.
  EXPECT_EQ(messages.shown,
            (std::vector<std::string>{"A password was not entered.", "A username was not selected.",
                                      "Deleting yourself is not allowed."}));
}

}  // namespace
