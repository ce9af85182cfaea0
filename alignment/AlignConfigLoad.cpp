// Filling the alignment store from an alignment configuration file.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "alignment/AlignHost.h"
#include "alignment/AlignParamStore.h"
#include "alignment/ConfigSectionFile.h"
#include "app/core/CommandLineParser.h"
#include "model/ParamTypes.h"

namespace {

constexpr char kMissingIntro[] =
    "The following parameter values were either not found\n"
    "in the alignment configuration file or were invalid:";
constexpr char kMissingQuestion[] =
    "Default values have been assigned for these missing parameters.\n"
    "Do you wish to continue Preparation for Alignment?";
constexpr int kCoefficientTypes = 7;
constexpr int kHardwareCodePieces = 8;

// The coefficients of a file line "n,n,..." in coefficient-type order: at most seven, empty
// pieces skipped. Nothing when a piece is not a number that fits its field (16 bits for types
// 0 to 2, 8 bits for 3 to 6).
std::optional<std::vector<std::uint16_t>> CoefficientsOfText(const std::string& text) {
  std::vector<std::uint16_t> coefficients;
  std::size_t position = 0;
  // A last piece without a comma ends at the text's size; position then becomes size + 1 and the
  // loop stops.
  while (position <= text.size() && coefficients.size() < kCoefficientTypes) {
    const std::size_t end = std::min(text.find(',', position), text.size());
    if (end > position) {
      // The count of values kept so far is the type of the next one, so a skipped empty piece does
      // not use up a type: "5,,300" gives type 0 = 5 and type 1 = 300. In "1,2,3,300" the 300
      // would be type 3, over 255, and the whole line is refused.
      const std::int32_t limit = coefficients.size() <= 2 ? 0xFFFF : 0xFF;
      const auto value = CConfigSectionFile::WholeNumber(
          std::string_view(text).substr(position, end - position), 0, limit);
      if (!value) return std::nullopt;
      coefficients.push_back(static_cast<std::uint16_t>(*value));
    }
    position = end + 1;
  }
  return coefficients;
}

}  // namespace

// A file named with /A is taken as it stands; the settings' path goes through BuildFullPath first.
// An empty result is refused before an open is tried.
bool CAlignParamStore::LoadConfigFile(bool rxOnly) {
  const CCommandLineParser& commandLine = m_host.GetCommandLine();
  std::string path;
  if (commandLine.IsAlignFlagSet())
    path = commandLine.GetFileName();
  else
    commandLine.BuildFullPath(m_host.GetConfigurationFilePath(), path);
  if (path.empty()) {
    m_host.ShowWarning("The alignment configuration file path must contain a valid filename.");
    return false;
  }
  return LoadConfigFile(rxOnly, path);
}

// Works in three stages: load the file, mark everything missing, then copy parameter by parameter.
// A file that fails to load returns false before the store is touched, so its values and marks
// stay as they were.
bool CAlignParamStore::LoadConfigFile(bool rxOnly, const std::string& path) {
  CConfigSectionFile file;
  try {
    file.Load(path.c_str());
  } catch (const CRulesError& error) {
    if (error.GetCode() == CConfigSectionFile::kCannotOpen)
      m_host.ShowWarning("The following alignment configuration file was not found:\n" + path);
    else if (error.GetCode() == CConfigSectionFile::kNotAFile)
      m_host.ShowWarning(error.GetMessage());
    else
      m_host.ShowWarning("An error occurred reading the Alignment Configuration File:\n" +
                         error.GetMessage() + " (line " + std::to_string(file.LineNumber()) +
                         " of " + path + ")\n\nThis process will be terminated.");
    return false;
  }

  // From here an element counts as present only once a step below accepts it. With rxOnly the
  // elements that are not visited keep their values but stay marked missing.
  SetCheckList(true);
  constexpr int kNone = CParamIndex::kAbsent;
  // The hardware code 901 is the radio's own, which the preparation stores whatever the file
  // says: it is neither read from the file nor reported missing from it.
  for (int piece = 1; piece <= kHardwareCodePieces; ++piece) Set(CParamIndex(901, piece), kPresent);
  if (!rxOnly) {
    // kNone at both ends of a range makes its loop run once with that value, which addresses a
    // parameter without that sub-index.
    GetFileParameter(file, 902, kNone, kNone, kNone, kNone);
    GetFileParameter(file, 900, 0, 8, kNone, kNone);
    CopyFile920(file, 0, 6, 0, 6);
    CopyFile921(file, 0, 6, 0, 6);
    GetFileParameter(file, 922, 0, 127, kNone, kNone);
    GetFileParameter(file, 925, kNone, kNone, kNone, kNone);
    GetFileParameter(file, 910, kNone, kNone, kNone, kNone);
  }
  GetFileParameter(file, 905, 0, 4, kNone, kNone);
  GetFileParameter(file, 930, 0, 2, 0, 3);
  for (int number : {932, 933, 934, 935, 936, 937})
    GetFileParameter(file, number, kNone, kNone, kNone, kNone);
  GetFileParameter(file, 938, 0, 15, kNone, kNone);
  GetFileParameter(file, 939, 0, 31, kNone, kNone);
  GetFileParameter(file, 940, kNone, kNone, kNone, kNone);
  if (!rxOnly) {
    GetFileParameter(file, 950, 0, 5, kNone, kNone);
    GetFileParameter(file, 951, 0, 5, kNone, kNone);
    GetFileParameter(file, 952, 0, 8, kNone, kNone);
    for (int number : {953, 960, 970, 980, 990})
      GetFileParameter(file, number, kNone, kNone, kNone, kNone);
  }

  // rxOnly has to return before the check, since the elements it left out are still marked missing
  // and would raise the question.
  if (rxOnly || IsCheckListAll(kPresent)) return true;
  return ReportMissing(kMissingIntro, kMissingQuestion);
}

// Leaves every element of the range either present with a valid file value or at its default and
// marked missing. An absent entry, text that does not convert and a value that fails its rule all
// end the same way, so one bad entry does not stop the load.
void CAlignParamStore::GetFileParameter(CConfigSectionFile& file, int number, int first1, int last1,
                                        int first2, int last2) {
  for (int i = first1; i <= last1; ++i)
    for (int j = first2; j <= last2; ++j) {
      const CParamIndex index(number, i, j);
      // Coefficient records are turned away here: they hold several fields and go through
      // CopyFileCoefficients.
      switch (GetParameterType(index)) {
        case TYPE_BIT:
        case TYPE_BYTE:
        case TYPE_WORD:
        case TYPE_NUMERIC:
        case TYPE_STRING:
        case TYPE_FREQUENCY:
        case TYPE_SWORD:
          break;
        default:
          throw std::string("CAlignParamStore::GetFileParameter: Invalid Parameter Type");
      }
      std::string text;
      bool converted = file.Find(index, text);
      if (converted) {
        try {
          // The container's conversion: a FREQUENCY is its raw channel value, like a WORD.
          CParamData::SetText(index, text);
        } catch (const CRulesError&) {
          converted = false;
        }
      }
      // SetText has already put the value in the store; AcceptIfValid checks it there and replaces
      // it with the default if it fails.
      if (converted)
        AcceptIfValid(index);
      else
        SetElementToDefault(index);
    }
}

void CAlignParamStore::CopyFile920(CConfigSectionFile& file, int first1, int last1, int first2,
                                   int last2) {
  CopyFileCoefficients(file, 920, first1, last1, first2, last2);
}

void CAlignParamStore::CopyFile921(CConfigSectionFile& file, int first1, int last1, int first2,
                                   int last2) {
  CopyFileCoefficients(file, 921, first1, last1, first2, last2);
}

void CAlignParamStore::CopyFileCoefficients(CConfigSectionFile& file, int number, int first1,
                                            int last1, int first2, int last2) {
  for (int i = first1; i <= last1; ++i)
    for (int j = first2; j <= last2; ++j) {
      const CParamIndex index(number, i, j);
      std::string text;
      if (!file.Find(index, text)) {
        // The default has to be set first, because it marks the record missing and the next
        // statement may lift that mark. A 921 line that is found but malformed stays missing
        // whatever the band.
        SetElementToDefault(index);
        // The second band's matrix is only needed for the dual-band radio.
        if (number == 921 && m_host.GetAlignBand() != "XB") Set(index, kPresent);
        continue;
      }
      const auto coefficients = CoefficientsOfText(text);
      if (!coefficients) {
        // A piece that is no number fit for its field: the whole record is refused rather than
        // sent to the radio with a made-up value.
        SetElementToDefault(index);
        continue;
      }
      // Reached only when the whole line has converted, so a bad last piece cannot leave a
      // half-written record.
      auto* record = static_cast<RawBytes10*>((*this)[index])->data();
      for (std::size_t type = 0; type < coefficients->size(); ++type)
        if (number == 920)
          Set920Coef(static_cast<int>(type), record, (*coefficients)[type]);
        else
          Set921Coef(static_cast<int>(type), record, (*coefficients)[type]);
      Set(index, kPresent);
    }
}
