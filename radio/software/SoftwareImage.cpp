/*
 * Loads a software file and answers questions about it from memory. Load fills and checks a
 * separate object and moves it into this one only at the end, while the getters decode their
 * fields from the stored header bytes at each call. Before a load, and after Free, the header is
 * all zeros and the image empty, so numeric getters return 0 and the header text is empty.
 */
#include "radio/software/SoftwareImage.h"

#include "platform/FileReading.h"
#include "radio/link/TransactionLayer.h"

#include <algorithm>
#include <cstdio>
#include <new>

namespace software {
namespace {

// These offsets start where the text area ends, and each field read from them ends inside the
// 170-byte header, which HeaderNumber relies on because it does no range check.
constexpr std::size_t kBuildStandardOffset = 160;
constexpr std::size_t kProductTypeOffset = 162;
constexpr std::size_t kFileSizeOffset = 163;
constexpr std::size_t kDownloadTypeOffset = 166;

constexpr const char* kReadError = "File Read Error";

}  // namespace

void CSoftwareImage::Load(const std::string& fileName) {
  platform::FileInStream file(fileName);
  if (const std::error_code error = file.OpenError())
    throw SoftwareImageError(platform::IsNotAFile(error)
                                 ? platform::DescribeReadFailure(fileName, error)
                                 : "Can't open file");

  CSoftwareImage loaded;
  if (!file.read(reinterpret_cast<char*>(loaded.m_header.data()), kHeaderSize))
    throw SoftwareImageError(kReadError);
  // The zero byte must lie within the first 160 bytes; one found later would belong to the number
  // fields.
  const auto textEnd = loaded.m_header.begin() + kHeaderTextLimit;
  if (std::find(loaded.m_header.begin(), textEnd, 0) == textEnd)
    throw SoftwareImageError(kReadError);

  // The size field must be the file's own size: a file that is shorter would flash the radio
  // with padding, one that is longer is damaged and would reach it cut short. It must also leave
  // an image and fit one bulk transfer.
  const std::uint32_t fileSize = loaded.GetFileSize();
  file.seekg(0, std::ios::end);
  const std::streamoff actualSize = file.tellg();
  // The order matters: fileSize is known to exceed the header before the subtraction, which could
  // otherwise wrap, and a failed tellg (-1) is caught before the cast to unsigned. A 1194-byte
  // file whose field says 1194 leaves a 1024-byte image.
  if (fileSize <= kHeaderSize || actualSize < 0 ||
      static_cast<std::uint64_t>(actualSize) != fileSize ||
      fileSize - kHeaderSize > radio::kMaxBulkLength)
    throw SoftwareImageError(kReadError);
  // Measuring the size left the position at the file's end, so it goes back to the first image
  // byte.
  file.seekg(static_cast<std::streamoff>(kHeaderSize));

  try {
    loaded.m_image.resize(fileSize - kHeaderSize);
  } catch (const std::bad_alloc&) {
    throw SoftwareImageError("out of memory");
  }
  if (!file.read(reinterpret_cast<char*>(loaded.m_image.data()),
                 static_cast<std::streamsize>(loaded.m_image.size())))
    throw SoftwareImageError(kReadError);
  loaded.m_loaded = true;
  *this = std::move(loaded);
}

std::uint32_t CSoftwareImage::HeaderNumber(std::size_t offset, std::size_t bytes) const {
  std::uint32_t value = 0;
  // The first byte is the most significant: 01 02 03 gives 0x010203, or 66051. More than four
  // bytes would push the first ones out of the 32-bit value.
  for (std::size_t i = 0; i < bytes; ++i) value = value << 8 | m_header[offset + i];
  return value;
}

std::uint32_t CSoftwareImage::GetFileSize() const { return HeaderNumber(kFileSizeOffset, 3); }

std::uint32_t CSoftwareImage::GetImageSize() const {
  return static_cast<std::uint32_t>(m_image.size());
}

std::uint16_t CSoftwareImage::GetBuildStandard() const {
  return static_cast<std::uint16_t>(HeaderNumber(kBuildStandardOffset, 2));
}

char CSoftwareImage::GetProductType() const {
  return static_cast<char>(m_header[kProductTypeOffset]);
}

char CSoftwareImage::GetDownloadType() const {
  return static_cast<char>(m_header[kDownloadTypeOffset]);
}

std::string CSoftwareImage::GetHeaderText() const {
  const auto textEnd = m_header.begin() + kHeaderTextLimit;
  std::string text(m_header.begin(), std::find(m_header.begin(), textEnd, 0));
  // The check matters because pop_back on an empty string is undefined.
  if (!text.empty()) text.pop_back();
  return text;
}

bool CSoftwareImage::IsBuildCompatible(std::uint16_t radioBuildStandard) const {
  return radioBuildStandard >= GetBuildStandard();
}

bool CSoftwareImage::IsFlashLargeEnough(char flashCode, bool largeFlash) const {
  // Tested before the code, because a code outside '0' to '2' fails below. The sizes there are
  // exclusive: with code '0' an image of 1048575 bytes fits and one of 1048576 does not.
  if (largeFlash) return true;
  switch (flashCode) {
    case '0':
      return GetImageSize() < 0x100000;
    case '1':
      return GetImageSize() < 0x200000;
    case '2':
      return GetImageSize() < 0x400000;
    default:
      return false;
  }
}

std::string CSoftwareImage::GetFlashSizeMessage(char flashCode) const {
  if (flashCode != '0')
    return "This is an unknown flash device. The download process will be aborted.";
  char text[128];
  // The division drops the remainder, so 1573000 bytes are shown as 1536Kb.
  std::snprintf(text, sizeof text,
                "The radio flash size is 1024Kb but the image is %luKb. The download process will "
                "be aborted.",
                static_cast<unsigned long>(GetImageSize() / 1024));
  return text;
}

void CSoftwareImage::Free() {
  m_header.fill(0);
  // Swapping with an empty temporary hands the old buffer to it for release; clear() would
  // normally keep the capacity allocated.
  std::vector<std::uint8_t>().swap(m_image);
  m_loaded = false;
}

}  // namespace software
