#pragma once
// CRC-16/USB (polynomial 0x8005 reflected, register starts at 0xFFFF, final complement), fed one
// byte at a time in the right-shifting form so that callers can read the running register.

#include <cstdint>
#include <string_view>

namespace crc16usb {

constexpr std::uint16_t kInitialRegister = 0xFFFF;

std::uint16_t Update(std::uint16_t reg, std::uint8_t byte);

// Complete CRC of a buffer (register complemented at the end).
std::uint16_t Compute(std::string_view bytes);

}  // namespace crc16usb
