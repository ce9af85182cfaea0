#include "editing/ParameterDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include "EditingTestApp.h"
#include "FakeStore.h"
#include "TestPages.h"
#include "editing/PageControls.h"

namespace {

class ParameterDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    FakeStore& store = host.store;
    store.Add(page::P(100), Number("5"));
    store.Add(page::P(110), Number("48"));
    store.Add(page::P(120), Number("1", "0", "2", "0")).choices = {"Off", "On", "Auto"};
    store.Add(page::P(130), Number("2", "1", "3", "1"));
    for (int element : {1, 7, 44}) store.Add(page::P(3300, element, 1), Number("0"));
    store.Add(page::P(3301, 50, 1), Number("0"));
    store.Add(page::P(200), Number("0")).visible = false;
    store.Add(page::P(210), Number("3")).editLevel = 3;
    store.Add(page::P(220), Number("7"));
  }
  CTestRadioPage& ShowRadioPage(int record = 1) {
    radio = std::make_unique<CTestRadioPage>(host, record);
    Show(*radio);
    return *radio;
  }
  CTestRulePage& ShowRulePage() {
    rule = std::make_unique<CTestRulePage>(host);
    Show(*rule);
    return *rule;
  }
  static void Show(QWidget& page) {
    page.show();
    QApplication::setActiveWindow(&page);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  }
  // Types into an edit of the page and moves the focus on, which commits it.
  static void TypeAndLeave(QLineEdit* edit, const QString& text, QWidget* next) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    next->setFocus();
  }

  FakePageHost host;
  std::unique_ptr<CTestRadioPage> radio;
  std::unique_ptr<CTestRulePage> rule;
};

TEST_F(ParameterDlgTest, ShowsTheStoredValuesInEveryKindOfControl) {
  CTestRadioPage& page = ShowRadioPage();
  EXPECT_EQ(page.Control<QLineEdit>(test_ids::Name)->text(), "5");
  EXPECT_EQ(page.Control<CSpinEdit>(test_ids::Volume)->Edit()->text(), "48");
  auto* mode = page.Control<QComboBox>(test_ids::Mode);
  EXPECT_EQ(mode->count(), 3);
  EXPECT_EQ(mode->currentText(), "On");
  EXPECT_EQ(page.Control<QComboBox>(test_ids::DialMode)->currentText(), "Mode 2");
}

TEST_F(ParameterDlgTest, ACommitThatChangesTheValueMarksDocumentAndTab) {
  CTestRadioPage& page = ShowRadioPage();
  host.status = "Param 1: old";
  host.parameterError = true;
  TypeAndLeave(page.Control<QLineEdit>(test_ids::Name), "25", page.Control(test_ids::Group));
  EXPECT_EQ(host.store.Value(page::P(100)), "25");
  EXPECT_EQ(host.modified, 1);
  EXPECT_FALSE(host.store.groups[0]);
  EXPECT_EQ(host.titled, std::vector<int>{0});
  EXPECT_EQ(host.status, "");
  EXPECT_FALSE(host.parameterError);
  EXPECT_FALSE(page.Control<QLineEdit>(test_ids::Name)->isModified());
}

TEST_F(ParameterDlgTest, AnUnchangedValueClearsTheErrorStateWithoutMarkingAnything) {
  CTestRadioPage& page = ShowRadioPage();
  host.status = "Param 1: old";
  host.parameterError = true;
  EXPECT_TRUE(page.SetParameter(page::P(100), nullptr, "5"));
  EXPECT_EQ(host.modified, 0);
  EXPECT_TRUE(host.titled.empty());
  EXPECT_TRUE(host.store.groups[0]);
  EXPECT_EQ(host.status, "");
  EXPECT_FALSE(host.parameterError);
}

TEST_F(ParameterDlgTest, ARejectedValueLocksThePageUntilItIsMended) {
  CTestRadioPage& page = ShowRadioPage();
  auto* name = page.Control<QLineEdit>(test_ids::Name);
  auto* group = page.Control<QLineEdit>(test_ids::Group);
  TypeAndLeave(name, "99", group);

  EXPECT_EQ(host.status, "Param 100: Value out of Range (Range:0 to 50, Default:10)");
  EXPECT_TRUE(host.parameterError);
  EXPECT_TRUE(page.IsErrorPending());
  EXPECT_EQ(QApplication::focusWidget(), name);
  EXPECT_EQ(host.store.Value(page::P(100)), "5");
  EXPECT_FALSE(page.Control<CSpinEdit>(test_ids::Volume)->IsStepEnabled());

  // Another control is refused while the value is wrong.
  EXPECT_FALSE(page.SetParameter(page::P(130), nullptr, "3"));
  EXPECT_EQ(host.store.Value(page::P(130)), "2");

  TypeAndLeave(name, "30", group);
  EXPECT_FALSE(page.IsErrorPending());
  EXPECT_FALSE(host.parameterError);
  EXPECT_EQ(host.status, "");
  EXPECT_EQ(host.store.Value(page::P(100)), "30");
  EXPECT_TRUE(page.Control<CSpinEdit>(test_ids::Volume)->IsStepEnabled());
  EXPECT_TRUE(page.SetParameter(page::P(130), nullptr, "3"));
}

// Whatever refuses a value, its rule or the page itself, the same holds: the page keeps the user
// on a value they can mend; one in a control they cannot change takes its default, the messages
// saying why it changed and what it became, and leaves the page free.
TEST_F(ParameterDlgTest, EveryRefusalOfAValueInADisabledControlSetsItsDefault) {
  CTestRadioPage& page = ShowRadioPage();
  auto* name = page.Control<QLineEdit>(test_ids::Name);
  const struct {
    bool byPage;
    const char* message;
  } refusals[] = {{false, "Param 100: Value out of Range (Range:0 to 50, Default:10)"},
                  {true, "Param 100: Not a level"}};
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.message);
    const auto refuse = [&] {
      return refusal.byPage ? page.RefuseValue(page::P(100), name, "Not a level")
                            : page.SetParameter(page::P(100), name, "77");
    };
    EXPECT_FALSE(refuse());
    EXPECT_TRUE(page.IsErrorPending());
    EXPECT_EQ(host.status, refusal.message);
    page.SetToDefault();
    host.store.At(page::P(100)).value = "5";

    page.Control(test_ids::Group)->setFocus();  // leaving the edit refreshes the page
    name->setEnabled(false);
    const int modified = host.modified;
    host.told.clear();
    EXPECT_TRUE(refuse());
    EXPECT_FALSE(page.IsErrorPending());
    EXPECT_FALSE(host.parameterError);
    EXPECT_EQ(host.told,
              (std::vector<std::string>{refusal.message, "Param 100: Set to its default 10"}));
    EXPECT_EQ(host.store.Value(page::P(100)), "10");
    EXPECT_EQ(name->text(), "10");
    EXPECT_EQ(host.modified, modified + 1);
    EXPECT_TRUE(page.SetParameter(page::P(130), nullptr, "3"));
    host.store.At(page::P(100)).value = "5";
    page.RefreshAll();
  }
}

TEST_F(ParameterDlgTest, RefreshUnlocksThePageButLeavesTheMessageAndFlag) {
  CTestRadioPage& page = ShowRadioPage();
  EXPECT_FALSE(page.SetParameter(page::P(100), page.Control(test_ids::Name), "77"));
  page.RefreshAll();
  EXPECT_FALSE(page.IsErrorPending());
  EXPECT_TRUE(host.parameterError);
  EXPECT_NE(host.status, "");
  EXPECT_TRUE(page.SetParameter(page::P(130), nullptr, "1"));
}

TEST_F(ParameterDlgTest, CommitsAfterSuspendStoreNothing) {
  CTestRadioPage& page = ShowRadioPage();
  page.SuspendCommits();
  EXPECT_TRUE(page.SetParameter(page::P(100), nullptr, "99"));
  EXPECT_TRUE(page.SetParameter(page::P(100), nullptr, "20"));
  EXPECT_EQ(host.store.Value(page::P(100)), "5");
  EXPECT_FALSE(host.parameterError);
}

TEST_F(ParameterDlgTest, TheRecordNumberAndTheTalkGroupTableResolveBindings) {
  CTestRadioPage& seventh = ShowRadioPage(7);
  TypeAndLeave(seventh.Control<QLineEdit>(test_ids::Group), "12", seventh.Control(test_ids::Name));
  EXPECT_EQ(host.store.Value(page::P(3300, 7, 1)), "12");
  EXPECT_EQ(host.store.Value(page::P(3300, 1, 1)), "0");

  // Talk group 250 lives in the second block of 200: 3301, element 50.
  CTestRadioPage& far = ShowRadioPage(250);
  TypeAndLeave(far.Control<QLineEdit>(test_ids::Group), "9", far.Control(test_ids::Name));
  EXPECT_EQ(host.store.Value(page::P(3301, 50, 1)), "9");
}

TEST_F(ParameterDlgTest, StandardCombosCommitTheirPositions) {
  CTestRadioPage& page = ShowRadioPage();
  auto* mode = page.Control<QComboBox>(test_ids::Mode);
  mode->setCurrentIndex(2);
  emit mode->activated(2);
  EXPECT_EQ(host.store.Value(page::P(120)), "2");
  auto* dial = page.Control<QComboBox>(test_ids::DialMode);
  dial->setCurrentIndex(2);
  emit dial->activated(2);
  EXPECT_EQ(host.store.Value(page::P(130)), "3");
}

// While the page is locked on a refused value, a choice in another list is refused with it and
// the list shows the stored value again; a step, by button or arrow key, changes nothing.
TEST_F(ParameterDlgTest, WhileLockedAChoiceElsewhereShowsTheStoredValueAgain) {
  CTestRadioPage& page = ShowRadioPage();
  auto* name = page.Control<QLineEdit>(test_ids::Name);
  TypeAndLeave(name, "99", page.Control(test_ids::Group));
  ASSERT_TRUE(page.IsErrorPending());
  const std::string status = host.status;

  auto* mode = page.Control<QComboBox>(test_ids::Mode);
  auto* dialMode = page.Control<QComboBox>(test_ids::DialMode);
  for (QComboBox* list : {mode, dialMode}) {
    list->setCurrentIndex(0);
    emit list->activated(0);
  }
  EXPECT_EQ(mode->currentText(), "On");
  EXPECT_EQ(dialMode->currentText(), "Mode 2");
  auto* volume = page.Control<CSpinEdit>(test_ids::Volume);
  QTest::keyClick(volume->Edit(), Qt::Key_Up);
  EXPECT_EQ(volume->Edit()->text(), "48");
  EXPECT_EQ(host.store.writes, 0);
  EXPECT_EQ(host.status, status);
  EXPECT_EQ(QApplication::focusWidget(), name);
}

// Up and Down in a spin's edit step it as its buttons do.
TEST_F(ParameterDlgTest, UpAndDownInASpinsEditStepIt) {
  CTestRadioPage& page = ShowRadioPage();
  QLineEdit* volume = page.Control<CSpinEdit>(test_ids::Volume)->Edit();
  volume->setFocus();
  QTest::keyClick(volume, Qt::Key_Up);
  EXPECT_EQ(host.store.Value(page::P(110)), "49");
  QTest::keyClick(volume, Qt::Key_Down);
  QTest::keyClick(volume, Qt::Key_Down);
  EXPECT_EQ(host.store.Value(page::P(110)), "47");
  EXPECT_EQ(volume->text(), "47");
}

TEST_F(ParameterDlgTest, StepsStayWithinTheRuleRangeAndCommitAtOnce) {
  CTestRadioPage& page = ShowRadioPage();
  auto* volume = page.Control<CSpinEdit>(test_ids::Volume);
  volume->Step(1);
  EXPECT_EQ(host.store.Value(page::P(110)), "49");
  volume->Step(1);
  volume->Step(1);
  EXPECT_EQ(host.store.Value(page::P(110)), "50");
  EXPECT_EQ(volume->Edit()->text(), "50");
}

TEST_F(ParameterDlgTest, SetToDefaultStoresTheDefaultAndEndsTheError) {
  CTestRadioPage& page = ShowRadioPage();
  auto* name = page.Control<QLineEdit>(test_ids::Name);
  TypeAndLeave(name, "99", page.Control(test_ids::Group));
  ASSERT_TRUE(host.parameterError);

  page.SetToDefault();
  EXPECT_EQ(host.store.Value(page::P(100)), "10");
  EXPECT_EQ(name->text(), "10");
  EXPECT_EQ(host.modified, 1);
  EXPECT_EQ(host.titled, std::vector<int>{0});
  EXPECT_FALSE(host.parameterError);
  EXPECT_EQ(host.status, "");
  EXPECT_FALSE(page.IsErrorPending());
  EXPECT_TRUE(page.Control<CSpinEdit>(test_ids::Volume)->IsStepEnabled());
}

// A list commits only what the user chose: a stored value that no item shows is checked as it
// is, never replaced by what an empty selection would stand for.
TEST_F(ParameterDlgTest, AListWithoutTheUsersChoiceKeepsAndChecksTheStoredValue) {
  host.store.At(page::P(120)).value = "2";
  host.store.At(page::P(130)).value = "7";  // above the range, and no item shows it
  CTestRadioPage& page = ShowRadioPage();
  auto* dial = page.Control<QComboBox>(test_ids::DialMode);
  EXPECT_EQ(dial->currentIndex(), -1);
  EXPECT_FALSE(page.ValidatePage());
  EXPECT_EQ(host.store.Value(page::P(130)), "7");
  EXPECT_EQ(host.store.Value(page::P(120)), "2");
  EXPECT_EQ(host.modified, 0);
  EXPECT_TRUE(page.IsErrorPending());
}

TEST_F(ParameterDlgTest, SetToDefaultOfAComboSelectsTheDefaultsItem) {
  host.store.At(page::P(130)).value = "7";
  CTestRadioPage& page = ShowRadioPage();
  auto* dial = page.Control<QComboBox>(test_ids::DialMode);
  ASSERT_FALSE(page.ValidatePage());
  page.SetToDefault();
  EXPECT_EQ(host.store.Value(page::P(130)), "1");
  EXPECT_EQ(dial->currentText(), "Mode 1");
}

TEST_F(ParameterDlgTest, ValidatePageChecksControlsAfterAHiddenOne) {
  CTestRulePage& page = ShowRulePage();
  ASSERT_FALSE(page.Control(test_ids::Hidden)->isVisibleTo(&page));
  PutTyped(page.Control<QLineEdit>(test_ids::Free), "90");
  EXPECT_FALSE(page.ValidatePage());
  EXPECT_TRUE(page.IsErrorPending());
  EXPECT_EQ(host.status, "Param 220: Value out of Range (Range:0 to 50, Default:10)");

  PutTyped(page.Control<QLineEdit>(test_ids::Free), "8");
  EXPECT_TRUE(page.ValidatePage());
  EXPECT_EQ(host.store.Value(page::P(220)), "8");
}

// At every level a parameter the level may not change has its control disabled, even where the
// page's own rule would enable it, and a commit forced past the control is refused.
TEST_F(ParameterDlgTest, TheAccessLevelCapsEnablingAndCommits) {
  struct Case {
    int level;
    bool editable;
  };
  for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, false}, Case{3, true}}) {
    SCOPED_TRACE(c.level);
    host.store.accessLevel = c.level;
    host.store.At(page::P(210)).value = "3";
    host.status.clear();
    CTestRulePage& page = ShowRulePage();
    EXPECT_EQ(page.Control(test_ids::Level)->isEnabled(), c.editable);
    EXPECT_EQ(page.SetParameter(page::P(210), page.Control(test_ids::Level), "4"), c.editable);
    EXPECT_EQ(host.store.Value(page::P(210)), c.editable ? "4" : "3");
    EXPECT_FALSE(host.parameterError);
    EXPECT_FALSE(page.IsErrorPending());
    if (!c.editable) {
      EXPECT_EQ(host.status, "Param 210: Not editable at your access level");
      EXPECT_EQ(page.Control<QLineEdit>(test_ids::Level)->text(), "3");
    }
  }
}

TEST_F(ParameterDlgTest, GotoFocusesTheBoundControlOfTheParameter) {
  CTestRadioPage& page = ShowRadioPage(7);
  EXPECT_TRUE(page.GotoParameter(page::P(130)));
  EXPECT_EQ(QApplication::focusWidget(), page.Control(test_ids::DialMode));
  EXPECT_EQ(page.CurrentControl(), page.Control(test_ids::DialMode));
  // A binding of the page's record matches that record only; this page cannot show another.
  EXPECT_TRUE(page.GotoParameter(page::P(3300, 7, 1)));
  EXPECT_FALSE(page.GotoParameter(page::P(3300, 44, 1)));
  EXPECT_FALSE(page.GotoParameter(page::P(220)));  // not on this page

  host.store.At(page::P(120)).visible = false;
  EXPECT_FALSE(page.GotoParameter(page::P(120)));
  EXPECT_EQ(page.CurrentParameter(), page::P(120));
}

// The control left behind commits as it loses the focus to the goto, and Set to Default then
// acts on the value gone to (as after the validation pass stops on it), not on the one left.
TEST_F(ParameterDlgTest, SetToDefaultAfterAGotoActsOnTheValueGoneTo) {
  host.store.At(page::P(130)).value = "9";  // refused: its rule takes 1 to 3
  CTestRadioPage& page = ShowRadioPage();
  page.Control(test_ids::Name)->setFocus();
  EXPECT_TRUE(page.GotoParameter(page::P(130)));
  EXPECT_EQ(page.CurrentParameter(), page::P(130));
  EXPECT_EQ(page.CurrentControl(), page.Control(test_ids::DialMode));
  page.SetToDefault();
  EXPECT_EQ(host.store.Value(page::P(130)), "1");
  EXPECT_EQ(host.store.Value(page::P(100)), "5");
}

TEST_F(ParameterDlgTest, TheDigitsEditRefusesPastedLettersAsItRefusesTypedOnes) {
  CTestRulePage& page = ShowRulePage();
  auto* free = page.Control<QLineEdit>(test_ids::Free);
  free->clear();
  QTest::keyClicks(free, "1x2");
  EXPECT_EQ(free->text(), "12");
  QApplication::clipboard()->setText("3y4");
  free->paste();
  EXPECT_EQ(free->text(), "12");
  QApplication::clipboard()->setText("34");
  free->paste();
  EXPECT_EQ(free->text(), "1234");
}

}  // namespace

namespace {

QWidget* FindByText(QWidget& page, const QString& text) {
  for (QLabel* label : page.findChildren<QLabel*>())
    if (label->text() == text) return label;
  for (QGroupBox* box : page.findChildren<QGroupBox*>())
    if (box->title() == text) return box;
  return nullptr;
}

TEST_F(ParameterDlgTest, CaptionsAndGroupBoxesHideWithWhatTheyShow) {
  CTestRadioPage& page = ShowRadioPage();
  QWidget* caption = FindByText(page, "Level");
  QWidget* group = FindByText(page, "Talk group");
  ASSERT_TRUE(caption && group);
  EXPECT_TRUE(caption->isVisible());
  EXPECT_TRUE(group->isVisible());

  host.store.At(page::P(100)).visible = false;
  host.store.At(page::P(3300, 1, 1)).visible = false;
  page.RefreshAll();
  EXPECT_FALSE(caption->isVisible());
  EXPECT_FALSE(group->isVisible());
  EXPECT_TRUE(FindByText(page, "Radio")->isVisible());  // its other controls still show
}

// A grid group places its controls at their cells and its bound box shows with its parameter;
// leaving the page checks in the order the page gives, and runs a page's own commit too. The
// page's own control shows nothing the page did not put in it.
TEST_F(ParameterDlgTest, AGridPageChecksInItsOwnOrderAndRunsItsOwnCommits) {
  CTestGridPage page(host);
  Show(page);
  auto* box = page.Control<QGroupBox>(test_ids::Grid);
  ASSERT_NE(box, nullptr);
  auto* grid = qobject_cast<QGridLayout*>(box->layout());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->itemAtPosition(1, 1)->widget(), page.Control(test_ids::Free));
  EXPECT_EQ(grid->itemAtPosition(0, 0)->widget(), page.Control(test_ids::Note));
  auto* volume = page.Control<QLineEdit>(test_ids::Volume2);
  EXPECT_EQ(volume->text(), "");

  volume->setText("49");
  PutTyped(page.Control<QLineEdit>(test_ids::Free), "90");
  EXPECT_FALSE(page.ValidatePage());
  EXPECT_EQ(host.status, "Param 220: Value out of Range (Range:0 to 50, Default:10)");
  EXPECT_EQ(page.volumeCommits, 0);  // checked after the free value, which stopped the check
  EXPECT_EQ(host.store.Value(page::P(110)), "48");

  PutTyped(page.Control<QLineEdit>(test_ids::Free), "8");
  EXPECT_TRUE(page.ValidatePage());
  EXPECT_EQ(page.volumeCommits, 1);
  EXPECT_EQ(host.store.Value(page::P(110)), "49");

  host.store.At(page::P(100)).visible = false;
  page.RefreshAll();
  EXPECT_FALSE(box->isVisible());
}

// Enter and Escape end nothing on a page and commit nothing.
TEST_F(ParameterDlgTest, EnterAndEscapeDoNothing) {
  CTestRadioPage& page = ShowRadioPage();
  for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&page, &press);
    EXPECT_TRUE(press.isAccepted());
  }
  EXPECT_TRUE(page.isVisible());
  EXPECT_EQ(host.store.writes, 0);
}

}  // namespace
