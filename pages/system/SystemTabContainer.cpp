/*
 * Builds the list of pages and folders for the System tab and decides whether a radio is shown the
 * gateway items. The constructor hands the static list to the base container. The gateway entries
 * in it carry the capability test as a condition, and that test reads the product type from
 * whatever store it is given.
 */
#include "pages/system/SystemTabContainer.h"

#include "editing/EditingStore.h"
#include "model/ProductType.h"
#include "model/RulesError.h"
#include "pages/system/SystemPages.h"

// Pages() is static, so it can be called here, before the base class has been constructed.
CSystemTabContainer::CSystemTabContainer(CPageHost& host, QWidget* parent)
    : CTabContainer({1, kDialogId}, Pages(), host, parent) {}

bool CSystemTabContainer::IsGatewayCapable(CEditingStore& store) {
  try {
    return IsGatewayCapableType(store.GetText(CParamIndex(901, 1)));
  } catch (const CRulesError&) {
    return false;  // a rule file without the hardware code: no gateway
  }
}

// Types 19 and 20 have no page. DM Timers and DM Event Counters each describe their help on
// the other's dialog number.
std::vector<CPageEntry> CSystemTabContainer::Pages() {
  // A folder's number is also the parent number given to the pages below it, so the two must stay
  // the same. The order of the list, not the numbers, is the tree order: 16 comes right after 2,
  // and 21 before 5.
  constexpr int kGeneral = 3, kTrunked = 6, kDirect = 12, kGateway = 22;
  // IsGatewayCapable is passed as a function, not called, so the list can be built without a
  // store.
  return {
      PageEntry<CParaSystemEquipment>(1, "Equipment Definition"),
      PageEntry<CParaSystemPerSys>(2, "Per System Parameters (Legacy)"),
      PageEntry<CParaSystemPerSysNew>(16, "Per System Parameters"),
      FolderEntry(kGeneral, "General System Parameters"),
      PageEntry<CParaSystemGeneral1>(4, "Subscriber and Control Channels", kGeneral),
      PageEntry<CParaSystemGatewayParam>(21, "Gateway Parameters", kGeneral)
          .OnlyWhen(IsGatewayCapable),
      PageEntry<CParaSystemOtherGeneral>(5, "Other General System Parameters", kGeneral),
      FolderEntry(kTrunked, "Trunked TETRA Performance Parameters"),
      PageEntry<CParaSystemTrunkedMac>(7, "MAC Parameters", kTrunked),
      PageEntry<CParaSystemTrunkedCmce>(8, "CMCE Parameters", kTrunked),
      PageEntry<CParaSystemTrunkedLlc>(9, "LLC Parameters", kTrunked),
      PageEntry<CParaSystemMm1>(10, "MM Parameters 1", kTrunked),
      PageEntry<CParaSystemMm2>(11, "MM Parameters 2", kTrunked),
      PageEntry<CParaSystemSndcp1>(17, "SNDCP Parameters 1", kTrunked),
      PageEntry<CParaSystemSndcp2>(18, "SNDCP Parameters 2", kTrunked),
      FolderEntry(kDirect, "Direct Mode TETRA Performance Parameters"),
      PageEntry<CParaSystemTrunkedDm>(13, "DM Timers", kDirect).Help(180),
      PageEntry<CSystemParaDirectCounters>(14, "DM Event Counters", kDirect).Help(181),
      PageEntry<CParaSystemTrunkedFrame>(15, "DM Maximum Number of Frame Transmissions", kDirect),
      PageEntry<CParaSystemDmGateway>(24, "DM Gateway Inter-working", kDirect),
      FolderEntry(kGateway, "Gateway Mode TETRA Performance Parameters").OnlyWhen(IsGatewayCapable),
      PageEntry<CParaSystemGmTimers>(23, "GM Timers and Counters", kGateway)
          .OnlyWhen(IsGatewayCapable),
  };
}
