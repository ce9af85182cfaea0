#pragma once
// Test helpers for the password file: an independent reading of the stored bytes (its own
// bitwise CRC and scrambling, so that a shared mistake cannot hide).

#include <cstdint>
#include <string>
#include <vector>

namespace pwdtest {

constexpr const char* kKey = "TrElMa";
constexpr std::uint32_t kFastIterations = 16;

using Bytes = std::vector<std::uint8_t>;

Bytes ReadAll(const std::string& path);
void WriteAll(const std::string& path, const Bytes& bytes);

// Bit-by-bit CRC-16/USB of stored bytes.
std::uint16_t BitwiseCrc(const std::uint8_t* data, std::size_t size);

std::uint8_t Plain(const Bytes& file, std::size_t offset);
std::int32_t PlainInt32(const Bytes& file, std::size_t offset);

// Encodes a block of plain bytes as the file stores it at `offset`: scrambled body with the
// running register as its last two bytes, then the CRC high byte first. `plain` holds the
// block without its CRC (14 bytes for a header, 50 for a record).
Bytes EncodeBlock(Bytes plain, std::size_t offset);

Bytes HeaderPlain(std::int32_t ask, std::int32_t root, std::int32_t level);
// A record as an older program wrote it, with the password in plain text.
Bytes LegacyRecordPlain(const std::string& name, const std::string& password, std::int32_t level,
                        std::uint8_t deleted = 0);

}  // namespace pwdtest
