#pragma once
// The dialled digits (3107.e.1) of a directory entry out of use: 24 characters of code 0xFF.
// The rule file gives every entry this default, so a blank customisation has none in use.

#include <string>

inline const std::string kFreeDirectoryEntry(24, '\xFF');
