/*
 * Builds the two blocks of a GPS download from files on disk. LoadGpsSoftware reads the loader and
 * then the application through ReadWholeFile, and WithSizePrefix puts each file's length in front
 * of its bytes. The size limits are checked during reading, because the prefix code itself does
 * not notice a length that is too big for its field. Failures in reading or memory leave as
 * GpsSoftwareError with text for the user.
 */
#include "radio/software/GpsSoftware.h"

#include "model/ProductType.h"
#include "platform/FileReading.h"
#include "radio/link/TransactionLayer.h"

#include <filesystem>
#include <new>

namespace software {
namespace {

constexpr std::size_t kLoaderPrefix = 2;
constexpr std::size_t kApplicationPrefix = 4;

// The index runs from prefixBytes - 1 down to 0, so the highest byte goes out first: a file of
// 0x1234 bytes with a 2-byte prefix starts 0x12, 0x34. Higher bits of a longer size would be
// dropped silently, so callers must limit the file first.
std::vector<std::uint8_t> WithSizePrefix(const std::vector<std::uint8_t>& file,
                                         std::size_t prefixBytes) {
  std::vector<std::uint8_t> data;
  data.reserve(prefixBytes + file.size());
  for (std::size_t i = prefixBytes; i-- > 0;)
    data.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(file.size()) >> (8 * i)));
  data.insert(data.end(), file.begin(), file.end());
  return data;
}

constexpr const char* kReadFailure =
    "Could not allocate buffers or open file for GPS software download";

// The whole file; a file of `limit` bytes or more is refused with `tooLarge` before it is read.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path, std::uintmax_t limit,
                                        const std::string& tooLarge) {
  std::string bytes;
  // The reader takes the largest size allowed, hence limit - 1: for the loader that is 65535, the
  // most 16 bits can hold. A limit of 0 would wrap round to a huge value.
  if (const std::error_code error = platform::ReadFileContent(path, bytes, limit - 1)) {
    if (error == std::errc::file_too_large) throw GpsSoftwareError(tooLarge);
    if (platform::IsNotAFile(error))
      throw GpsSoftwareError(platform::DescribeReadFailure(path, error));
    throw GpsSoftwareError(kReadFailure);
  }
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

bool TakesGpsSoftware(const std::string& productType, const std::string& hardwareModules) {
  // The newer radios have a GPS interface; of them only the portables take the software through
  // the programmer.
  return IsNewerPortableType(productType) && hardwareModules.size() >= 2 &&
         hardwareModules[1] == 'G';
}

std::optional<std::string> MissingGpsFile(const std::string& loaderPath,
                                          const std::string& applicationPath) {
  // With an error code, exists() returns false instead of throwing when a path cannot be examined,
  // so such a path is reported as one that can't be opened.
  std::error_code error;
  if (!std::filesystem::exists(loaderPath, error))
    return "Can't open flash loader file \"" + loaderPath + "\"";
  if (!std::filesystem::exists(applicationPath, error))
    return "Can't open application file \"" + applicationPath + "\"";
  return std::nullopt;
}

GpsSoftware LoadGpsSoftware(const std::string& loaderPath, const std::string& applicationPath) {
  try {
    const std::vector<std::uint8_t> loader =
        ReadWholeFile(loaderPath, kGpsLoaderLimit,
                      "The GPS flash loader file \"" + loaderPath +
                          "\" is too large: a flash loader must be smaller than 64 KB.");
    // The prefix travels in the same transfer, so the file may have at most kMaxBulkLength - 4
    // bytes; the + 1 is there because the limit itself is already refused.
    const std::vector<std::uint8_t> application = ReadWholeFile(
        applicationPath, radio::kMaxBulkLength - kApplicationPrefix + 1,
        "The GPS application file \"" + applicationPath + "\" is too large to be downloaded.");
    return {WithSizePrefix(loader, kLoaderPrefix), WithSizePrefix(application, kApplicationPrefix)};
  } catch (const std::bad_alloc&) {
    throw GpsSoftwareError(kReadFailure);
  }
}

}  // namespace software
