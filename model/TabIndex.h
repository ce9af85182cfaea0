#pragma once
// The tabs of the form view by their index. A tab's index is also the rule file's tab value of
// its parameters and the index of the store's validated flag of its group.

constexpr int kGeneralTab = 0;
constexpr int kSystemTab = 1;
constexpr int kMenuTab = 2;
constexpr int kTalkGroupTab = 3;
constexpr int kUserIfTab = 4;
constexpr int kAlarmTab = 5;
constexpr int kSecurityTab = 6;
constexpr int kAccessoryTab = 7;
constexpr int kBatteryTab = 8;
constexpr int kServiceTab = 9;
constexpr int kLangTab = 10;
constexpr int kMiscTab = 11;
constexpr int kDialTab = 12;

constexpr int kTabCount = 13;
constexpr int kNoTab = kTabCount;  // no tab window: the empty page
