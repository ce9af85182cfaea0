#pragma once
// CRC-32/BZIP2 of key delivery files and status reports: polynomial 0x04C11DB7 processed most
// significant bit first, register starts at 0xFFFFFFFF, final complement, no reflection.

#include <cstdint>
#include <string_view>

namespace ssck {

class Crc32Bzip2 {
 public:
  void Update(std::string_view bytes);
  // The complemented running register: the CRC of everything added so far.
  std::uint32_t Value() const { return ~m_register; }

 private:
  std::uint32_t m_register = 0xFFFFFFFF;
};

}  // namespace ssck
