#pragma once
// Reading radio replies and building radio requests: big-endian words, bit-packed values and
// 16-bit radio text. Every reader takes the source, a pointer to the bytes remaining, the
// destination and a count; it subtracts what it consumes and returns the advanced source, or
// null without consuming anything when too few bytes remain. Writers work alike on a
// destination and its remaining room.

#include <cstddef>
#include <cstdint>

namespace radio {

const std::uint8_t* PsGetWords(const std::uint8_t* source, std::size_t* remaining,
                               std::uint16_t* destination, std::size_t count);

// A parameter record header: 16-bit number, two byte sub-fields, 16-bit size.
struct PsRecordHeader {
  std::uint16_t number = 0;
  std::uint8_t first = 0;
  std::uint8_t second = 0;
  std::uint16_t size = 0;
};
const std::uint8_t* PsGetHeader(const std::uint8_t* source, std::size_t* remaining,
                                PsRecordHeader* header);

// Copies `count` values of `bitWidth` bits, each stored big-endian in ceil(bitWidth / 8) bytes.
// The first byte of each value is first masked, in the source itself, to its low bitWidth % 8
// bits when the width is not a whole number of bytes.
const std::uint8_t* PsGetBits(std::uint8_t* source, std::size_t* remaining,
                              std::uint8_t* destination, std::size_t count, int bitWidth);

// Reads n / 2 radio characters (2 bytes each, big-endian) into 8-bit text and a 16-bit copy. The
// 8-bit text is the radio's 8-bit Cyrillic set, ISO 8859-5, with '?' for a character it lacks;
// the 16-bit copy keeps every character, from which the caller names those the text lost.
// An odd last byte is consumed and ignored.
const std::uint8_t* PsGetText(const std::uint8_t* source, std::size_t* remaining,
                              std::uint8_t* text8, std::uint16_t* text16, std::size_t n);

std::uint8_t* PsPutWords(std::uint8_t* destination, std::size_t* room, const std::uint16_t* source,
                         std::size_t count);

// Text modes of PsPutText: 1 Latin 1 and 5 Cyrillic, the 8-bit text's bytes as the characters
// they are in ISO 8859-1 or ISO 8859-5; 26 and 60 the 16-bit text as it is, whose letters the
// caller has checked the radio takes (character_set::LetterTheRadioCannotShow): no surrogate half.
// Writes a field of exactly 2 * length bytes; any other mode writes nothing and returns the
// destination unchanged.
std::uint8_t* PsPutText(std::uint8_t* destination, std::size_t* room, const std::uint8_t* text8,
                        const std::uint8_t* text16, std::size_t length, int mode,
                        std::size_t text16Bytes);

}  // namespace radio
