/*
 * Serialises one frame into the writer's buffer. Begin, then Put as needed, then Finish run in
 * that order, sharing the write position, the CRC and an overflow flag that stays set until the
 * next Begin.
 */
#include "radio/link/DpFrame.h"

#include "radio/link/LinkCrc.h"

namespace radio {

void DpFrameWriter::Begin(const DpHeader& header) {
  m_buffer[0] = kSyn;
  m_buffer[1] = kDle;
  m_buffer[2] = kStx;
  m_size = 3;
  m_crc = kCrcInitial;
  m_overflow = false;
  for (std::uint8_t byte : header) PutByte(byte);
}

bool DpFrameWriter::Put(const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) PutByte(data[i]);
  return !m_overflow;
}

bool DpFrameWriter::Finish() {
  PutRaw(kDle);
  // The CRC takes in DLE ETX but not itself, and its two bytes go out raw, without doubling.
  m_crc = DpCrc16Update(m_crc, kDle);
  PutRaw(kEtx);
  m_crc = DpCrc16Update(m_crc, kEtx);
  const std::uint16_t crc = m_crc ^ 0xFFFF;
  PutRaw(static_cast<std::uint8_t>(crc & 0xFF));
  PutRaw(static_cast<std::uint8_t>(crc >> 8));
  return !m_overflow;
}

bool DpFrameWriter::PutByte(std::uint8_t byte) {
  m_crc = DpCrc16Update(m_crc, byte);
  if (byte == kDle) PutRaw(kDle);
  return PutRaw(byte);
}

bool DpFrameWriter::PutRaw(std::uint8_t byte) {
  if (m_size >= m_buffer.size()) {
    m_overflow = true;
    return false;
  }
  m_buffer[m_size++] = byte;
  return true;
}

std::size_t DpFrameWriter::FrameSize(const DpHeader& header, const std::uint8_t* payload,
                                     std::size_t size) {
  // Opening, header, DLE ETX and CRC make 11 bytes; payload 10 41 under a header without DLE gives
  // 11 + 2 + 1 = 14.
  std::size_t total = 3 + 4 + 2 + 2 + size;
  for (std::uint8_t byte : header) total += byte == kDle;
  for (std::size_t i = 0; i < size; ++i) total += payload[i] == kDle;
  return total;
}

}  // namespace radio
