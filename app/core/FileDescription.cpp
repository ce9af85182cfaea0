/*
 * Chooses by extension how many leading bytes to read, then cuts the description out of them. The
 * read is attempted even for a kind without a description, so NotAFile and CannotOpen take
 * precedence over NoDescription.
 */
#include "app/core/FileDescription.h"

#include "model/CustomisationFileFormat.h"
#include "platform/FileReading.h"

namespace {

// The binary header: 14 bytes of fixed fields, the 128-byte description, a 370-byte block.
constexpr std::size_t kHeaderFieldBytes = 14;
constexpr std::size_t kDescriptionBytes = 128;
constexpr std::size_t kReservedBytes = 370;
constexpr std::size_t kSoftwareTextBytes = 160;

// Without a zero byte, find gives npos and the whole text is kept.
std::string UpToZero(const std::string& bytes) { return bytes.substr(0, bytes.find('\0')); }

}  // namespace

FileDescription ReadFileDescription(const std::string& path) {
  const std::string kind = CustomisationFileExtension(path);
  const bool customisation = kind == "cst" || kind == "ctt";
  // A customisation must hold 14 + 128 + 370 = 512 bytes, although just bytes 14 to 141 are shown;
  // a shorter file gives ReadFailed.
  const std::size_t wanted = customisation ? kHeaderFieldBytes + kDescriptionBytes + kReservedBytes
                             : kind == "drs" ? kSoftwareTextBytes
                                             : 0;
  std::string bytes;
  if (const std::error_code error = platform::ReadFileStart(path, bytes, wanted)) {
    if (platform::IsNotAFile(error))
      return {FileDescription::Result::NotAFile, platform::DescribeReadFailure(path, error)};
    return {FileDescription::Result::CannotOpen, {}};
  }
  if (wanted == 0) return {FileDescription::Result::NoDescription, {}};
  if (bytes.size() < wanted) return {FileDescription::Result::ReadFailed, {}};
  if (customisation)
    return {FileDescription::Result::Read,
            UpToZero(bytes.substr(kHeaderFieldBytes, kDescriptionBytes))};
  return {FileDescription::Result::Read, UpToZero(bytes)};
}
