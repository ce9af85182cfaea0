#pragma once
// Frequencies of the TETRA bands: channels are spaced 6.25 kHz and channel 0 of each band lies
// at its base frequency. Texts are MHz, read and written the same whatever the user's locale.
// This is the program's one band table: every frequency it shows or reads, in the editor and in
// the alignment tool, comes from it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FrequencyBand {
  double offsetHz;
  int offsetChannel;  // the channel at the offset point; 6250 Hz × it − offset = base frequency
  // How far a dual-band radio's second band (band index 1) lies above its first.
  double secondBandHz = 0;
};

// The conversion constants of a band code (901.2); nothing for a code the table does not know.
std::optional<FrequencyBand> FindFrequencyBand(std::string_view code);
// Every band code of the table, in table order.
std::vector<std::string_view> FrequencyBandCodes();

// The channel nearest below or at `megahertz` (a fraction above one half rounds up, exactly one
// half down), kept to 16 bits as the radio stores it.
std::uint16_t ChannelOfFrequency(double megahertz, const FrequencyBand& band);
// The frequency in MHz of `channel`; band index 1 is a dual-band radio's second band.
double FrequencyOfChannel(std::uint16_t channel, const FrequencyBand& band, int bandIndex = 0);

// Seven significant digits with the point and trailing zeros kept, at least eight characters
// wide (printf's "%#8.7g" in the C locale).
std::string FormatMegahertz(double megahertz);
// Leading white space, an optional sign, digits with an optional point and exponent, and
// nothing after them; nothing when the text is not such a number.
std::optional<double> ParseMegahertz(std::string_view text);
