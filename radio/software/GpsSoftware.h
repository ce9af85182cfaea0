#pragma once
// The two files of a GPS software download, as the radio takes them: the flash loader (.hex)
// after its size as 16 bits big-endian, and the application (.bin) after its size as 32 bits
// big-endian.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace software {

// Why the GPS files could not be read, in the words shown to the user.
class GpsSoftwareError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A flash loader must be smaller than this: its size prefix has 16 bits.
constexpr std::size_t kGpsLoaderLimit = 0x10000;

struct GpsSoftware {
  std::vector<std::uint8_t> loader;       // size prefix, then the flash loader file
  std::vector<std::uint8_t> application;  // size prefix, then the application file
};

// Whether a radio takes GPS software: a portable of a product type with a GPS interface whose
// hardware code (element 8 of 901) shows the GPS module fitted (G as its second character).
bool TakesGpsSoftware(const std::string& productType, const std::string& hardwareModules);

// The first of the two files that does not exist, as the message that says so.
std::optional<std::string> MissingGpsFile(const std::string& loaderPath,
                                          const std::string& applicationPath);

// Reads both files. A file that cannot be read gives "Could not allocate buffers or open file
// for GPS software download"; a flash loader of 64 KB or more, or an application larger than
// one transfer carries, is refused with a message that names the file.
GpsSoftware LoadGpsSoftware(const std::string& loaderPath, const std::string& applicationPath);

}  // namespace software
