#pragma once
// Bounded big-endian writing of the download image. A write that does not fit throws
// CRulesError instead of leaving a gap: an incomplete image must never reach a radio.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include "model/RulesError.h"

class ByteWriter {
 public:
  ByteWriter(std::uint8_t* buffer, std::size_t room)
      : m_start(buffer), m_next(buffer), m_room(room) {}

  std::size_t Written() const { return static_cast<std::size_t>(m_next - m_start); }
  std::uint8_t* Reserve(std::size_t count) {
    if (count > m_room)
      throw CRulesError("The customisation image does not fit the space the download list gives it",
                        0);
    std::uint8_t* start = m_next;
    m_next += count;
    m_room -= count;
    return start;
  }
  void Bytes(const std::uint8_t* data, std::size_t count) {
    if (count) std::memcpy(Reserve(count), data, count);
  }
  void Fill(std::uint8_t value, std::size_t count) { std::memset(Reserve(count), value, count); }
  void Byte(std::uint8_t value) { *Reserve(1) = value; }
  void Word(std::uint16_t value) {
    std::uint8_t* p = Reserve(2);
    p[0] = static_cast<std::uint8_t>(value >> 8);
    p[1] = static_cast<std::uint8_t>(value);
  }

 private:
  std::uint8_t* m_start;
  std::uint8_t* m_next;
  std::size_t m_room;
};
