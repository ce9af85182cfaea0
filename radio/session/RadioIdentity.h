#pragma once
// What tells one radio from another: the serial number (parameter 23) and the TETRA equipment
// identity (TEI, parameter 960) it answers. The hardware code only tells the model, which two
// radios on one cable may share. An operation that waits for its radio to come back reads these
// before it writes anything that belongs to the radio it started on.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class CSessionEngine;

struct RadioIdentity {
  std::string serialNumber;  // empty when the radio gave none
  std::string tei;           // empty when the radio gave none

  bool IsKnown() const { return !serialNumber.empty() || !tei.empty(); }
  // The radio as a message names it: "serial number SN12345, TEI 123456789012345", the one of
  // them it gave, or "no serial number or TEI".
  std::string Describe() const;
};

enum class RadioMatch { Same, Other, CannotTell };

// Whether the radio that gave `now` is the one that gave `first`: another one when anything both
// gave differs; the same one when their TEIs agree, or, when one of them lacks a TEI, their serial
// numbers; otherwise it cannot be told.
RadioMatch MatchRadio(const RadioIdentity& first, const RadioIdentity& now);

namespace radio_identity {

// The bytes of a reply to a read of the hardware code (901): its 15 characters and the radio's
// padding.
constexpr std::size_t kHardwareCodeReplyBytes = 17;

// Whether a failure reply (`data` from its failure code on) to a read of a part of the radio's
// identity (901, 960, 970, 23) only says that the radio does not give that part: it refused the
// read, or does not know the parameter. The part is left empty and the operation goes on as far
// as it can without it, checked on what the radio does give. A radio that is busy is asked again
// as for any request.
bool IsWithheld(const std::uint8_t* data, std::size_t count);
// The text of a reply to a read of an identity text (the hardware code, a serial number): at most
// `max` characters, ending where the radio's padding of zero bytes begins, without blanks at
// either end.
std::string TextOfReply(const std::uint8_t* data, std::size_t count, std::size_t max);
// The serial number in a reply to a read of 23; empty for a failed reply or one without text.
std::string SerialNumberOfReply(bool good, const std::uint8_t* data, std::size_t count);
// The TEI in a reply to a read of 960: its 15 digits; empty for a failed or short reply, and for
// a radio that holds no TEI (every digit 0, or every nibble unset).
std::string TeiOfReply(bool good, const std::uint8_t* data, std::size_t count);

// Gives the engine two steps that read the connected radio's identity, `serialStep` (a read of
// 23) then `teiStep` (a read of 960), and hands what they read to `then`, which chooses the next
// step. A failed read leaves its part of the identity empty.
void RegisterRead(CSessionEngine& engine, int serialStep, int teiStep,
                  std::function<void(const RadioIdentity&)> then);

}  // namespace radio_identity
