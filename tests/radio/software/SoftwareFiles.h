#pragma once
// Software files written by the tests themselves into a folder of their own: .drs images with
// any header, and the flash loader and application files of a GPS download.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tests/TestFolder.h"

namespace softwaretest {

using Bytes = std::vector<std::uint8_t>;

// Bytes in a pattern that does not repeat every 256 bytes, so that a shifted, dropped or
// repeated segment shows.
inline Bytes Pattern(std::size_t size, std::uint8_t seed = 0) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251 + seed);
  return bytes;
}

// A .drs file: header fields, then the image. `sizeField` is what the header claims;
// `image` is what the file actually holds after the header.
struct DrsFile {
  std::string text = "Test build 1.0\r";
  bool terminateText = true;  // false: the text runs over all 160 bytes with no zero
  std::uint16_t buildStandard = 3;
  char productLetter = 'A';
  char downloadType = 'M';
  std::size_t imageSize = 600;
  std::int64_t sizeField = -1;  // -1: header plus image, as a well-formed file says

  Bytes Image() const { return Pattern(imageSize); }

  Bytes Contents() const {
    Bytes bytes(170, 0);
    if (terminateText)
      std::copy(text.begin(), text.end(), bytes.begin());
    else
      std::fill(bytes.begin(), bytes.begin() + 160, 'x');
    bytes[160] = static_cast<std::uint8_t>(buildStandard >> 8);
    bytes[161] = static_cast<std::uint8_t>(buildStandard);
    bytes[162] = static_cast<std::uint8_t>(productLetter);
    const auto size = static_cast<std::uint32_t>(sizeField < 0 ? 170 + imageSize : sizeField);
    bytes[163] = static_cast<std::uint8_t>(size >> 16);
    bytes[164] = static_cast<std::uint8_t>(size >> 8);
    bytes[165] = static_cast<std::uint8_t>(size);
    bytes[166] = static_cast<std::uint8_t>(downloadType);
    const Bytes image = Image();
    bytes.insert(bytes.end(), image.begin(), image.end());
    return bytes;
  }
};

class SoftwareFolder {
 public:
  std::string Write(const std::string& name, const Bytes& bytes) const {
    const std::string path = folder_.File(name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  std::string Path(const std::string& name) const { return folder_.File(name); }

 private:
  TestFolder folder_{"qv-software"};
};

}  // namespace softwaretest
