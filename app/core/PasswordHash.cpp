/*
 * Turns a password into a fixed 33-byte field and checks typed passwords against such fields. Hash
 * stores the iteration count and salt beside the derived key, so Verify can repeat the derivation
 * from the field alone. Verify picks the hashed or the plain-text comparison by the first byte. No
 * state is kept between calls.
 */
#include "app/core/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <stdexcept>

namespace pwdhash {
namespace {

constexpr std::uint8_t kHashMarker = 0x01;
constexpr std::size_t kIterationsOffset = 1;
constexpr std::size_t kSaltOffset = 5;
constexpr std::size_t kSaltSize = 12;
constexpr std::size_t kKeyOffset = kSaltOffset + kSaltSize;
// The key takes what the other parts leave, 33 - (5 + 12) = 16 bytes, so resizing the salt trips
// the assertion.
constexpr std::size_t kKeySize = kFieldSize - kKeyOffset;
static_assert(kKeySize == 16);

bool DeriveKey(std::string_view password, const std::uint8_t* salt, std::uint32_t iterations,
               std::uint8_t* key) {
  return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt,
                           static_cast<int>(kSaltSize), static_cast<int>(iterations), EVP_sha256(),
                           static_cast<int>(kKeySize), key) == 1;
}

std::uint32_t StoredIterations(const Field& field) {
  std::uint32_t count = 0;
  // Starts at the highest byte: C0 27 09 00 gives 0x000927C0, which is 600000.
  for (int i = 3; i >= 0; --i) count = (count << 8) | field[kIterationsOffset + i];
  return count;
}

bool VerifyHashed(std::string_view password, const Field& field) {
  const std::uint32_t iterations = StoredIterations(field);
  // The count comes from the stored field, so it is bounded before the costly derivation and its
  // cast to int.
  if (iterations == 0 || iterations > kMaxIterations) return false;
  std::array<std::uint8_t, kKeySize> key{};
  if (!DeriveKey(password, &field[kSaltOffset], iterations, key.data())) return false;
  const bool same = CRYPTO_memcmp(key.data(), &field[kKeyOffset], kKeySize) == 0;
  OPENSSL_cleanse(key.data(), key.size());
  return same;
}

// Older files hold the password as NUL-terminated text; both sides are compared as the whole
// zero-padded field so the time taken does not depend on where they differ.
bool VerifyPlain(std::string_view password, const Field& field) {
  // Keeps the copy below inside the field, with at least one terminating zero left.
  if (password.size() > kMaxPasswordLength) return false;
  Field typed{};
  std::copy(password.begin(), password.end(), typed.begin());
  Field stored{};
  for (std::size_t i = 0; i < kFieldSize && field[i] != 0; ++i) stored[i] = field[i];
  const bool same = CRYPTO_memcmp(typed.data(), stored.data(), kFieldSize) == 0;
  OPENSSL_cleanse(typed.data(), typed.size());
  OPENSSL_cleanse(stored.data(), stored.size());
  return same;
}

}  // namespace

Field Hash(std::string_view password, std::uint32_t iterations) {
  // The same bounds as in VerifyHashed, so a count written here is not refused there.
  if (iterations == 0 || iterations > kMaxIterations)
    throw std::invalid_argument("Password hash iteration count out of range.");
  Field field{};
  field[0] = kHashMarker;
  for (int i = 0; i < 4; ++i)
    field[kIterationsOffset + i] = static_cast<std::uint8_t>(iterations >> (8 * i));
  if (RAND_bytes(&field[kSaltOffset], static_cast<int>(kSaltSize)) != 1)
    throw std::runtime_error("The system's random number source failed.");
  if (!DeriveKey(password, &field[kSaltOffset], iterations, &field[kKeyOffset]))
    throw std::runtime_error("Password hashing failed.");
  return field;
}

bool Verify(std::string_view password, const Field& field) {
  return IsHashed(field) ? VerifyHashed(password, field) : VerifyPlain(password, field);
}

bool IsHashed(const Field& field) { return field[0] == kHashMarker; }

void Wipe(std::string& text) {
  // Must come before clear(), which resets the length but may leave the characters in memory.
  if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
  text.clear();
}

}  // namespace pwdhash
