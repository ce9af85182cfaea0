// The Dial Mode tab in a form view over a default customisation: records reset on entry, the
// algorithm page's enabling and lists, the dial mode's pictures and algorithms, the special
// numbers, and goto into a record other than the one shown.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "TabViewTest.h"
#include "editing/ContainerMemory.h"
#include "editing/EntryControls.h"
#include "editing/PageControls.h"
#include "model/TabIndex.h"
#include "pages/dialmode/DialModePages.h"
#include "pages/dialmode/DialTabContainer.h"

namespace {

constexpr int kModeType = 1, kSpecialType = 2, kAlgorithmType = 3, kMiscType = 4;

// The fixture drives the tab the way the view does. Enter leaves and reopens the tab, Shown does
// the same and then selects a page by its type, while Container and Current fetch what the view
// shows now without re-entering. Tests fetch the container and page again after a re-entry instead
// of keeping references taken before it.
class DialTabTest : public TabViewTest {
 protected:
  void SetUp() override {
    // The remembered page is kept outside the fixture, so it is cleared before the base set-up;
    // otherwise the page shown in an earlier test could decide where this one opens.
    RememberedPage(kDialTab) = {};
    TabViewTest::SetUp();
  }
  CDialTabContainer& Enter() {
    // Going through kNoTab first makes the next selection a real entry even when the Dial tab is
    // already shown. The reset of records on entry can only be tested this way.
    view.SelectTab(kNoTab, false, true);
    view.SelectTab(kDialTab, false, true);
    return *dynamic_cast<CDialTabContainer*>(view.GetTabWindow());
  }
  CDialTabContainer& Container() { return *dynamic_cast<CDialTabContainer*>(view.GetTabWindow()); }
  template <class Page>
  Page& Shown(int type) {
    bool outOfRange = false;
    // This is a non-fatal check because gtest's ASSERT macros need a function returning void, and
    // this one returns a page.
    EXPECT_TRUE(Enter().SelectPage(type, &outOfRange));
    return *dynamic_cast<Page*>(Container().GetPage());
  }
  template <class Page>
  Page& Current() {
    return *dynamic_cast<Page*>(Container().GetPage());
  }
  // Picks the item whose caption matches exactly, including case, as if the user had chosen it. Qt
  // emits activated only for user interaction, so setCurrentIndex alone would not raise it and the
  // signal is emitted by hand. A missing caption ends this helper only; the calling test goes on.
  static void Choose(QComboBox* combo, const QString& text) {
    const int item = combo->findText(text);
    ASSERT_GE(item, 0) << text.toStdString();
    combo->setCurrentIndex(item);
    emit combo->activated(item);
  }
  // The enabled state of the MCC, MNC and SSI parts of an identity entry.
  static std::vector<bool> PartsEnabled(QWidget* entry) {
    std::vector<bool> enabled;
    for (QLineEdit* part : PartEdits(entry)) enabled.push_back(part->isEnabled());
    return enabled;
  }
  std::string Stored(int number, int sub1 = -1, int sub2 = -1) {
    // A sub-index of -1 means the parameter has none, as with 9300.
    return TabViewTest::Stored(CParamIndex(number, sub1, sub2));
  }

  // gtest builds a new fixture for each test, so each has its own recorder and a test can count
  // the messages it caused.
  MessageRecorder messages;
};

TEST_F(DialTabTest, SteppingPagesStartAtRecordOneOnEntryAndKeepTheirRecordWithinTheTab) {
  auto& algorithms = Shown<CParaDialAlgorithm>(kAlgorithmType);
  // The selector's items follow the record numbers from one, so record 7 is item 6 and record 1 is
  // item 0.
  Choose(algorithms.Control<QComboBox>(1317), "7 : PABX #4");
  EXPECT_EQ(algorithms.GetRecordNumber(), 7);

  bool outOfRange = false;
  ASSERT_TRUE(Container().SelectPage(kMiscType, &outOfRange));
  ASSERT_TRUE(Container().SelectPage(kAlgorithmType, &outOfRange));
  EXPECT_EQ(Current<CParaDialAlgorithm>().GetRecordNumber(), 7);

  // Re-entry keeps the remembered page type but not the record: the algorithm page comes back at
  // record 1, with its selector on item 0.
  Enter();
  EXPECT_EQ(Container().GetPageType(), kAlgorithmType);
  EXPECT_EQ(Current<CParaDialAlgorithm>().GetRecordNumber(), 1);
  EXPECT_EQ(Current<CParaDialAlgorithm>().Control<QComboBox>(1317)->currentIndex(), 0);

  EXPECT_TRUE(Container().NextPage(&outOfRange));
  EXPECT_EQ(Container().GetPageType(), kMiscType);
  // Type 4 is the last page, so a further step answers false and sets outOfRange.
  EXPECT_FALSE(Container().NextPage(&outOfRange));
  EXPECT_TRUE(outOfRange);
  EXPECT_EQ(host.modified, 0);
}

// Which identity parts, buttons and categories each kind of algorithm offers.
TEST_F(DialTabTest, TheAlgorithmDecidesWhichIdentityPartsAndCategoryCanBeEdited) {
  // The parts are in MCC, MNC, SSI order and apply to both identity entries, 1235 and 1280. In
  // these cases the two MNI buttons are enabled exactly where MCC and MNC can be edited: algorithm
  // 13 has them without an SSI, while algorithm 3 has only the SSI and no buttons.
  struct Case {
    int algorithm;
    std::vector<bool> parts;
    bool mniButtons;
    bool category;
  };
  const Case cases[] = {
      {1, {false, false, false}, false, false},  {3, {false, false, true}, false, false},
      {13, {true, true, false}, true, false},    {8, {true, true, true}, true, false},
      {15, {false, false, false}, false, false}, {16, {true, true, true}, true, true},
  };
  auto& page = Shown<CParaDialAlgorithm>(kAlgorithmType);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.algorithm);
    Choose(page.Control<QComboBox>(1317), QString::fromStdString(AlgorithmName(c.algorithm)));
    // Stops here if the selection did not take effect, since the checks below would then read
    // another algorithm's controls.
    ASSERT_EQ(page.GetRecordNumber(), c.algorithm);
    EXPECT_EQ(PartsEnabled(page.Control(1235)), c.parts);
    EXPECT_EQ(PartsEnabled(page.Control(1280)), c.parts);
    EXPECT_EQ(page.Control(1026)->isEnabled(), c.mniButtons);
    EXPECT_EQ(page.Control(1027)->isEnabled(), c.mniButtons);
    EXPECT_EQ(page.Control(1276)->isEnabled(), c.category);
  }
}

TEST_F(DialTabTest, ForwardLeadingDigitNeedsAPhoneCategoryAndALeadingDigit) {
  auto& page = Shown<CParaDialAlgorithm>(kAlgorithmType);
  // Algorithm 16 is used because its category can be edited, which forwarding depends on.
  Choose(page.Control<QComboBox>(1317), QString::fromStdString(AlgorithmName(16)));
  Choose(page.Control<QComboBox>(1276), "Phone");
  Choose(page.Control<QComboBox>(1282), "5");
  EXPECT_EQ(Stored(9200, 16, 1), "2");
  // The leading digit is stored as its character code, so "5" becomes 53, and "None" is stored as
  // 255.
  EXPECT_EQ(Stored(9200, 16, 5), "53");
  EXPECT_TRUE(page.Control(1239)->isEnabled());
  Choose(page.Control<QComboBox>(1282), "None");
  EXPECT_EQ(Stored(9200, 16, 5), "255");
  EXPECT_FALSE(page.Control(1239)->isEnabled());

  // A stored code no item stands for shows "None" too, so forwarding stays off; it is kept.
  host.access.SetText(CParamIndex(9200, 17, 1), "2");  // Phone
  // The category is already Phone here, so the leading digit alone keeps 1239 disabled.
  host.access.SetText(CParamIndex(9200, 17, 5), "70");
  Choose(page.Control<QComboBox>(1317), QString::fromStdString(AlgorithmName(17)));
  EXPECT_EQ(page.Control<QComboBox>(1282)->currentText(), "None");
  EXPECT_FALSE(page.Control(1239)->isEnabled());
  EXPECT_TRUE(page.ValidatePage());
  EXPECT_EQ(Stored(9200, 17, 5), "70");
}

// What the lists store, and what they show of stored values that no item or a special item
// stands for.
TEST_F(DialTabTest, TheAlgorithmListsStoreCodesAndKeepValuesTheyCannotShow) {
  host.access.SetText(CParamIndex(9200, 2, 5), "70");  // no key types it
  // For this value 255 has an item of its own, "Disabled", unlike the 70 above, which merely falls
  // back to "None". Both are set in record 2 so that the choices made in record 1 leave them
  // alone.
  host.access.SetText(CParamIndex(9200, 2, 2), "255");
  auto& page = Shown<CParaDialAlgorithm>(kAlgorithmType);
  Choose(page.Control<QComboBox>(1282), "#");
  Choose(page.Control<QComboBox>(1236), "Disabled");
  Choose(page.Control<QComboBox>(1283), "DISABLED");
  EXPECT_EQ(Stored(9200, 1, 5), "35");
  EXPECT_EQ(Stored(9200, 1, 2), "255");
  Choose(page.Control<QComboBox>(1284), "ENABLED");
  EXPECT_EQ(Stored(9210, 1), "1");
  Choose(page.Control<QComboBox>(1284), "DISABLED");
  // "DISABLED" is stored as 3, not 0, so this value must not be read as a plain yes or no.
  EXPECT_EQ(Stored(9210, 1), "3");

  Choose(page.Control<QComboBox>(1317), QString::fromStdString(AlgorithmName(2)));
  EXPECT_EQ(page.Control<QComboBox>(1282)->currentText(), "None");
  EXPECT_EQ(page.Control<QComboBox>(1236)->currentText(), "Disabled");
  // Validation must not write the displayed "None" back as 255 over the stored 70.
  ASSERT_TRUE(page.ValidatePage());
  EXPECT_EQ(Stored(9200, 2, 5), "70");
}

TEST_F(DialTabTest, SetAllNetworkMniKeepsTheSsi) {
  host.access.SetText(CParamIndex(9200, 4, 7), "1:2:345");
  auto& page = Shown<CParaDialAlgorithm>(kAlgorithmType);
  Choose(page.Control<QComboBox>(1317), QString::fromStdString(AlgorithmName(4)));
  // The identity is stored as MCC:MNC:SSI. The button replaces the first two parts, 1:2 becoming
  // 1000:0, and leaves 345 as it was.
  page.Control<QPushButton>(1026)->click();
  EXPECT_EQ(Stored(9200, 4, 7), "1000:0:345");
}

// Goto reaches another record only when the record shown passes; otherwise the page stays,
// the refused value keeps the focus and goto answers false.
TEST_F(DialTabTest, GotoShowsTheRecordOfTheParameterOnlyWhenTheRecordShownPasses) {
  Shown<CParaDialAlgorithm>(kAlgorithmType);
  // The first sub-index is the record and the second the value within it, so this goes to record 5
  // and focuses the control of value 3.
  ASSERT_TRUE(Container().GotoParameter(CParamIndex(9200, 5, 3)));
  auto& algorithms = Current<CParaDialAlgorithm>();
  EXPECT_EQ(algorithms.GetRecordNumber(), 5);
  EXPECT_EQ(QApplication::focusWidget(), algorithms.Control(1278));
  EXPECT_EQ(algorithms.Control<QComboBox>(1317)->currentIndex(), 4);

  // SetText stores the value without applying its rule, which leaves the shown record unfit to be
  // left. The goto to record 9 checks record 5 first, fails, and puts the focus on the control of
  // value 4.
  host.access.SetText(CParamIndex(9200, 5, 4), "30");  // beyond the longest dial string
  EXPECT_FALSE(Container().GotoParameter(CParamIndex(9200, 9, 3)));
  EXPECT_EQ(algorithms.GetRecordNumber(), 5);
  EXPECT_EQ(QApplication::focusWidget(), algorithms.Control(1237));
  EXPECT_EQ(algorithms.CurrentParameter(), CParamIndex(9200, 5, 4));
  // The selector stays on the algorithm shown after a refused change.
  Choose(algorithms.Control<QComboBox>(1317), QString::fromStdString(AlgorithmName(6)));
  EXPECT_EQ(algorithms.GetRecordNumber(), 5);
  EXPECT_EQ(algorithms.Control<QComboBox>(1317)->currentIndex(), 4);
  // Resets the refused value that has the focus, so record 5 can be left again.
  algorithms.SetToDefault();
  EXPECT_EQ(Stored(9200, 5, 4), "8");

  auto& modes = Shown<CParaDialModeConfig>(kModeType);
  host.access.SetText(CParamIndex(9000, 1, 2), "67");
  EXPECT_FALSE(Container().GotoParameter(CParamIndex(9000, 4, 2)));
  EXPECT_EQ(modes.GetRecordNumber(), 1);
  EXPECT_EQ(Stored(9000, 1, 2), "67");
  // With the refused 67 gone, the same goto that failed above now succeeds.
  modes.SetToDefault();
  ASSERT_TRUE(Container().GotoParameter(CParamIndex(9000, 4, 2)));
  EXPECT_EQ(modes.GetRecordNumber(), 4);
  EXPECT_EQ(QApplication::focusWidget(), modes.Control(1285));
}

// Every page opens, a goto finds each parameter it shows with the focus in the value's own
// control, not the record selector, and visiting a page changes nothing.
TEST_F(DialTabTest, EveryPageOpensAndAGotoFocusesEachValueItShows) {
  EXPECT_TRUE(VisitEveryPage(kDialTab, 4).empty());
  EXPECT_EQ(host.modified, 0);
}

TEST_F(DialTabTest, TheIconListStoresIconCodesAndShowsNoneForUnknownCodes) {
  // Modes 2 and 3 are prepared in advance, one with a code the list knows and one without; mode 1
  // is left for the user's choice.
  host.access.SetText(CParamIndex(9000, 2, 2), "25");
  host.access.SetText(CParamIndex(9000, 3, 2), "0");
  auto& page = Shown<CParaDialModeConfig>(kModeType);
  auto* icons = page.Control<QComboBox>(1285);
  EXPECT_EQ(icons->count(), 13);
  Choose(icons, "WORLD");
  // Icon codes are not item positions: the list has 13 items, yet "WORLD" is stored as 61.
  EXPECT_EQ(Stored(9000, 1, 2), "61");
  page.Control<QPushButton>(1027)->click();
  EXPECT_EQ(icons->currentText(), "PHONE");
  // The second step reaches mode 3, whose code 0 has no item, so nothing is selected and the
  // stored 0 stays.
  page.Control<QPushButton>(1027)->click();
  EXPECT_EQ(icons->currentIndex(), -1);
  EXPECT_EQ(Stored(9000, 3, 2), "0");
  EXPECT_EQ(page.PictureSet(), 289);
}

TEST_F(DialTabTest, ThePictureSetFollowsTheProductType) {
  for (const auto& [type, set] : std::vector<std::pair<std::string, int>>{
           {"AKA", 355}, {"AK9", 353}, {"AKF", 353}, {"BK1", 289}}) {
    // The radio is set before the page is opened, and the page is opened anew for each product
    // type.
    host.SetRadio(type, "TN");
    EXPECT_EQ(Shown<CParaDialModeConfig>(kModeType).PictureSet(), set) << type;
  }
}

TEST_F(DialTabTest, TheModePageListsTheAlgorithmsOfTheModeAndStepsWithinOneToFive) {
  // Every algorithm gets an explicit mode so that no default can slip into the list: 1 and 13
  // belong to mode 2, 5 to mode 3, and the rest hold 255, the value for disabled.
  for (int algorithm = 1; algorithm <= 21; ++algorithm)
    host.access.SetText(CParamIndex(9200, algorithm, 2), algorithm == 1 || algorithm == 13 ? "2"
                                                         : algorithm == 5                  ? "3"
                                                                                           : "255");
  auto& page = Shown<CParaDialModeConfig>(kModeType);
  EXPECT_FALSE(page.Control(1236)->isEnabled());
  EXPECT_FALSE(page.Control(1026)->isEnabled());
  // No algorithm was given mode 1, so its list is empty.
  EXPECT_TRUE(page.AlgorithmList()->toPlainText().isEmpty());

  TypeAndLeave(page.Control<QLineEdit>(1274), "2");
  EXPECT_EQ(page.GetRecordNumber(), 2);
  EXPECT_TRUE(page.Control(1236)->isEnabled());
  EXPECT_EQ(page.AlgorithmList()->toPlainText(),
            "1 : Home TETRA Network\n13 : Predefined TETRA Network\n");

  // Only 1 to 5 are accepted. A refused 7 gives one message, keeps record 2 and puts "2" back in
  // the field.
  TypeAndLeave(page.Control<QLineEdit>(1274), "7");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], "Invalid Dial Mode Configuration Group Selection - 7");
  EXPECT_EQ(page.GetRecordNumber(), 2);
  EXPECT_EQ(page.Control<QLineEdit>(1274)->text(), "2");

  // Mode 5 is the last, so the button that steps forward is disabled.
  TypeAndLeave(page.Control<QLineEdit>(1274), "5");
  EXPECT_FALSE(page.Control(1027)->isEnabled());
}

TEST_F(DialTabTest, TheSpecialNumberConversionFollowsItsDialledDigits) {
  host.access.SetText(CParamIndex(9100, 2, 1), "112");
  auto& page = Shown<CParaDialSpecialNumber>(kSpecialType);
  EXPECT_FALSE(page.Control(1290)->isEnabled());
  EXPECT_FALSE(page.Control(1026)->isEnabled());
  page.Control<QPushButton>(1027)->click();
  EXPECT_EQ(page.GetRecordNumber(), 2);
  EXPECT_TRUE(page.Control(1290)->isEnabled());
  EXPECT_TRUE(page.Control(1293)->isEnabled());

  // Enabling follows the text as it is typed, but the store changes only when the field loses the
  // focus: it holds "112" while the field is empty and then reads "9", and takes the "9" after
  // clearFocus.
  auto* dialled = page.Control<QLineEdit>(1234);
  dialled->setFocus();
  dialled->selectAll();
  QTest::keyClick(dialled, Qt::Key_Backspace);
  EXPECT_FALSE(page.Control(1290)->isEnabled());  // before the text is committed
  QTest::keyClicks(dialled, "9");
  EXPECT_TRUE(page.Control(1293)->isEnabled());
  EXPECT_EQ(Stored(9100, 2, 1), "112");
  dialled->clearFocus();
  EXPECT_EQ(Stored(9100, 2, 1), "9");

  Choose(page.Control<QComboBox>(1293), "4");
  EXPECT_EQ(Stored(9100, 2, 3), "4");
  // The field stops taking digits at 24, so the last six of the thirty are dropped.
  QTest::keyClicks(page.Control<QLineEdit>(1290), QString(30, '5'));
  EXPECT_EQ(page.Control<QLineEdit>(1290)->text().size(), 24);

  // This page has ten records: 11 is refused and record 2 stays, while 10 is accepted and, being
  // the last, disables the step forward.
  TypeAndLeave(page.Control<QLineEdit>(1274), "11");
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.back(), "Invalid Dial Mode Special Group Selection - 11");
  EXPECT_EQ(page.GetRecordNumber(), 2);
  TypeAndLeave(page.Control<QLineEdit>(1274), "10");
  EXPECT_FALSE(page.Control(1027)->isEnabled());
}

TEST_F(DialTabTest, TheMiscellaneousPageStoresTheLength) {
  auto& page = Shown<CParaDialMisc>(kMiscType);
  Choose(page.Control<QComboBox>(1288), "8");
  EXPECT_EQ(Stored(9300), "8");
  host.access.SetText(CParamIndex(9300), "30");
  // Unlike the leading digit list, which falls back to "None", this list selects nothing for a
  // value it lacks. The page reports an error as it opens and leaves the 30 stored.
  auto& again = Shown<CParaDialMisc>(kMiscType);
  EXPECT_TRUE(again.IsErrorPending());
  EXPECT_EQ(again.Control<QComboBox>(1288)->currentIndex(), -1);
  EXPECT_EQ(Stored(9300), "30");
}

}  // namespace
