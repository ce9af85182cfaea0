#pragma once
// The radio's side of the serial framing, written independently of the program's link code so
// that a misreading of the frame format is not shared by both ends of a test.

#include <cstdint>
#include <optional>
#include <vector>

namespace sim {

using Bytes = std::vector<std::uint8_t>;

struct WireFrame {
  std::uint8_t type = 0;
  std::uint8_t argument = 0;
  std::uint8_t window = 0;
  std::uint8_t version = 0;
  Bytes payload;
};

// CRC-16/USB computed bit by bit.
std::uint16_t WireCrc(const Bytes& bytes);

// A whole frame as it goes on the wire.
Bytes EncodeWireFrame(const WireFrame& frame);

// Splits a byte stream into frames. Bytes outside frames, frames with a bad CRC and frames
// with a stray DLE are skipped.
class WireParser {
 public:
  void Push(const std::uint8_t* data, std::size_t size);
  std::optional<WireFrame> Next();

 private:
  Bytes buffer_;
};

// A transaction envelope: 0x04, message type, segment number, length, data.
Bytes Envelope(std::uint8_t messageType, std::uint16_t segment, const Bytes& data);

}  // namespace sim
