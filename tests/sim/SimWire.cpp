/*
 * Builds and parses the serial frames: a start marker, content with each 0x10 doubled, an end
 * marker and a CRC. Push only collects bytes; Next does the parsing, is called until it returns
 * nothing, and keeps an unfinished frame in the buffer for later bytes. Encoder and parser must
 * agree that the CRC covers the undoubled content plus the end marker.
 */
#include "tests/sim/SimWire.h"

namespace sim {

// Works from the low bit up with the reflected polynomial 0xA001 and inverts at the end, so empty
// input gives 0.
std::uint16_t WireCrc(const Bytes& bytes) {
  std::uint16_t crc = 0xFFFF;
  for (std::uint8_t byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001)
                      : static_cast<std::uint16_t>(crc >> 1);
  }
  return static_cast<std::uint16_t>(~crc);
}

Bytes EncodeWireFrame(const WireFrame& frame) {
  Bytes content{frame.type, frame.argument, frame.window, frame.version};
  content.insert(content.end(), frame.payload.begin(), frame.payload.end());
  Bytes covered = content;
  covered.push_back(0x10);
  covered.push_back(0x03);
  const std::uint16_t crc = WireCrc(covered);

  Bytes wire{0x16, 0x10, 0x02};
  for (std::uint8_t byte : content) {
    wire.push_back(byte);
    // Without doubling, a payload holding 10 03 would end the frame early; it travels as 10 10 03.
    if (byte == 0x10) wire.push_back(byte);
  }
  // The CRC goes low byte first and is not doubled, since the parser takes it by position.
  wire.insert(wire.end(),
              {0x10, 0x03, static_cast<std::uint8_t>(crc), static_cast<std::uint8_t>(crc >> 8)});
  return wire;
}

void WireParser::Push(const std::uint8_t* data, std::size_t size) {
  buffer_.insert(buffer_.end(), data, data + size);
}

std::optional<WireFrame> WireParser::Next() {
  for (;;) {
    // Find the start of a frame.
    std::size_t start = 0;
    while (start + 2 < buffer_.size() &&
           !(buffer_[start] == 0x16 && buffer_[start + 1] == 0x10 && buffer_[start + 2] == 0x02))
      ++start;
    // At most the last two bytes stay, enough for a marker split between two pushes.
    if (start + 2 >= buffer_.size()) {
      // Keep a possible partial start marker.
      buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start));
      return std::nullopt;
    }
    Bytes content;
    std::size_t i = start + 3;
    bool ended = false;
    bool broken = false;
    while (i < buffer_.size()) {
      const std::uint8_t byte = buffer_[i];
      if (byte != 0x10) {
        content.push_back(byte);
        ++i;
        continue;
      }
      // What a 0x10 means depends on the byte after it, so wait for more input.
      if (i + 1 >= buffer_.size()) break;
      const std::uint8_t after = buffer_[i + 1];
      i += 2;
      if (after == 0x10) {
        content.push_back(0x10);
      } else if (after == 0x03) {
        ended = true;
        break;
      } else {
        broken = true;
        break;
      }
    }
    if (broken) {
      // Drops just the marker's first byte, so a new frame that starts inside the broken one is
      // still found.
      buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start + 1));
      continue;
    }
    if (!ended || i + 2 > buffer_.size()) {
      buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start));
      return std::nullopt;
    }
    const std::uint16_t received = static_cast<std::uint16_t>(buffer_[i] | (buffer_[i + 1] << 8));
    // Removed before the check, so a frame with a bad CRC is skipped whole and the search goes on
    // behind it.
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(i + 2));
    Bytes covered = content;
    covered.push_back(0x10);
    covered.push_back(0x03);
    // The size test also guards the four header bytes read below.
    if (content.size() < 4 || WireCrc(covered) != received) continue;
    WireFrame frame{content[0], content[1], content[2], content[3],
                    Bytes(content.begin() + 4, content.end())};
    return frame;
  }
}

Bytes Envelope(std::uint8_t messageType, std::uint16_t segment, const Bytes& data) {
  Bytes envelope{0x04,
                 messageType,
                 static_cast<std::uint8_t>(segment >> 8),
                 static_cast<std::uint8_t>(segment),
                 static_cast<std::uint8_t>(data.size() >> 8),
                 static_cast<std::uint8_t>(data.size())};
  envelope.insert(envelope.end(), data.begin(), data.end());
  return envelope;
}

}  // namespace sim
