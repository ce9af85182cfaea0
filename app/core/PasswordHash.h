#pragma once
// The stored form of a password inside the password file's 33-byte password field.
//
// New passwords are stored as a salted PBKDF2-HMAC-SHA256 hash:
//   byte 0      marker 0x01 (no typed password starts with a control character)
//   bytes 1-4   iteration count, 32-bit little-endian
//   bytes 5-16  random salt
//   bytes 17-32 the first 16 bytes of the derived key
// Any other first byte means a plain-text password left by an older file (NUL-terminated text);
// it is still accepted and becomes a hash at its next change.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pwdhash {

constexpr std::size_t kFieldSize = 33;
constexpr std::size_t kMaxPasswordLength = 32;
// Iterations for files the program writes; tests pass a small count.
constexpr std::uint32_t kDefaultIterations = 600000;
// Refuse counts above this so that a damaged field cannot stall a log-on for hours.
constexpr std::uint32_t kMaxIterations = 10000000;

using Field = std::array<std::uint8_t, kFieldSize>;

// Hashes `password` with a fresh random salt. Throws std::runtime_error when the system's
// random source fails, std::invalid_argument for a zero iteration count.
Field Hash(std::string_view password, std::uint32_t iterations);

// True when `password` matches the stored field (hash or legacy plain text); constant time
// in the compared bytes.
bool Verify(std::string_view password, const Field& field);

bool IsHashed(const Field& field);

// Overwrites the characters of a text that held a password before it is released.
void Wipe(std::string& text);

}  // namespace pwdhash
