/*
 * Decodes what the radio answered and weighs a loaded software image against it.
 * TargetOfHardwareCode, BuildTextOfReply and BuildDigit turn raw replies into the kind of values
 * that SoftwareCheckRadio carries, and CheckSoftwareForRadio compares those with the image's size
 * and header fields, returning at the first check that does not pass. DownloadTypeRefusal and
 * StepForRadioMode are independent lookups. Nothing is kept between calls.
 */
#include "radio/software/SoftwareDownloadChecks.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace software {
namespace {

// The least reply length accepted; it covers the highest index read from the hardware code, 10, so
// those reads need no checks of their own.
constexpr std::size_t kHardwareCodeReply = 17;
constexpr std::size_t kFlashCodeCharacter = 10;
constexpr std::size_t kFlashKindCharacter = 2;
constexpr std::string_view kLargeFlashKinds = "FGH9EACD";
constexpr std::size_t kBuildTextLength = 15;
constexpr std::size_t kBuildDigitCharacter = 3;

constexpr const char* kFlashQuestion =
    "Unknown flash device or image too big.\n\nDo you wish to continue ?";
constexpr const char* kWrongProduct =
    "The software in the file is not compatible with the type of product that is currently "
    "connected.\n"
    "Programming the wrong software into a product may cause it to operate incorrectly.            "
    "    \n\n"
    "Download will be stopped.                     ";
constexpr const char* kUnknownProduct =
    "The Programmer is unable to determine the type of product that is currently connected.\n\n"
    "Continue with software download?";

// File product letters that belong to other product types than the letter says.
struct ProductPair {
  char letter;
  std::string_view productType;
};
// Consulted after the plain first-letter match has failed, so 'A' and 'B' need no rows. The array
// size must equal the number of rows: a spare element would hold a zero letter and an empty type,
// and would match an image and radio that have just those.
constexpr std::array<ProductPair, 12> kProductPairs = {{
    {'H', "AK5"},
    {'C', "AK9"},
    {'C', "AKA"},
    {'C', "AKE"},
    {'C', "AKF"},
    {'C', "AKG"},
    {'C', "AKH"},
    {'W', "BK6"},
    {'W', "BK7"},
    {'W', "BK8"},
    {'G', "BKC"},
    {'G', "BKD"},
}};
// Decides what a mismatch means: a letter listed here is refused outright, any other leads to a
// question. A letter newly added to kProductPairs belongs here too, or its mismatches would only
// be asked about.
constexpr std::string_view kKnownLetters = "ABWHCG";

// An index past the end gives a zero character, which matches no case or digit range in the
// callers, so short texts take their default path.
char CharacterAt(const std::string& text, std::size_t index) {
  return index < text.size() ? text[index] : '\0';
}

// A file with build standard 0 is for any build of some product types, and for early builds
// of others.
bool BuildStandardFits(const CSoftwareImage& image, const SoftwareCheckRadio& radio) {
  if (image.GetBuildStandard() != 0) return true;
  // The third character of the product type selects the limit, and the limits are exclusive: "AK9"
  // passes with build digit 6 but not 7, "BKC" with 2 but not 3. A type shorter than three
  // characters falls to the default and does not fit.
  switch (CharacterAt(radio.productType, 2)) {
    case '5':
    case '6':
    case '7':
      return true;
    case '9':
    case 'A':
      return radio.buildDigit < 7;
    case 'C':
    case 'D':
      return radio.buildDigit < 3;
    case 'E':
      return radio.buildDigit < 4;
    default:
      return false;
  }
}

bool ProductFits(char letter, const std::string& productType) {
  if (!productType.empty() && letter == productType[0]) return true;
  for (const ProductPair& pair : kProductPairs)
    if (pair.letter == letter && pair.productType == productType) return true;
  return false;
}

}  // namespace

std::optional<RadioSoftwareTarget> TargetOfHardwareCode(const std::uint8_t* reply,
                                                        std::size_t count) {
  if (reply == nullptr || count < kHardwareCodeReply) return std::nullopt;
  RadioSoftwareTarget target;
  target.productType.assign(reply, reply + 3);
  target.flashCode = static_cast<char>(reply[kFlashCodeCharacter]);
  target.largeFlash = kLargeFlashKinds.find(static_cast<char>(reply[kFlashKindCharacter])) !=
                      std::string_view::npos;
  return target;
}

std::string BuildTextOfReply(const std::uint8_t* reply, std::size_t count) {
  std::string text;
  // Copying stops at the reply's end, at 15 characters or at a zero byte, whichever comes first. A
  // null reply gives an empty text, for which BuildDigit returns 0.
  for (std::size_t i = 0; reply != nullptr && i < count && i < kBuildTextLength && reply[i] != 0;
       ++i)
    text.push_back(static_cast<char>(reply[i]));
  return text;
}

int BuildDigit(const std::string& buildText) {
  const char digit = CharacterAt(buildText, kBuildDigitCharacter);
  if (digit >= '0' && digit <= '9') return digit - '0';
  // 'B' gives 11, so the result lies between 0 and 15.
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  return 0;
}

std::optional<std::string> DownloadTypeRefusal(const CSoftwareImage& image) {
  if (image.GetDownloadType() == 'M') return std::nullopt;
  return "This type of radio software download is not supported by the Programmer. "
         "The download process will be terminated.";
}

SoftwareCheckResult CheckSoftwareForRadio(const CSoftwareImage& image,
                                          const SoftwareCheckRadio& radio) {
  using Verdict = SoftwareCheckResult::Verdict;
  // Flash is judged first, and skipped when the radio could not give its code, since flashCode
  // would then say nothing about it.
  if (!radio.softwareIncomplete && !image.IsFlashLargeEnough(radio.flashCode, radio.largeFlash)) {
    // A radio whose flash size is known is told by how much the image is too big.
    if (radio.flashCode == '0')
      return {Verdict::Refuse, image.GetFlashSizeMessage(radio.flashCode)};
    return {Verdict::Ask, kFlashQuestion};
  }
  if (!BuildStandardFits(image, radio)) {
    // The build standard is an unsigned 16-bit value that is promoted to int, as %d needs. The
    // fixed text and two numbers fit the buffer.
    char text[160];
    std::snprintf(
        text, sizeof text,
        "Software incompatible with product. Hardware Build Standard (%d), Software file Build "
        "Standard (%d).",
        radio.buildDigit, image.GetBuildStandard());
    return {Verdict::Refuse, text};
  }
  // For an "AK9" radio, letters 'A' (first character) and 'C' (table) go to confirmation, 'W' is
  // refused as a known letter of another product, and 'X' is asked about.
  const char letter = image.GetProductType();
  if (ProductFits(letter, radio.productType)) return {Verdict::Confirm, {}};
  if (kKnownLetters.find(letter) != std::string_view::npos) return {Verdict::Refuse, kWrongProduct};
  return {Verdict::Ask, kUnknownProduct};
}

// Modes outside 0 to 3, negative ones included, give no step, so the result must be tested before
// use.
std::optional<int> StepForRadioMode(int mode) {
  switch (mode) {
    case 0:
      return 52;
    case 1:
    case 3:
      return 53;
    case 2:
      return 54;
    default:
      return std::nullopt;
  }
}

}  // namespace software
