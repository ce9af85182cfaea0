#pragma once
// The reader of an alignment configuration file (default name align.cfg): sections "[N]" per
// parameter number holding assignments "Value[A][.B] = text", kept as one TYPE_STRING element
// (N, A, B) per assignment (A and B -1 when absent). Built for one load and discarded after it.
//
// Blank lines, and lines whose first non-blank character is "/" or ";", are skipped; a line may
// be of any length and may end in CR LF. A section number is any whole decimal number, with or
// without a sign; a section whose number no parameter can have (below 0 or above 65535) is read
// like any other, and its assignments are checked and then dropped. A sub-index must be 0 to
// 253, the indices the store can hold.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/ParamData.h"

class CConfigSectionFile : public CParamData {
 public:
  enum ErrorCode : int {
    kUnexpectedCharacter = 15,
    kInvalidSectionName = 16,
    kNoEquals = 17,
    kInvalidSubParameterName = 18,
    kNoValue = 19,
    kCannotOpen = 20,
    kNotAFile = 21,
  };

  CConfigSectionFile() : CParamData(0, 0) {}

  // Reads the whole file. Throws CRulesError: "Can't open file" (20) for a file that cannot be
  // read, what stands there (21) for a name that holds no file (a folder, a named pipe, a
  // device), else the error of the first malformed line (codes 15 to 19).
  bool Load(const char* path);
  // The number of the line read last (1 for the first): after a failed Load, the line at fault.
  int LineNumber() const { return m_lineNumber; }

  // The text assigned to the element, or false when the file has no such assignment.
  bool Find(const CParamIndex& index, std::string& text);

  // A text that is a whole decimal number (an optional sign, then digits only) within the
  // limits; nothing for any other text.
  static std::optional<std::int32_t> WholeNumber(std::string_view text, std::int32_t minimum,
                                                 std::int32_t maximum);

 private:
  void ReadLine(const std::string& line);
  void ReadSection(const std::string& line, std::size_t start);
  void ReadAssignment(const std::string& line, std::size_t start);

  bool m_inSection = false;
  // The open section's parameter number; kAbsent for a number no parameter has.
  int m_section = CParamIndex::kAbsent;
  int m_lineNumber = 0;
};
