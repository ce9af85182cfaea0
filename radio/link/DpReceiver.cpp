#include "radio/link/DpReceiver.h"

#include "radio/link/LinkCrc.h"

#include <new>

namespace radio {

void DpReceiver::Reset() {
  state_ = State::Hunting;
  frame_ = Frame{};
}

void DpReceiver::Resynchronise(std::uint8_t byte) {
  frame_.payload.clear();
  state_ = byte == kSyn ? State::AfterSyn : State::Hunting;
}

DpReceiver::Result DpReceiver::Feed(std::uint8_t byte) {
  switch (state_) {
    case State::Hunting:
      if (byte == kSyn) state_ = State::AfterSyn;
      break;
    case State::AfterSyn:
      if (byte == kDle)
        state_ = State::AfterDle;
      else
        Resynchronise(byte);
      break;
    case State::AfterDle:
      if (byte == kStx) {
        state_ = State::Header;
        headerCount_ = 0;
        dlePending_ = false;
        overflow_ = false;
        crc_ = kCrcInitial;
        frame_ = Frame{};
      } else {
        Resynchronise(byte);
      }
      break;
    case State::Header:
      if (byte == kDle && !dlePending_) {
        dlePending_ = true;
        break;
      }
      if (dlePending_ && byte != kDle) {
        // A DLE that is not doubled cannot occur inside a header: the frame is truncated.
        Resynchronise(byte);
        break;
      }
      dlePending_ = false;
      return OnHeaderByte(byte);
    case State::Body:
      if (!dlePending_) {
        if (byte == kDle)
          dlePending_ = true;
        else
          StoreBodyByte(byte);
      } else if (byte == kDle) {
        dlePending_ = false;
        StoreBodyByte(kDle);
      } else if (byte == kEtx) {
        crc_ = DpCrc16Update(DpCrc16Update(crc_, kDle), kEtx);
        crc_ ^= 0xFFFF;
        state_ = State::CrcLow;
      } else {
        Resynchronise(byte);
      }
      break;
    case State::Discard:
      break;
    case State::CrcLow:
      if (byte == (crc_ & 0xFF))
        state_ = State::CrcHigh;
      else
        Resynchronise(byte);
      break;
    case State::CrcHigh:
      if (byte != (crc_ >> 8) || overflow_) {
        Resynchronise(byte);
        break;
      }
      state_ = State::Hunting;
      return Result::Frame;
  }
  return Result::None;
}

DpReceiver::Result DpReceiver::OnHeaderByte(std::uint8_t byte) {
  crc_ = DpCrc16Update(crc_, byte);
  frame_.header[headerCount_++] = byte;
  if (headerCount_ < frame_.header.size()) return Result::None;
  state_ = State::Body;
  bodyCount_ = 0;
  if (frame_.header[0] == DP_FRAME_DATA) {
    try {
      frame_.payload.reserve(capacity_);
    } catch (const std::bad_alloc&) {
      state_ = State::Discard;
      return Result::MemoryFault;
    }
  }
  return Result::None;
}

void DpReceiver::StoreBodyByte(std::uint8_t byte) {
  // A body longer than the capacity can only be a corrupted frame: it is dropped at its end.
  if (bodyCount_ >= capacity_) {
    overflow_ = true;
    return;
  }
  crc_ = DpCrc16Update(crc_, byte);
  ++bodyCount_;
  if (frame_.header[0] == DP_FRAME_DATA) frame_.payload.push_back(byte);
}

}  // namespace radio
