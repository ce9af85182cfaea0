/*
 * Converts between the radio's big-endian byte layout and host values. Each reader or writer first
 * claims its bytes through Take, then moves them and returns the advanced pointer, so calls can be
 * chained as long as the caller checks for null between them.
 */
#include "radio/link/PsMarshal.h"

#include <algorithm>
#include <cstring>

#include "platform/CodePage.h"

namespace radio {
namespace {

bool Take(std::size_t* remaining, std::size_t needed) {
  // Comparing before subtracting keeps the unsigned count from wrapping, and leaves it untouched
  // on failure.
  if (*remaining < needed) return false;
  *remaining -= needed;
  return true;
}

}  // namespace

const std::uint8_t* PsGetWords(const std::uint8_t* source, std::size_t* remaining,
                               std::uint16_t* destination, std::size_t count) {
  if (!Take(remaining, 2 * count)) return nullptr;
  for (std::size_t i = 0; i < count; ++i, source += 2)
    destination[i] = static_cast<std::uint16_t>(source[0] << 8 | source[1]);
  return source;
}

const std::uint8_t* PsGetHeader(const std::uint8_t* source, std::size_t* remaining,
                                PsRecordHeader* header) {
  if (!Take(remaining, 6)) return nullptr;
  header->number = static_cast<std::uint16_t>(source[0] << 8 | source[1]);
  header->first = source[2];
  header->second = source[3];
  header->size = static_cast<std::uint16_t>(source[4] << 8 | source[5]);
  return source + 6;
}

const std::uint8_t* PsGetBits(std::uint8_t* source, std::size_t* remaining,
                              std::uint8_t* destination, std::size_t count, int bitWidth) {
  // Rounds up to whole bytes: a width of 12 takes 2 bytes per value.
  const std::size_t bytesPerValue = static_cast<std::size_t>((bitWidth + 7) / 8);
  if (bitWidth <= 0 || !Take(remaining, count * bytesPerValue)) return nullptr;
  const int spare = bitWidth % 8;
  const std::uint8_t mask = static_cast<std::uint8_t>((1u << spare) - 1);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t* value = source + i * bytesPerValue;
    // For width 12 the spare count is 4 and the mask 0x0F, so the stored bytes A3 45 become 03 45.
    // For whole-byte widths the mask is 0 and must not be applied, hence the test on spare.
    if (spare != 0 && value[0] > mask) value[0] &= mask;
  }
  std::memcpy(destination, source, count * bytesPerValue);
  return source + count * bytesPerValue;
}

const std::uint8_t* PsGetText(const std::uint8_t* source, std::size_t* remaining,
                              std::uint8_t* text8, std::uint16_t* text16, std::size_t n) {
  if (!Take(remaining, n)) return nullptr;
  // text8 and text16 each need room for n / 2 characters; no terminator is added.
  for (std::size_t i = 0; i < n / 2; ++i) {
    const std::uint8_t high = source[2 * i];
    const std::uint8_t low = source[2 * i + 1];
    text16[i] = static_cast<std::uint16_t>(high << 8 | low);
    text8[i] =
        platform::UnicodeToByte(static_cast<char16_t>(text16[i]), platform::CodePage::Iso8859_5)
            .value_or('?');
  }
  return source + n;
}

std::uint8_t* PsPutWords(std::uint8_t* destination, std::size_t* room, const std::uint16_t* source,
                         std::size_t count) {
  if (!Take(room, 2 * count)) return nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    *destination++ = static_cast<std::uint8_t>(source[i] >> 8);
    *destination++ = static_cast<std::uint8_t>(source[i]);
  }
  return destination;
}

std::uint8_t* PsPutText(std::uint8_t* destination, std::size_t* room, const std::uint8_t* text8,
                        const std::uint8_t* text16, std::size_t length, int mode,
                        std::size_t text16Bytes) {
  const std::size_t field = 2 * length;
  // Tested before Take, so an unknown mode leaves the room count unchanged too.
  if (mode != 1 && mode != 5 && mode != 26 && mode != 60) return destination;
  if (!Take(room, field)) return nullptr;
  // Clearing the whole field first pads short text with zeros.
  std::memset(destination, 0, field);
  if (mode == 26 || mode == 60) {
    // The bytes are copied in the order given, without swapping; text beyond the field is cut.
    if (text16) std::memcpy(destination, text16, std::min(text16Bytes, field));
    return destination + field;
  }
  const platform::CodePage page =
      mode == 5 ? platform::CodePage::Iso8859_5 : platform::CodePage::Latin1;
  // Stops at the field length or the first zero byte, and a null text8 leaves the field blank.
  // With length 3 and mode 1, "AB" gives 00 41 00 42 00 00.
  for (std::size_t i = 0; i < length && text8 && text8[i] != 0; ++i) {
    const char16_t ch = platform::ByteToUnicode(text8[i], page);
    destination[2 * i] = static_cast<std::uint8_t>(ch >> 8);
    destination[2 * i + 1] = static_cast<std::uint8_t>(ch & 0xFF);
  }
  return destination + field;
}

}  // namespace radio
