/*
 * Builds the program's tab registry on the first call and hands out the same read-only object
 * afterwards. Each entry ties a tab index to the class that serves it, either a single page or a
 * container that holds pages of its own.
 */
#include "pages/ProgramTabs.h"

#include "editing/TabRegistry.h"
#include "model/TabIndex.h"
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

const CTabRegistry& ProgramTabs() {
  // Filling the registry inside an initialiser lets it be const once built, and the language runs
  // that initialiser only once even when threads race to the first call.
  static const CTabRegistry tabs = [] {
    CTabRegistry registry;
    registry.RegisterPage<CParaGeneral>(kGeneralTab);
    registry.RegisterContainer<CSystemTabContainer>(kSystemTab);
    registry.RegisterContainer<CMenuTabContainer>(kMenuTab);
    registry.RegisterContainer<CTalkGroupTabContainer>(kTalkGroupTab);
    registry.RegisterContainer<CUserIfTabContainer>(kUserIfTab);
    registry.RegisterContainer<CAlarmTabContainer>(kAlarmTab);
    registry.RegisterContainer<CSecurityTabContainer>(kSecurityTab);
    // The container uses kAccessoryTab itself for its options and its remembered page, so both
    // places must name the same index.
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
