/*
 * Gives the base container the tab's settings and its page list. The first three pages use
 * SteppingPageEntry, as their constructors also take a record number; the last page has none.
 */
#include "pages/dialmode/DialTabContainer.h"

#include "model/TabIndex.h"
#include "pages/dialmode/DialModePages.h"

CDialTabContainer::CDialTabContainer(CPageHost& host, QWidget* parent)
    : CTabContainer({kDialTab, kDialogId, true, false}, Pages(), host, parent) {}

std::vector<CPageEntry> CDialTabContainer::Pages() {
  return {
      SteppingPageEntry<CParaDialModeConfig>(1, "Dial Mode Configuration"),
      SteppingPageEntry<CParaDialSpecialNumber>(2, "Special Number Configuration"),
      SteppingPageEntry<CParaDialAlgorithm>(3, "Algorithm Configuration"),
      PageEntry<CParaDialMisc>(4, "Miscellaneous"),
  };
}
