#pragma once
// The text customisation files: .csa in the program's 8-bit text and .csu in 16-bit units
// (little-endian, after a byte order mark). Both hold the same lines: a header of keyword lines,
// a fixed comment block, then one line per stored element, "[index] = TYPE value # name",
// with CR LF line ends. The .csu form keeps STRING values in their 16-bit copies.

#include <string_view>

#include "model/CustomisationFileLimits.h"

class CArchive;
class CustomisationLoad;
class CustomisationStore;

enum class TextEncoding { Ansi, Utf16 };

// Throws CRulesError, naming the parameter, for a store that its file would not read back: a
// TYPE_EXTRA value that is empty or longer than kMaxTextExtraBytes, a text or hardware code
// beyond the file limits, or in a .csu file a line longer than kMaxUnicodeLineUnits.
void WriteTextCustomisation(CustomisationStore& store, CArchive& ar, TextEncoding encoding);
// Reads the whole file into `load` from the archive's position (a 16-bit file's text, after its
// byte order mark); nothing is stored. Each error is shown once as a Critical message naming the
// file and line, then thrown as CRulesError.
void ReadTextCustomisation(CustomisationLoad& load, CArchive& ar, TextEncoding encoding);

// Whether `text` begins as a text file's header does: blanks, then the first key word.
bool BeginsTextHeader(std::string_view text);
