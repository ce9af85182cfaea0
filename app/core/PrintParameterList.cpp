/*
 * Builds the fixed sequence of parameter numbers to print and tells how each number is laid out.
 * BuildPrintList joins the numbers tab by tab into PrintParameterList, and PrintListRangeOfTab
 * finds a tab's slice of it through kTabStarts, so the list and the starts must change together.
 * PrintKindOf sorts a number into a kind, with GroupedTableGroups as its test for grouped tables;
 * the remaining functions give further limits for some of those tables.
 */
#include "app/core/PrintParameterList.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

// Appends `from`, `from + step`, ... up to `to`.
void AppendSteps(std::vector<int>& list, int from, int to, int step) {
  // Both ends are included: 2100 to 2270 by 10 adds 18 numbers. The step must be positive, or the
  // loop would not advance.
  for (int number = from; number <= to; number += step) list.push_back(number);
}

void Append(std::vector<int>& list, std::initializer_list<int> numbers) {
  list.insert(list.end(), numbers);
}

// Adding or removing a number moves the start of each later tab. Tab 0 has 5 numbers and tab 1 has
// 20 + 18 + 8 + 19 + 63 = 128, so tab 2 starts at 133.
std::array<int, kPrintListSize> BuildPrintList() {
  std::vector<int> list;
  // 0 General
  Append(list, {1, 21, 23, 24, 25});
  // 1 System
  Append(list, {1000, 1010, 1070, 1100, 1110, 1101, 1102, 1120, 1121, 1140,
                1150, 1400, 1210, 1220, 1300, 1310, 1320, 1330, 1350, 1355});
  AppendSteps(list, 2100, 2270, 10);
  Append(list, {2300, 2310, 2320, 2325, 2330, 2340, 2350, 2370});
  AppendSteps(list, 2400, 2580, 10);
  Append(list, {2920, 2930, 2940, 2950, 2960, 2970, 2980, 2982, 2984, 2986, 2988, 2990, 1230,
                1240, 1250, 1261, 1262, 1263, 1270, 2600, 2605, 2610, 2620, 2630, 2640, 2650,
                2660, 2670, 2675, 2680, 2690, 2700, 2705, 2710, 2712, 2714, 2716, 2718, 2720,
                2725, 2730, 2740, 2750, 2760, 2770, 2775, 2777, 2780, 2790, 2800, 2810, 2820,
                2830, 2840, 2850, 2860, 2870, 2880, 2890, 2900, 2905, 1370, 1380});
  // 2 Menu
  Append(list, {3000, 3010, 3011, 3100, 3107, 3110, 3120, 3125, 3133, 3135, 3136, 3140, 3150, 3200,
                3205, 3210, 3220, 3230, 3240, 3250, 3260, 3270, 3280, 3290, 3295, 3297, 3699});
  // 3 Talk Group
  Append(list, {3300, 3301, 3302, 3303, 3390, 3395});
  // 4 User I/F
  Append(list, {3400, 3410, 3450, 3451, 3452, 3453, 3420, 3430, 3431, 3440, 3500, 3510,
                3520, 3525, 3530, 3540, 3550, 3560, 3570, 3580, 3600, 3605, 3607, 3608,
                3610, 3620, 3630, 3640, 3650, 3670, 3680, 3690, 3695, 3698, 7310, 7320,
                3720, 3665, 3656, 3657, 3151, 3660, 3661, 3152, 3160, 3161, 3162});
  // 5 Alarm
  Append(list, {6805, 6807, 6810, 6820, 6830, 6840, 6850, 6855, 6860, 6870, 6890, 6900, 6822, 6824,
                6826, 6827, 6828, 6832, 6834});
  // 6 Security
  Append(list, {6000, 6010, 6100, 6110, 6120, 6125, 6140});
  // 7 Accessory
  Append(list, {7000, 7010, 7020, 7030, 7040, 7050, 7060, 7065, 7070, 7080, 7100, 7110, 7120,
                7125, 7129, 7130, 7140, 7150, 7160, 7200, 7210, 7220, 7230, 7300, 5000, 3679});
  // 8 Battery
  AppendSteps(list, 7500, 7590, 10);
  // 9 Service
  Append(list, {8200, 8210, 8220});
  // 10 Lang.
  Append(list, {8300, 8301});
  // With this run, tab 10 holds 2 + 20 + 25 + 7 + 55 + 12 + 45 = 166 entries, which fill positions
  // 278 to 443.
  AppendSteps(list, 8310, 8329, 1);
  Append(list, {8342, 8343, 8344, 8345, 8346, 8400, 8405, 8406, 8410, 8420, 8425, 8430, 8440,
                8450, 8460, 8470, 8480, 8490, 8500, 8510, 8520, 8525, 8530, 8535, 8545});
  AppendSteps(list, 8550, 8556, 1);
  Append(list, {8560, 8565, 8570, 8575, 8580, 8585, 8590, 8600, 8610, 8620, 8630, 8640, 8645, 8646,
                8648, 8649, 8650, 8650, 8655, 8660, 8670, 8680, 8690, 8695, 8700, 8705, 8710, 8715,
                8720, 8730, 8735, 8740, 8750, 8760, 8766, 8768, 8751, 8752, 8762, 8764, 8769, 8770,
                8771, 8772, 8773, 8774, 8776, 8778, 8780, 8783, 8785, 8787, 8788, 8789, 8790});
  AppendSteps(list, 8800, 8811, 1);
  Append(list, {8815, 8820, 8825, 8830, 8836, 8838, 8840, 8850, 8860, 8870, 8880, 8885,
                8890, 8895, 8900, 8905, 8910, 8915, 8920, 8925, 8930, 8935, 8940, 8945,
                8946, 8947, 8948, 8950, 8953, 8956, 8957, 8958, 8959, 8960, 8965, 8970,
                8972, 8973, 8975, 8977, 8980, 8985, 8987, 8990, 8995});
  // 11 Misc.
  Append(list, {3296, 8100, 8110, 8000, 8010, 8020, 8030, 8040, 8050, 3138, 3137, 3282, 3284});
  // 12 Dial.
  Append(list, {9000, 9100, 9200, 9210, 9300});

  std::array<int, kPrintListSize> result{};
  // A list shorter than the array leaves zeros at the end and a longer one loses its tail, both
  // without an error.
  std::copy_n(list.begin(), std::min(list.size(), result.size()), result.begin());
  return result;
}

// The first print-list index of each tab, and the list's end.
constexpr std::array<int, 14> kTabStarts = {0,   5,   133, 160, 166, 213, 232,
                                            239, 265, 275, 278, 444, 457, 462};

bool IsOneOf(int number, std::initializer_list<int> numbers) {
  return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

}  // namespace

// Filled during static initialisation, so an initialiser in another source file may still see
// zeros here.
const std::array<int, kPrintListSize> PrintParameterList = BuildPrintList();

PrintListRange PrintListRangeOfTab(int tab) {
  // An unknown tab gives an empty range. Tab 12 is the last because it reads kTabStarts[13], the
  // list's end.
  if (tab < 0 || tab > 12) return {0, 0};
  // The end is exclusive: tab 3 gives 160 and 166 for its six numbers at 160 to 165.
  return {kTabStarts[tab], kTabStarts[tab + 1]};
}

PrintKind PrintKindOf(int number, bool oneDimensionalList) {
  // The fixed cases come before the caller's flag and override it: 3300 is a GroupedTable whatever
  // oneDimensionalList says.
  if (GroupedTableGroups(number) > 0) return PrintKind::GroupedTable;
  if (IsOneOf(number, {3390, 3395, 3430, 3431})) return PrintKind::NestedTable;
  if (number == 21) return PrintKind::PlainList;
  return oneDimensionalList ? PrintKind::List : PrintKind::Single;
}

int GroupedTableGroups(int number) {
  if (IsOneOf(number, {3107, 3133, 3161, 3656, 3657, 5000, 6824, 6834})) return 2;
  if (IsOneOf(number, {3300, 3301, 3302, 3303})) return 8;
  switch (number) {
    case 9000:
      return 4;
    case 9100:
      return 3;
    case 9200:
      return 8;
    default:
      // Zero marks a number that is not a grouped table; PrintKindOf relies on it.
      return 0;
  }
}

// Here -1 means no fixed value: 9100 and 9200 get it although GroupedTableDefaultLast gives them
// 10 and 21.
int GroupedTableFixedLast(int number) { return number == 9000 ? 5 : -1; }

int GroupedTableDefaultLast(int number) {
  switch (number) {
    case 9000:
      return 5;
    case 9100:
      return 10;
    case 9200:
      return 21;
    default:
      return -1;
  }
}

bool GroupedTableStartsAtOne(int number) { return IsOneOf(number, {9000, 9100, 9200}); }
