#include "app/core/FileHardwareCode.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

#include "model/BinaryArchive.h"
#include "model/CustomisationFileFormat.h"
#include "model/RulesError.h"
#include "platform/FileReading.h"

namespace {

constexpr int kCodeLine = 6;
// The first look reads no further: the binary header and its hardware code, or the six header
// lines of a text file, are far shorter.
constexpr std::size_t kFirstLookBytes = 64 * 1024;

[[noreturn]] void Corrupt(const std::string& what) { throw CRulesError(what, 0); }

std::uint8_t ReadByte(std::istream& in) {
  const int c = in.get();
  if (c == std::char_traits<char>::eof()) Corrupt("Unexpected end of the customisation file");
  return static_cast<std::uint8_t>(c);
}

std::uint32_t ReadLittleEndian(std::istream& in, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint32_t>(ReadByte(in)) << (8 * i);
  return value;
}

// The length-prefixed string that follows the binary header. 16-bit strings are not written
// by any program that makes these files, so they are read as their low bytes.
std::string ReadArchiveString(std::istream& in) {
  bool wide = false;
  std::uint32_t length = ReadByte(in);
  if (length == 0xFF) {
    length = ReadLittleEndian(in, 2);
    if (length == 0xFFFE) {
      wide = true;
      length = ReadByte(in);
      if (length == 0xFF) length = ReadLittleEndian(in, 2);
    }
    if (length == 0xFFFF) length = ReadLittleEndian(in, 4);
  }
  // A hardware code is a short text; a long length is a damaged header.
  if (length > 255) Corrupt("Invalid hardware code in the customisation file");
  std::string text;
  for (std::uint32_t i = 0; i < length; ++i) {
    text += static_cast<char>(ReadByte(in));
    if (wide) ReadByte(in);
  }
  return text;
}

std::optional<std::string> ReadTextLine(std::istream& in) {
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// "Key   BK1TS..." gives "BK1TS...": blanks, the first word and blanks again removed.
std::string CodeOfLine(const std::string& line) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  auto it = std::find_if_not(line.begin(), line.end(), isBlank);
  it = std::find_if(it, line.end(), isBlank);
  it = std::find_if_not(it, line.end(), isBlank);
  return std::string(it, line.end());
}

template <typename ReadLine>
std::string SixthLineCode(std::istream& in, ReadLine readLine) {
  std::optional<std::string> line;
  for (int i = 0; i < kCodeLine; ++i) {
    line = readLine(in);
    if (!line) return {};
  }
  return CodeOfLine(*line);
}

}  // namespace

std::optional<std::string> ReadUnicodeLine(std::istream& in) {
  std::string line;
  for (;;) {
    const int low = in.get();
    const int high = in.get();
    if (high == std::char_traits<char>::eof()) {
      if (line.empty()) return std::nullopt;
      return line;
    }
    if (low == '\r' && high == 0) {
      in.get();
      in.get();  // the line feed
      return line;
    }
    if (line.size() == kMaxUnicodeLine) Corrupt("Line too long in the customisation file");
    line += static_cast<char>(low);
  }
}

std::string ReadFileHardwareCode(const std::string& path, int accessLevel) {
  std::string start;
  if (const std::error_code error = platform::ReadFileStart(path, start, kFirstLookBytes)) {
    if (platform::IsNotAFile(error))
      throw CNotAFileError(platform::DescribeReadFailure(path, error));
    return {};
  }
  std::istringstream in(start);
  const CustomisationFileForm form = CustomisationFileFormToRead(
      path, accessLevel, std::string_view(start).substr(0, kFormLeadingBytes));
  in.ignore(static_cast<std::streamsize>(form.textStart));
  switch (form.format) {
    case CustomisationFileFormat::UnicodeText:
      return SixthLineCode(in, ReadUnicodeLine);
    case CustomisationFileFormat::Text:
      return SixthLineCode(in, ReadTextLine);
    case CustomisationFileFormat::Binary:
      break;
  }
  // The header before the hardware code: its fields, the description and the reserved block.
  for (std::size_t i = 0; i < kFormLeadingBytes; ++i) ReadByte(in);
  return ReadArchiveString(in);
}
