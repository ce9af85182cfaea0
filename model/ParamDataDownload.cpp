// Trimming the download list to what a customisation uses, and the size of the image it gives.

#include <cstdint>

#include "model/ParamData.h"

namespace {

constexpr int kTalkGroupTable = 3300;
constexpr int kMaxTalkGroups = 2000;
// Talk-group numbers from this value on mark a talk group not in use.
constexpr std::uint16_t kUnusedTalkGroupNumber = 2047;
constexpr int kBlockEntries = 20;

}  // namespace

int CParamData::GetDownloadListSize(bool trim) {
  const std::uint8_t lastEntry = *static_cast<std::uint8_t*>((*this)[CParamIndex(3860)]);
  if (!trim) return m_downloadList.ImageBytes();

  // Everything is read before the list changes, so that a missing parameter changes nothing.
  int firstUnused = 1;
  while (firstUnused <= kMaxTalkGroups &&
         *static_cast<std::uint16_t*>(
             (*this)[MapListIndex(CParamIndex(kTalkGroupTable, firstUnused, 1))]) <
             kUnusedTalkGroupNumber)
    ++firstUnused;
  // Tables 3300 to 3303 hold talk groups 1 to 800; each further table holds 200 more.
  const int extraTables = firstUnused >= 802 ? (firstUnused - 602) / 200 : 0;

  // Block b of 3820..3829 and 3840..3849 covers entries 20b + 1 to 20b + 20 of 3805.
  bool blockUsed[10] = {};
  for (int block = 0; block < 10; ++block) {
    if (!IsInDownloadList(3820 + block) && !IsInDownloadList(3840 + block)) continue;
    for (int entry = block * kBlockEntries + 1; entry <= (block + 1) * kBlockEntries; ++entry) {
      if (entry == lastEntry ||
          (*static_cast<std::uint8_t*>((*this)[CParamIndex(3805, entry)]) & 1)) {
        blockUsed[block] = true;
        break;
      }
    }
  }

  m_downloadList.KeepIf([&](int number) {
    if (number >= 3304 && number <= 3309) return extraTables >= number - 3304 + 1;
    if (number >= 3820 && number <= 3829) return blockUsed[number - 3820];
    if (number >= 3840 && number <= 3849) return blockUsed[number - 3840];
    return true;
  });
  return m_downloadList.ImageBytes();
}
