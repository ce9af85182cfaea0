#include "radio/link/DpFrame.h"

#include "radio/link/LinkCrc.h"

namespace radio {

void DpFrameWriter::Begin(const DpHeader& header) {
  buffer_[0] = kSyn;
  buffer_[1] = kDle;
  buffer_[2] = kStx;
  size_ = 3;
  crc_ = kCrcInitial;
  overflow_ = false;
  for (std::uint8_t byte : header) PutByte(byte);
}

bool DpFrameWriter::Put(const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) PutByte(data[i]);
  return !overflow_;
}

bool DpFrameWriter::Finish() {
  PutRaw(kDle);
  crc_ = DpCrc16Update(crc_, kDle);
  PutRaw(kEtx);
  crc_ = DpCrc16Update(crc_, kEtx);
  const std::uint16_t crc = crc_ ^ 0xFFFF;
  PutRaw(static_cast<std::uint8_t>(crc & 0xFF));
  PutRaw(static_cast<std::uint8_t>(crc >> 8));
  return !overflow_;
}

bool DpFrameWriter::PutByte(std::uint8_t byte) {
  crc_ = DpCrc16Update(crc_, byte);
  if (byte == kDle) PutRaw(kDle);
  return PutRaw(byte);
}

bool DpFrameWriter::PutRaw(std::uint8_t byte) {
  if (size_ >= buffer_.size()) {
    overflow_ = true;
    return false;
  }
  buffer_[size_++] = byte;
  return true;
}

std::size_t DpFrameWriter::FrameSize(const DpHeader& header, const std::uint8_t* payload,
                                     std::size_t size) {
  std::size_t total = 3 + 4 + 2 + 2 + size;
  for (std::uint8_t byte : header) total += byte == kDle;
  for (std::size_t i = 0; i < size; ++i) total += payload[i] == kDle;
  return total;
}

}  // namespace radio
