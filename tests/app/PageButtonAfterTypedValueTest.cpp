// Every push button of every page, clicked after a value typed on its page and not left: a value
// the page refuses stops the button (nothing is stored, stepped or sent to the radio; the
// refusal is shown as on leaving the control, and the typed text stays there to be mended); a
// valid value is taken and the button acts with it.

#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "PageWalk.h"
#include "TypedValueProgram.h"
#include "app/QMVFormView.h"
#include "editing/GridControl.h"
#include "editing/TabContainer.h"
#include "model/TabIndex.h"
#include "pages/dialmode/DialModePages.h"
#include "pages/security/SecurityPages.h"
#include "pages/talkgroup/TalkGroupPages.h"
#include "pages/userif/UserIfPages.h"
#include "platform/qt/VetoTabBar.h"
#include "platform/qt/VetoTreeWidget.h"
#include "tests/sim/SimKeyReceiver.h"

namespace {

// A page with buttons and a value typed on it that it refuses. A PIN is refused only when its
// confirmation holds the same text (otherwise nothing is taken while the two differ).
struct RefusedOnPage {
  int dialogId;
  CParamIndex typedInto;
  const char* refused;
  int sameTextIn = 0;  // the control that holds the same text first
};

const RefusedOnPage kRefusedOnPage[] = {
    {CParaTalkGroup::kDialogId, CParamIndex(3300, 2, 3), "9999"},  // the identity's MCC
    {CParaSoftKeyQuickStatusNew::kDialogId, CParamIndex(3160, 2), "99999"},
    {CParaSecEncryptionNew::kDialogId, CParamIndex(6001, 2, 1), "XYZ"},  // no hexadecimal key
    {CParaSecMasterPin::kDialogId, CParamIndex(6120), "12", 1027},
    {CParaSecMasterResetPin::kDialogId, CParamIndex(6125), "1234", 1444},
    {CParaDialAlgorithm::kDialogId, CParamIndex(9200, 4, 7), "9999"},  // an identity's MCC
};

// Pages with buttons where nothing typed can be refused.
const std::set<int> kNothingTypedIsRefused = {
    CParaSecPinEntry::kDialogId,         // it holds no parameter
    CParaSecControlSettings::kDialogId,  // lists, and the PIN shown only
    CParaDialModeConfig::kDialogId,      // lists only
    CParaDialSpecialNumber::kDialogId,   // digit texts as wide as their edits
};

// What a click may change: the store, the radio's requests, the page and its record.
struct Outcome {
  std::map<std::uint32_t, std::string> values;
  std::size_t requests;
  int tab;
  int dialogId;
  int record;

  bool operator==(const Outcome&) const = default;
};

class PageButtonAfterTypedValueTest : public TypedValueProgram {
 protected:
  void SetUp() override {
    TypedValueProgram::SetUp();
    if (HasFatalFailure()) return;
    ConnectRadio();
    if (HasFatalFailure()) return;
    // Every button is offered: three talk groups in use, the PIN given, every update asked and
    // the master PIN's change allowed by the security setting about to be written.
    for (int entry = 1; entry <= 3; ++entry)
      Doc().SetText(CParamIndex(3300, entry, 1), std::to_string(100 + entry));
    Doc().SetText(CParamIndex(6115), "2");
    SecuritySelections& security = Frame().Security();
    security.pin = "12345678";
    security.pinEntered = security.longPinEntered = true;
    security.updateSecuritySetting = security.updateMasterPin = security.updateResetPin = true;
  }

  CTabWindow* ShownPage() { return page_walk::ShownPage(*Frame().GetFormView()); }

  // The page's push buttons, the grids' own row buttons left out.
  static std::vector<QPushButton*> Buttons(CTabWindow& page) {
    std::vector<QPushButton*> buttons;
    for (QPushButton* button : page.Widget()->findChildren<QPushButton*>())
      if (!dynamic_cast<CGridControl*>(button->parentWidget())) buttons.push_back(button);
    return buttons;
  }

  Outcome Now() {
    CTabWindow* page = ShownPage();
    const auto* dialog = dynamic_cast<CParameterDlg*>(page);
    return {Values(), radio.Requests().size(), Frame().GetFormView()->GetCurrentTab(),
            page ? page->HelpDialogId() : 0, dialog ? dialog->GetRecordNumber() : 0};
  }

  // Goes to the parameter and types the refused text without leaving; an identity entry gone to
  // is clicked into first.
  QLineEdit* TypeRefused(const RefusedOnPage& typed) {
    QApplication::setActiveWindow(&Frame());
    editing->Commands().Navigator().GotoParameter(typed.typedInto, true);
    auto* page = dynamic_cast<CParameterDlg*>(ShownPage());
    QWidget* focus = QApplication::focusWidget();
    if (!page || !focus) return nullptr;
    auto* edit = qobject_cast<QLineEdit*>(focus);
    if (!edit) {
      edit = focus->findChild<QLineEdit*>();
      if (!edit) return nullptr;
      QTest::mouseClick(edit, Qt::LeftButton);
    }
    if (typed.sameTextIn) page->Control<QLineEdit>(typed.sameTextIn)->setText(typed.refused);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, typed.refused);
    return edit;
  }

  // Clicks the button at `position` among the page's buttons with the refused value typed.
  void ExpectClickStopped(const RefusedOnPage& typed, std::size_t position) {
    const QPointer<QLineEdit> edit = TypeRefused(typed);
    ASSERT_TRUE(edit);
    const std::vector<QPushButton*> buttons = Buttons(*ShownPage());
    ASSERT_LT(position, buttons.size());
    QPushButton* button = buttons[position];
    SCOPED_TRACE(button->text().toStdString());
    ASSERT_TRUE(button->isEnabled());
    const Outcome before = Now();
    shown.clear();

    QTest::mouseClick(button, Qt::LeftButton);
    RunPostedEvents();

    ASSERT_TRUE(edit) << "the page was made again";
    // With the edit, or with the identity entry it is a part of.
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == edit || (focus && focus->isAncestorOf(edit))) << focus;
    EXPECT_EQ(edit->text().toStdString(), typed.refused);
    EXPECT_TRUE(Frame().HasParameterError());
    EXPECT_EQ(Frame().StatusPanes().Message().rfind(ParamMessagePrefix(typed.typedInto), 0), 0u)
        << Frame().StatusPanes().Message();
    EXPECT_TRUE(Now() == before);
    EXPECT_TRUE(shown.empty()) << shown.front().text;

    Frame().Commands().Action(cmd::SetToDefault)->trigger();
    RunPostedEvents();
    EXPECT_FALSE(Frame().HasParameterError());
  }
};

TEST_F(PageButtonAfterTypedValueTest, NoButtonActsOverAValueRefusedOnItsPage) {
  std::set<int> tried;
  for (const page_walk::PageId& id : page_walk::EveryPage()) {
    SCOPED_TRACE(id.Name());
    ASSERT_TRUE(page_walk::Show(*Frame().GetFormView(), id));
    CTabWindow* page = ShownPage();
    const std::size_t count = Buttons(*page).size();
    if (count == 0 || kNothingTypedIsRefused.count(page->HelpDialogId())) continue;
    const int dialogId = page->HelpDialogId();
    const auto* typed =
        std::find_if(std::begin(kRefusedOnPage), std::end(kRefusedOnPage),
                     [dialogId](const RefusedOnPage& row) { return row.dialogId == dialogId; });
    ASSERT_NE(typed, std::end(kRefusedOnPage)) << "a page with buttons and no value to refuse";
    tried.insert(dialogId);
    for (std::size_t position = 0; position < count; ++position)
      ExpectClickStopped(*typed, position);
  }
  EXPECT_EQ(tried.size(), std::size(kRefusedOnPage)) << "a page of the table has no buttons";
}

// A page that refuses to be left for a reason of its own (a new PIN typed without its
// confirmation) holds the user on the PIN whatever would leave it: its Update button, a click on
// another tab or another page of the tree, each saying why in a box. A link change or key
// material shown cannot be refused: the status bar says why, and the PIN is typed again into
// the page made again, held there as before. Nothing is stored meanwhile.
enum class Leave { UpdateButton, TabClick, TreeClick, RadioGoesAway, KeyMaterialShown };

struct LeaveCase {
  const char* name;
  int dialogId;
  CParamIndex pin;
  const char* typed;
  Leave leave;
  bool intoConfirmation = false;  // the confirmation typed, the new PIN left as it is
};
void PrintTo(const LeaveCase& leave, std::ostream* os) { *os << leave.name; }

const LeaveCase kLeaves[] = {
    {"MasterPinUpdate", CParaSecMasterPin::kDialogId, CParamIndex(6120), "1234",
     Leave::UpdateButton},
    {"MasterPinTabClick", CParaSecMasterPin::kDialogId, CParamIndex(6120), "1234", Leave::TabClick},
    {"MasterPinTreeClick", CParaSecMasterPin::kDialogId, CParamIndex(6120), "1234",
     Leave::TreeClick},
    {"MasterPinRadioGoesAway", CParaSecMasterPin::kDialogId, CParamIndex(6120), "1234",
     Leave::RadioGoesAway},
    {"MasterPinKeyMaterialShown", CParaSecMasterPin::kDialogId, CParamIndex(6120), "1234",
     Leave::KeyMaterialShown},
    {"MasterPinConfirmationRadioGoesAway", CParaSecMasterPin::kDialogId, CParamIndex(6120), "1234",
     Leave::RadioGoesAway, true},
    {"MasterResetPinUpdate", CParaSecMasterResetPin::kDialogId, CParamIndex(6125), "12345678",
     Leave::UpdateButton},
    {"MasterResetPinTabClick", CParaSecMasterResetPin::kDialogId, CParamIndex(6125), "12345678",
     Leave::TabClick},
    {"MasterResetPinTreeClick", CParaSecMasterResetPin::kDialogId, CParamIndex(6125), "12345678",
     Leave::TreeClick},
    {"MasterResetPinRadioGoesAway", CParaSecMasterResetPin::kDialogId, CParamIndex(6125),
     "12345678", Leave::RadioGoesAway},
    {"MasterResetPinKeyMaterialShown", CParaSecMasterResetPin::kDialogId, CParamIndex(6125),
     "12345678", Leave::KeyMaterialShown},
};

class PageRefusingToBeLeftTest : public PageButtonAfterTypedValueTest,
                                 public testing::WithParamInterface<LeaveCase> {
 protected:
  void LeaveBy(Leave leave) {
    switch (leave) {
      case Leave::UpdateButton:
        for (QPushButton* button : Buttons(*ShownPage()))
          if (button->text() == "Update") QTest::mouseClick(button, Qt::LeftButton);
        return;
      case Leave::TabClick: {
        QTabBar* tabs = Frame().GetFormView()->GetTabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(kGeneralTab).center());
        return;
      }
      case Leave::TreeClick: {
        auto* container = dynamic_cast<CTabContainer*>(Frame().GetFormView()->GetTabWindow());
        ASSERT_NE(container, nullptr);
        QTreeWidget* tree = container->Tree();
        QTreeWidgetItem* other = tree->itemBelow(tree->currentItem());
        if (!other) other = tree->itemAbove(tree->currentItem());
        ASSERT_NE(other, nullptr);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(other).center());
        return;
      }
      case Leave::RadioGoesAway:
        Engine().SetPollInterval(100);  // the timer that tries the port again
        radio.Unplug();
        ASSERT_TRUE(WaitUntil([&] { return Frame().StatusPanes().LinkText() != "R"; }));
        return;
      case Leave::KeyMaterialShown:
        Frame().RadioSession().SetSsckMaterialVisible(true);
        return;
    }
  }
};

TEST_P(PageRefusingToBeLeftTest, ThePinTypedIsHeldWhateverWouldLeaveThePage) {
  const LeaveCase& leave = GetParam();
  QApplication::setActiveWindow(&Frame());
  editing->Commands().Navigator().GotoParameter(leave.pin, true);
  auto* page = dynamic_cast<CParameterDlg*>(ShownPage());
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->HelpDialogId(), leave.dialogId);
  const std::string stored = Text(leave.pin);
  auto* pin = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(pin, nullptr);
  if (leave.intoConfirmation) {
    QTest::keyClick(pin, Qt::Key_Tab);
    pin = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(pin, nullptr);
  }
  pin->selectAll();
  QTest::keyClick(pin, Qt::Key_Backspace);
  QTest::keyClicks(pin, leave.typed);
  QTest::keyClick(pin, Qt::Key_Tab);  // to the next control; the other PIN stays as it is
  const Outcome before = Now();
  shown.clear();

  LeaveBy(leave.leave);
  RunPostedEvents();

  const bool toldInABox = leave.leave == Leave::UpdateButton || leave.leave == Leave::TabClick ||
                          leave.leave == Leave::TreeClick;
  std::vector<std::string> texts;
  for (const ShownMessage& message : shown) texts.push_back(message.text);
  EXPECT_EQ(texts, toldInABox ? std::vector<std::string>{"Both New PIN Values Must be the Same"}
                              : std::vector<std::string>{});
  if (toldInABox) {
    EXPECT_TRUE(Now() == before);
  }
  EXPECT_EQ(Text(leave.pin), stored);
  ASSERT_EQ(ShownPage()->HelpDialogId(), leave.dialogId);
  // The PIN edit typed into holds it: the new PIN, or the confirmation.
  std::vector<const QLineEdit*> pins;
  for (const QLineEdit* edit : ShownPage()->Widget()->findChildren<QLineEdit*>())
    if (edit->echoMode() == QLineEdit::Password && !edit->isReadOnly()) pins.push_back(edit);
  ASSERT_EQ(pins.size(), 2u);
  const auto* held = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  EXPECT_EQ(held, pins[leave.intoConfirmation ? 1 : 0]);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->text().toStdString(), leave.typed);
  EXPECT_TRUE(Frame().HasParameterError());
  EXPECT_EQ(Frame().StatusPanes().Message(),
            ParamMessagePrefix(leave.pin) + "Both New PIN Values Must be the Same");

  // Set to Default mends it, and the page is left.
  Frame().Commands().Action(cmd::SetToDefault)->trigger();
  RunPostedEvents();
  EXPECT_FALSE(Frame().HasParameterError());
  EXPECT_TRUE(Frame().GetFormView()->SelectTab(kGeneralTab, true, true));
}

INSTANTIATE_TEST_SUITE_P(Pages, PageRefusingToBeLeftTest, testing::ValuesIn(kLeaves),
                         [](const testing::TestParamInfo<LeaveCase>& info) {
                           return std::string(info.param.name);
                         });

// A valid key typed and not left is the key Download This Key Now writes into the radio.
TEST_F(PageButtonAfterTypedValueTest, AValidValueTypedIsWhatTheButtonSends) {
  sim::SimKeyReceiver keys;
  keys.InstallOn(radio);
  for (const auto code :
       {radio::MSG_ENTER_ENGINEERING_MODE, radio::MSG_PREPARE_DOWNLOAD, radio::MSG_REBOOT})
    radio.SetReply(code, sim::SimReply::Ok());
  const CParamIndex key(6001, 2, 1);
  ASSERT_NE(Text(key), "0123456789ABCDEF0123");
  ASSERT_NE(TypeWithoutLeaving(key, "0123456789ABCDEF0123"), nullptr);
  QPushButton* download = dynamic_cast<CParameterDlg&>(*ShownPage()).Control<QPushButton>(1471);
  ASSERT_TRUE(download->isEnabled());

  QTest::mouseClick(download, Qt::LeftButton);
  ASSERT_TRUE(WaitUntil([&] { return keys.CompletedTransfers() == 1; }));
  ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
  EXPECT_EQ(Text(key), "0123456789ABCDEF0123");
  EXPECT_EQ(keys.Keys(),
            (std::map<int, sim::Bytes>{
                {2, {0, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23}}}));
  EXPECT_TRUE(shown.empty()) << shown.front().text;
}

}  // namespace
