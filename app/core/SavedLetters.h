#pragma once
// Whether a save keeps every letter of the customisation's texts. In a 16-bit character set a
// text keeps the letters its 8-bit code page lacks in its 16-bit copy; a file of 8-bit texts (a
// .cst, and a .csa where the access level writes it as text) cannot hold them, and the store
// refuses to write one. The file commands tell the user before the save, once, with the letters
// and the file that keeps them.

#include <string>

class CustomisationStore;

// The refusal of a save of `store` to `path` at the store's access level, naming the letters
// the file would lose and the file that keeps them at that level; empty when the file keeps
// every letter.
std::string LettersTheSaveLoses(CustomisationStore& store, const std::string& path);

// The same for Save As User, which writes a user's own .cst file and no other.
std::string LettersTheUsersFileLoses(CustomisationStore& store);
