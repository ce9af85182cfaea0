#pragma once
// The 13 tabs of the form view in their order. The tab number is also the rule file's tab
// value and the index of the store's tab-group flag.

#include <array>

#include "model/TabIndex.h"

struct TabInfo {
  const char* caption;
  int dialogId;      // the dialog the tab window is created on
  int helpDialogId;  // context help opens 0x20000 + this
};

constexpr unsigned kHelpContextBase = 0x20000;

inline constexpr std::array<TabInfo, kTabCount> kTabs = {{
    {"General", 234, 234},
    {"System", 233, 233},
    {"Menu", 186, 186},
    {"Talk Group", 239, 239},
    {"User I/F", 248, 248},
    {"Alarm", 1559, 1559},
    {"Security", 1579, 247},
    {"Accessory", 253, 253},
    {"Battery", 257, 257},
    {"Service", 258, 258},
    {"Lang.", 1548, 1548},
    {"Misc.", 1593, 259},
    {"Dial.", 261, 261},
}};
