/*
 * Reads and writes password files as raw bytes and recomputes their CRC and scrambling, so that
 * tests can decode a stored file or build one by hand. HeaderPlain and LegacyRecordPlain lay out
 * plain blocks whose last two bytes stay zero; EncodeBlock then fills those two, scrambles the
 * block and appends its CRC. The key position follows the offset in the file, so encoding and
 * decoding must use the same offset.
 */
#include "app/core/PwdFileTestSupport.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace pwdtest {

Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::uint16_t BitwiseCrc(const std::uint8_t* data, std::size_t size) {
  std::uint16_t reg = 0xFFFF;
  for (std::size_t i = 0; i < size; ++i) {
    reg ^= data[i];
    // 0xA001 is the polynomial 0x8005 with its bits reversed, as the register shifts right.
    for (int bit = 0; bit < 8; ++bit) reg = (reg & 1) ? (reg >> 1) ^ 0xA001 : reg >> 1;
  }
  return reg ^ 0xFFFF;
}

std::uint8_t Plain(const Bytes& file, std::size_t offset) {
  // The subtraction wraps modulo 256; at() throws for an offset past the end.
  return static_cast<std::uint8_t>(file.at(offset) - kKey[offset % 6]);
}

std::int32_t PlainInt32(const Bytes& file, std::size_t offset) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | Plain(file, offset + i);
  return static_cast<std::int32_t>(value);
}

Bytes EncodeBlock(Bytes plain, std::size_t offset) {
  const std::size_t size = plain.size();
  Bytes stored(size);
  for (std::size_t i = 0; i < size; ++i) {
    // The second of these bytes depends on the first in its scrambled form, so they are filled one
    // at a time inside the loop.
    if (i >= size - 2) {
      // The register so far, high byte then low byte: the CRC of the bytes before it,
      // un-complemented.
      const std::uint16_t reg = BitwiseCrc(stored.data(), i) ^ 0xFFFF;
      plain[i] = i == size - 2 ? reg >> 8 : reg & 0xFF;
    }
    stored[i] = static_cast<std::uint8_t>(plain[i] + kKey[(offset + i) % 6]);
  }
  const std::uint16_t crc = BitwiseCrc(stored.data(), size);
  stored.push_back(crc >> 8);
  stored.push_back(crc & 0xFF);
  return stored;
}

Bytes HeaderPlain(std::int32_t ask, std::int32_t root, std::int32_t level) {
  Bytes plain(14, 0);
  for (int i = 0; i < 4; ++i) {
    plain[i] = static_cast<std::uint8_t>(ask >> (8 * i));
    plain[4 + i] = static_cast<std::uint8_t>(root >> (8 * i));
    plain[8 + i] = static_cast<std::uint8_t>(level >> (8 * i));
  }
  return plain;
}

Bytes LegacyRecordPlain(const std::string& name, const std::string& password, std::int32_t level,
                        std::uint8_t deleted) {
  // The name has 9 bytes before the password, and the password 34 before the level.
  Bytes plain(50, 0);
  plain[0] = deleted;
  std::memcpy(&plain[1], name.data(), name.size());
  std::memcpy(&plain[10], password.data(), password.size());
  for (int i = 0; i < 4; ++i) plain[44 + i] = static_cast<std::uint8_t>(level >> (8 * i));
  return plain;
}

}  // namespace pwdtest
