#pragma once
// Bounded big-endian reading of a radio reply. Every read checks the bytes left first and
// throws TruncatedRadioData rather than read past the end.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

class TruncatedRadioData : public std::runtime_error {
 public:
  TruncatedRadioData() : std::runtime_error("radio data ends inside a value") {}
};

class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_left(size) {}

  std::size_t Left() const { return m_left; }
  const std::uint8_t* Take(std::size_t count) {
    if (count > m_left) throw TruncatedRadioData();
    const std::uint8_t* start = m_data;
    m_data += count;
    m_left -= count;
    return start;
  }
  std::uint8_t Byte() { return *Take(1); }
  std::uint16_t Word() {
    const std::uint8_t* p = Take(2);
    return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
  }

 private:
  const std::uint8_t* m_data;
  std::size_t m_left;
};
