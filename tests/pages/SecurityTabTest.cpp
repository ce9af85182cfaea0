// The Security tab in a form view over a default customisation, with a main frame of its own
// making: its tree, the access-to-terminal pages and when they may update the radio, the SSCK
// records and their single-key download, authentication and operation.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <set>

#include "TabViewTest.h"
#include "editing/ContainerMemory.h"
#include "editing/GridControl.h"
#include "model/TabIndex.h"
#include "pages/security/SecurityHost.h"
#include "pages/security/SecurityPages.h"
#include "pages/security/SecurityTabContainer.h"
#include "platform/qt/VetoTreeWidget.h"
#include "radio/session/SecuritySelections.h"

namespace {

class FakeSecurityHost : public CSecurityHost {
 public:
  SecuritySelections& Selections() override { return selections; }
  int PinEntryState() const override { return pinEntryState; }
  int LinkState() const override { return linkState; }
  void PostProgramSecurity(int mask) override { securityPosts.push_back(mask); }
  void PostProgramSsckKey(int key) override { keyPosts.push_back(key); }

  SecuritySelections selections;
  int pinEntryState = -1;
  int linkState = 2;
  std::vector<int> securityPosts;
  std::vector<int> keyPosts;
};

class SecurityTabTest : public TabViewTest {
 protected:
  void SetUp() override {
    RememberedPage(kSecurityTab) = {};
    SetSecurityHost(&security);
    TabViewTest::SetUp();
  }
  void TearDown() override {
    view.SelectTab(kNoTab, false, true);
    SetSecurityHost(nullptr);
  }
  CSecurityTabContainer& Enter() {
    view.SelectTab(kNoTab, false, true);
    view.SelectTab(kSecurityTab, false, true);
    return Container();
  }
  CSecurityTabContainer& Container() {
    return *dynamic_cast<CSecurityTabContainer*>(view.GetTabWindow());
  }
  template <class Page>
  Page& Shown(int type) {
    bool outOfRange = false;
    EXPECT_TRUE(Enter().SelectPage(type, &outOfRange));
    return *dynamic_cast<Page*>(Container().GetPage());
  }
  static void Choose(QComboBox* combo, int item) {
    combo->setCurrentIndex(item);
    emit combo->activated(item);
  }
  static QStringList Items(QComboBox* combo) {
    QStringList items;
    for (int item = 0; item < combo->count(); ++item) items << combo->itemText(item);
    return items;
  }
  std::string Stored(int number, int sub1 = -1, int sub2 = -1) {
    return TabViewTest::Stored(CParamIndex(number, sub1, sub2));
  }
  QTreeWidgetItem* TreeItem(const QString& text) {
    auto found = Container().Tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
  }

  FakeSecurityHost security;
  MessageRecorder messages;
};

// ---- The container ----

TEST_F(SecurityTabTest, TheTabOpensOnLegacyEncryptionAndTheFolderKeepsThePageShown) {
  CSecurityTabContainer& container = Enter();
  EXPECT_EQ(container.GetPageType(), 1);
  EXPECT_EQ(container.Tree()->currentItem()->text(0), "Encryption (Legacy)");
  EXPECT_EQ(container.HelpDialogId(), 247);

  container.Tree()->setCurrentItem(TreeItem("Authentication"));
  EXPECT_EQ(container.GetPageType(), 2);
  container.Tree()->setCurrentItem(TreeItem("Access To Terminal"));
  EXPECT_EQ(container.GetPageType(), 2) << "the folder leaves the page in place";
  EXPECT_EQ(Enter().Tree()->currentItem()->text(0), "Access To Terminal");
  EXPECT_EQ(Container().GetPageType(), 2);

  bool outOfRange = false;
  EXPECT_FALSE(Container().SelectPage(10, &outOfRange));
  EXPECT_TRUE(outOfRange);
  EXPECT_EQ(Container().GetPageType(), 2);
  EXPECT_EQ(host.modified, 0);
}

// PIN Entry holds no parameter: a goto there answers that it is shown and moves nothing.
TEST_F(SecurityTabTest, PinEntryCanAlwaysBeLeftAndAnswersEveryGoto) {
  Shown<CParaSecPinEntry>(4);
  CSecurityTabContainer& container = Container();
  EXPECT_TRUE(container.GotoParameter(CParamIndex(6120)));
  EXPECT_EQ(container.GetPageType(), 4);
  EXPECT_EQ(container.HelpDialogId(), 296);
  EXPECT_TRUE(container.ValidatePage());
}

// ---- PIN Entry ----

TEST_F(SecurityTabTest, ThePinTypedAsksForAccessAndAnotherKindOfPinEmptiesIt) {
  auto& page = Shown<CParaSecPinEntry>(4);
  EXPECT_EQ(page.PinEdit()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(page.PinEdit()->maxLength(), 4);
  QTest::keyClicks(page.PinEdit(), "1");
  EXPECT_TRUE(page.AccessCheck()->isChecked());
  EXPECT_TRUE(security.selections.pinEntered);
  QTest::keyClicks(page.PinEdit(), "23456");
  EXPECT_EQ(security.selections.pin, "1234");

  page.ResetPinButton()->click();
  EXPECT_TRUE(security.selections.longPinEntered);
  EXPECT_EQ(page.PinEdit()->text(), "");
  EXPECT_EQ(page.PinEdit()->maxLength(), 8);
  EXPECT_FALSE(page.AccessCheck()->isChecked());
  EXPECT_FALSE(security.selections.pinEntered);
  EXPECT_EQ(security.selections.pin, "");
}

// ---- When Update may be pressed ----

struct UpdateCase {
  const char* name;
  bool settingUpdate, masterUpdate, resetUpdate;
  bool access, resetPin;
  int link;
  // Update enabled on PIN Entry, Control Settings, Master PIN Change, Master Reset PIN Change.
  bool pinEntry, controlSettings, masterPin, masterResetPin;
};

TEST_F(SecurityTabTest, UpdateIsEnabledOnlyWhenEverythingItNeedsHolds) {
  const UpdateCase cases[] = {
      {"nothing asked", false, false, false, true, true, 2, false, false, false, false},
      {"all asked, idle link", true, true, true, true, true, 2, true, true, true, true},
      {"all asked, busy link", true, true, true, true, true, 3, true, true, true, true},
      {"no radio", true, true, true, true, true, 0, false, false, false, false},
      {"link down", true, true, true, true, true, 1, false, false, false, false},
      {"no access", true, true, true, false, true, 2, false, false, false, false},
      {"user PIN", true, true, true, true, false, 2, true, false, true, false},
      {"setting only", true, false, false, true, true, 2, true, true, false, false},
      {"master PIN only", false, true, false, true, false, 2, true, false, true, false},
      {"reset PIN only", false, false, true, true, true, 2, true, false, false, true},
  };
  for (const UpdateCase& c : cases) {
    SCOPED_TRACE(c.name);
    security.selections = {};
    security.selections.pin = c.resetPin ? "12345678" : "1234";
    security.selections.pinEntered = c.access;
    security.selections.longPinEntered = c.resetPin;
    security.selections.updateSecuritySetting = c.settingUpdate;
    security.selections.updateMasterPin = c.masterUpdate;
    security.selections.updateResetPin = c.resetUpdate;
    security.linkState = c.link;
    // The settings about to be written allow the master PIN change.
    host.access.SetText(CParamIndex(6115), "2");
    EXPECT_EQ(Shown<CParaSecPinEntry>(4).UpdateButton()->isEnabled(), c.pinEntry);
    EXPECT_EQ(Shown<CParaSecControlSettings>(5).Control(1441)->isEnabled(), c.controlSettings);
    EXPECT_EQ(Shown<CParaSecMasterPin>(6).Control(1437)->isEnabled(), c.masterPin);
    EXPECT_EQ(Shown<CParaSecMasterResetPin>(7).Control(1446)->isEnabled(), c.masterResetPin);
  }
}

// The new master PIN may be typed only when the radio, or the control settings about to be
// written, allow its change through the programmer; an unknown radio state allows it.
TEST_F(SecurityTabTest, TheMasterPinIsTypedOnlyWhenItsChangeIsAllowed) {
  struct Case {
    bool settingUpdate;
    const char* storedSetting;
    int radioState;
    bool enabled;
  };
  const Case cases[] = {{true, "0", 3, false}, {true, "2", 0, true},   {false, "0", -1, true},
                        {false, "0", 2, true}, {false, "2", 1, false}, {true, "254", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.storedSetting) + " " + std::to_string(c.radioState));
    security.selections.pinEntered = true;
    security.selections.updateSecuritySetting = c.settingUpdate;
    security.pinEntryState = c.radioState;
    host.access.SetText(CParamIndex(6115), c.storedSetting);
    auto& page = Shown<CParaSecMasterPin>(6);
    EXPECT_EQ(page.Control(1439)->isEnabled(), c.enabled);
    EXPECT_EQ(page.Control(1027)->isEnabled(), c.enabled);
  }
  security.selections.pinEntered = false;
  EXPECT_FALSE(Shown<CParaSecMasterPin>(6).Control(1439)->isEnabled());
  EXPECT_FALSE(Shown<CParaSecMasterResetPin>(7).Control(1445)->isEnabled());
}

// ---- Control Settings ----

TEST_F(SecurityTabTest, ControlSettingsAsksAboutTheRadiosPresentState) {
  struct Case {
    int state;
    QStringList pinEntry, programmer;
    const char* pinEntryQuestion;
  };
  const Case cases[] = {
      {-1,
       {"ENABLE", "DISABLE"},
       {"DISABLE", "ENABLE"},
       "PIN entry currently unknown......................................"},
      {0,
       {"NO", "YES"},
       {"NO", "YES"},
       "PIN entry currently enabled. Disable.........................?"},
      {1,
       {"YES", "NO"},
       {"NO", "YES"},
       "PIN entry currently disabled. Enable.........................?"},
      {2,
       {"NO", "YES"},
       {"YES", "NO"},
       "PIN entry currently enabled. Disable.........................?"},
      {3,
       {"YES", "NO"},
       {"YES", "NO"},
       "PIN entry currently disabled. Enable.........................?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    security.pinEntryState = c.state;
    auto& page = Shown<CParaSecControlSettings>(5);
    EXPECT_EQ(Items(page.Control<QComboBox>(1431)), c.pinEntry);
    EXPECT_EQ(Items(page.Control<QComboBox>(1430)), c.programmer);
    EXPECT_EQ(page.Caption(page.Control(1431))->text(), c.pinEntryQuestion);
    EXPECT_EQ(page.Caption(page.Control(1430))->text().contains("currently unknown"), c.state < 0);
  }
  EXPECT_EQ(host.modified, 0);
}

// Each list sets its own bit; the bits no list shows are kept as stored.
TEST_F(SecurityTabTest, ControlSettingsKeepsTheBitsItDoesNotShow) {
  host.access.SetText(CParamIndex(6115), "244");  // 1111 0100
  auto& page = Shown<CParaSecControlSettings>(5);
  EXPECT_EQ(page.Control<QComboBox>(1431)->currentIndex(), 0);
  EXPECT_EQ(page.Control<QComboBox>(1430)->currentIndex(), 0);
  Choose(page.Control<QComboBox>(1431), 1);
  Choose(page.Control<QComboBox>(1430), 1);
  EXPECT_EQ(Stored(6115), "247");
  Choose(page.Control<QComboBox>(1431), 0);
  EXPECT_EQ(Stored(6115), "246");

  host.access.SetText(CParamIndex(6115), "0");
  security.pinEntryState = -1;
  auto& unknown = Shown<CParaSecControlSettings>(5);
  Choose(unknown.Control<QComboBox>(1431), 1);  // "DISABLE"
  Choose(unknown.Control<QComboBox>(1430), 1);  // "ENABLE"
  EXPECT_EQ(Stored(6115), "3");
}

TEST_F(SecurityTabTest, ControlSettingsUpdatePostsTheSettingOnce) {
  security.selections = {"12345678", true, true, false, false, false, false};
  auto& page = Shown<CParaSecControlSettings>(5);
  auto* update = page.Control<QPushButton>(1441);
  EXPECT_FALSE(update->isEnabled());
  page.Control<QCheckBox>(1440)->click();
  EXPECT_TRUE(security.selections.updateSecuritySetting);
  ASSERT_TRUE(update->isEnabled());
  update->click();
  EXPECT_EQ(security.securityPosts, std::vector<int>{1});
  EXPECT_FALSE(update->isEnabled()) << "until the page is built again";
  EXPECT_EQ(page.Control<QLineEdit>(1429)->echoMode(), QLineEdit::Password);
  EXPECT_FALSE(page.Control(1429)->isEnabled());
}

// ---- Master PIN Change ----

TEST_F(SecurityTabTest, DifferingNewPinsAreNotTakenAndKeepThePage) {
  security.selections = {"1234", true, false, false, true, false, false};
  auto& page = Shown<CParaSecMasterPin>(6);
  TypeAndLeave(page.Control<QLineEdit>(1439), "4321");
  TypeAndLeave(page.Control<QLineEdit>(1027), "4322");
  EXPECT_EQ(Stored(6120), "0000");
  page.Control<QPushButton>(1437)->click();
  EXPECT_TRUE(security.securityPosts.empty()) << "Update takes the new PIN first";
  bool outOfRange = false;
  EXPECT_FALSE(Container().SelectPage(5, &outOfRange));
  EXPECT_EQ(Container().GetPageType(), 6);
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"Both New PIN Values Must be the Same",
                                                      "Both New PIN Values Must be the Same"}));
  EXPECT_EQ(Stored(6120), "0000");

  TypeAndLeave(page.Control<QLineEdit>(1027), "4321");
  EXPECT_EQ(Stored(6120), "4321");
  page.Control<QPushButton>(1437)->click();
  EXPECT_EQ(security.securityPosts, std::vector<int>{2});
  EXPECT_TRUE(Container().SelectPage(5, &outOfRange));
}

// New PINs that differ, both left by Tab, and the page made again by the program (a radio
// connected or gone, log-on, the Environment dialog): the new page holds the user on the new PIN
// typed again, says why, and the stored PIN stays until the two agree.
TEST_F(SecurityTabTest, DifferingNewPinsAreHeldAcrossThePageMadeAgain) {
  security.selections = {"1234", true, false, false, true, false, false};
  auto& page = Shown<CParaSecMasterPin>(6);
  TypeAndLeave(page.Control<QLineEdit>(1439), "4321");
  TypeAndLeave(page.Control<QLineEdit>(1027), "4322");
  view.RefreshTab();
  auto* made = dynamic_cast<CParaSecMasterPin*>(Container().GetPage());
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsErrorPending());
  EXPECT_EQ(made->Control<QLineEdit>(1439)->text(), "4321");
  EXPECT_NE(host.status.find("Both New PIN Values Must be the Same"), std::string::npos)
      << host.status;
  EXPECT_EQ(host.status.find("4321"), std::string::npos) << "no PIN is shown";
  EXPECT_TRUE(messages.shown.empty()) << "the program is not refused: no box";
  EXPECT_EQ(Stored(6120), "0000");

  TypeAndLeave(made->Control<QLineEdit>(1027), "4321");
  EXPECT_FALSE(made->IsErrorPending());
  EXPECT_EQ(Stored(6120), "4321");
}

// A PIN of the wrong length is refused with the page's message; letters never reach the store.
TEST_F(SecurityTabTest, APinOfTheWrongLengthOrWithLettersIsRefused) {
  security.selections = {"12345678", true, true, false, false, true, false};
  auto& page = Shown<CParaSecMasterResetPin>(7);
  for (const char* typed : {"1234567", "1234567a"}) {
    SCOPED_TRACE(typed);
    for (int id : {1445, 1444}) {
      auto* edit = page.Control<QLineEdit>(id);
      edit->setText(typed);
      edit->setModified(true);
    }
    EXPECT_FALSE(page.ValidatePage());
    EXPECT_EQ(host.status.find("The PIN must be 8 digits") != std::string::npos, true)
        << host.status;
    EXPECT_EQ(Stored(6125), "00000000");
  }
  page.Control<QPushButton>(1446)->click();
  EXPECT_TRUE(security.securityPosts.empty());
  EXPECT_EQ(host.modified, 0);
}

// A PIN Entry update with a PIN shorter than its kind asks for nothing.
TEST_F(SecurityTabTest, PinEntryRefusesAPinOfTheWrongLength) {
  security.selections = {"", false, false, true, false, false, false};
  auto& page = Shown<CParaSecPinEntry>(4);
  QTest::keyClicks(page.PinEdit(), "123");
  ASSERT_TRUE(page.UpdateButton()->isEnabled());
  page.UpdateButton()->click();
  EXPECT_TRUE(security.securityPosts.empty());
  EXPECT_EQ(messages.shown, std::vector<std::string>{"The PIN must be 4 digits"});
  QTest::keyClicks(page.PinEdit(), "4");
  page.UpdateButton()->click();
  EXPECT_EQ(security.securityPosts, std::vector<int>{7});
  EXPECT_FALSE(page.UpdateButton()->isEnabled());
}

struct ShortPinCase {
  const char* name;
  int type;    // of the page
  int update;  // its Update button
  bool resetPin;
  const char* pin;  // short of its kind's digits
  const char* message;
};

// Every Update checks the authorisation PIN's length before it posts, as PIN Entry's does: a
// PIN short of its digits would cost the radio's authorisation attempt, so the user is told and
// nothing is sent.
TEST_F(SecurityTabTest, EveryUpdateRefusesAnAuthorisationPinShortOfItsDigits) {
  const ShortPinCase cases[] = {
      {"Control Settings", 5, 1441, true, "1234567", "The PIN must be 8 digits"},
      {"Master PIN Change", 6, 1437, false, "1", "The PIN must be 4 digits"},
      {"Master Reset PIN Change", 7, 1446, true, "1234", "The PIN must be 8 digits"},
  };
  host.access.SetText(CParamIndex(6115), "2");  // the settings allow the master PIN change
  for (const ShortPinCase& c : cases) {
    SCOPED_TRACE(c.name);
    messages.shown.clear();
    security.selections = {c.pin, true, c.resetPin, true, true, true, false};
    Enter();
    bool outOfRange = false;
    ASSERT_TRUE(Container().SelectPage(c.type, &outOfRange));
    auto* update =
        dynamic_cast<CParameterDlg*>(Container().GetPage())->Control<QPushButton>(c.update);
    ASSERT_NE(update, nullptr);
    ASSERT_TRUE(update->isEnabled());
    update->click();
    EXPECT_TRUE(security.securityPosts.empty());
    EXPECT_EQ(messages.shown, std::vector<std::string>{c.message});
    EXPECT_TRUE(update->isEnabled()) << "nothing was sent";
  }
  EXPECT_EQ(host.modified, 0);
}

// ---- Encryption ----

// Every page but the folder opens, a goto finds each parameter it shows with the focus in the
// value's own control, not the SCK number, and visiting a page changes nothing.
TEST_F(SecurityTabTest, EveryPageOpensAndAGotoFocusesEachValueItShows) {
  EXPECT_EQ(VisitEveryPage(kSecurityTab, 9), std::vector<int>({3}));
  EXPECT_EQ(host.modified, 0);
}

TEST_F(SecurityTabTest, SckNumbersOutsideOneToThirtyTwoAreRefusedAndTheNumberShowsTheRecord) {
  auto& page = Shown<CParaSecEncryptionNew>(8);
  EXPECT_EQ(page.GetRecordNumber(), 0);
  auto* number = page.Control<QLineEdit>(1466);
  EXPECT_EQ(number->text(), "1");
  EXPECT_FALSE(page.Control(1026)->isEnabled());
  const std::pair<const char*, const char*> cases[] = {
      {"0", "Invalid SCKN - 0"},
      {"33", "Invalid SCKN - 33"},
      {"abc", "Invalid SCKN - 0"},
      {"99999999999", "Invalid SCKN - 99999999999"}};
  for (const auto& [typed, warning] : cases) {
    SCOPED_TRACE(typed);
    messages.shown.clear();
    number->setFocus();
    number->setText(typed);
    number->setModified(true);
    number->clearFocus();
    EXPECT_EQ(messages.shown, std::vector<std::string>{warning});
    EXPECT_EQ(page.GetRecordNumber(), 0);
    EXPECT_EQ(number->text(), "1");
  }
  TypeAndLeave(number, "32");
  EXPECT_EQ(page.GetRecordNumber(), 31);
  EXPECT_FALSE(page.Control(1027)->isEnabled());
  EXPECT_TRUE(page.Control(1026)->isEnabled());
  EXPECT_EQ(host.modified, 0) << "looking at records writes nothing";
}

// A step is refused while the key shown is wrong; the number edit goes back to the record's
// number, so that it never names another record than the one edited.
TEST_F(SecurityTabTest, AfterARefusedStepTheNumberStillMatchesTheRecord) {
  auto& page = Shown<CParaSecEncryptionNew>(8);
  auto* number = page.Control<QLineEdit>(1466);
  TypeAndLeave(number, "5");
  ASSERT_EQ(page.GetRecordNumber(), 4);
  auto* key = page.Control<QLineEdit>(1237);
  PutTyped(key, "12G4");

  TypeAndLeave(number, "9");
  EXPECT_NE(host.status.find("Key material must be hexadecimal digits"), std::string::npos);
  EXPECT_EQ(page.GetRecordNumber(), 4);
  EXPECT_EQ(number->text(), "5");
  page.Control<QPushButton>(1027)->click();
  EXPECT_EQ(page.GetRecordNumber(), 4);
  EXPECT_EQ(number->text(), "5");
  EXPECT_EQ(Stored(6001, 4, 1), "FFFFFFFFFFFFFFFFFFFF");

  PutTyped(key, "00112233445566778899");
  page.Control<QPushButton>(1027)->click();
  EXPECT_EQ(page.GetRecordNumber(), 5);
  EXPECT_EQ(number->text(), "6");
  EXPECT_EQ(Stored(6001, 4, 1), "00112233445566778899");

  // The tab reopens on the record shown when it was left.
  ASSERT_TRUE(Container().ValidatePage());
  EXPECT_EQ(Shown<CParaSecEncryptionNew>(8).GetRecordNumber(), 5);
}

// The sealed key takes its 30 hexadecimal digits whole; a 31st cannot be typed.
TEST_F(SecurityTabTest, TheSealedKeyTakesThirtyDigits) {
  auto& page = Shown<CParaSecEncryptionNew>(8);
  Choose(page.Control<QComboBox>(1467), 2);
  auto* key = page.Control<QLineEdit>(1237);
  const std::string thirty = "0123456789abcdef0123456789ABCD";
  TypeAndLeave(key, QString::fromStdString(thirty + "E"));
  EXPECT_FALSE(page.IsErrorPending()) << host.status;
  EXPECT_EQ(Stored(6001, 0, 1), thirty);
  EXPECT_EQ(key->text().toStdString(), thirty);
}

// For every sealing type a key typed in any other length than the one the radio's write takes
// never reaches the store: the page names the key and the length, and holds on the key until it
// is mended. An empty key is no key, and is taken.
TEST_F(SecurityTabTest, ForEverySealingTypeOnlyAKeyOfItsLengthIsTaken) {
  struct Type {
    int item;
    int digits;
    int otherDigits;
    const char* name;
  };
  const std::string digits = "0123456789ABCDEF0123456789ABCDEF";
  for (const Type& type :
       {Type{0, 20, 30, "Unsealed without VN"}, Type{1, 20, 30, "Unsealed with VN"},
        Type{2, 30, 20, "Sealed (using K) with VN"}}) {
    auto& page = Shown<CParaSecEncryptionNew>(8);
    Choose(page.Control<QComboBox>(1467), type.item);
    if (type.item == 2) TypeAndLeave(page.Control<QLineEdit>(1239), "00112233445566778899");
    auto* key = page.Control<QLineEdit>(1237);
    for (int length : {1, 5, type.digits - 1, type.otherDigits, type.digits + 1, type.digits, 0}) {
      if (length > key->maxLength()) continue;  // the edit takes no 31st digit
      SCOPED_TRACE(std::string(type.name) + ", " + std::to_string(length) + " digits");
      const std::string before = Stored(6001, 0, 1);
      const std::string typed = digits.substr(0, length);
      TypeAndLeave(key, QString::fromStdString(typed));
      if (length == type.digits || length == 0) {
        EXPECT_FALSE(page.IsErrorPending()) << host.status;
        EXPECT_EQ(Stored(6001, 0, 1), typed);
      } else {
        EXPECT_TRUE(page.IsErrorPending());
        EXPECT_EQ(host.status, "Param 6001[0][1]: Key must be " + std::to_string(type.digits) +
                                   " hexadecimal digits for " + type.name);
        EXPECT_EQ(Stored(6001, 0, 1), before);
        EXPECT_FALSE(Container().ValidatePage()) << "the key holds the page";
      }
    }
  }
}

// Another sealing type takes another length: the key that no longer fits holds the page on
// itself until it is typed again in its new length, and a sealed key needs its whole RSO.
TEST_F(SecurityTabTest, ChangingTheSealingTypeAsksForTheKeyInItsNewLength) {
  auto& page = Shown<CParaSecEncryptionNew>(8);
  auto* key = page.Control<QLineEdit>(1237);
  TypeAndLeave(key, "0123456789ABCDEF0123");
  ASSERT_FALSE(page.IsErrorPending()) << host.status;

  Choose(page.Control<QComboBox>(1467), 2);
  EXPECT_EQ(Stored(6001, 0, 4), "2");
  EXPECT_TRUE(page.IsErrorPending());
  EXPECT_EQ(host.status,
            "Param 6001[0][1]: Key must be 30 hexadecimal digits for Sealed (using K) with VN");
  EXPECT_TRUE(key->hasFocus());
  EXPECT_FALSE(Container().ValidatePage());

  TypeAndLeave(key, "0123456789ABCDEF0123456789ABCD");
  EXPECT_FALSE(Container().ValidatePage());
  EXPECT_EQ(host.status,
            "Param 6001[0][3]: RSO must be 20 hexadecimal digits for Sealed (using K) with VN");
  TypeAndLeave(page.Control<QLineEdit>(1239), "00112233445566778899");
  EXPECT_TRUE(Container().ValidatePage()) << host.status;
  EXPECT_EQ(Stored(6001, 0, 1), "0123456789ABCDEF0123456789ABCD");
}

// A stored key its sealing type does not take (from a file) is shown refused with the record.
TEST_F(SecurityTabTest, AStoredKeyOfTheWrongLengthIsRefusedWhenShown) {
  host.access.SetText(CParamIndex(6001, 3, 1), "0123456789ABCDEF0123456789ABCD");
  auto& page = Shown<CParaSecEncryptionNew>(8);
  ASSERT_TRUE(page.GotoKeyNumber(4));
  EXPECT_TRUE(page.IsErrorPending());
  EXPECT_EQ(host.status,
            "Param 6001[3][1]: Key must be 20 hexadecimal digits for Unsealed without VN");
  EXPECT_EQ(host.modified, 0);
}

TEST_F(SecurityTabTest, ARefusedKeyIsNotDownloaded) {
  auto& page = Shown<CParaSecEncryptionNew>(8);
  auto* download = page.Control<QPushButton>(1471);
  ASSERT_TRUE(download->isEnabled());
  auto* key = page.Control<QLineEdit>(1237);
  PutTyped(key, "not a key");
  download->click();
  EXPECT_TRUE(security.keyPosts.empty());
  EXPECT_EQ(Stored(6001, 0, 1), "FFFFFFFFFFFFFFFFFFFF");
  EXPECT_TRUE(download->isEnabled());

  PutTyped(key, "0123456789abcdef0123");
  download->click();
  EXPECT_EQ(security.keyPosts, std::vector<int>{0});
  EXPECT_EQ(Stored(6001, 0, 1), "0123456789abcdef0123");
  EXPECT_FALSE(download->isEnabled()) << "until the page is built again";

  security.linkState = 0;
  EXPECT_FALSE(Shown<CParaSecEncryptionNew>(8).Control(1471)->isEnabled());
}

TEST_F(SecurityTabTest, TheSealingTypeDecidesWhatCanBeTyped) {
  host.access.SetText(CParamIndex(6001, 0, 4), "255");
  auto& page = Shown<CParaSecEncryptionNew>(8);
  auto* sealing = page.Control<QComboBox>(1467);
  EXPECT_EQ(sealing->currentText(), "Unused Key");
  struct Case {
    int item;
    const char* stored;
    bool version, rso;
    const char* keyCaption;
  };
  for (const Case& c : {Case{0, "0", false, false, "SCK"}, Case{1, "1", true, false, "SCK"},
                        Case{2, "2", true, true, "SSCK"}, Case{3, "255", true, false, "SCK"}}) {
    SCOPED_TRACE(c.item);
    Choose(sealing, c.item);
    EXPECT_EQ(Stored(6001, 0, 4), c.stored);
    EXPECT_EQ(page.Control(1470)->isEnabled(), c.version);
    EXPECT_EQ(page.Control(1239)->isEnabled(), c.rso);
    EXPECT_EQ(page.Caption(page.Control(1237))->text(), c.keyCaption);
  }
}

// While the page holds on a refused key or RSO, a sealing type chosen is refused with it: the
// list, the key's caption and what can be typed stay those of the stored type, and the value in
// error is still checked against the stored type.
TEST_F(SecurityTabTest, ASealingTypeChosenWhileTheKeyIsRefusedIsNotShownAsTaken) {
  const std::string key20 = "0123456789ABCDEF0123", key30 = key20 + "456789ABCD";
  const std::string rso = "00112233445566778899";
  struct Case {
    const char* stored;  // the record's sealing type
    int edit;            // the key or the RSO, typed refused
    std::string typed;
    int chosen;
    const char* shown;
    const char* caption;
    bool rsoEnabled;
    const char* status;
  };
  const Case cases[] = {
      {"0", 1237, key30, 2, "Unsealed without VN", "SCK", false,
       "Param 6001[0][1]: Key must be 20 hexadecimal digits for Unsealed without VN"},
      {"2", 1239, rso.substr(0, 19), 1, "Sealed (using K) with VN", "SSCK", true,
       "Param 6001[0][3]: RSO must be 20 hexadecimal digits for Sealed (using K) with VN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    host.access.SetText(CParamIndex(6001, 0, 4), c.stored);
    host.access.SetText(CParamIndex(6001, 0, 1), c.stored == std::string("2") ? key30 : key20);
    host.access.SetText(CParamIndex(6001, 0, 3), rso);
    auto& page = Shown<CParaSecEncryptionNew>(8);
    ASSERT_FALSE(page.IsErrorPending()) << host.status;
    auto* edit = page.Control<QLineEdit>(c.edit);
    auto* sealing = page.Control<QComboBox>(1467);
    TypeAndLeave(edit, QString::fromStdString(c.typed));
    ASSERT_TRUE(page.IsErrorPending());

    Choose(sealing, c.chosen);
    EXPECT_EQ(Stored(6001, 0, 4), c.stored);
    EXPECT_EQ(sealing->currentText(), c.shown);
    EXPECT_EQ(page.Caption(page.Control(1237))->text(), c.caption);
    EXPECT_EQ(page.Control(1239)->isEnabled(), c.rsoEnabled);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(host.status, c.status);

    // Typed again, the value is refused under the type the list shows, as before the choice.
    TypeAndLeave(edit, QString::fromStdString(c.typed));
    EXPECT_EQ(host.status, c.status);
    EXPECT_FALSE(Container().ValidatePage());
  }
}

TEST_F(SecurityTabTest, TheLegacyKeyListsAreTitledWithTheirNumbers) {
  auto& page = Shown<CParaSecEncryption>(1);
  EXPECT_EQ(page.Grid(1004)->GetRowTitle(0), "  1");
  EXPECT_EQ(page.Grid(1005)->GetRowTitle(0), "  0");
  EXPECT_EQ(page.Grid(1005)->GetRowTitle(7), "  7");
}

// ---- Authentication and Operation ----

TEST_F(SecurityTabTest, MutualAuthenticationNeedsAuthenticationAndTheKValueIsUpperCase) {
  auto& page = Shown<CParaSecAuthentication>(2);
  EXPECT_FALSE(page.Control(1001)->isEnabled());
  Choose(page.Control<QComboBox>(1002), 1);
  EXPECT_TRUE(page.Control(1001)->isEnabled());
  TypeAndLeave(page.Control<QLineEdit>(1003), "00000000000000000000000000abcdef");
  EXPECT_EQ(Stored(6140), "00000000000000000000000000ABCDEF");
  EXPECT_EQ(page.Control<QLineEdit>(1003)->text(), "00000000000000000000000000ABCDEF");
  // The page says where the K Value goes, as no file keeps it.
  EXPECT_TRUE(page.Control(1117)->isVisible());
  EXPECT_NE(page.Control<QLabel>(1117)->text().indexOf("never saved in a file"), -1);
}

TEST_F(SecurityTabTest, OperationShowsTheLedTimeInTenthsAndKeepsAnUnlistedDiallingMode) {
  host.access.SetText(CParamIndex(3798), "25");
  host.access.SetText(CParamIndex(6320, 1, 2), "255");
  auto& page = Shown<CParaSecOperation>(9);
  auto* ledTime = page.Control<QComboBox>(1836);
  EXPECT_EQ(ledTime->count(), 101);
  EXPECT_EQ(ledTime->currentText(), "2.5 sec");
  Choose(ledTime, 100);
  EXPECT_EQ(ledTime->currentText(), "10.0 sec");
  EXPECT_EQ(Stored(3798), "100");

  auto* diallingMode = page.Control<QComboBox>(1833);
  EXPECT_EQ(diallingMode->currentIndex(), -1);
  EXPECT_TRUE(page.ValidatePage());
  EXPECT_EQ(Stored(6320, 1, 2), "255");
  Choose(diallingMode, 4);
  EXPECT_EQ(Stored(6320, 1, 2), "5");
}

// A store that disables some parameters, and makes some not editable at the user's level.
class DisablingStoreAccess : public CCustomisationStoreAccess {
 public:
  using CCustomisationStoreAccess::CCustomisationStoreAccess;
  bool IsParameterEnabled(const CParamIndex& index) override {
    return !disabled.contains(index.GetIndex()) &&
           CCustomisationStoreAccess::IsParameterEnabled(index);
  }
  bool IsEditableAtAccessLevel(const CParamIndex& index) override {
    return !locked.contains(index.GetIndex()) &&
           CCustomisationStoreAccess::IsEditableAtAccessLevel(index);
  }
  std::set<int> disabled, locked;
};

class DisablingPageHost : public RuleFilePageHost {
 public:
  CEditingStore& Store() override { return disabling; }
  DisablingStoreAccess disabling{store};
};

TEST(SecurityOperationPage, ListsIgnoreTheStoresEnablingButNeverTheAccessLevel) {
  TestApp();
  DisablingPageHost host;
  host.disabling.disabled = {6201, 6203, 6320};
  host.disabling.locked = {6203};
  CParaSecOperation page(host);
  EXPECT_TRUE(page.Control(1005)->isEnabled());
  EXPECT_FALSE(page.Control(1010)->isEnabled());
  EXPECT_FALSE(page.Control(1832)->isEnabled()) << "the KMC address follows the store";
  EXPECT_TRUE(page.Control(1004)->isEnabled());
}

}  // namespace
