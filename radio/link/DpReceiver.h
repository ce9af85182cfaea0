#pragma once
// The receive state machine of the data link (DpRxByte, DpRxFrameEnd): finds frames in the byte
// stream, removes the stuffing, checks the CRC and hands over only whole, checked frames.
// Noise, half frames, bad CRCs and bodies longer than the negotiated capacity are dropped and
// the machine resynchronises on the next SYN.

#include "radio/link/DpFrame.h"

#include <cstdint>
#include <vector>

namespace radio {

class DpReceiver {
 public:
  enum class Result { None, Frame, MemoryFault };

  struct Frame {
    DpHeader header{};
    std::vector<std::uint8_t> payload;  // data frames only
  };

  explicit DpReceiver(std::uint16_t capacity = 4096) : m_capacity(capacity) {}

  void SetCapacity(std::uint16_t capacity) { m_capacity = capacity; }

  // Back to hunting for SYN; a partly received frame is dropped. Also ends the discard state
  // that follows a memory fault.
  void Reset();

  // Feeds one received byte. On Result::Frame the frame is in TakeFrame().
  Result Feed(std::uint8_t byte);

  Frame TakeFrame() { return std::move(m_frame); }

 private:
  enum class State { Hunting, AfterSyn, AfterDle, Header, Body, Discard, CrcLow, CrcHigh };

  void Resynchronise(std::uint8_t byte);
  Result OnHeaderByte(std::uint8_t byte);
  void StoreBodyByte(std::uint8_t byte);

  State m_state = State::Hunting;
  std::uint16_t m_capacity;
  Frame m_frame;
  std::size_t m_headerCount = 0;
  std::size_t m_bodyCount = 0;
  std::uint16_t m_crc = 0;
  bool m_dlePending = false;
  bool m_overflow = false;
};

}  // namespace radio
