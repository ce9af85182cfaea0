// The GPS pages. The report interval is stored in tenths of a minute and listed from 0.5 to
// 120.0 minutes, the distance in tenths of a kilometre from 0.1 to 10.0 km, the longest time
// between wakeups in whole minutes from 1 to 120. The report type's third item stands for the
// value 6 (reports to the AVL gateway).

#include <cstdlib>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "model/TabIndex.h"
#include "pages/accessory/AccessoryPages.h"

namespace {

const CParamIndex kInterval = page::P(5020);
const CParamIndex kTimeout = page::P(5032);
constexpr int kShortestInterval = 5;  // 0.5 minutes

// List items made once, each text standing for its stored value. The items point into the
// texts, which live as long as the program.
std::vector<page::Item> Generated(const std::vector<std::pair<std::string, int>>& entries) {
  static std::deque<std::string> strings;
  std::vector<page::Item> items;
  for (const auto& [text, value] : entries) {
    const char* shown = strings.emplace_back(text).c_str();
    items.push_back({shown, strings.emplace_back(std::to_string(value)).c_str()});
  }
  return items;
}

// "Disabled", then "w.t <unit>" for each value from `first` to `last` tenths.
std::vector<page::Item> TenthsItems(int first, int last, const std::string& unit) {
  std::vector<std::pair<std::string, int>> entries = {{"Disabled", 0}};
  for (int i = first; i <= last; ++i)
    entries.emplace_back(std::to_string(i / 10) + "." + std::to_string(i % 10) + " " + unit, i);
  return Generated(entries);
}

const std::vector<page::Item>& IntervalItems() {
  static const std::vector<page::Item> items = TenthsItems(kShortestInterval, 1200, "minutes");
  return items;
}

const std::vector<page::Item>& DistanceItems() {
  static const std::vector<page::Item> items = TenthsItems(1, 100, "km");
  return items;
}

const std::vector<page::Item>& WakeupItems() {
  static const std::vector<page::Item> items = [] {
    std::vector<std::pair<std::string, int>> entries;
    for (int i = 1; i <= 120; ++i) entries.emplace_back(std::to_string(i) + " minutes", i);
    return Generated(entries);
  }();
  return items;
}

}  // namespace

CParaAncillaryGps::CParaAncillaryGps(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  BuildPage(
      kAccessoryTab,
      {
          {nullptr,
           {Edit(1320, "GPS Status Destination", P(5000, 1, 1)).Limit(24),
            ComboMapped(1321, "Dial Mode", P(5000, 1, 2), DialModes()),
            Edit(1323, "GPS Command", P(5002, 1, 1)).Limit(24),
            ComboMapped(1324, "Dial Mode", P(5002, 1, 2), DialModes()),
            Edit(1325, "GPS Assistance", P(5004, 1, 1)).Limit(24),
            ComboMapped(1326, "Dial Mode", P(5004, 1, 2), DialModes())}},
          {"Default GPS Report",
           {RuleComboMapped(1605, "Type", P(5010), {"0", "1", "6", "3", "4"}),
            RuleCombo(1613, "State", P(5015)),
            ComboMapped(1607, "Interval", kInterval, IntervalItems()),
            ComboMapped(1381, "Distance", P(5030), DistanceItems()),
            ComboMapped(1610, "Maximum time between wakeup", P(5025), WakeupItems())},
           {P(5010), kInterval}},
          {nullptr,
           {RuleCombo(1614, "Send GPS in DMO", P(5080)), RuleCombo(1609, "Icon Enable", P(5035))}},
      });
}

// An interval shorter than the list's shortest shows as the shortest; it is kept as stored
// until another item is chosen.
std::string CParaAncillaryGps::ShownText(const CParamIndex& index, const std::string& stored) {
  if (index == kInterval) {
    const long value = std::strtol(stored.c_str(), nullptr, 10);
    if (value > 0 && value < kShortestInterval) return std::to_string(kShortestInterval);
  }
  return stored;
}

CParaAncillaryGpsExt::CParaAncillaryGpsExt(CPageHost& host, QWidget* parent)
    : CScaledSpinPage(kDialogId, {{kTimeout, {10}}}, host, parent) {
  using namespace page;
  BuildPage(
      kAccessoryTab,
      {
          {nullptr,
           {SpinEdit(1829, "Extended Running Keep On Hysteresis", P(5031)),
            SpinEdit(1024, "Extended Running Timeout (sec)", kTimeout).Step(10),
            SpinEdit(1026, "First Fix Acquisition Time (sec)", P(5033)),
            ComboMapped(1827, "Target Number of Satellite with Ephemeris", P(5034),
                        {{"4", "4"}, {"5", "5"}, {"6", "6"}, {"7", "7"}, {"8", "8"}, {"9", "9"}})}},
      });
  Control(1829)->setFocus();
}
