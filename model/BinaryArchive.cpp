/*
 * Turns integers and strings into bytes and back over one in-memory buffer. Writing appends to the
 * buffer, and WriteFile puts it on disk in one go. Reading moves m_position forward, and each read
 * first passes through Require, directly or through the smaller reads it is built from. Wider
 * integers are composed of narrower ones, low part first, so the byte order does not depend on the
 * machine. WriteLength and ReadLength must stay mirror images, as both string forms rest on them.
 */
#include "model/BinaryArchive.h"

#include <filesystem>

#include "platform/CodePage.h"
#include "platform/FileReading.h"
#include "platform/FileReplacement.h"
#include "platform/FileWriteFailure.h"

namespace {

constexpr char kEndOfData[] = "The file ends before its data is complete";

}  // namespace

CArchive::CArchive(Mode mode, std::string filePath, std::string bytes)
    : m_mode(mode), m_filePath(std::move(filePath)), m_bytes(std::move(bytes)) {}

CArchive CArchive::OpenForLoading(const std::string& filePath) {
  std::string bytes;
  if (const std::error_code error = platform::ReadFileContent(filePath, bytes, kMaxFileBytes)) {
    // Told apart first, because CNotAFileError is also a CArchiveException and a handler for the
    // base catches both.
    if (platform::IsNotAFile(error))
      throw CNotAFileError(platform::DescribeReadFailure(filePath, error));
    throw CArchiveException(platform::DescribeReadFailure(filePath, error));
  }
  return CArchive(load, filePath, std::move(bytes));
}

std::string CArchive::GetFileName() const {
  return std::filesystem::path(m_filePath).filename().string();
}

void CArchive::Write(const void* data, std::size_t count) {
  m_bytes.append(static_cast<const char*>(data), count);
}

CArchive& CArchive::operator<<(std::uint8_t value) {
  m_bytes.push_back(static_cast<char>(value));
  return *this;
}

CArchive& CArchive::operator<<(std::uint16_t value) {
  return *this << static_cast<std::uint8_t>(value) << static_cast<std::uint8_t>(value >> 8);
}

CArchive& CArchive::operator<<(std::uint32_t value) {
  // 0x12345678 is stored as 78 56 34 12.
  return *this << static_cast<std::uint16_t>(value) << static_cast<std::uint16_t>(value >> 16);
}

CArchive& CArchive::operator<<(std::int32_t value) {
  return *this << static_cast<std::uint32_t>(value);
}

void CArchive::WriteString(const std::string& text) {
  WriteLength(text.size());
  m_bytes += text;
}

// The mark is followed by the length in 16-bit units, not bytes: "ab" becomes FF FE FF 02 61 00 62
// 00.
void CArchive::WriteWideString(std::u16string_view text) {
  *this << static_cast<std::uint8_t>(0xFF) << static_cast<std::uint16_t>(0xFFFE);
  WriteLength(text.size());
  m_bytes += platform::Ucs2ToBytes(text, platform::ByteOrder::LittleEndian);
}

void CArchive::WriteLength(std::size_t length) {
  // Both limits are strict because 0xFF announces a longer prefix and 0xFFFE a 16-bit string.
  // Length 254 takes one byte, 255 gives FF FF 00, and 65534 already needs the 32-bit form.
  if (length < 0xFF) {
    *this << static_cast<std::uint8_t>(length);
  } else if (length < 0xFFFE) {
    *this << static_cast<std::uint8_t>(0xFF) << static_cast<std::uint16_t>(length);
  } else {
    *this << static_cast<std::uint8_t>(0xFF) << static_cast<std::uint16_t>(0xFFFF)
          << static_cast<std::uint32_t>(length);
  }
}

void CArchive::WriteFile() const {
  if (const std::error_code error = platform::ReplaceFileContent(m_filePath, m_bytes))
    throw CArchiveException(platform::DescribeWriteFailure(m_filePath, error));
}

void CArchive::Require(std::size_t count) const {
  // Compared with what remains rather than added to the position, so a huge count cannot wrap
  // round and pass.
  if (count > Remaining()) throw CArchiveException(kEndOfData);
}

void CArchive::Read(void* data, std::size_t count) {
  // Checked before anything is copied, so a refused read leaves the target and the position as
  // they were.
  Require(count);
  m_bytes.copy(static_cast<char*>(data), count, m_position);
  m_position += count;
}

void CArchive::Skip(std::size_t count) {
  Require(count);
  m_position += count;
}

CArchive& CArchive::operator>>(std::uint8_t& value) {
  Require(1);
  value = static_cast<std::uint8_t>(m_bytes[m_position++]);
  return *this;
}

CArchive& CArchive::operator>>(std::uint16_t& value) {
  std::uint8_t low = 0, high = 0;
  *this >> low >> high;
  value = static_cast<std::uint16_t>(low | high << 8);
  return *this;
}

CArchive& CArchive::operator>>(std::uint32_t& value) {
  std::uint16_t low = 0, high = 0;
  *this >> low >> high;
  // Widened before the shift: a 16-bit value would be promoted to signed int, which a high half of
  // 0x8000 or more would overflow.
  value = low | static_cast<std::uint32_t>(high) << 16;
  return *this;
}

CArchive& CArchive::operator>>(std::int32_t& value) {
  std::uint32_t raw = 0;
  *this >> raw;
  value = static_cast<std::int32_t>(raw);
  return *this;
}

bool CArchive::ReadByte(std::uint8_t& value) {
  if (Remaining() == 0) return false;
  *this >> value;
  return true;
}

std::uint32_t CArchive::ReadLength() {
  std::uint8_t byteLength = 0;
  *this >> byteLength;
  if (byteLength < 0xFF) return byteLength;
  std::uint16_t wordLength = 0;
  *this >> wordLength;
  // Stands for the mark, not for a length; ReadAnyString then calls again for the real length.
  if (wordLength == 0xFFFE) return 0xFFFFFFFE;  // a 16-bit string follows
  if (wordLength < 0xFFFF) return wordLength;
  std::uint32_t length = 0;
  *this >> length;
  return length;
}

std::variant<std::string, std::u16string> CArchive::ReadAnyString(std::size_t maxLength) {
  std::uint32_t length = ReadLength();
  const bool wide = length == 0xFFFFFFFE;
  if (wide) length = ReadLength();
  const std::size_t unitSize = wide ? 2 : 1;
  if (length > maxLength) throw CArchiveException("String length out of range");
  // Three 16-bit characters need 6 bytes. This has to precede substr, which would quietly return a
  // shorter text at the end of the data.
  Require(static_cast<std::size_t>(length) * unitSize);
  std::string raw = m_bytes.substr(m_position, length * unitSize);
  m_position += length * unitSize;
  if (!wide) return raw;
  return platform::Ucs2FromBytes(raw, platform::ByteOrder::LittleEndian);
}

std::string CArchive::ReadString(std::size_t maxLength) {
  auto text = ReadAnyString(maxLength);
  if (const auto* letters = std::get_if<std::u16string>(&text)) {
    platform::Narrowed<std::string> bytes =
        platform::ToCodePage(*letters, platform::CodePage::Windows1251);
    // Refused rather than loaded with letters missing or replaced.
    if (!bytes.IsWhole())
      throw CArchiveException("A text of the file holds letters the program cannot keep: " +
                              platform::NamedLettersUtf8(bytes.notKept));
    return std::move(bytes.text);
  }
  return std::get<std::string>(std::move(text));
}
