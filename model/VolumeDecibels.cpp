/*
 * Turns a stored volume number into the decibel text a list shows. Text first maps the stored
 * value through ShownValue, then checks its range and formats it with LevelText, which Texts also
 * uses to fill the lists, so a single text and its list entry agree.
 */
#include "model/VolumeDecibels.h"

#include "model/ProductType.h"

namespace volume_decibels {

namespace {

constexpr int kMinimumSpeech = 8000, kMaximumSpeech = 8010;
constexpr int kMinimumAlert = 8020, kMaximumAlert = 8030;
constexpr long kLevels = 16;  // 3dB to -42dB

std::string LevelText(long stored) { return std::to_string(3 - 3 * stored) + "dB"; }

std::vector<std::string> Texts(long firstStored) {
  std::vector<std::string> texts;
  for (long stored = firstStored; stored < kLevels; ++stored) texts.push_back(LevelText(stored));
  return texts;
}

}  // namespace

bool ShownInDecibels(std::string_view productType) { return IsLaterNewerPortableType(productType); }

bool IsVolume(int number) {
  return number == kMinimumSpeech || number == kMaximumSpeech || IsAlertVolume(number);
}

bool IsAlertVolume(int number) { return number == kMinimumAlert || number == kMaximumAlert; }

// Both lists are built on the first call and shared afterwards. Speech has 16 entries and alert
// 15, so stored 4 (-9dB) is entry 4 of speech but entry 3 of alert.
const std::vector<std::string>& ListTexts(int number) {
  static const std::vector<std::string> speech = Texts(0), alert = Texts(1);
  return IsAlertVolume(number) ? alert : speech;
}

long ShownValue(int number, long stored) {
  return IsAlertVolume(number) && stored == 0 ? 1 : stored;
}

std::string Text(int number, long stored) {
  const long shown = ShownValue(number, stored);
  return shown >= 0 && shown < kLevels ? LevelText(shown) : std::string();
}

}  // namespace volume_decibels
