#include "pages/ProgramTabs.h"

#include "editing/TabRegistry.h"
#include "pages/accessory/AccessoryTabContainer.h"
#include "pages/alarm/AlarmTabContainer.h"
#include "pages/dialmode/DialTabContainer.h"
#include "pages/general/GeneralPages.h"
#include "pages/menu/MenuTabContainer.h"
#include "pages/misc/MiscTabContainer.h"
#include "pages/security/SecurityTabContainer.h"
#include "pages/system/SystemTabContainer.h"
#include "pages/talkgroup/TalkGroupTabContainer.h"
#include "pages/userif/UserIfTabContainer.h"

namespace {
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
}  // namespace

const CTabRegistry& ProgramTabs() {
  static const CTabRegistry tabs = [] {
    CTabRegistry registry;
    registry.RegisterPage<CParaGeneral>(kGeneralTab);
    registry.RegisterContainer<CSystemTabContainer>(kSystemTab);
    registry.RegisterContainer<CMenuTabContainer>(kMenuTab);
    registry.RegisterContainer<CTalkGroupTabContainer>(kTalkGroupTab);
    registry.RegisterContainer<CUserIfTabContainer>(kUserIfTab);
    registry.RegisterContainer<CAlarmTabContainer>(kAlarmTab);
    registry.RegisterContainer<CSecurityTabContainer>(kSecurityTab);
    registry.RegisterContainer<CAccessoryTabContainer>(kAccessoryTab);
    registry.RegisterPage<CParaBattery>(kBatteryTab);
    registry.RegisterPage<CParaService>(kServiceTab);
    registry.RegisterPage<CParaLang>(kLangTab);
    registry.RegisterContainer<CMiscTabContainer>(kMiscTab);
    registry.RegisterContainer<CDialTabContainer>(kDialTab);
    return registry;
  }();
  return tabs;
}
