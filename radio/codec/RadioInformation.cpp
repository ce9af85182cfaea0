/*
 * Turns a radio's raw replies about itself into values and display texts. The byte replies become
 * 8-bit text, a 16-bit number or a row of digits, while a hardware code, once it is text, is cut
 * by character position and looked up field by field. A code the tables lack is shown in its
 * quoted form instead of being dropped. Nothing is kept between calls: each result depends on the
 * arguments alone.
 */
#include "radio/codec/RadioInformation.h"

#include <array>
#include <cstdio>
#include <utility>

#include "model/ProductType.h"
#include "radio/codec/ValueCodec.h"

namespace radio_info {

namespace {

using Names = std::initializer_list<std::pair<const char*, const char*>>;

std::string CodeForm(const std::string& characters) { return "Code: \"" + characters + "\""; }

// Exact match on the whole piece, first hit wins. The list behind `names` lives only for the
// duration of the call, so it must not be stored.
std::string Lookup(const std::string& characters, Names names) {
  for (const auto& [code, name] : names)
    if (characters == code) return name;
  return CodeForm(characters);
}

// Radios with the larger flash memory.
bool HasLargerFlash(const std::string& productType) {
  return IsLaterNewerPortableType(productType);
}

// The same digit means different things by family: '3' gives "3W" in a code that starts with 'A',
// but falls through to Code: "3" in one that starts with 'B'.
std::string PowerClass(char c, bool mobile, bool portable) {
  if (c == '2' && mobile) return "10W";
  if (c == '3' && portable) return "3W";
  if (c == '4' && portable) return "1W";
  return CodeForm(std::string(1, c));
}

}  // namespace

// Each step tests the length for itself, so a short code fills the fields from the left and leaves
// the others empty. "AKETN1" gives "NXF7300", "380 to 413" and "IC fitted with TEA1 algorithm",
// and nothing after that.
HardwareCodeFields DecodeHardwareCode(const std::string& code) {
  HardwareCodeFields fields;
  const std::size_t length = code.size();
  // Characters counted from 1, as the fields are named.
  const auto at = [&code](std::size_t position) { return std::string(1, code[position - 1]); };
  // The first character picks the family, which later decides how the power, console and battery
  // characters read. An empty code belongs to neither.
  const bool mobile = length > 0 && code[0] == 'B';
  const bool portable = length > 0 && code[0] == 'A';

  if (length >= 3) {
    fields.productType = Lookup(code.substr(0, 3), {{"AKE", "NXF7300"},
                                                    {"AKF", "NXF7300W"},
                                                    {"AKG", "NXE7500W"},
                                                    {"AKH", "NXE7800W"},
                                                    {"AK9", "NXA7000 Colour"},
                                                    {"AKA", "NXA7000 Mono"},
                                                    {"AK2", "NXA5000 (Without Keypad)"},
                                                    {"AK3", "NXA5000 (With Keypad)"},
                                                    {"AK4", "NXA41"},
                                                    {"AL2", "Ostrel AL2 (Without Keypad)"},
                                                    {"AL3", "Ostrel AL3 (With Keypad)"},
                                                    {"BK1", "NXB5000"},
                                                    {"BQ1", "Corvane BQ1"}});
  }
  // Both band characters must be present; with four characters, half a band would be looked up and
  // shown as an unknown code.
  if (length > 4) {
    fields.band = Lookup(code.substr(3, 2), {{"TN", "380 to 413"},
                                             {"TT", "380 to 400"},
                                             {"TZ", "410 to 430"},
                                             {"WB", "500 to 520"},
                                             {"UC", "450 to 470"},
                                             {"XB", "451 to 870"},
                                             {"TK", "380 to 381.5"},
                                             {"TS", "370 to 400"},
                                             {"TG", "400 to 433"},
                                             {"UO", "440 to 473"},
                                             {"TR", "350 to 375"},
                                             {"TW", "380 to 430"}});
  }
  if (length > 5) {
    fields.security = Lookup(at(6), {{"0", "Not fitted"},
                                     {"1", "IC fitted with TEA1 algorithm"},
                                     {"2", "IC fitted with TEA2 algorithm"}});
  }
  if (length > 7) fields.marketCode = Lookup(code.substr(6, 2), {{"01", "Standard Build"}});
  if (length > 8) {
    fields.customisation =
        Lookup(at(9), {{"T", "Shipped with test customisation"}, {"C", "Shipped customised"}});
  }
  if (length > 9) fields.powerClass = PowerClass(code[9], mobile, portable);
  if (length > 10) {
    // What '0' stands for depends on the product type, so the first three characters are consulted
    // again here.
    fields.flashMemory =
        code[10] == '0' ? (HasLargerFlash(code.substr(0, 3)) ? "8MB" : "Intel TE28F800CVB90 1MB")
                        : CodeForm(at(11));
  }
  // These three fields are filled together, once the battery character at position 15 exists; a
  // 13-character code leaves all three empty.
  if (length > 14) {
    fields.console = code[11] == '0'             ? "None"
                     : code[11] == 'C' && mobile ? "Supplied"
                                                 : CodeForm(at(12));
    fields.gps = Lookup(at(13), {{"0", "None fitted"},
                                 {"F", "Interface only fitted"},
                                 {"G", "Interface && module fitted"}});
    fields.battery = code[14] == '0'               ? "None"
                     : code[14] == 'B' && portable ? "Basic"
                     : code[14] == 'C' && portable ? "Intelligent"
                                                   : CodeForm(at(15));
  }
  return fields;
}

// A missing reply gives an empty text, which DecodeHardwareCode turns into empty fields.
std::string HardwareCodeFromReply(const std::uint8_t* data, std::size_t count) {
  if (data == nullptr || count == 0) return {};
  return value_codec::FieldText(data, count);
}

std::optional<std::uint16_t> BuildStandardFromReply(const std::uint8_t* data, std::size_t count) {
  if (data == nullptr || count < 2) return std::nullopt;
  // The bytes widen to int before the shift, so 0x12 0x34 gives 0x1234. Later bytes are ignored.
  return static_cast<std::uint16_t>(data[0] << 8 | data[1]);
}

// Byte 0x1F becomes "1?", since '0' + 15 is '?'. The loop stops at the end of the reply or once
// the limit is reached, whichever comes first.
std::string TeiFromReply(const std::uint8_t* data, std::size_t count, std::size_t maxCharacters) {
  if (data == nullptr) return {};
  std::string text;
  text.reserve(2 * count);
  for (std::size_t i = 0; i < count && text.size() < maxCharacters; ++i) {
    text += static_cast<char>('0' + (data[i] >> 4));
    text += static_cast<char>('0' + (data[i] & 0x0F));
  }
  // Characters are added in pairs, so an odd limit is overshot by one: with a limit of 15, eight
  // bytes give 16 characters and the last low nibble is dropped here.
  if (text.size() > maxCharacters) text.resize(maxCharacters);
  return text;
}

// The text "0" has to be tested before the nibbles are split: the bytes 0x30 0x00 would otherwise
// come out as "3000".
std::string TeiTextFromReply(const std::uint8_t* data, std::size_t count,
                             std::size_t maxCharacters) {
  constexpr char kNoTei[] = "0";
  if (data != nullptr && count > 0 && value_codec::FieldText(data, count) == kNoTei) return kNoTei;
  return TeiFromReply(data, count, maxCharacters);
}

std::string PcTimeText(const std::tm& time) {
  // Month names are spelled here so that the user's locale does not change them.
  static constexpr std::array<const char*, 12> kMonths = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  // A month outside 0 to 11 gives an empty name instead of an index beyond the table.
  const char* month = time.tm_mon >= 0 && time.tm_mon < 12 ? kMonths[time.tm_mon] : "";
  char text[64];
  // tm_year counts from 1900, so 124 prints as 2024.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d  %02d %s %d", time.tm_hour, time.tm_min,
                time.tm_sec, time.tm_mday, month, time.tm_year + 1900);
  return text;
}

}  // namespace radio_info
