#pragma once
// The format in which a customisation file is written and read: chosen by the last three
// characters of its name, lower-cased ("csa" counts without a dot too), and by the access level
// of the user. The text formats are offered at Engineering and Field/Dealer levels; at the other
// levels every name holds a binary file.

#include <cstddef>
#include <string>
#include <string_view>

enum class CustomisationFileFormat { Text, UnicodeText, Binary };

// The last three characters of a file's name, lower-cased: "cst", "ctt", "csa", "csu", ...
std::string CustomisationFileExtension(const std::string& fileName);

// The format a user of `accessLevel` writes a file of this name in.
CustomisationFileFormat CustomisationFileFormatOf(const std::string& fileName, int accessLevel);

// How many of a file's first bytes tell its form: the binary header before the hardware code.
constexpr std::size_t kFormLeadingBytes = 512;

// How a file is read: its format, and where its text begins. A 16-bit text file starts with
// its byte order mark, whose value is not checked: any two bytes followed by the header are
// skipped. A file saved without a mark begins with the header itself and is read from its first
// byte. Every other form begins at its first byte.
struct CustomisationFileForm {
  CustomisationFileFormat format;
  std::size_t textStart = 0;
};

// How a user of `accessLevel` reads the file at `path`; `leading` is the start of the file
// (kFormLeadingBytes, or the whole of a shorter one). File > Open's first look at a file and the
// load both ask this, so that they read it alike. A name ending in csa or csu holds the binary
// form when a user of level 0 or 2 saved it and text when one of level 1 or 3 did, so its own
// bytes tell which: 8-bit text holds no zero byte; 16-bit text is 16-bit units after its mark
// (FF FE, two other bytes, or none), none of them zero and the header's 8-bit characters among
// them, whatever letters its description and texts hold; and a binary header is whole with its
// writer stamped and its reserved block zero, as every save writes it. Every level reads the
// binary form. Text is read at levels 1 and 3 only, in the encoding the name gives: at another
// level such a file throws CRulesError naming `path` and the reason, and so does, at every level,
// a file that is neither binary nor text (one of zero bytes only, or of fewer than two bytes).
// Other names are read in the format they are written in.
CustomisationFileForm CustomisationFileFormToRead(const std::string& path, int accessLevel,
                                                  std::string_view leading);
