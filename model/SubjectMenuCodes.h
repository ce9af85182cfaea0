#pragma once
// The subject codes of the radio's subject-menu lists (3010 and 3011), and the end of a list.

#include <string>

namespace subject_menu {

// NONE: no subject; it ends the list.
constexpr long kEnd = 255;

// The subject's name as the pages list it ("DIRECTORY" ... "FOLDERS", "NONE"), or the code itself
// for a code that names no subject.
std::string Name(long code);
// The number of subjects of the newer list; the legacy list has the first six.
constexpr int kSubjects = 9;
constexpr int kLegacySubjects = 6;

}  // namespace subject_menu
