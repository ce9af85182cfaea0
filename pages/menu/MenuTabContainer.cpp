/*
 * Gives the base container the tab's identity and its table of pages. Each entry ties a page class
 * to a type number and a tree title.
 */
#include "pages/menu/MenuTabContainer.h"

#include "model/TabIndex.h"
#include "pages/menu/MenuPages.h"

// Pages() runs before the base is constructed, which works because it is static and uses no
// member.
CMenuTabContainer::CMenuTabContainer(CPageHost& host, QWidget* parent)
    : CTabContainer({kMenuTab, kDialogId}, Pages(), host, parent) {}

// Type 11 has no page and no tree item.
std::vector<CPageEntry> CMenuTabContainer::Pages() {
  // Types 1 to 10 and 12 are taken, so a new page needs another number.
  return {
      PageEntry<CParaFileGeneral>(1, "General Menu Parameters (Legacy)"),
      PageEntry<CParaFileGeneralNew>(7, "General Menu Parameters"),
      PageEntry<CParaFileDirectory>(2, "Directory Subject Menu"),
      PageEntry<CParaFileStatus>(3, "Status Subject Menu"),
      PageEntry<CParaFileSpecialStatus>(10, "Special Status Values"),
      PageEntry<CParaFileStatusTriggers>(12, "Status Triggered Functions"),
      PageEntry<CParaFileSettingsFile>(4, "Radio Settings Menu"),
      PageEntry<CParaFileMessages>(5, "Message Menus"),
      PageEntry<CParaFileCallHistory>(6, "Call History Menu"),
      PageEntry<CParaFileNetwork>(8, "Network Subject Menu"),
      PageEntry<CParaFileScanList>(9, "Scan List Subject Menu"),
  };
}
