#pragma once
// The radio's byte layouts of single values, shared by the decoder of radio replies and the
// encoder of the download image. Pure functions of bytes and texts.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include "model/CompositeTypes.h"

namespace value_codec {

constexpr std::size_t kTsiBytes = 6;
constexpr std::size_t k12ncBytes = 12;

// The largest parts of an identity the radio keeps.
constexpr unsigned kMaxMcc = 0x3FF;
constexpr unsigned kMaxMnc = 0x3FFF;
constexpr std::uint32_t kMaxSsi = 0xFFFFFF;

// A TSI as a 48-bit field: MCC in the top 10 bits, MNC in the next 14, SSI in the low 24.
// Throws CRulesError for a part wider than its field.
void PackTsi(const typeTSI& tsi, std::uint8_t* out);
// The three numbers of a received TSI (the text field stays empty).
typeTSI UnpackTsi(const std::uint8_t* in);
// The text a received identity is entered with: "%04d %05d %08d".
std::string TsiEntryText(const typeTSI& tsi);

// Twelve characters "%04u%03u%05u" of the three parts; throws CRulesError for a part of more
// digits.
void Pack12nc(const type12NC& value, std::uint8_t* out);
// The received twelve characters grouped "4 3 5" with blanks; nothing when the text (up to
// its first zero byte) is shorter than twelve characters.
std::optional<std::string> Unpack12ncText(const std::uint8_t* in);

// Packed decimal: two digits to a byte, high nibble first; a nibble 0xF fills.
std::size_t NumericBytes(int digits);
std::string UnpackNumeric(const std::uint8_t* in, std::size_t count);
// Throws CRulesError for a text of more than `digits` characters or of a character that is
// not a decimal digit.
void PackNumeric(const std::string& text, int digits, std::uint8_t* out);

// BINARY values of `bits` bits.
std::size_t BinaryBytes(int bits);  // (bits + 7) / 8
// Base 16: the bytes as upper-case hexadecimal digits, high nibble first.
std::string UnpackHex(const std::uint8_t* in, std::size_t count);
// Base 16: the digits (either case) right-aligned in `count` bytes. Throws CRulesError for a
// text without digits, with more digits than fit, or with a character that is not a
// hexadecimal digit.
void PackHex(const std::string& text, std::size_t count, std::uint8_t* out);
// Base 10: an unsigned big-endian number of `bits` bits (the first byte reduced to its low
// bits % 8 bits when the width is not whole bytes) as decimal text without leading zeros.
std::string UnpackDecimal(const std::uint8_t* in, int bits);
// Base 10: the decimal digits as an unsigned big-endian number in BinaryBytes(bits) bytes.
// Throws CRulesError for a text that is not a number of decimal digits, or for a number of more
// than `bits` bits, which the radio would not give back.
void PackDecimal(const std::string& text, int bits, std::uint8_t* out);

// Text of a fixed field: up to the first zero byte, at most `limit` characters.
std::string FieldText(const std::uint8_t* in, std::size_t limit);

}  // namespace value_codec
