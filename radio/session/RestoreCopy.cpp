#include "radio/session/RestoreCopy.h"

#include "model/BinaryArchive.h"
#include "model/CharacterSet.h"
#include "model/CustomisationFileBinary.h"
#include "model/CustomisationFileText.h"
#include "model/CustomisationStore.h"
#include "model/ModelHost.h"
#include "model/ParamIndex.h"
#include "model/ParamIterator.h"
#include "model/RawText.h"
#include "model/RulesError.h"
#include "model/StoredLetters.h"
#include "platform/CodePage.h"

#include <filesystem>
#include <system_error>

namespace restore_copy {

namespace {

constexpr int kSerialNumber = 23;
constexpr int kWalkEnd = 0xFFFF;

// The radio's serial number with only its letters, digits and dashes, for a file name.
std::string SerialNameOf(CustomisationStore& customisation) {
  std::string serial;
  try {
    serial = RawText(customisation, CParamIndex(kSerialNumber));
  } catch (const CRulesError&) {
    return {};  // a customisation without a serial number
  }
  std::string name;
  for (const char ch : serial)
    if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
        ch == '-')
      name += ch;
  return name;
}

// Whether a text of the customisation holds letters in its 16-bit copy that its 8-bit text lost
// ("?" in their place): a binary file keeps the 8-bit texts only, and would lose them.
bool HoldsLettersOnlyInWideCopies(CustomisationStore& customisation) {
  const platform::CodePage page = character_set::TextCodePageOf(customisation);
  CParamIterator iterator(&customisation);
  CParamIndex index;
  for (iterator.First(index); index.GetIndex() != kWalkEnd; iterator.Next(index)) {
    if (customisation.GetParameterType(index) != TYPE_STRING ||
        !CParamData::IsUnicodeTextParameter(index))
      continue;
    const std::optional<std::vector<unsigned char>> copy = customisation.GetPresentUnicode(index);
    if (!copy) continue;  // the copy follows the text
    if (character_set::CopyLetters(*copy) != platform::ToUcs2(RawText(customisation, index), page))
      return true;
  }
  return false;
}

// "upgrade-<serial>.<extension>", or with "-2", "-3", ... when that name is taken.
std::string FreePath(const std::string& folder, const std::string& serial,
                     const std::string& extension) {
  const std::string stem = folder + "upgrade" + (serial.empty() ? "" : "-" + serial);
  for (int n = 1;; ++n) {
    const std::string path =
        stem + (n == 1 ? std::string() : "-" + std::to_string(n)) + "." + extension;
    std::error_code error;
    if (std::filesystem::exists(path, error)) continue;
    if (error)
      throw KeepError("Could not keep the customisation in " + path + ": " + error.message());
    return path;
  }
}

}  // namespace

std::string Keep(CustomisationStore& customisation, const std::string& folder) {
  const bool wide = HoldsLettersOnlyInWideCopies(customisation);
  const std::string path = FreePath(folder, SerialNameOf(customisation), wide ? "csu" : "cst");
  // Stamped as a save stamps its file, but without asking for its description: no one is to be
  // asked anything while the radio waits for its software. The customisation's own header stays.
  const CustomisationFileHeader header = customisation.GetFileHeader();
  ModelHost* host = ModelHost::Current();
  customisation.GetFileHeader().Stamp(host ? std::optional<std::tm>(host->LocalTimeNow())
                                           : std::nullopt);
  try {
    CArchive archive(CArchive::store, path);
    if (wide)
      WriteTextCustomisation(customisation, archive, TextEncoding::Utf16);
    else
      WriteBinaryCustomisation(customisation, archive, BinaryRecordFormFor("cst"));
    customisation.GetFileHeader() = header;
    archive.WriteFile();
  } catch (const CRulesError& error) {
    customisation.GetFileHeader() = header;
    throw KeepError(error.GetMessage());
  }
  return path;
}

void Remove(const std::string& path) {
  std::error_code error;
  std::filesystem::remove(path, error);
}

}  // namespace restore_copy
