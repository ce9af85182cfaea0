#include "pages/ProgramTabs.h"

#include "editing/TabRegistry.h"
#include "pages/system/SystemTabContainer.h"

namespace {
constexpr int kSystemTab = 1;
}  // namespace

const CTabRegistry& ProgramTabs() {
  static const CTabRegistry tabs = [] {
    CTabRegistry registry;
    registry.RegisterContainer<CSystemTabContainer>(kSystemTab);
    return registry;
  }();
  return tabs;
}
