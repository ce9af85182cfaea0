#pragma once
// The format in which a customisation file is written and read: chosen by the last three
// characters of its name, lower-cased ("csa" counts without a dot too), and by the access level
// of the user. The text formats are offered at Engineering and Field/Dealer levels; at the other
// levels every name holds a binary file.

#include <string>

enum class CustomisationFileFormat { Text, UnicodeText, Binary };

// The last three characters of a file's name, lower-cased: "cst", "ctt", "csa", "csu", ...
std::string CustomisationFileExtension(const std::string& fileName);

CustomisationFileFormat CustomisationFileFormatOf(const std::string& fileName, int accessLevel);
