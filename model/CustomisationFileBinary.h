#pragma once
// The binary customisation file (.cst, .ctt and every other binary name): the header record,
// the hardware code, thirteen tab-group words, parameter records and the end marker, all
// little-endian. A .cst file holds one extra-type record (the parameter's image) per number;
// every other binary file holds one typed record per element, a template (.ctt) leaving out the
// values that belong to one radio. The reader takes either kind of record in any binary file.

#include <string>

class CArchive;
class CustomisationLoad;
class CustomisationStore;
struct CustomisationFileHeader;

// How the parameter records of a binary file are written.
enum class BinaryRecordForm { Typed, Template, ExtraType };

// The record form for a file-name extension ("cst", "ctt", anything else).
BinaryRecordForm BinaryRecordFormFor(const std::string& extension);

void WriteBinaryCustomisation(CustomisationStore& store, CArchive& ar, BinaryRecordForm form);
// Reads the whole file into `load`; nothing is stored. Throws CRulesError (CArchiveException for
// data that ends early or lengths the data cannot hold).
void ReadBinaryCustomisation(CustomisationLoad& load, CArchive& ar);

// The parameter numbers whose absence from a file has their legacy group converted, with the
// conversion's bit.
struct LegacyGroup {
  int number;
  int bit;
};
inline constexpr LegacyGroup kLegacyGroups[] = {
    {1101, 0x1},   {3011, 0x2},   {6001, 0x8},    {3360, 0x4},    {6201, 0x200},
    {8250, 0x400}, {3667, 0x800}, {3503, 0x1000}, {1160, 0x2000},
};
