/*
 * Converts between 16-bit channel numbers and MHz, and between MHz and text, with constants looked
 * up by band code. A caller gets a band's constants from FindFrequencyBand and passes them to the
 * two conversions. Nothing here keeps state, and the text functions need no band. Text from
 * FormatMegahertz may start with blanks, which ParseMegahertz skips.
 */
#include "model/FrequencyBand.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace {

struct BandEntry {
  std::string_view code;
  FrequencyBand band;
};

// The array size must match the number of rows: a spare element would have an empty code, which an
// empty search text would match. Rows without a third value have a second-band shift of 0.
constexpr std::array<BandEntry, 15> kBands = {{
    {"TN", {5'000'000, 60800}},
    {"TT", {5'000'000, 60800}},
    {"TW", {5'000'000, 60800}},
    {"TG", {5'000'000, 64000}},
    {"TR", {5'000'000, 56000}},
    {"TL", {3'500'000, 58960}},
    {"TS", {5'000'000, 59200}},
    {"TZ", {5'000'000, 65600}},
    {"U0", {5'000'000, 70400}},
    {"UC", {5'000'000, 72000}},
    {"UD", {5'000'000, 72000}},
    {"W2", {5'000'000, 80000}},
    {"WB", {5'000'000, 80000}},
    {"TK", {23'000'000, 62320}},
    {"XB", {50'000'000, 136160, 45'000'000}},
}};

constexpr double kChannelSpacingHz = 6250;

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::optional<FrequencyBand> FindFrequencyBand(std::string_view code) {
  for (const auto& entry : kBands)
    if (entry.code == code) return entry.band;
  return std::nullopt;
}

// The views refer to string literals, so they stay valid after the vector is gone.
std::vector<std::string_view> FrequencyBandCodes() {
  std::vector<std::string_view> codes;
  for (const auto& entry : kBands) codes.push_back(entry.code);
  return codes;
}

// The factor 0.00016 is 1 / kChannelSpacingHz, so the two must change together. For TN, 380 MHz
// gives 385,000,000 × 0.00016 − 60800 = 800.
std::uint16_t ChannelOfFrequency(double megahertz, const FrequencyBand& band) {
  const double channel = (megahertz * 1'000'000 + band.offsetHz) * 0.00016 - band.offsetChannel;
  double whole = std::trunc(channel);
  if (channel - whole > 0.5) whole += 1;
  // Keep the low 16 bits, as a 16-bit store of the truncated number does.
  const double low = std::fmod(whole, 65536.0);
  // fmod keeps the sign, so −1 becomes 65535 here.
  return static_cast<std::uint16_t>(static_cast<std::int32_t>(low < 0 ? low + 65536.0 : low));
}

double FrequencyOfChannel(std::uint16_t channel, const FrequencyBand& band, int bandIndex) {
  // ChannelOfFrequency has no band index and does not take this shift off again.
  const double shiftHz = bandIndex == 1 ? band.secondBandHz : 0;
  return (channel * kChannelSpacingHz + kChannelSpacingHz * band.offsetChannel - band.offsetHz +
          shiftHz) /
         1'000'000;
}

std::string FormatMegahertz(double megahertz) {
  constexpr int kSignificant = 7;
  constexpr std::size_t kWidth = 8;
  char buffer[64];
  // The exponent of the scientific form decides between the two notations, as for %g.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, megahertz,
                              std::chars_format::scientific, kSignificant - 1);
  const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
  int exponent = 0;
  const auto e = scientific.find('e');
  const char* exponentStart = scientific.data() + e + 1;
  // from_chars accepts a minus sign but not a plus.
  if (*exponentStart == '+') ++exponentStart;
  std::from_chars(exponentStart, result.ptr, exponent);

  std::string text;
  // The exponent is taken after rounding, so 999.99999 counts as 1.000000e+03 and prints as
  // 1000.000.
  if (exponent < -4 || exponent >= kSignificant) {
    text.assign(scientific);
  } else {
    result = std::to_chars(buffer, buffer + sizeof buffer, megahertz, std::chars_format::fixed,
                           kSignificant - 1 - exponent);
    text.assign(buffer, result.ptr);
  }
  if (text.size() < kWidth) text.insert(0, kWidth - text.size(), ' ');
  return text;
}

std::optional<double> ParseMegahertz(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  // Digits or a point must follow: no infinity, NaN or hexadecimal forms.
  if (pos == text.size() ||
      !(std::isdigit(static_cast<unsigned char>(text[pos])) || text[pos] == '.'))
    return std::nullopt;
  double value = 0;
  const auto result = std::from_chars(text.data() + pos, text.data() + text.size(), value,
                                      std::chars_format::general);
  // Text left over after the number, even a blank or a decimal comma, rejects the whole input.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return negative ? -value : value;
}
