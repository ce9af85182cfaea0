/*
 * Reads and replaces one bit field of a number kept as decimal text, by shifting and masking its
 * 64-bit value.
 */
#include "editing/PackedField.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool IsDecimal(const std::string& text) {
  // Eighteen digits always fit in 64 bits, so the conversion cannot overflow; longer texts count
  // as no number.
  return !text.empty() && text.size() <= 18 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

unsigned long long Number(const std::string& text) {
  return IsDecimal(text) ? std::strtoull(text.c_str(), nullptr, 10) : 0;
}

}  // namespace

unsigned long PackedField::Of(const std::string& stored) const {
  return static_cast<unsigned long>(Number(stored) >> shift) & Max();
}

std::string PackedField::With(const std::string& stored, const std::string& typed) const {
  if (!IsDecimal(typed)) return typed;
  const unsigned long long field = Number(typed);
  if (field > Max()) return std::to_string(1ULL << valueBits);
  // The stored bits the field replaces, and those beyond the whole, which no part shows.
  const unsigned long long whole = (1ULL << valueBits) - 1;
  const unsigned long long mask = static_cast<unsigned long long>(Max()) << shift;
  // With shift 4, bits 4 and valueBits 8, typing 3 over 18 keeps the low 2 and adds 48, giving 50.
  return std::to_string((Number(stored) & whole & ~mask) | field << shift);
}

std::string PackedField::Stepped(const std::string& stored, long delta) const {
  // Signed, so that a step below zero clamps to 0 instead of wrapping.
  const long long field = static_cast<long long>(Of(stored)) + delta;
  return With(stored, std::to_string(std::clamp<long long>(field, 0, Max())));
}
