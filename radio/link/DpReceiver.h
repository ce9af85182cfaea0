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

  explicit DpReceiver(std::uint16_t capacity = 4096) : capacity_(capacity) {}

  void SetCapacity(std::uint16_t capacity) { capacity_ = capacity; }

  // Back to hunting for SYN; a partly received frame is dropped. Also ends the discard state
  // that follows a memory fault.
  void Reset();

  // Feeds one received byte. On Result::Frame the frame is in TakeFrame().
  Result Feed(std::uint8_t byte);

  Frame TakeFrame() { return std::move(frame_); }

 private:
  enum class State { Hunting, AfterSyn, AfterDle, Header, Body, Discard, CrcLow, CrcHigh };

  void Resynchronise(std::uint8_t byte);
  Result OnHeaderByte(std::uint8_t byte);
  void StoreBodyByte(std::uint8_t byte);

  State state_ = State::Hunting;
  std::uint16_t capacity_;
  Frame frame_;
  std::size_t headerCount_ = 0;
  std::size_t bodyCount_ = 0;
  std::uint16_t crc_ = 0;
  bool dlePending_ = false;
  bool overflow_ = false;
};

}  // namespace radio
