#pragma once
// What the user dialogs check when OK is pressed, apart from the widgets that show it.

#include "app/core/UserHost.h"

#include <string>

enum class DialogField { None, Name, Password, List };

struct DialogVerdict {
  bool accept = false;
  DialogField focus = DialogField::None;
};

// Create User: the entry may be changed (fields emptied, the level of "null" set to Service).
DialogVerdict CheckCreateUserEntry(NewUserEntry& entry, int currentLevel, UserMessages& messages);

// The highest level button the Create User dialog shows for the current user; throws a text
// for a level outside 0 to 3.
int HighestCreatableLevel(int currentLevel);

DialogVerdict CheckConfirmPassword(const std::string& password, UserMessages& messages);

// A typed name or password that holds letters the password file cannot store (`nameNotKept`,
// `passwordNotKept`) is refused, naming them.
DialogVerdict CheckStorableLetters(const std::u32string& nameNotKept,
                                   const std::u32string& passwordNotKept, UserMessages& messages);

// Delete User and Save As User: an empty choice; Delete User also refuses the user's own name.
DialogVerdict CheckUserChoice(const std::string& chosen, const std::string* currentName,
                              UserMessages& messages);
