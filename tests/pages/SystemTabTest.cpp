// The System tab in a form view over a default customisation: the tree and its walk on radios
// with and without gateway, every page reached by type and by goto, and the pages' own rules.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "TabViewTest.h"
#include "app/FormViewHost.h"
#include "app/QMVFormView.h"
#include "editing/ContainerMemory.h"
#include "editing/GridCells.h"
#include "editing/GridControl.h"
#include "editing/PageControls.h"
#include "editing/PageNavigator.h"
#include "editing/TabRegistry.h"
#include "model/CompositeTypes.h"
#include "model/RawText.h"
#include "model/TabIndex.h"
#include "pages/ProgramTabs.h"
#include "pages/system/SystemPages.h"
#include "pages/system/SystemTabContainer.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/VetoTreeWidget.h"
#include "tests/editing/EditingTestApp.h"

namespace {

class SystemTabTest : public TabViewTest {
 protected:
  void SetUp() override {
    RememberedPage(kSystemTab) = {};
    TabViewTest::SetUp();
  }
  // Enters the System tab afresh at page `type`.
  CSystemTabContainer& Enter(int type = 1) {
    RememberedPage(kSystemTab).lastItem = RememberedPage(kSystemTab).lastPageType = type;
    view.SelectTab(kNoTab, false, true);
    view.SelectTab(kSystemTab, false, true);
    return *dynamic_cast<CSystemTabContainer*>(view.GetTabWindow());
  }
  template <class Page>
  Page& Shown(int type) {
    bool outOfRange = false;
    CSystemTabContainer& container = Enter();
    EXPECT_TRUE(container.SelectPage(type, &outOfRange));
    return *dynamic_cast<Page*>(container.GetPage());
  }
  std::vector<int> TreeTypes(CSystemTabContainer& container) {
    std::vector<int> types;
    QTreeWidgetItemIterator it(container.Tree());
    for (; *it; ++it) types.push_back((*it)->data(0, Qt::UserRole).toInt());
    return types;
  }

  // A channel value as it is stored, whatever frequency it shows as.
  std::string Channel(const CParamIndex& index) { return RawText(host.store, index); }

  MessageRecorder messages;
};

TEST_F(SystemTabTest, TheTreeHasTheGatewayItemsOnlyOnAGatewayRadio) {
  const std::vector<int> common = {1,  2,  16, 3,  4,  5,  6,  7,  8, 9,
                                   10, 11, 17, 18, 12, 13, 14, 15, 24};
  EXPECT_EQ(TreeTypes(Enter()), common);

  host.SetRadio("BK7", "TS");
  EXPECT_EQ(TreeTypes(Enter()), std::vector<int>({1,  2,  16, 3,  4,  21, 5,  6,  7,  8,  9,
                                                  10, 11, 17, 18, 12, 13, 14, 15, 24, 22, 23}));
}

struct WalkCase {
  const char* productType;
  int from;
  bool forward;
  std::vector<int> shown;  // types shown, one per step, until the walk leaves the tab
};

// Folders are stepped over, types without a page show the empty page, and a gateway folder
// that is not in the tree ends the walk.
TEST_F(SystemTabTest, NextAndPreviousPageWalkTheTypeNumbers) {
  const WalkCase cases[] = {
      {"BK1", 18, true, {19, 20, 21}},
      {"BKD", 18, true, {19, 20, 21, 23, 24}},
      {"BK1", 24, false, {23}},
      {"BK1", 4, false, {2, 1}},
      {"BK7", 9, true, {10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 24}},
  };
  for (const WalkCase& walk : cases) {
    SCOPED_TRACE(std::string(walk.productType) + " from " + std::to_string(walk.from));
    host.SetRadio(walk.productType, "TS");
    CSystemTabContainer& container = Enter(walk.from);
    std::vector<int> shown;
    bool outOfRange = false;
    while (walk.forward ? container.NextPage(&outOfRange) : container.PreviousPage(&outOfRange))
      shown.push_back(container.GetPageType());
    EXPECT_TRUE(outOfRange);
    EXPECT_EQ(shown, walk.shown);
  }
}

TEST_F(SystemTabTest, ARememberedGatewayPageOnAnotherRadioStartsAtTheFirstPage) {
  CSystemTabContainer& container = Enter(21);
  EXPECT_EQ(container.GetPageType(), 1);
  EXPECT_EQ(container.Tree()->currentItem()->text(0), "Equipment Definition");

  // Goto still reaches the gateway pages, with no tree item selected.
  bool outOfRange = false;
  EXPECT_TRUE(container.SelectPageEx(23, &outOfRange, 0));
  EXPECT_EQ(container.GetPageType(), 23);
  EXPECT_EQ(container.Tree()->currentItem(), nullptr);
  EXPECT_FALSE(container.SelectPage(22, &outOfRange));
  EXPECT_TRUE(outOfRange);
}

TEST_F(SystemTabTest, HelpFollowsTheTreeCaptionNotTheDialog) {
  const std::pair<int, unsigned> cases[] = {{13, 180}, {14, 181}, {15, 182}, {1, 185},
                                            {20, 233}, {2, 183},  {16, 1573}};
  for (const auto& [type, help] : cases) {
    bool outOfRange = false;
    CSystemTabContainer& container = Enter();
    container.SelectPageEx(type, &outOfRange, 0);
    EXPECT_EQ(view.CurrentHelpContext(), 0x20000u + help) << type;
  }
}

// Every page opens through the container on both kinds of radio, and a goto finds every
// parameter it shows; visiting a page changes nothing.
TEST_F(SystemTabTest, EveryPageOpensAndFindsEachOfItsParameters) {
  for (const char* productType : {"BK1", "BKD"}) {
    SCOPED_TRACE(productType);
    host.SetRadio(productType, "TS");
    EXPECT_EQ(VisitEveryPage(kSystemTab, 24), std::vector<int>({3, 6, 12, 22}));  // the folders
  }
  EXPECT_EQ(host.modified, 0);
}

struct BandStep {
  const char* productType;
  const char* band;
  int channels;
};

TEST_F(SystemTabTest, TheBandSpinStepsByProductTypeAndBand) {
  const BandStep cases[] = {{"BK8", "XB", 1}, {"AK1", "XB", 2}, {"AK1", "TS", 1}};
  for (const BandStep& step : cases) {
    SCOPED_TRACE(std::string(step.productType) + " " + step.band);
    host.SetRadio(step.productType, step.band);
    auto& page = Shown<CParaSystemEquipment>(1);
    const long before = host.rules.GetStoredNumber(page::P(1000));
    auto* spin = page.Control<CSpinEdit>(1353);
    spin->Step(1);
    EXPECT_EQ(host.rules.GetStoredNumber(page::P(1000)), before);  // stored when left
    EXPECT_TRUE(spin->Edit()->isModified());
    spin->Step(1);  // commits the first step, then steps again
    EXPECT_EQ(host.rules.GetStoredNumber(page::P(1000)), before + step.channels);
    EXPECT_TRUE(page.ValidatePage());
    EXPECT_EQ(host.rules.GetStoredNumber(page::P(1000)), before + 2 * step.channels);
  }
}

// On an older radio in XB, whose frequency texts step by two channels, opening and leaving the
// page keeps odd band limits as they are stored.
TEST_F(SystemTabTest, OddBandLimitsOfAnOlderRadioInXbAreKept) {
  host.SetRadio("AK1", "XB");
  host.access.SetStoredNumber(page::P(1000), 801);
  host.access.SetStoredNumber(page::P(1010), 3999);
  auto& page = Shown<CParaSystemEquipment>(1);
  EXPECT_TRUE(page.ValidatePage());
  view.SelectTab(kGeneralTab, false, true);
  EXPECT_EQ(host.rules.GetStoredNumber(page::P(1000)), 801);
  EXPECT_EQ(host.rules.GetStoredNumber(page::P(1010)), 3999);
  EXPECT_EQ(host.modified, 0);
}

// The check box of a carrier follows its stored channel, switches it on at channel 800 or off,
// and marks the customisation changed; no switch while a value on the page is wrong.
TEST_F(SystemTabTest, TheCarrierCheckBoxesSwitchCarriersOnAndOff) {
  auto& page = Shown<CParaSystemGeneral1>(4);
  CGridControl& grid = *page.Grid();
  const CParamIndex first(1220, 1);
  ASSERT_EQ(Channel(first), "65535");
  EXPECT_EQ(grid.GetRowCheckText(0), "0");

  grid.OnRowButtonClickedAt(0);
  EXPECT_EQ(Channel(first), "800");
  EXPECT_EQ(grid.GetRowCheckText(0), "1");
  EXPECT_EQ(host.modified, 1);
  EXPECT_FALSE(host.access.GetTabGroupValidated(kSystemTab));

  TypeAndLeave(page.Control<QLineEdit>(1370), "99999999");  // above the identity range
  ASSERT_TRUE(page.IsErrorPending());
  grid.OnRowButtonClickedAt(0);
  EXPECT_EQ(Channel(first), "800");
  page.SetToDefault();

  grid.OnRowButtonClickedAt(0);
  EXPECT_EQ(Channel(first), "65535");
}

// A carrier is shown and typed as its frequency (band TS: channel 0 is 365 MHz) and stored as
// its channel; "0xFFFF" switches it off through the same commit; a frequency outside the band
// is refused with the range in MHz and changes nothing.
TEST_F(SystemTabTest, ACarrierIsTypedAndShownAsItsFrequency) {
  SetRawText(host.store, CParamIndex(1220, 3), "900");
  auto& page = Shown<CParaSystemGeneral1>(4);
  CGridControl& grid = *page.Grid();
  int type = 0;
  CGridCellControls* cell = grid.LogicalToPhysical(2, 0, &type);
  ASSERT_EQ(type, GRID_SPIN);
  EXPECT_EQ(cell->edit->text(), "370.6250");

  cell->edit->setText("380.0000");
  grid.OnEditChanged(2, 0, cell->edit);
  EXPECT_EQ(Channel(CParamIndex(1220, 3)), "2400");
  EXPECT_EQ(cell->edit->text(), "380.0000");
  EXPECT_FALSE(page.IsErrorPending());

  grid.OnSpinChanged(2, 0, cell->edit, cell->spin);
  EXPECT_EQ(cell->edit->text(), "380.0000");  // the spin stands on the channel committed

  cell->edit->setText("300");
  grid.OnEditChanged(2, 0, cell->edit);
  EXPECT_TRUE(page.IsErrorPending());
  // The default, a carrier switched off, has no frequency.
  EXPECT_EQ(host.status,
            "Param 1220[3]: Value out of Range (Range:370.0000MHz to 390.0000MHz, Default:off)");
  EXPECT_EQ(Channel(CParamIndex(1220, 3)), "2400");

  cell->edit->setText("0xFFFF");
  grid.OnEditChanged(2, 0, cell->edit);
  EXPECT_FALSE(page.IsErrorPending());
  EXPECT_EQ(Channel(CParamIndex(1220, 3)), "65535");
  EXPECT_EQ(grid.GetRowCheckText(2), "0");
}

// A carrier typed while the page holds on another carrier's refused frequency shows its stored
// frequency again; the carrier in error keeps what was typed, to be mended.
TEST_F(SystemTabTest, ACarrierRefusedWhileAnotherIsInErrorShowsItsStoredFrequency) {
  SetRawText(host.store, CParamIndex(1220, 3), "900");
  SetRawText(host.store, CParamIndex(1220, 4), "900");
  auto& page = Shown<CParaSystemGeneral1>(4);
  CGridControl& grid = *page.Grid();
  int type = 0;
  CGridEdit* held = grid.LogicalToPhysical(2, 0, &type)->edit;
  CGridEdit* other = grid.LogicalToPhysical(3, 0, &type)->edit;
  held->setText("300");
  grid.OnEditChanged(2, 0, held);
  ASSERT_TRUE(page.IsErrorPending());

  other->setText("380.0000");
  other->setModified(true);
  grid.OnEditChanged(3, 0, other);
  EXPECT_EQ(other->text(), "370.6250");
  EXPECT_FALSE(other->isModified());
  EXPECT_EQ(Channel(CParamIndex(1220, 4)), "900");
  EXPECT_EQ(held->text(), "300");
  EXPECT_TRUE(held->isModified());
  EXPECT_TRUE(page.IsErrorPending());
}

// A goto into the grid re-creates its cells: the page's current control is the new cell, so
// Set to Default afterwards reads no freed control; the default is the carrier switched off.
TEST_F(SystemTabTest, GotoIntoTheCarrierGridLeavesNoStaleControl) {
  SetRawText(host.store, CParamIndex(1220, 20), "1600");
  auto& page = Shown<CParaSystemGeneral1>(4);
  ASSERT_TRUE(page.GotoParameter(CParamIndex(1220, 20)));
  QApplication::processEvents();
  int type = 0;
  CGridCellControls* cell = page.Grid()->LogicalToPhysical(19, 0, &type);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(page.CurrentControl(), cell->edit);
  page.SetToDefault();
  EXPECT_EQ(Channel(CParamIndex(1220, 20)), "65535");
  EXPECT_EQ(host.modified, 1);
}

// N251 is a 16-bit value in a five-character edit: 1500 is stored and shown, a sixth character
// cannot be typed, and a value beyond 16 bits is refused.
TEST_F(SystemTabTest, N251TakesSixteenBitValues) {
  auto& page = Shown<CParaSystemTrunkedLlc>(9);
  auto* edit = page.Control<QLineEdit>(1204);
  TypeAndLeave(edit, "1500");
  EXPECT_FALSE(page.IsErrorPending()) << host.status;
  EXPECT_EQ(Stored(page::P(2460)), "1500");
  TypeAndLeave(edit, "123456");
  EXPECT_EQ(edit->text(), "12345");
  EXPECT_EQ(Stored(page::P(2460)), "12345");
  TypeAndLeave(edit, "65536");
  EXPECT_TRUE(page.IsErrorPending());
  EXPECT_EQ(Stored(page::P(2460)), "12345");
}

// Set to Default on a refused band limit stores its default channel, not the default read as
// megahertz, shows it as its frequency and frees the page.
TEST_F(SystemTabTest, SetToDefaultOnABandLimitStoresItsDefaultChannel) {
  auto& page = Shown<CParaSystemEquipment>(1);
  QLineEdit* base = page.Control<CSpinEdit>(1353)->Edit();
  TypeAndLeave(base, "999");
  ASSERT_TRUE(page.IsErrorPending());
  page.SetToDefault();
  EXPECT_FALSE(page.IsErrorPending());
  EXPECT_EQ(Channel(page::P(1000)), "800");
  EXPECT_EQ(base->text(), "370.0000");
  EXPECT_TRUE(host.status.empty());
  EXPECT_TRUE(page.ValidatePage());
}

// A typed band limit is stored as its nearest channel and shown as that channel's frequency,
// the way a carrier cell shows it.
TEST_F(SystemTabTest, ATypedBandLimitShowsTheFrequencyStored) {
  auto& page = Shown<CParaSystemEquipment>(1);
  QLineEdit* base = page.Control<CSpinEdit>(1353)->Edit();
  TypeAndLeave(base, "375.01");
  EXPECT_FALSE(page.IsErrorPending()) << host.status;
  EXPECT_EQ(Stored(page::P(1000)), "375.0125");
  EXPECT_EQ(base->text(), "375.0125");
  EXPECT_FALSE(base->isModified());
}

// Up and Down in a band edit step it as its spin's buttons do: each step commits the one
// before, and the last is stored when the edit is left.
TEST_F(SystemTabTest, UpAndDownInABandEditStepIt) {
  auto& page = Shown<CParaSystemEquipment>(1);
  QLineEdit* base = page.Control<CSpinEdit>(1353)->Edit();
  const long before = host.rules.GetStoredNumber(page::P(1000));
  const QString shown = base->text();
  base->setFocus();
  QTest::keyClick(base, Qt::Key_Up);
  EXPECT_NE(base->text(), shown);
  EXPECT_TRUE(base->isModified());
  QTest::keyClick(base, Qt::Key_Up);
  QTest::keyClick(base, Qt::Key_Down);
  EXPECT_EQ(host.rules.GetStoredNumber(page::P(1000)), before + 2);
  page.Control<CSpinEdit>(1357)->Edit()->setFocus();
  EXPECT_EQ(host.rules.GetStoredNumber(page::P(1000)), before + 1);
  EXPECT_FALSE(page.IsErrorPending()) << host.status;
}

// The band spins stop at the ends of their rules' channels.
TEST_F(SystemTabTest, TheBandSpinsStopAtTheirRulesEnds) {
  auto& page = Shown<CParaSystemEquipment>(1);
  page.Control<CSpinEdit>(1353)->Step(-1);  // the base stands at its lowest channel
  page.Control<CSpinEdit>(1357)->Step(1);   // the upper limit at its highest
  EXPECT_TRUE(page.ValidatePage()) << host.status;
  EXPECT_EQ(Channel(page::P(1000)), "800");
  EXPECT_EQ(Channel(page::P(1010)), "4000");
}

struct NoneCase {
  int type;  // of the page
  int control;
  CParamIndex index;
  bool taken;
};

// The identity edits take what their rules take, "NONE" included: the individual subscriber
// identity stores it as the identity 0 and shows that, while the home system ranges refuse it
// with the rule's words and keep what they hold.
TEST_F(SystemTabTest, IdentityEditsTakeNoneWhereTheirRuleDoes) {
  const NoneCase cases[] = {{4, 1370, page::P(1400), true},
                            {5, 1295, page::P(1320, 1), false},
                            {5, 1298, page::P(1320, 2), false},
                            {5, 1302, page::P(1330, 1), false},
                            {5, 1305, page::P(1330, 2), false}};
  for (const NoneCase& c : cases) {
    SCOPED_TRACE(c.control);
    host.access.SetText(c.index, "1234");
    const std::string before = Stored(c.index);
    auto& page = Shown<CParameterDlg>(c.type);
    QLineEdit* edit = page.Control<QLineEdit>(c.control);
    TypeAndLeave(edit, "NONE");
    EXPECT_EQ(page.IsErrorPending(), !c.taken);
    if (c.taken) {
      EXPECT_EQ(host.rules.GetStoredNumber(c.index), 0);
      EXPECT_EQ(platform::qt::ToProgramText(edit->text()).text, Stored(c.index));
    } else {
      EXPECT_NE(host.status.find("NONE is not valid for this parameter"), std::string::npos)
          << host.status;
      EXPECT_EQ(Stored(c.index), before);
    }
  }
}

struct BadEntry {
  int control;
  const char* typed;
  CParamIndex index;
};

// What the rules refuse is reported, the page stays locked until it is mended and nothing
// stored changes; what an edit cannot take never reaches the store.
TEST_F(SystemTabTest, BadInputIsRefusedAndChangesNothing) {
  const BadEntry cases[] = {
      {1320, "99", page::P(1350)},            // call priority above its range
      {1295, "123456789", page::P(1320, 1)},  // nine digits: the ninth cannot be typed
      {1302, "12ab", page::P(1330, 1)},       // no identity
      {1288, "0xFFFF", page::P(1352)},
  };
  for (const BadEntry& bad : cases) {
    SCOPED_TRACE(bad.typed);
    auto& page = Shown<CParaSystemOtherGeneral>(5);
    const std::string before = Stored(bad.index);
    QLineEdit* edit = page.Control<QLineEdit>(bad.control);
    if (!edit) edit = page.Control<CSpinEdit>(bad.control)->Edit();
    TypeAndLeave(edit, bad.typed);
    const bool refused = page.IsErrorPending();
    if (refused) {
      EXPECT_FALSE(page.ValidatePage());
      EXPECT_FALSE(host.status.empty());
      bool outOfRange = false;
      CSystemTabContainer& container = *dynamic_cast<CSystemTabContainer*>(view.GetTabWindow());
      EXPECT_FALSE(container.SelectPage(4, &outOfRange));  // the page cannot be left
      EXPECT_EQ(Stored(bad.index), before);
      page.SetToDefault();
    } else {
      EXPECT_NE(platform::qt::ToProgramText(edit->text()).text, bad.typed);
    }
  }
}

// The power lists skip the stored value 1; a stored 1 is shown as no item and kept.
TEST_F(SystemTabTest, APowerListKeepsAValueItCannotShow) {
  host.access.SetText(page::P(1370), "1");
  host.access.SetText(page::P(1380), "3");
  auto& page = Shown<CParaSystemOtherGeneral>(5);
  EXPECT_EQ(page.Control<QComboBox>(1327)->currentIndex(), -1);
  EXPECT_EQ(page.Control<QComboBox>(1328)->currentIndex(), 2);
  EXPECT_TRUE(page.ValidatePage());
  EXPECT_EQ(Stored(page::P(1370)), "1");
  EXPECT_EQ(Stored(page::P(1380)), "3");

  auto* power = page.Control<QComboBox>(1327);
  power->setCurrentIndex(1);
  emit power->activated(1);
  EXPECT_EQ(Stored(page::P(1370)), "2");
}

TEST_F(SystemTabTest, TimesInTensAreRoundedAndScaled) {
  host.access.SetText(page::P(2990), "12");
  auto& page = Shown<CParaSystemMm1>(10);
  auto* clearMode = page.Control<CSpinEdit>(1334)->Edit();
  EXPECT_EQ(clearMode->text(), "120");
  TypeAndLeave(clearMode, "125");
  EXPECT_EQ(Stored(page::P(2990)), "12");
  page.Control<CSpinEdit>(1334)->Step(1);
  EXPECT_EQ(clearMode->text(), "130");

  auto* enquiry = page.Control<CSpinEdit>(1332)->Edit();
  TypeAndLeave(enquiry, "25");
  EXPECT_EQ(Stored(page::P(2960)), "20");
  EXPECT_EQ(enquiry->text(), "20");
}

// Only what the user types is rounded: a stored time that is no whole ten is shown and kept by
// a visit.
TEST_F(SystemTabTest, AVisitKeepsATimeThatIsNoWholeTen) {
  host.access.SetText(page::P(2960), "115");
  auto& page = Shown<CParaSystemMm1>(10);
  EXPECT_EQ(page.Control<CSpinEdit>(1332)->Edit()->text(), "115");
  EXPECT_TRUE(page.ValidatePage());
  EXPECT_EQ(Stored(page::P(2960)), "115");
  EXPECT_EQ(host.modified, 0);
}

struct TensCase {
  int edit;
  CParamIndex index;
  const char* typed;
};

// What is not a whole number is refused with the rule's words for it, and the stored time stays.
TEST_F(SystemTabTest, TimesInTensRefuseTextThatIsNoNumber) {
  const TensCase cases[] = {{1332, page::P(2960), "abc"},
                            {1332, page::P(2960), ""},
                            {1334, page::P(2990), "x"},
                            {1334, page::P(2990), "-5"},
                            {1334, page::P(2990), "1e2"}};
  for (const TensCase& entry : cases) {
    SCOPED_TRACE(entry.typed);
    host.access.SetText(page::P(2960), "50");
    host.access.SetText(page::P(2990), "12");
    auto& page = Shown<CParaSystemMm1>(10);
    TypeAndLeave(page.Control<CSpinEdit>(entry.edit)->Edit(), entry.typed);
    EXPECT_TRUE(page.IsErrorPending());
    EXPECT_EQ(host.status, ParamMessagePrefix(entry.index) + "Invalid characters in parameter");
    EXPECT_EQ(Stored(page::P(2960)), "50");
    EXPECT_EQ(Stored(page::P(2990)), "12");
    EXPECT_EQ(host.modified, 0);
  }
}

// The throughput lists' "Highest available" stands for 7 and shows a stored 6 too, which
// leaving the page keeps; choosing it stores 7.
TEST_F(SystemTabTest, HighestAvailableThroughputShowsSixAndStoresSeven) {
  host.access.SetText(page::P(2025), "6");
  auto& page = Shown<CParaSystemSndcp1>(17);
  auto* requested = page.Control<QComboBox>(1716);
  EXPECT_EQ(requested->currentText(), "Highest available");
  EXPECT_TRUE(page.ValidatePage());
  EXPECT_EQ(Stored(page::P(2025)), "6");
  EXPECT_EQ(host.modified, 0);
  emit requested->activated(requested->currentIndex());
  EXPECT_EQ(Stored(page::P(2025)), "7");
}

TEST_F(SystemTabTest, TheAccessPointIndexIsEditableOnlyWhileIncluded) {
  auto& page = Shown<CParaSystemSndcp1>(17);
  auto* include = page.Control<QComboBox>(1712);
  EXPECT_FALSE(page.Control(1725)->isEnabled());
  include->setCurrentIndex(1);
  emit include->activated(1);
  EXPECT_TRUE(page.Control(1725)->isEnabled());
  EXPECT_EQ(Stored(page::P(2005)), "1");
}

}  // namespace

namespace {

TEST_F(SystemTabTest, TheUrtChoosesTheAddressPartsAndIdentitiesRunWithoutGaps) {
  host.SetRadio("BK7", "TS");
  auto& page = Shown<CParaSystemGatewayParam>(21);
  auto* urt = page.Control<QComboBox>(1753);
  auto* address = page.Control(1754)->findChild<CGridControl*>();
  ASSERT_NE(address, nullptr);
  const auto partsEnabled = [address] {
    std::vector<bool> enabled;
    for (int column = 0; column < 3; ++column) {
      int type = 0;
      enabled.push_back(address->LogicalToPhysical(0, column, &type)->edit->isEnabled());
    }
    return enabled;
  };
  urt->setCurrentIndex(1);
  emit urt->activated(1);
  EXPECT_EQ(Stored(page::P(2921)), "2");
  EXPECT_EQ(partsEnabled(), std::vector<bool>({true, true, false}));
  urt->setCurrentIndex(2);
  emit urt->activated(2);
  EXPECT_EQ(partsEnabled(), std::vector<bool>({true, true, true}));

  CGridControl& identities = *page.Grid();
  const auto inUse = [this] {
    std::vector<bool> used;
    for (int identity = 1; identity <= 6; ++identity)
      used.push_back(typeTSI(Stored(CParamIndex(3173, identity))).mcc != 1023);
    return used;
  };
  identities.OnRowButtonClickedAt(2);
  EXPECT_EQ(inUse(), std::vector<bool>({true, true, true, false, false, false}));
  identities.OnRowButtonClickedAt(1);
  EXPECT_EQ(inUse(), std::vector<bool>({true, false, false, false, false, false}));
  EXPECT_GT(host.modified, 0);
}

}  // namespace

namespace {

// The legacy networks' MCC texts, systems 1 to 5.
std::vector<std::string> LegacyCountryCodes(RuleFilePageHost& host) {
  std::vector<std::string> codes;
  for (int system = 1; system <= 5; ++system)
    codes.push_back(host.access.GetText(CParamIndex(1100, system)));
  return codes;
}

TEST_F(SystemTabTest, LegacyNetworksAreSwitchedWithoutGaps) {
  for (int system = 1; system <= 3; ++system) host.access.SetText(CParamIndex(1100, system), "262");
  auto& page = Shown<CParaSystemPerSys>(2);
  CGridControl& grid = *page.Grid();
  EXPECT_EQ(grid.GetRowTitle(0), "Home");
  EXPECT_EQ(grid.GetRowCheckText(2), "1");
  EXPECT_EQ(grid.GetRowCheckText(3), "0");

  grid.OnRowButtonClickedAt(1);
  EXPECT_EQ(LegacyCountryCodes(host),
            std::vector<std::string>({"262", "1023", "1023", "1023", "1023"}));
  grid.OnRowButtonClickedAt(4);
  EXPECT_EQ(LegacyCountryCodes(host), std::vector<std::string>({"262", "0", "0", "0", "0"}));
  EXPECT_EQ(host.modified, 2);
}

TEST_F(SystemTabTest, TheDefaultKeyListNamesEachStaticCipherKey) {
  host.access.SetText(CParamIndex(1150, 1), "2");
  auto& page = Shown<CParaSystemPerSys>(2);
  page.Grid()->SetGridFocus(0, 4);
  int type = 0;
  CGridCellControls* cell = page.Grid()->LogicalToPhysical(0, 4, &type);
  ASSERT_EQ(type, GRID_COMBO);
  QComboBox* keys = cell->combo;
  ASSERT_EQ(keys->count(), 9);
  EXPECT_EQ(keys->itemText(0), "NEGOTIATE SCK");
  EXPECT_EQ(platform::qt::ToProgramText(keys->itemText(1)).text, Stored(CParamIndex(6000, 1)));
  EXPECT_EQ(keys->currentIndex(), 2);
  keys->setCurrentIndex(3);
  emit keys->activated(3);
  EXPECT_EQ(Stored(CParamIndex(1150, 1)), "3");
}

// A country code of 1023 typed for system 4 switches it off with every system after it; the
// network code typed beside it stays in the identity.
TEST_F(SystemTabTest, ACountryCodeOf1023EndsTheNetworksInUse) {
  for (int system = 1; system <= 6; ++system)
    host.access.SetText(CParamIndex(1101, system), std::to_string(262 * 16384 + system));
  auto& page = Shown<CParaSystemPerSysNew>(16);
  CGridControl& grid = *page.Grid();
  ASSERT_TRUE(page.GotoParameter(CParamIndex(1101, 4)));
  int type = 0;
  CGridCellControls* cell = grid.LogicalToPhysical(3, 0, &type);
  ASSERT_EQ(type, GRID_SPIN);
  EXPECT_EQ(cell->edit->text(), "0262");
  cell->edit->setText("1023");
  grid.OnEditChanged(3, 0, cell->edit);
  EXPECT_EQ(Stored(CParamIndex(1101, 4)), std::to_string(1023 * 16384 + 4));
  EXPECT_EQ(Stored(CParamIndex(1101, 3)), std::to_string(262 * 16384 + 3));
  for (int system : {5, 6, 30}) EXPECT_EQ(Stored(CParamIndex(1101, system)), "16777215");
  EXPECT_EQ(grid.GetRowCheckText(3), "0");
}

// A file's identity one bit past its 24 shows as MCC 0 and MNC 0 and is refused as it stands:
// nothing typed is held for it. What the user types replaces the parts shown, in a cell or in
// the direct-mode edits, the bit past them dropped.
TEST_F(SystemTabTest, ATypedPartMendsAnIdentityPastItsTwentyFourBits) {
  host.access.SetText(CParamIndex(1101, 2), "16777216");
  auto& page = Shown<CParaSystemPerSysNew>(16);
  CGridControl& grid = *page.Grid();
  ASSERT_TRUE(page.GotoParameter(CParamIndex(1101, 2)));  // where the validation pass stops
  grid.SetCurrentCell(1, 0);
  EXPECT_FALSE(page.ValidatePage());
  EXPECT_FALSE(page.HeldTypedValue().has_value()) << "nothing was typed";
  int type = 0;
  CGridCellControls* cell = grid.LogicalToPhysical(1, 0, &type);
  EXPECT_EQ(cell->edit->text(), "0000");
  cell->edit->setText("262");
  grid.OnEditChanged(1, 0, cell->edit);
  EXPECT_FALSE(page.IsErrorPending()) << host.status;
  EXPECT_EQ(Stored(CParamIndex(1101, 2)), std::to_string(262 * 16384));

  host.access.SetText(page::P(1102), "16777216");
  TypeAndLeave(page.Control<CSpinEdit>(1401)->Edit(), "5");
  EXPECT_FALSE(page.IsErrorPending()) << host.status;
  EXPECT_EQ(Stored(page::P(1102)), "5");
}

// Set to Default on a system in use whose country code was refused keeps it in use as a ticked
// row starts it, and the systems after it stay in use: the radio reads them from the first
// without a gap. The status bar says what the system now holds.
TEST_F(SystemTabTest, SetToDefaultKeepsARefusedSystemInUse) {
  host.access.SetText(CParamIndex(1101, 2), std::to_string(262 * 16384 + 7));
  auto& page = Shown<CParaSystemPerSysNew>(16);
  CGridControl& grid = *page.Grid();
  grid.OnRowButtonClickedAt(3);  // systems 1 to 4 in use
  grid.SetGridFocus(1, 0);
  int type = 0;
  CGridCellControls* cell = grid.LogicalToPhysical(1, 0, &type);
  cell->edit->setText("1024");
  grid.OnEditChanged(1, 0, cell->edit);
  ASSERT_TRUE(page.IsErrorPending());
  host.UserActs();
  page.SetToDefault();
  EXPECT_EQ(Stored(CParamIndex(1101, 2)), "0");
  for (int row = 0; row < 4; ++row) EXPECT_EQ(grid.GetRowCheckText(row), "1") << row;
  EXPECT_EQ(grid.GetRowCheckText(4), "0");
  EXPECT_EQ(host.status, "Param 1101[2]: Set to 0 to keep system 2 in use");
  EXPECT_FALSE(page.IsErrorPending());
}

// The direct-mode identity shows as its two codes; each edit commits its own part, a network
// code beyond 14 bits is refused and the page stays on that edit.
TEST_F(SystemTabTest, TheDirectModeIdentityIsEditedInItsTwoCodes) {
  auto& page = Shown<CParaSystemPerSysNew>(16);
  auto* country = page.Control<CSpinEdit>(1400);
  auto* network = page.Control<CSpinEdit>(1401);
  EXPECT_EQ(country->Edit()->text(), "1023");
  EXPECT_EQ(network->Edit()->text(), "16383");

  TypeAndLeave(country->Edit(), "262");
  EXPECT_EQ(Stored(page::P(1102)), std::to_string(262 * 16384 + 16383));
  TypeAndLeave(network->Edit(), "1");
  EXPECT_EQ(Stored(page::P(1102)), std::to_string(262 * 16384 + 1));
  network->Step(1);
  EXPECT_EQ(network->Edit()->text(), "2");
  EXPECT_TRUE(page.ValidatePage());
  EXPECT_EQ(Stored(page::P(1102)), std::to_string(262 * 16384 + 2));

  TypeAndLeave(network->Edit(), "16384");
  EXPECT_TRUE(page.IsErrorPending());
  EXPECT_EQ(Stored(page::P(1102)), std::to_string(262 * 16384 + 2));
  // The lock holds for the other edit of the same parameter too.
  TypeAndLeave(country->Edit(), "1");
  EXPECT_EQ(Stored(page::P(1102)), std::to_string(262 * 16384 + 2));
  page.SetToDefault();
  EXPECT_EQ(Stored(page::P(1102)), "16777215");
  EXPECT_EQ(network->Edit()->text(), "16383");
  EXPECT_FALSE(page.IsErrorPending());
}

// A number typed into a MAC counter or timer is stored when the cell is left, on each grid.
TEST_F(SystemTabTest, ANumberTypedIntoAMacCellIsStored) {
  auto& page = Shown<CParaSystemTrunkedMac>(7);
  for (const auto& [grid, row, index] : {std::tuple{1339, 0, CParamIndex(2210)},
                                         {1339, 3, CParamIndex(2240)},
                                         {1336, 0, CParamIndex(2100)}}) {
    SCOPED_TRACE(index.GetIndex());
    int type = 0;
    CGridCellControls* cell = page.Grid(grid)->LogicalToPhysical(row, 0, &type);
    ASSERT_EQ(type, GRID_SPIN);
    TypeAndLeave(cell->edit, "3");
    EXPECT_EQ(RawText(host.store, index), "3");
    EXPECT_FALSE(page.IsErrorPending()) << host.status;
  }
}
// A number still being typed is stored when the page is left, on either grid, also when the
// page is left without asking (validation going to a violation on another page).
TEST_F(SystemTabTest, ANumberTypedIntoAMacCellIsStoredWhenThePageIsLeft) {
  for (int grid : {1339, 1336})
    for (bool asking : {true, false}) {
      SCOPED_TRACE(asking ? "asking" : "without asking");
      auto& page = Shown<CParaSystemTrunkedMac>(7);
      int type = 0;
      CGridCellControls* cell = page.Grid(grid)->LogicalToPhysical(0, 0, &type);
      cell->edit->setFocus();
      cell->edit->selectAll();
      QTest::keyClick(cell->edit, Qt::Key_Backspace);
      QTest::keyClicks(cell->edit, asking ? "7" : "9");
      auto* container = dynamic_cast<CSystemTabContainer*>(view.GetTabWindow());
      bool outOfRange = false;
      EXPECT_TRUE(asking ? container->SelectPage(8, &outOfRange)
                         : container->SelectPageEx(8, &outOfRange, 0));
      EXPECT_EQ(RawText(host.store, CParamIndex(grid == 1339 ? 2210 : 2100)), asking ? "7" : "9")
          << grid;
    }
}
}  // namespace
