#pragma once
// CArchive: the byte stream of the customisation files, in one direction. A storing archive
// collects the bytes in memory and writes them to the file only when the whole file is built
// (WriteFile), which replaces the file whole (platform::ReplaceFileContent): a failed save never
// leaves a truncated file. A loading archive holds the whole file in memory and refuses every read
// beyond its end.
//
// Integers are little-endian. Strings use the length-prefixed 8-bit form: one length byte
// below 255; 0xFF and a 16-bit length up to 65533; 0xFF, 0xFFFF and a 32-bit length beyond.
// 0xFF 0xFFFE announces a 16-bit string: a second prefix, then 16-bit units.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "model/RulesError.h"

// The archive's own failure: a read beyond the end of the data, a length that the data cannot
// hold, or a file that cannot be read or written.
class CArchiveException : public CRulesError {
 public:
  explicit CArchiveException(std::string message) : CRulesError(std::move(message), 0) {}
};

// The name given holds no file at all (a folder, a named pipe, a device, a link that leads to
// nothing): refused before anything is read, as no file rather than a damaged one.
class CNotAFileError : public CArchiveException {
 public:
  using CArchiveException::CArchiveException;
};

class CArchive {
 public:
  enum Mode { load, store };
  // Customisation files are a few hundred kilobytes; anything far larger is not one.
  static constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

  // An archive over `bytes` (loading) or an empty one (storing) for the file `filePath`; the
  // name decides the format and appears in messages.
  CArchive(Mode mode, std::string filePath, std::string bytes = {});
  // Reads the whole file; throws CArchiveException when it cannot be read, CNotAFileError when
  // the name holds no regular file.
  static CArchive OpenForLoading(const std::string& filePath);

  bool IsStoring() const { return m_mode == store; }
  bool IsLoading() const { return m_mode == load; }
  // The name without its folder.
  std::string GetFileName() const;

  // Storing.
  // Room for `count` bytes in all, so that a large file is not built by repeated growth.
  void Reserve(std::size_t count) { m_bytes.reserve(count); }
  void Write(const void* data, std::size_t count);
  CArchive& operator<<(std::uint8_t value);
  CArchive& operator<<(std::uint16_t value);
  CArchive& operator<<(std::uint32_t value);
  CArchive& operator<<(std::int32_t value);
  void WriteString(const std::string& text);
  // A string of 16-bit characters in the form that announces itself (ReadAnyString).
  void WriteWideString(std::u16string_view text);
  // The bytes stored so far; when loading, all the data.
  const std::string& Bytes() const { return m_bytes; }
  // Writes the stored bytes as the archive's file, through a symbolic link, keeping the file's
  // mode and refusing a read-only file. Throws CArchiveException, naming the file and what
  // stands in the way (platform::DescribeWriteFailure), and leaves the file as it was on any
  // failure.
  void WriteFile() const;

  // Loading; every read past the end throws CArchiveException.
  void Read(void* data, std::size_t count);
  void Skip(std::size_t count);
  CArchive& operator>>(std::uint8_t& value);
  CArchive& operator>>(std::uint16_t& value);
  CArchive& operator>>(std::uint32_t& value);
  CArchive& operator>>(std::int32_t& value);
  // A string of at most `maxLength` characters as the file holds it: 8-bit characters, or the
  // 16-bit characters of the form that announces itself, whose 8-bit text is a matter of the code
  // page of the customisation they belong to. A longer length prefix, or one that the remaining
  // bytes cannot hold, is refused before anything is allocated.
  std::variant<std::string, std::u16string> ReadAnyString(std::size_t maxLength);
  // The same as the program's own 8-bit text (the hardware code): a 16-bit string in
  // Windows-1251. A letter Windows-1251 lacks is refused, naming it.
  std::string ReadString(std::size_t maxLength);
  // One byte, or false at the end of the data.
  bool ReadByte(std::uint8_t& value);
  std::size_t Remaining() const { return m_bytes.size() - m_position; }

 private:
  void Require(std::size_t count) const;
  std::uint32_t ReadLength();
  // The length prefix of a string.
  void WriteLength(std::size_t length);

  Mode m_mode;
  std::string m_filePath;
  std::string m_bytes;
  std::size_t m_position = 0;
};
