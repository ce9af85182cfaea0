#pragma once
// The volume lists of the radios that show their speech and alert volumes in decibels: a stored
// volume v is the level 3 - 3v dB, from 3dB (0) down to -42dB (15). The speech volumes' lists
// begin at 3dB; the alert volumes' lists begin at 0dB, which a stored 0 shows too.

#include <string>
#include <string_view>
#include <vector>

namespace volume_decibels {

// Whether a radio of `productType` (901.1) shows its volumes in decibels.
bool ShownInDecibels(std::string_view productType);
// Whether `number` is one of the four volumes (minimum and maximum speech and alert volume), and
// one of the two alert volumes.
bool IsVolume(int number);
bool IsAlertVolume(int number);
// The texts of the list of volume `number`, its first entry first.
const std::vector<std::string>& ListTexts(int number);
// The stored value whose entry the list of volume `number` shows for `stored`: an alert volume's
// 0 shows as 1 (0dB).
long ShownValue(int number, long stored);
// The text the list of volume `number` shows for `stored`; empty when it has none for it.
std::string Text(int number, long stored);

}  // namespace volume_decibels
