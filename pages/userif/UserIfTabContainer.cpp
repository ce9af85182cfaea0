/*
 * Builds the User I/F tab from one table that pairs each page class with a numeric type and a
 * title. The constructor passes the tab's identity and that table to the base container, and
 * nothing else is set up here. The quick status page needs SteppingPageEntry because its
 * constructor also takes a record number, which the other pages' constructors lack.
 */
#include "pages/userif/UserIfTabContainer.h"

#include "model/TabIndex.h"
#include "pages/userif/UserIfPages.h"

// Pages() is static, so it can be called here while the base class is still being constructed.
CUserIfTabContainer::CUserIfTabContainer(CPageHost& host, QWidget* parent)
    : CTabContainer({kUserIfTab, kDialogId}, Pages(), host, parent) {}

// The types without a class here show the empty page until their pages are built; Quick Status
// Send (13) steps through the quick statuses, and the container remembers the one it showed.
std::vector<CPageEntry> CUserIfTabContainer::Pages() {
  // The order of the entries is the order of the tree, while the number identifies the page. The
  // numbers are therefore out of sequence but must stay unique; 1 to 24 are each used once.
  return {
      PageEntry<CParaSoftKeyPortableGen2>(1, "Keypad Soft Keys"),
      PageEntry<CParaSoftKeyPortable>(9, "Soft Keys"),
      PageEntry<CParaSoftKeyNavCard>(7, "Navigate To Card (Legacy)"),
      PageEntry<CParaSoftKeyNavCardNew>(12, "Navigate To Card"),
      PageEntry<CParaSoftKeyAlerts>(2, "Alerts (Legacy)"),
      PageEntry<CParaSoftKeyAlertsNew>(14, "Alerts"),
      PageEntry<CParaSoftKeyAlertType>(24, "Alert Type"),
      PageEntry<CParaSoftKeyUiPara>(3, "Additional UI Parameters"),
      PageEntry<CParaSoftKeyFastAccess>(4, "Fast Access Menu"),
      PageEntry<CParaSoftKeySwitchOnOff>(5, "Switch On/Off"),
      PageEntry<CParaSoftKeyTgIndications>(6, "Talk Group Indications"),
      PageEntry<CParaSoftKeyKeyPadNEW>(19, "Keypad Key Text"),
      PageEntry<CParaSoftKeyQuickStatus>(10, "Quick Status Send (Legacy)"),
      SteppingPageEntry<CParaSoftKeyQuickStatusNew>(13, "Quick Status Send"),
      PageEntry<CParaSoftKeyTxInhibit>(11, "Transmit Inhibit"),
      PageEntry<CParaSoftKeyRedGreenStatus>(15, "Red & Green Quick Status"),
      PageEntry<CParaSoftKeyQuickGroups>(16, "Quick Groups"),
      PageEntry<CParaSoftKeySdsTemplates>(17, "SDS Templates"),
      PageEntry<CParaSoftKeyUIChar>(20, "UI Characters"),
      PageEntry<CParaSoftKeyCharInput>(21, "Character Input"),
      PageEntry<CParaSoftKeyIMPASDS>(22, "IMPA SDS Templates"),
      PageEntry<CParaSoftKeyUISoftKeySeq>(23, "Soft Key Sequence"),
      PageEntry<CParaSoftKeypadKeyText>(8, "Key Pad Text (Legacy)").WithoutTreeItem(),
      PageEntry<CParaSoftKeyUICharLegacy>(18, "UI Characters (Legacy)").WithoutTreeItem(),
  };
}
