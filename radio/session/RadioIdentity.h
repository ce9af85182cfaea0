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
