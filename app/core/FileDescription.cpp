#include "app/core/FileDescription.h"

#include <fstream>

#include "model/CustomisationFileFormat.h"

namespace {

// The binary header: 14 bytes of fixed fields, the 128-byte description, a 370-byte block.
constexpr std::size_t kHeaderFieldBytes = 14;
constexpr std::size_t kDescriptionBytes = 128;
constexpr std::size_t kReservedBytes = 370;
constexpr std::size_t kSoftwareTextBytes = 160;

std::string UpToZero(const std::string& bytes) { return bytes.substr(0, bytes.find('\0')); }

}  // namespace

FileDescription ReadFileDescription(const std::string& path) {
  const std::string kind = CustomisationFileExtension(path);
  std::ifstream in(path, std::ios::binary);
  if (!in) return {FileDescription::Result::CannotOpen, {}};
  const auto read = [&in](std::size_t count, std::string& bytes) {
    bytes.assign(count, '\0');
    return static_cast<bool>(in.read(bytes.data(), static_cast<std::streamsize>(count)));
  };
  std::string bytes;
  if (kind == "cst" || kind == "ctt") {
    std::string description;
    if (!read(kHeaderFieldBytes, bytes) || !read(kDescriptionBytes, description) ||
        !read(kReservedBytes, bytes))
      return {FileDescription::Result::ReadFailed, {}};
    return {FileDescription::Result::Read, UpToZero(description)};
  }
  if (kind == "drs") {
    if (!read(kSoftwareTextBytes, bytes)) return {FileDescription::Result::ReadFailed, {}};
    return {FileDescription::Result::Read, UpToZero(bytes)};
  }
  return {FileDescription::Result::NoDescription, {}};
}
