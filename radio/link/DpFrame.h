#pragma once
// The serial frame: SYN DLE STX, a 4-byte header (type, argument, window, version), the payload
// of data frames, DLE ETX and the CRC least significant byte first. Header and payload bytes
// equal to DLE are sent twice; the CRC covers them once each, then DLE ETX.

#include <array>
#include <cstddef>
#include <cstdint>

namespace radio {

constexpr std::uint8_t kSyn = 0x16;
constexpr std::uint8_t kDle = 0x10;
constexpr std::uint8_t kStx = 0x02;
constexpr std::uint8_t kEtx = 0x03;

enum DpFrameType : std::uint8_t {
  DP_FRAME_LINK_REQUEST = 1,
  DP_FRAME_ACK = 2,
  DP_FRAME_DATA = 4,
};

constexpr std::uint8_t kDpLinkVersion = 0x82;
constexpr std::size_t kDpTransmitBufferSize = 560;

using DpHeader = std::array<std::uint8_t, 4>;

// Builds one frame at a time in a fixed buffer, so that sending allocates nothing.
class DpFrameWriter {
 public:
  // Starts a frame with its header.
  void Begin(const DpHeader& header);
  // Appends payload bytes; false (and the frame unusable) when they would not fit the buffer.
  bool Put(const std::uint8_t* data, std::size_t size);
  // Closes the frame with DLE ETX and the CRC.
  bool Finish();

  const std::uint8_t* Data() const { return m_buffer.data(); }
  std::size_t Size() const { return m_size; }

  // The size on the wire of a frame with this header and payload.
  static std::size_t FrameSize(const DpHeader& header, const std::uint8_t* payload,
                               std::size_t size);

 private:
  bool PutByte(std::uint8_t byte);  // DpPutByte: with stuffing and CRC
  bool PutRaw(std::uint8_t byte);

  std::array<std::uint8_t, kDpTransmitBufferSize> m_buffer{};
  std::size_t m_size = 0;
  std::uint16_t m_crc = 0;
  bool m_overflow = false;
};

}  // namespace radio
