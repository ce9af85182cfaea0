#pragma once
// The text customisation files: .csa in the program's 8-bit text and .csu in 16-bit units
// (little-endian, after a byte order mark). Both hold the same lines: a header of keyword lines,
// a fixed comment block, then one line per stored element, "[index] = TYPE value # name",
// with CR LF line ends. The .csu form keeps STRING values in their 16-bit copies.

#include <cstddef>

class CArchive;
class CustomisationLoad;
class CustomisationStore;

enum class TextEncoding { Ansi, Utf16 };

// The most bytes a TYPE_EXTRA value may have in a text file, writing and reading alike.
constexpr std::size_t kMaxTextExtraBytes = 254;

// Throws CRulesError, before anything is written, for a store that a text file cannot hold
// (a TYPE_EXTRA value that is empty or longer than kMaxTextExtraBytes).
void WriteTextCustomisation(CustomisationStore& store, CArchive& ar, TextEncoding encoding);
// Reads the whole file into `load`; nothing is stored. Each error is shown once as a Critical
// message naming the file and line, then thrown as CRulesError.
void ReadTextCustomisation(CustomisationLoad& load, CArchive& ar, TextEncoding encoding);
