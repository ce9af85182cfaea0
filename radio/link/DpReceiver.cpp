/*
 * Runs a byte-at-a-time state machine that turns the serial stream into checked frames. Feed
 * drives it, passing header bytes to OnHeaderByte and unstuffed body bytes to StoreBodyByte, which
 * share the running CRC. A finished frame stays in m_frame until it is taken, which must happen
 * before more bytes are fed, since those may clear it.
 */
#include "radio/link/DpReceiver.h"

#include "radio/link/LinkCrc.h"

#include <new>

namespace radio {

void DpReceiver::Reset() {
  m_state = State::Hunting;
  m_frame = Frame{};
}

// The byte that broke a frame may itself be the SYN of the next one, so it is examined again
// instead of being dropped.
void DpReceiver::Resynchronise(std::uint8_t byte) {
  m_frame.payload.clear();
  m_state = byte == kSyn ? State::AfterSyn : State::Hunting;
}

DpReceiver::Result DpReceiver::Feed(std::uint8_t byte) {
  switch (m_state) {
    case State::Hunting:
      if (byte == kSyn) m_state = State::AfterSyn;
      break;
    case State::AfterSyn:
      if (byte == kDle)
        m_state = State::AfterDle;
      else
        Resynchronise(byte);
      break;
    case State::AfterDle:
      if (byte == kStx) {
        m_state = State::Header;
        m_headerCount = 0;
        m_dlePending = false;
        m_overflow = false;
        m_crc = kCrcInitial;
        m_frame = Frame{};
      } else {
        Resynchronise(byte);
      }
      break;
    case State::Header:
      if (byte == kDle && !m_dlePending) {
        m_dlePending = true;
        break;
      }
      if (m_dlePending && byte != kDle) {
        // A DLE that is not doubled cannot occur inside a header: the frame is truncated.
        Resynchronise(byte);
        break;
      }
      m_dlePending = false;
      return OnHeaderByte(byte);
    case State::Body:
      if (!m_dlePending) {
        if (byte == kDle)
          m_dlePending = true;
        else
          StoreBodyByte(byte);
      } else if (byte == kDle) {
        m_dlePending = false;
        StoreBodyByte(kDle);
      } else if (byte == kEtx) {
        // From here m_crc holds the finished value to compare with the two bytes that follow.
        m_crc = DpCrc16Update(DpCrc16Update(m_crc, kDle), kEtx);
        m_crc ^= 0xFFFF;
        m_state = State::CrcLow;
      } else {
        Resynchronise(byte);
      }
      break;
    case State::Discard:
      break;
    case State::CrcLow:
      if (byte == (m_crc & 0xFF))
        m_state = State::CrcHigh;
      else
        Resynchronise(byte);
      break;
    case State::CrcHigh:
      if (byte != (m_crc >> 8) || m_overflow) {
        Resynchronise(byte);
        break;
      }
      m_state = State::Hunting;
      return Result::Frame;
  }
  return Result::None;
}

DpReceiver::Result DpReceiver::OnHeaderByte(std::uint8_t byte) {
  m_crc = DpCrc16Update(m_crc, byte);
  m_frame.header[m_headerCount++] = byte;
  if (m_headerCount < m_frame.header.size()) return Result::None;
  m_state = State::Body;
  m_bodyCount = 0;
  if (m_frame.header[0] == DP_FRAME_DATA) {
    try {
      // Reserving the whole capacity here keeps push_back from allocating in the body, where no
      // bad_alloc is caught.
      m_frame.payload.reserve(m_capacity);
    } catch (const std::bad_alloc&) {
      // Further bytes are ignored in this state until Reset.
      m_state = State::Discard;
      return Result::MemoryFault;
    }
  }
  return Result::None;
}

void DpReceiver::StoreBodyByte(std::uint8_t byte) {
  // A body longer than the capacity can only be a corrupted frame: it is dropped at its end.
  if (m_bodyCount >= m_capacity) {
    // The flag rejects the frame in CrcHigh even if its CRC bytes happen to match.
    m_overflow = true;
    return;
  }
  m_crc = DpCrc16Update(m_crc, byte);
  ++m_bodyCount;
  // Other frame types have their body counted and checked, but not stored.
  if (m_frame.header[0] == DP_FRAME_DATA) m_frame.payload.push_back(byte);
}

}  // namespace radio
