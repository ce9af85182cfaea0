#pragma once
// A radio software file (.drs) read whole into memory: a 170-byte header, then the image that
// is sent to the radio. The header holds a text of at most 160 bytes ended by a zero byte, the
// build standard (offset 160, 16 bits big-endian), the product letter (162), the total file
// size including the header (163, 24 bits big-endian) and the download type (166).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace software {

constexpr std::size_t kHeaderSize = 170;
constexpr std::size_t kHeaderTextLimit = 160;

// Why a software file could not be loaded, in the words shown to the user.
class SoftwareImageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CSoftwareImage {
 public:
  // Reads the file. A file that cannot be opened gives "Can't open file", a block that cannot
  // be had "out of memory", and a file that is not a whole software file (shorter than its
  // header, a header text with no end, a size field that is not above the header or is not the
  // file's size, an image larger than the link can carry) "File Read Error". On failure the
  // image held before is kept.
  void Load(const std::string& fileName);

  std::uint32_t GetFileSize() const;
  std::uint32_t GetImageSize() const;
  std::uint16_t GetBuildStandard() const;
  char GetProductType() const;
  char GetDownloadType() const;
  // The text before the header's zero byte, without its last character (a line end).
  std::string GetHeaderText() const;

  bool IsBuildCompatible(std::uint16_t radioBuildStandard) const;
  // Whether the image fits the radio's flash, by its flash code ("0" 1 MB, "1" 2 MB, "2"
  // 4 MB); a radio with large flash takes any image.
  bool IsFlashLargeEnough(char flashCode, bool largeFlash) const;
  // Why the image does not fit: the radio's flash size for code "0", else an unknown device.
  std::string GetFlashSizeMessage(char flashCode) const;

  // The bytes after the header, sent to the radio as they are.
  std::span<const std::uint8_t> Image() const { return m_image; }
  bool IsLoaded() const { return m_loaded; }
  void Free();

 private:
  std::uint32_t HeaderNumber(std::size_t offset, std::size_t bytes) const;

  std::array<std::uint8_t, kHeaderSize> m_header{};
  std::vector<std::uint8_t> m_image;
  bool m_loaded = false;
};

}  // namespace software
