#include "pages/ProgramTabs.h"

#include "editing/TabRegistry.h"
#include "pages/alarm/AlarmTabContainer.h"
#include "pages/general/GeneralPages.h"
#include "pages/misc/MiscTabContainer.h"
#include "pages/system/SystemTabContainer.h"
#include "pages/talkgroup/TalkGroupTabContainer.h"
#include "pages/userif/UserIfTabContainer.h"

namespace {
constexpr int kGeneralTab = 0;
constexpr int kSystemTab = 1;
constexpr int kTalkGroupTab = 3;
constexpr int kUserIfTab = 4;
constexpr int kAlarmTab = 5;
constexpr int kBatteryTab = 8;
constexpr int kServiceTab = 9;
constexpr int kLangTab = 10;
constexpr int kMiscTab = 11;
}  // namespace

const CTabRegistry& ProgramTabs() {
  static const CTabRegistry tabs = [] {
    CTabRegistry registry;
    registry.RegisterPage<CParaGeneral>(kGeneralTab);
    registry.RegisterContainer<CSystemTabContainer>(kSystemTab);
    registry.RegisterContainer<CTalkGroupTabContainer>(kTalkGroupTab);
    registry.RegisterContainer<CUserIfTabContainer>(kUserIfTab);
    registry.RegisterContainer<CAlarmTabContainer>(kAlarmTab);
    registry.RegisterPage<CParaBattery>(kBatteryTab);
    registry.RegisterPage<CParaService>(kServiceTab);
    registry.RegisterPage<CParaLang>(kLangTab);
    registry.RegisterContainer<CMiscTabContainer>(kMiscTab);
    return registry;
  }();
  return tabs;
}
