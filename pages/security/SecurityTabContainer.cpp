#include "pages/security/SecurityTabContainer.h"

#include "editing/ContainerMemory.h"
#include "model/TabIndex.h"
#include "pages/security/SecurityPages.h"

namespace {

constexpr int kEncryptionPage = 8;
// Shown when no page of the table is: the legacy encryption page's help.
constexpr int kTabHelpDialog = 247;

// The SSCK records count from 0, so the Encryption page first shows record 0.
CTabContainer::Options SecurityTabOptions() {
  RememberedPage(kSecurityTab).records.try_emplace(kEncryptionPage, 0);
  return {kSecurityTab, kTabHelpDialog};
}

}  // namespace

CSecurityTabContainer::CSecurityTabContainer(CPageHost& host, QWidget* parent)
    : CTabContainer(SecurityTabOptions(), Pages(), host, parent) {}

std::vector<CPageEntry> CSecurityTabContainer::Pages() {
  constexpr int kAccessFolder = 3;
  return {
      PageEntry<CParaSecEncryption>(1, "Encryption (Legacy)"),
      SteppingPageEntry<CParaSecEncryptionNew>(kEncryptionPage, "Encryption"),
      PageEntry<CParaSecAuthentication>(2, "Authentication"),
      FolderEntry(kAccessFolder, "Access To Terminal"),
      PageEntry<CParaSecPinEntry>(4, "PIN Entry", kAccessFolder),
      PageEntry<CParaSecControlSettings>(5, "Control Settings", kAccessFolder),
      PageEntry<CParaSecMasterPin>(6, "Master PIN Change", kAccessFolder),
      PageEntry<CParaSecMasterResetPin>(7, "Master Reset PIN Change", kAccessFolder),
      PageEntry<CParaSecOperation>(9, "Operation"),
  };
}
