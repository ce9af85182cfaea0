#include "pages/accessory/AccessoryTabContainer.h"

#include "editing/ContainerMemory.h"
#include "editing/EditingStore.h"
#include "editing/PageHost.h"
#include "model/ProductType.h"
#include "model/RulesError.h"
#include "model/TabIndex.h"
#include "pages/accessory/AccessoryDevicePages.h"
#include "pages/accessory/AccessoryPages.h"

namespace {

constexpr int kHeadset = 3, kAntenna = 7, kDataFolder = 12;
// Help of the alternative layouts of pages 1 and 2 (newer mobiles; mobiles).
constexpr int kRemoteMicHelp = 1606, kFistMicHelp = 1607;

std::string ProductTypeOf(CEditingStore& store) {
  try {
    return store.GetText(CParamIndex(901, 1));
  } catch (const CRulesError&) {
    return {};  // a rule file without the hardware code: the tree of an unknown radio
  }
}

// The BK1 has an antenna page where the other radios have Headset.
bool HasAntennaPage(const std::string& productType) { return productType == "BK1"; }

// The remembered page as it enters the tab: page 1 for a radio of another product type, and
// the radio's own one of Headset and Antenna where navigation asked for the other (F3 from
// Battery enters at Headset).
CTabContainer::Options EnterTab(const std::string& productType) {
  CContainerMemory& memory = RememberedPage(kAccessoryTab);
  if (memory.productType != productType) {
    memory.lastItem = memory.lastPageType = 1;
    memory.productType = productType;
  }
  const int missing = HasAntennaPage(productType) ? kHeadset : kAntenna;
  const int present = HasAntennaPage(productType) ? kAntenna : kHeadset;
  for (int* type : {&memory.lastItem, &memory.lastPageType})
    if (*type == missing) *type = present;
  return {kAccessoryTab, CAccessoryTabContainer::kDialogId};
}

CPageEntry InTreeIf(bool inTree, const CPageEntry& entry) {
  return inTree ? entry : entry.WithoutTreeItem();
}

}  // namespace

CAccessoryTabContainer::CAccessoryTabContainer(CPageHost& host, QWidget* parent)
    : CAccessoryTabContainer(host, ProductTypeOf(host.Store()), parent) {}

CAccessoryTabContainer::CAccessoryTabContainer(CPageHost& host, const std::string& productType,
                                               QWidget* parent)
    : CTabContainer(EnterTab(productType), Pages(productType), host, parent) {}

// A page without a tree item on this radio is still shown by a goto to its parameters.
std::vector<CPageEntry> CAccessoryTabContainer::Pages(const std::string& productType) {
  const bool jackSocket = HasJackSocket(productType);
  const bool newerMobile = IsNewerMobileType(productType);
  const bool newerPortable = IsNewerPortableType(productType);
  const bool mobile = IsMobileType(productType);
  const bool antenna = HasAntennaPage(productType);

  const CPageEntry remoteMic = PageEntry<CParaAncillaryRemGeneral>(
      1, newerMobile ? "Remote Mic and Switches" : "RSM/Covert");
  const CPageEntry vehicleAdaptor = PageEntry<CParaAncillaryVehicleADaptor>(
      2, mobile ? "Fist Mic And Handset" : "Vehicle Adaptor");
  return {
      newerMobile ? remoteMic.Help(kRemoteMicHelp) : remoteMic,
      mobile ? vehicleAdaptor.Help(kFistMicHelp) : vehicleAdaptor,
      InTreeIf(newerMobile, PageEntry<CParaAncillaryDeskMic>(9, "Desk Microphone")),
      InTreeIf(jackSocket, PageEntry<CParaAncillaryJackSocket>(6, "Jack Socket")),
      InTreeIf(antenna, PageEntry<CParaAncillaryAntenna>(kAntenna, "Antenna")),
      InTreeIf(!antenna, PageEntry<CParaAncillaryHeadset>(kHeadset, "Headset")),
      InTreeIf(newerMobile, PageEntry<CParaAncillaryAudioPresent>(10, "Audio Presentation")),
      InTreeIf(newerPortable, PageEntry<CParaAncillaryAudioProc>(15, "Audio Processing")),
      PageEntry<CParaAncillaryGps>(4, "GPS"),
      InTreeIf(newerPortable, PageEntry<CParaAncillaryGpsExt>(19, "GPS Extension")),
      InTreeIf(!jackSocket, PageEntry<CParaAncillaryDigitalInput>(8, "External Digital Inputs")),
      PageEntry<CParaAncillaryDigitalOutput>(5, "External Digital Outputs"),
      InTreeIf(newerMobile, PageEntry<CParaAncillaryEchoCanceller>(11, "Echo Canceller Unit")),
      FolderEntry(kDataFolder, "Data Parameters"),
      PageEntry<CParaAncillaryPppOptions>(13, "PPP Options", kDataFolder),
      PageEntry<CParaAncillaryIpOptions>(14, "IP Options", kDataFolder),
      PageEntry<CParaAncillaryRTC>(16, "Real Time Clock"),
      PageEntry<CParaAncillaryTimeStamp>(17, "Time Stamping"),
      PageEntry<CParaAncillaryRcu>(18, "RCU"),
  };
}

// The tab's pages are not stepped through: F4 and F3 go on to the next and previous tab.
bool CAccessoryTabContainer::NextPage(bool* outOfRange) {
  *outOfRange = true;
  return false;
}

bool CAccessoryTabContainer::PreviousPage(bool* outOfRange) {
  *outOfRange = true;
  return false;
}
