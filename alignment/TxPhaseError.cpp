/*
 * Splits the two packed detail bytes into nibbles, looks up the error code in a table of
 * sentences, and falls back to printing the four numbers when no sentence matches. The reply
 * function checks the length of the reply before it reads the bytes.
 */
#include "alignment/TxPhaseError.h"

#include <array>

namespace {

// Indexed by error code. Code 0 has no sentence, so the lookup starts at 1 and the null entry
// never reaches std::string.
constexpr std::array<const char*, 6> kErrors = {
    nullptr,
    "Failed to tune synthesizer.",
    "Failed course loop phase search.",
    "Transmitter unstable whilst measuring positive loop phase error.",
    "Transmitter unstable whilst measuring negative loop phase error.",
    "Failed to iterate towards optimum loop phase setting.",
};
constexpr int kModulationAccuracy = 6;
constexpr std::array<const char*, 4> kModulationDetails = {
    "Failed to iterate towards optimum I-Null setting.",
    "Failed to iterate towards optimum Q-Null setting.",
    "Failed to iterate towards optimum Quad tweak setting.",
    "Failed to balance I & Q gain.",
};

}  // namespace

std::string TxPhaseErrorText(std::uint8_t combination, std::uint8_t error) {
  const int code = error >> 4;
  const int detail = error & 0x0F;
  if (code >= 1 && code < static_cast<int>(kErrors.size())) return kErrors[code];
  // Error 0x62 gives code 6, detail 2: the Quad tweak line. 0x64 has no detail entry and ends as
  // unknown.
  if (code == kModulationAccuracy && detail < static_cast<int>(kModulationDetails.size()))
    return std::string("Failed to iterate towards optimum modulation accuracy.\n") +
           kModulationDetails[detail];
  return "Unknown Error.\nFrequency No = " + std::to_string(combination >> 4) +
         "\nPower Number = " + std::to_string(combination & 0x0F) +
         "\nError Code = " + std::to_string(code) +
         "\nError Code Details = " + std::to_string(detail);
}

std::string TxPhaseErrorReply(int phase, int count, const std::uint8_t* data) {
  const std::string error =
      count >= 3 && data ? TxPhaseErrorText(data[1], data[2]) : TxPhaseErrorText(0, 0);
  return "Error in reply to Tx Alignment Phase " + std::to_string(phase) + ":\n\n" + error;
}
