#pragma once
// CRC-16/USB of the serial frames: polynomial 0x8005 processed bit-reflected, initial value
// 0xFFFF, final XOR 0xFFFF. The frame carries it least significant byte first.

#include <cstddef>
#include <cstdint>

namespace radio {

constexpr std::uint16_t kCrcInitial = 0xFFFF;

// Adds one byte to a running CRC register (before the final XOR).
std::uint16_t DpCrc16Update(std::uint16_t crc, std::uint8_t byte);

// The finished CRC-16/USB of a block.
std::uint16_t Crc16Usb(const std::uint8_t* data, std::size_t size);

}  // namespace radio
