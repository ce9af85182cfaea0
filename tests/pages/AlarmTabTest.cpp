// The Alarm tab in a form view over a default customisation: its tree and the pages' lists and
// spins.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "CsaLines.h"
#include "TabViewTest.h"
#include "editing/ContainerMemory.h"
#include "editing/EntryControls.h"
#include "editing/PageControls.h"
#include "model/CompositeTypes.h"
#include "model/TabIndex.h"
#include "pages/alarm/AlarmPages.h"
#include "pages/alarm/AlarmTabContainer.h"
#include "platform/qt/VetoTreeWidget.h"

namespace {

class AlarmTabTest : public TabViewTest {
 protected:
  void SetUp() override {
    RememberedPage(kAlarmTab) = {};
    TabViewTest::SetUp();
  }
  CAlarmTabContainer& Enter() {
    view.SelectTab(kNoTab, false, true);
    view.SelectTab(kAlarmTab, false, true);
    return *dynamic_cast<CAlarmTabContainer*>(view.GetTabWindow());
  }
  template <class Page>
  Page& Shown(int type) {
    bool outOfRange = false;
    CAlarmTabContainer& container = Enter();
    EXPECT_TRUE(container.SelectPage(type, &outOfRange));
    return *dynamic_cast<Page*>(container.GetPage());
  }
  std::string Stored(int number) { return TabViewTest::Stored(CParamIndex(number)); }
};

TEST_F(AlarmTabTest, TheTabOpensOnTheKeyPageAndKnowsFourTypes) {
  CAlarmTabContainer& container = Enter();
  EXPECT_EQ(container.GetPageType(), 1);
  EXPECT_EQ(container.Tree()->currentItem()->text(0), "Key / HW External Interfaces");
  EXPECT_NE(dynamic_cast<CParaAlarmKeyHw*>(container.GetPage()), nullptr);
  bool outOfRange = false;
  EXPECT_FALSE(container.SelectPage(5, &outOfRange));
  EXPECT_TRUE(outOfRange);
  EXPECT_EQ(container.GetPageType(), 1);
  EXPECT_EQ(host.modified, 0);
}

// A stored value that no item shows is reported as the page opens and is kept; the page
// cannot be left until it is mended.
TEST_F(AlarmTabTest, AStoredValueOutsideTheListIsReportedAndKept) {
  host.access.SetText(CParamIndex(6807), "5");
  auto& page = Shown<CParaAlarmTxInhibit>(4);
  EXPECT_EQ(page.Control<QComboBox>(1359)->currentIndex(), -1);
  EXPECT_TRUE(page.IsErrorPending());
  EXPECT_FALSE(host.status.empty());
  EXPECT_EQ(Stored(6807), "5");
  bool outOfRange = false;
  EXPECT_FALSE(dynamic_cast<CAlarmTabContainer*>(view.GetTabWindow())->SelectPage(1, &outOfRange));
  page.SetToDefault();
  EXPECT_EQ(Stored(6807), "0");
  EXPECT_TRUE(page.ValidatePage());
}

// A speech call identity its rule refuses, in the edit disabled while the speech call is:
// leaving the page sets it to its default and says so, naming what was written, and the next
// page's check of its list as it opens keeps the message, until the user acts.
TEST_F(AlarmTabTest, AValueSetToItsDefaultOnLeavingKeepsItsMessage) {
  const CParamIndex identity(6824, 1, 1);
  host.access.SetText(CParamIndex(6822), "0");
  host.access.SetText(identity, std::string(28, '1'));
  auto& page = Shown<CParaAlarmTrunkedMode>(3);
  ASSERT_FALSE(page.Control(1325)->isEnabled());
  std::string refusal;
  ASSERT_FALSE(host.access.Validate(identity, host.access.GetText(identity), refusal));
  bool outOfRange = false;
  auto& container = *dynamic_cast<CAlarmTabContainer*>(view.GetTabWindow());
  ASSERT_TRUE(container.SelectPage(4, &outOfRange));
  EXPECT_EQ(TabViewTest::Stored(identity), "");
  EXPECT_EQ(host.modified, 1);
  EXPECT_EQ(host.status, refusal + "; Param 6824[1][1]: Set to its default (empty)");

  host.UserActs();
  EXPECT_TRUE(container.ValidatePage());
  EXPECT_EQ(host.status, "");
}

// Leaving the page sets the disabled speech call identity its rule refuses to its default, then
// holds the user on the fallback identity its rule refuses too: the message names both.
TEST_F(AlarmTabTest, EveryValueSetToItsDefaultIsToldBesideTheValueHeld) {
  const std::string tooLong(28, '1');
  LoadCsaLines(host, {"[6822] = BYTE 0", "[6824.1.1] = STRING \"" + tooLong + "\"",
                      "[6825.1.1] = STRING \"" + tooLong + "\""});
  auto& page = Shown<CParaAlarmTrunkedMode>(3);
  host.UserActs();
  EXPECT_FALSE(view.SelectTab(kSecurityTab, true, true));
  EXPECT_EQ(TabViewTest::Stored(CParamIndex(6824, 1, 1)), "");
  EXPECT_EQ(TabViewTest::Stored(CParamIndex(6825, 1, 1)), tooLong);
  EXPECT_TRUE(page.IsErrorPending());
  EXPECT_EQ(host.status,
            "Param 6824[1][1]: String Too Long; Param 6824[1][1]: Set to its default (empty); "
            "Param 6825[1][1]: String Too Long");
}

// A typed value is committed before the spin steps on from it; a typed non-number is refused.
TEST_F(AlarmTabTest, TheActiveTimeSpinStepsFromWhatWasTyped) {
  auto& page = Shown<CParaAlarmKeyHw>(1);
  auto* spin = page.Control<CSpinEdit>(1013);
  QLineEdit* edit = spin->Edit();
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, "42");
  spin->Step(1);
  EXPECT_EQ(Stored(6820), "42");
  EXPECT_EQ(edit->text().toInt(), 43);
  EXPECT_TRUE(page.ValidatePage());
  EXPECT_EQ(Stored(6820), "43");

  TypeAndLeave(edit, "9z");
  EXPECT_TRUE(page.IsErrorPending());
  EXPECT_EQ(Stored(6820), "43");
}

// The secure exit list stores a choice at once; the direct-mode priority shows its stored value.
TEST_F(AlarmTabTest, ListsStoreTheUsersChoice) {
  auto& keys = Shown<CParaAlarmKeyHw>(1);
  auto* secureExit = keys.Control<QComboBox>(1015);
  secureExit->setFocus();
  QTest::keyClick(secureExit, Qt::Key_Down);
  EXPECT_EQ(Stored(6802), "1");
  EXPECT_EQ(host.modified, 1);

  host.access.SetText(CParamIndex(6855), "3");
  auto& direct = Shown<CParaAlarmDirectMode>(2);
  EXPECT_EQ(direct.Control<QComboBox>(1018)->currentText(), "PRE EMPTIVE EMERGENCY");
  EXPECT_EQ(direct.Control<QComboBox>(1019)->count(), 2);
}

// Disabling the speech call disables its own controls at once, and nothing else.
TEST_F(AlarmTabTest, TheSpeechCallEnablesItsOwnControls) {
  host.access.SetText(CParamIndex(6822), "1");
  auto& page = Shown<CParaAlarmTrunkedMode>(3);
  const int speechCallControls[] = {1325, 1326, 1024, 1026, 1027, 1016, 1156, 1157};
  for (int id : speechCallControls) EXPECT_TRUE(page.Control(id)->isEnabled()) << id;

  auto* enable = page.Control<QComboBox>(1023);
  enable->setFocus();
  QTest::keyClick(enable, Qt::Key_Up);
  EXPECT_EQ(Stored(6822), "0");
  for (int id : speechCallControls) EXPECT_FALSE(page.Control(id)->isEnabled()) << id;
  for (int id : {1158, 1025, 1329, 1015}) EXPECT_TRUE(page.Control(id)->isEnabled()) << id;
}

// A dial mode shows its stored value and stores the user's choice; a stored 255, which no item
// shows, is kept when the page is left.
TEST_F(AlarmTabTest, DialModesKeepAValueNoItemShows) {
  const CParamIndex statusMode(6834, 1, 2), speechMode(6824, 1, 2);
  host.access.SetText(statusMode, "3");
  host.access.SetText(speechMode, "255");
  auto& page = Shown<CParaAlarmTrunkedMode>(3);
  auto* status = page.Control<QComboBox>(1330);
  EXPECT_EQ(status->currentText(), "3");
  EXPECT_EQ(page.Control<QComboBox>(1326)->currentIndex(), -1);
  status->setFocus();
  status->setCurrentIndex(0);
  emit status->activated(0);
  EXPECT_EQ(host.rules.GetStoredNumber(statusMode), 1);
  EXPECT_TRUE(page.ValidatePage());
  EXPECT_EQ(host.rules.GetStoredNumber(speechMode), 255);
}

// The legacy alarm's destination is shown again zero-filled once a short part is committed.
TEST_F(AlarmTabTest, TheDestinationIdentityIsShownZeroFilled) {
  auto& page = Shown<CParaAlarmTrunkedMode>(3);
  auto* destination = page.Control(1019)->findChild<CEditTSI*>();
  ASSERT_NE(destination, nullptr);
  const QList<QLineEdit*> parts = PartEdits(destination);
  ASSERT_EQ(parts.size(), 3);
  EXPECT_EQ(parts[0]->text(), "0000");
  TypeAndLeave(parts[2], "42");
  QApplication::processEvents();
  EXPECT_FALSE(page.IsErrorPending());
  EXPECT_EQ(parts[2]->text(), "00000042");
  EXPECT_EQ(typeTSI(Stored(6860)).ssi, 42u);
}

}  // namespace
