#pragma once
// What the Radio Information dialog reads from a radio and shows: the hardware code (parameter
// 901) decoded field by field, the hardware build standard (902), the TETRA equipment identity
// (960) and the PC's time. Pure functions of the replies' bytes.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace radio_info {

// The warning for a reply that lacks the data it must carry; the reading ends with it.
constexpr char kDataNotReceivedText[] =
    "Data was not received from the radio during communications. The current process will "
    "terminate.";
// Shown in place of the programmer's serial number, which this programmer does not have.
constexpr char kProgrammerSerialText[] = "N/A for V5";
// A TEI is 60 bits: the radio sends it in 8 bytes. A shorter reply does not identify a radio.
constexpr std::size_t kTeiReplyBytes = 8;
// Its 15 digits, one for each nibble, by which radios and their keys are told apart.
constexpr std::size_t kTeiDigits = 15;

// The hardware code as shown, one text per field; a field is empty when the code is too short
// to hold it. A value the program does not know shows as Code: "..." with its characters.
struct HardwareCodeFields {
  std::string productType;    // characters 1-3
  std::string band;           // 4-5, the band in MHz
  std::string security;       // 6
  std::string marketCode;     // 7-8
  std::string customisation;  // 9
  std::string powerClass;     // 10
  std::string flashMemory;    // 11
  std::string console;        // 12
  std::string gps;            // 13
  std::string battery;        // 15 (14 is not shown)
};

HardwareCodeFields DecodeHardwareCode(const std::string& code);

// The reply to a read of 901: its bytes as 8-bit text up to the first zero byte.
std::string HardwareCodeFromReply(const std::uint8_t* data, std::size_t count);
// The reply to a read of 902: its first big-endian 16-bit value; nothing when the reply holds
// fewer than two bytes.
std::optional<std::uint16_t> BuildStandardFromReply(const std::uint8_t* data, std::size_t count);
// The reply to a read of 960: each byte as two characters, high nibble first, each the
// character '0' + nibble (10 to 15 give the six characters after '9'), cut to `maxCharacters`
// (the size the rule file gives 960). A reply shorter than a TEI gives the digits it holds.
std::string TeiFromReply(const std::uint8_t* data, std::size_t count, std::size_t maxCharacters);
// The TEI as a text kept for display: "0" when the radio answers with the text "0" (it holds no
// TEI), otherwise the digits of TeiFromReply.
std::string TeiTextFromReply(const std::uint8_t* data, std::size_t count,
                             std::size_t maxCharacters);

// The PC's time as the dialog shows it: "%H:%M:%S  %d %B %Y" with English month names.
std::string PcTimeText(const std::tm& time);

}  // namespace radio_info
