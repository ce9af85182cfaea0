/*
 * Supplies the Misc. tab with its pages, each entry pairing a page class with a number and a
 * title.
 */
#include "pages/misc/MiscTabContainer.h"

#include "model/TabIndex.h"
#include "pages/misc/MiscPages.h"

// Pages() runs before the base class is constructed, so it must not use the object's state.
CMiscTabContainer::CMiscTabContainer(CPageHost& host, QWidget* parent)
    : CTabContainer({kMiscTab, kDialogId}, Pages(), host, parent) {}

std::vector<CPageEntry> CMiscTabContainer::Pages() {
  // The number is independent of the position: 8 stands before 7.
  return {
      PageEntry<CParaMiscPeiGeneral>(1, "General PEI Parameters"),
      PageEntry<CParaMiscPeiRouting>(2, "PEI Routing Parameters"),
      PageEntry<CParaMiscPeiProfile>(3, "PEI Profile Parameters"),
      PageEntry<CParaMiscAudioLevels>(4, "Audio Level Parameters"),
      PageEntry<CParaMiscGatewayPeiProfile>(5, "Gateway Mode PEI Profile Parameters"),
      PageEntry<CParaMiscGatewayMon>(6, "Gateway/Performance Monitoring SDS"),
      PageEntry<CParaMiscSDSTrans>(8, "SDS Transcoding"),
      PageEntry<CParaMiscSDSSources>(7, "SDS Sources"),
  };
}
