#pragma once
// The Accessory tab in a form view, entered afresh for a radio of a given product type.

#include <QComboBox>
#include <QTreeWidget>

#include "TabViewTest.h"
#include "editing/ContainerMemory.h"
#include "model/TabIndex.h"
#include "pages/accessory/AccessoryTabContainer.h"
#include "platform/qt/VetoTreeWidget.h"

class AccessoryTabTest : public TabViewTest {
 protected:
  void TearDown() override { view.SelectTab(kNoTab, false, true); }
  // Enters the tab afresh for a radio of `productType`, at page `type` as navigation presets it
  // after the tab was last shown for the same radio (another radio starts it on page 1).
  CAccessoryTabContainer& Enter(const std::string& productType, int type = 1) {
    host.store.SetText(CParamIndex(901, 1), productType);
    RememberedPage(kAccessoryTab) = {
        .lastItem = type, .lastPageType = type, .productType = productType};
    return Reenter();
  }
  CAccessoryTabContainer& Reenter() {
    view.SelectTab(kNoTab, false, true);
    view.SelectTab(kAccessoryTab, false, true);
    return *dynamic_cast<CAccessoryTabContainer*>(view.GetTabWindow());
  }
  // The page of class Page shown at `type` on a radio of `productType`.
  template <class Page>
  Page& Shown(int type, const std::string& productType = "BK6") {
    CAccessoryTabContainer& container = Enter(productType, type);
    EXPECT_EQ(container.GetPageType(), type);
    return *dynamic_cast<Page*>(container.GetPage());
  }
};
