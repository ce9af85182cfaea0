#pragma once
// Locale-independent reading of decimal numbers with the semantics of C's strtol on a platform
// whose long is 32 bits (the program's stored values and files were defined that way; here a
// long is 64 bits, so the standard function cannot be used).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

struct DecimalPrefix {
  // The number read, held at INT32_MIN or INT32_MAX when the digits go beyond them.
  std::int32_t value = 0;
  // Characters read: leading white space, the sign and the digits. 0 when there are no digits,
  // however much white space or sign came first (as strtol leaves its end pointer at the start).
  std::size_t consumed = 0;
  bool overflow = false;
};

// Reads optional white space (space, \t, \n, \v, \f, \r), an optional sign and base-10 digits
// from the start of `text`; stops at the first character that is not a digit.
DecimalPrefix ReadDecimalLong32(std::string_view text);

}  // namespace platform
