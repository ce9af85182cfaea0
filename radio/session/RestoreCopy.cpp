#include "radio/session/RestoreCopy.h"

#include "model/BinaryArchive.h"
#include "model/CustomisationFileBinary.h"
#include "model/CustomisationStore.h"
#include "model/ModelHost.h"
#include "model/ParamIndex.h"
#include "model/RawText.h"
#include "model/RulesError.h"

#include <filesystem>
#include <system_error>

namespace restore_copy {

namespace {

constexpr int kSerialNumber = 23;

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

// "upgrade-<serial>.cst", or with "-2", "-3", ... when that name is taken.
std::string FreePath(const std::string& folder, const std::string& serial) {
  const std::string stem = folder + "upgrade" + (serial.empty() ? "" : "-" + serial);
  for (int n = 1;; ++n) {
    const std::string path = stem + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".cst";
    std::error_code error;
    if (std::filesystem::exists(path, error)) continue;
    if (error)
      throw KeepError("Could not keep the customisation in " + path + ": " + error.message());
    return path;
  }
}

}  // namespace

std::string Keep(CustomisationStore& customisation, const std::string& folder) {
  const std::string path = FreePath(folder, SerialNameOf(customisation));
  // Stamped as a save stamps its file, but without asking for its description: no one is to be
  // asked anything while the radio waits for its software. The customisation's own header stays.
  const CustomisationFileHeader header = customisation.GetFileHeader();
  ModelHost* host = ModelHost::Current();
  customisation.GetFileHeader().Stamp(host ? std::optional<std::tm>(host->LocalTimeNow())
                                           : std::nullopt);
  try {
    CArchive archive(CArchive::store, path);
    WriteBinaryCustomisation(customisation, archive, BinaryRecordForm::Typed);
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
