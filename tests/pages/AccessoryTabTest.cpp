// The Accessory tab in a form view: its tree by product type, the remembered page and product
// type, pages without a tree item, help and the page commands that leave the tab at once.

#include <gtest/gtest.h>

#include <QTreeWidgetItemIterator>

#include "AccessoryTabTest.h"
#include "editing/PageNavigator.h"
#include "model/TabIndex.h"

namespace {

// The tree's captions in tree order, those under the folder indented.
QStringList Captions(CAccessoryTabContainer& container) {
  QStringList captions;
  for (QTreeWidgetItemIterator it(container.Tree()); *it; ++it)
    captions << ((*it)->parent() ? "  " : "") + (*it)->text(0);
  return captions;
}

QString Selected(CAccessoryTabContainer& container) {
  QTreeWidgetItem* item = container.Tree()->currentItem();
  return item ? item->text(0) : QString();
}

struct TreeCase {
  const char* productType;
  QStringList captions;
};

TEST_F(AccessoryTabTest, TheTreeHasThePagesOfTheRadio) {
  const QStringList data = {"Data Parameters", "  PPP Options", "  IP Options",
                            "Real Time Clock", "Time Stamping", "RCU"};
  const TreeCase cases[] = {
      {"BK1", QStringList{"RSM/Covert", "Fist Mic And Handset", "Antenna", "GPS",
                          "External Digital Inputs", "External Digital Outputs"} +
                  data},
      {"BK6", QStringList{"Remote Mic and Switches", "Fist Mic And Handset", "Desk Microphone",
                          "Headset", "Audio Presentation", "GPS", "External Digital Inputs",
                          "External Digital Outputs", "Echo Canceller Unit"} +
                  data},
      // The third character 5 gives a jack socket and takes the digital inputs away.
      {"AK5", QStringList{"RSM/Covert", "Vehicle Adaptor", "Jack Socket", "Headset",
                          "Audio Processing", "GPS", "GPS Extension", "External Digital Outputs"} +
                  data},
      {"", QStringList{"RSM/Covert", "Vehicle Adaptor", "Headset", "GPS", "External Digital Inputs",
                       "External Digital Outputs"} +
               data},
  };
  for (const TreeCase& radio : cases) {
    SCOPED_TRACE(radio.productType);
    CAccessoryTabContainer& container = Enter(radio.productType);
    EXPECT_EQ(Captions(container), radio.captions);
    EXPECT_EQ(container.GetPageType(), 1);
    EXPECT_EQ(Selected(container), radio.captions[0]);
  }
  EXPECT_EQ(host.modified, 0);
}

// The tab reopens on the item and page last shown, unless the customisation is of another
// radio; the folder keeps the page shown below it.
TEST_F(AccessoryTabTest, ReopensOnTheLastPageOfTheSameRadio) {
  CAccessoryTabContainer& first = Enter("BK6");
  first.Tree()->setCurrentItem(first.Tree()->findItems("GPS", Qt::MatchExactly)[0]);
  EXPECT_EQ(first.GetPageType(), 4);
  QTreeWidgetItem* folder = first.Tree()->findItems("Data Parameters", Qt::MatchExactly)[0];
  first.Tree()->setCurrentItem(folder);
  EXPECT_EQ(first.GetPageType(), 4);

  CAccessoryTabContainer& again = Reenter();
  EXPECT_EQ(Selected(again), "Data Parameters");
  EXPECT_EQ(again.GetPageType(), 4);
  again.Tree()->setCurrentItem(again.Tree()->topLevelItem(9)->child(0));
  EXPECT_EQ(again.GetPageType(), 13);
  EXPECT_EQ(Reenter().GetPageType(), 13);

  host.store.SetText(CParamIndex(901, 1), "AK5");
  CAccessoryTabContainer& other = Reenter();
  EXPECT_EQ(other.GetPageType(), 1);
  EXPECT_EQ(Selected(other), "RSM/Covert");
}

// A goto reaches Headset on a BK1, which has no Headset item: the page shows with nothing
// selected. Entering the tab at Headset (F3 from Battery) shows the radio's Antenna instead.
TEST_F(AccessoryTabTest, HeadsetAndAntennaOnARadioWithoutTheirItem) {
  CAccessoryTabContainer& container = Enter("BK1");
  bool outOfRange = true;
  EXPECT_TRUE(container.SelectPage(3, &outOfRange));
  EXPECT_FALSE(outOfRange);
  EXPECT_EQ(container.GetPageType(), 3);
  EXPECT_EQ(container.Tree()->currentItem(), nullptr);
  EXPECT_FALSE(container.SelectPage(20, &outOfRange));
  EXPECT_TRUE(outOfRange);

  CPageNavigator navigator(view, host.access, ProgramTabs(), [] { return 3; });
  view.SelectTab(kBatteryTab, false, true);
  navigator.PreviousPage();
  ASSERT_EQ(view.GetCurrentTab(), kAccessoryTab);
  auto& entered = *dynamic_cast<CAccessoryTabContainer*>(view.GetTabWindow());
  EXPECT_EQ(entered.GetPageType(), 7);
  EXPECT_EQ(Selected(entered), "Antenna");

  EXPECT_EQ(Enter("BK6", 7).GetPageType(), 3);
}

// Next and Previous Page leave the tab whatever page is shown.
TEST_F(AccessoryTabTest, PageCommandsLeaveTheTabAtOnce) {
  CAccessoryTabContainer& container = Enter("BK6", 4);
  bool outOfRange = false;
  EXPECT_FALSE(container.NextPage(&outOfRange));
  EXPECT_TRUE(outOfRange);
  outOfRange = false;
  EXPECT_FALSE(container.PreviousPage(&outOfRange));
  EXPECT_TRUE(outOfRange);
  EXPECT_EQ(container.GetPageType(), 4);

  CPageNavigator navigator(view, host.access, ProgramTabs(), [] { return 3; });
  navigator.NextPage();
  EXPECT_EQ(view.GetCurrentTab(), kBatteryTab);
  Enter("BK6", 4);
  navigator.PreviousPage();
  EXPECT_EQ(view.GetCurrentTab(), kSecurityTab);
}

// Pages 1 and 2 have the help of their other layouts on the radios that show those; the
// folder has the tab's.
TEST_F(AccessoryTabTest, HelpFollowsThePageAndTheRadio) {
  struct HelpCase {
    const char* productType;
    int type;
    unsigned dialog;
  };
  const HelpCase cases[] = {
      {"BK6", 1, 1606}, {"BK6", 2, 1607}, {"BK1", 2, 1607}, {"BK6", 4, 1558}, {"BK6", 12, 253}};
  for (const HelpCase& help : cases) {
    SCOPED_TRACE(std::string(help.productType) + " " + std::to_string(help.type));
    Enter(help.productType, help.type);
    EXPECT_EQ(view.CurrentHelpContext(), 0x20000u + help.dialog);
  }
}

}  // namespace
