/*
 * Converts single values between the radio's bytes and numbers or text, mostly in pairs of a pack
 * and an unpack function. Numbers of several bytes have the high byte first. The pack functions
 * check their input and throw CRulesError when it does not fit, while the unpack functions take
 * the bytes as they come. No buffer length is checked: the caller provides the bytes, with
 * NumericBytes and BinaryBytes giving the sizes for digits and bits.
 */
#include "radio/codec/ValueCodec.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/RulesError.h"

namespace value_codec {

void PackTsi(const typeTSI& tsi, std::uint8_t* out) {
  // Checked before packing because a wide part would spill into its neighbour or be lost: an MCC
  // of 1024 times 64 is 65536, which wraps to 0 in the 16-bit head.
  if (tsi.mcc > kMaxMcc || tsi.mnc > kMaxMnc || tsi.ssi > kMaxSsi)
    throw CRulesError("The identity " + std::to_string(tsi.mcc) + " " + std::to_string(tsi.mnc) +
                          " " + std::to_string(tsi.ssi) +
                          " does not fit the radio's 48 bits: an MCC of at most 1023, an MNC of "
                          "at most 16383 and an SSI of at most 16777215",
                      0);
  // The head joins the MCC's 10 bits with the MNC's upper 6. MCC 262 and MNC 1001 give 262 * 64 +
  // 3 = 16771, bytes 0x41 0x83, and the MNC's low byte 0xE9 follows.
  const auto head = static_cast<std::uint16_t>(tsi.mcc * 64 + tsi.mnc / 256);
  out[0] = static_cast<std::uint8_t>(head >> 8);
  out[1] = static_cast<std::uint8_t>(head);
  out[2] = static_cast<std::uint8_t>(tsi.mnc);
  out[3] = static_cast<std::uint8_t>(tsi.ssi >> 16);
  out[4] = static_cast<std::uint8_t>(tsi.ssi >> 8);
  out[5] = static_cast<std::uint8_t>(tsi.ssi);
}

typeTSI UnpackTsi(const std::uint8_t* in) {
  std::uint64_t field = 0;
  for (std::size_t i = 0; i < kTsiBytes; ++i) field = field << 8 | in[i];
  typeTSI tsi;
  tsi.mcc = static_cast<std::uint16_t>(field >> 38);
  // The shift drops the SSI and the mask cuts off the MCC bits above the MNC's 14.
  tsi.mnc = static_cast<std::uint16_t>(field >> 24 & 0x3FFF);
  tsi.ssi = static_cast<std::uint32_t>(field & 0xFFFFFF);
  return tsi;
}

std::string TsiEntryText(const typeTSI& tsi) {
  char text[40];
  std::snprintf(text, sizeof text, "%04u %05u %08u", unsigned{tsi.mcc}, unsigned{tsi.mnc},
                static_cast<unsigned>(tsi.ssi));
  return text;
}

void Pack12nc(const type12NC& value, std::uint8_t* out) {
  // A wider part would print more digits than its place has and push the following parts to the
  // right.
  if (value.first > 9999 || value.second > 999 || value.third > 99999)
    throw CRulesError("The 12NC " + std::to_string(value.first) + " " +
                          std::to_string(value.second) + " " + std::to_string(value.third) +
                          " has more digits than the 4, 3 and 5 the radio keeps",
                      0);
  char text[40];
  std::snprintf(text, sizeof text, "%04u%03u%05u", unsigned{value.first}, unsigned{value.second},
                static_cast<unsigned>(value.third));
  // Copies the twelve digits without the terminating zero: 12, 34 and 567 are sent as
  // "001203400567".
  std::memcpy(out, text, k12ncBytes);
}

std::optional<std::string> Unpack12ncText(const std::uint8_t* in) {
  const std::string text = FieldText(in, k12ncBytes);
  if (text.size() < k12ncBytes) return std::nullopt;
  return text.substr(0, 4) + " " + text.substr(4, 3) + " " + text.substr(7, 5);
}

std::size_t NumericBytes(int digits) {
  // An odd digit count takes a half-used byte more: 5 digits need 3 bytes. A negative count needs
  // none.
  return static_cast<std::size_t>(std::max(digits, 0) + 1) / 2;
}

std::string UnpackNumeric(const std::uint8_t* in, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    if ((in[i] >> 4) != 0x0F) text += static_cast<char>('0' + (in[i] >> 4));
    if ((in[i] & 0x0F) != 0x0F) text += static_cast<char>('0' + (in[i] & 0x0F));
  }
  return text;
}

void PackNumeric(const std::string& text, int digits, std::uint8_t* out) {
  if (text.size() > static_cast<std::size_t>(std::max(digits, 0)))
    throw CRulesError("Numeric value \"" + text + "\" has more digits than its size", 0);
  const std::size_t count = NumericBytes(digits);
  // Places without a digit stay 0xF, which UnpackNumeric skips: "123" in a field of 5 digits
  // becomes 12 3F FF.
  std::memset(out, 0xFF, count);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i])))
      throw CRulesError("Numeric value \"" + text + "\" holds a character that is not a digit", 0);
    const auto digit = static_cast<std::uint8_t>(text[i] - '0');
    std::uint8_t& byte = out[i / 2];
    byte = i % 2 == 0 ? static_cast<std::uint8_t>(digit << 4 | 0x0F)
                      : static_cast<std::uint8_t>((byte & 0xF0) | digit);
  }
}

std::size_t BinaryBytes(int bits) { return static_cast<std::size_t>(std::max(bits, 0) + 7) / 8; }

std::string UnpackHex(const std::uint8_t* in, std::size_t count) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += kDigits[in[i] >> 4];
    text += kDigits[in[i] & 0x0F];
  }
  return text;
}

void PackHex(const std::string& text, std::size_t count, std::uint8_t* out) {
  if (text.empty()) throw CRulesError("Hexadecimal value holds no digit", 0);
  if (text.size() > 2 * count)
    throw CRulesError("Hexadecimal value \"" + text + "\" has more digits than its size", 0);
  std::memset(out, 0, count);
  // Aligns the digits to the right: "ABC" in 2 bytes starts at nibble 1 and gives 0A BC. The bytes
  // are cleared first because the digits are ORed in.
  const std::size_t firstNibble = 2 * count - text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int c = std::toupper(static_cast<unsigned char>(text[i]));
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      throw CRulesError("Hexadecimal value \"" + text + "\" holds a character that is not a digit",
                        0);
    const std::size_t nibble = firstNibble + i;
    out[nibble / 2] |= static_cast<std::uint8_t>(nibble % 2 == 0 ? digit << 4 : digit);
  }
}

std::string UnpackDecimal(const std::uint8_t* in, int bits) {
  std::vector<std::uint8_t> number(in, in + BinaryBytes(bits));
  if (!number.empty() && bits % 8 != 0)
    number[0] &= static_cast<std::uint8_t>((1u << (bits % 8)) - 1);
  std::string digits;
  // Repeated division by ten of the big-endian number.
  while (std::any_of(number.begin(), number.end(), [](std::uint8_t b) { return b != 0; })) {
    // One pass divides the whole number by ten and leaves its last digit as the remainder. For 01
    // 2C (300) the passes leave 30, 3 and 0 and yield 0, 0 and 3, which is why the digits are
    // reversed at the end.
    unsigned remainder = 0;
    for (std::uint8_t& byte : number) {
      const unsigned value = remainder << 8 | byte;
      byte = static_cast<std::uint8_t>(value / 10);
      remainder = value % 10;
    }
    digits += static_cast<char>('0' + remainder);
  }
  if (digits.empty()) return "0";
  return {digits.rbegin(), digits.rend()};
}

void PackDecimal(const std::string& text, int bits, std::uint8_t* out) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
    throw CRulesError("Decimal value \"" + text + "\" is not a number of decimal digits", 0);
  const std::size_t count = BinaryBytes(bits);
  // The first byte's bits above the width, which the radio does not keep.
  const unsigned spareBits = static_cast<unsigned>(8 * count) - static_cast<unsigned>(bits);
  std::memset(out, 0, count);
  for (char c : text) {
    // Multiplies the number so far by ten and adds the digit, from the last byte up. The carry
    // stays at most 9, since 255 * 10 + 9 is below 2560.
    unsigned carry = static_cast<unsigned>(c - '0');
    for (std::size_t i = count; i-- > 0;) {
      const unsigned value = out[i] * 10u + carry;
      out[i] = static_cast<std::uint8_t>(value);
      carry = value >> 8;
    }
    // Tested after each digit, as a carry out of the first byte would otherwise be lost. With 12
    // bits, 4095 is 0F FF and passes, while 4096 is 10 00 and sets a spare bit. For whole bytes
    // the shift is 8, so the carry alone decides.
    if (carry != 0 || (count > 0 && out[0] >> (8 - spareBits) != 0))
      throw CRulesError(
          "Decimal value " + text + " does not fit the " + std::to_string(bits) + " bits", 0);
  }
}

std::string FieldText(const std::uint8_t* in, std::size_t limit) {
  // A text that fills its field has no zero byte; then all `limit` bytes are taken.
  const auto* end = static_cast<const std::uint8_t*>(std::memchr(in, 0, limit));
  return std::string(reinterpret_cast<const char*>(in),
                     end ? static_cast<std::size_t>(end - in) : limit);
}

}  // namespace value_codec
