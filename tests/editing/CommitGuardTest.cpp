// A commit never starts while another commit runs, and a focus change caused by the program's
// own box commits nothing: two lists of one value hand a refused value back and forth no more,
// and one choice asks one question, whose answer decides. The boxes are really shown.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "EditingTestApp.h"
#include "FakeStore.h"
#include "ShownBoxes.h"
#include "editing/PageControls.h"
#include "editing/ParameterDlg.h"

namespace {

constexpr int kMode = 1101, kGroup = 1102, kLevel = 1103;
const CParamIndex kAttributes = page::P(120), kLevelValue = page::P(100);

// Two lists of one value, as the Talk Group page's Mode and Group lists share the attributes:
// each commits it when chosen and when left. An edit of another value beside them.
class CSharedValuePage : public CParameterDlg {
 public:
  explicit CSharedValuePage(CPageHost& host) : CParameterDlg(235, host) {
    using namespace page;
    BuildPage(0, {{"Attributes",
                   {RuleCombo(kMode, "Mode", kAttributes), RuleCombo(kGroup, "Group", kAttributes),
                    Edit(kLevel, "Level", kLevelValue)}}});
  }
};

class CommitGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    host.store.Add(kAttributes, Number("1", "0", "2", "0")).choices = {"Off", "On", "Auto"};
    host.store.Add(kLevelValue, Number("5"));
  }
  CSharedValuePage& ShowPage() {
    page = std::make_unique<CSharedValuePage>(host);
    page->show();
    QApplication::setActiveWindow(page.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(page.get()));
    return *page;
  }
  QComboBox* List(int id) const { return page->Control<QComboBox>(id); }

  FakePageHost host;
  std::unique_ptr<CSharedValuePage> page;
};

// A value its rule refuses (a file brought it) holds the page on the list that committed it:
// the focus that the refusal sends back to that list takes it from the other list, which starts
// no commit of its own, and so the two lists never hand the refusal back and forth.
TEST_F(CommitGuardTest, AControlLosingTheFocusToARefusalStartsNoCommit) {
  host.store.At(kAttributes).value = "5";
  ShowPage();
  List(kMode)->setFocus(Qt::MouseFocusReason);
  List(kGroup)->setFocus(Qt::MouseFocusReason);
  EXPECT_TRUE(page->IsErrorPending());
  EXPECT_EQ(QApplication::focusWidget(), List(kMode));
  EXPECT_EQ(page->CurrentControl(), List(kMode));
  EXPECT_EQ(host.status, "Param 120: Value out of Range (Range:0 to 2, Default:0)");
  EXPECT_FALSE(page->ValidatePage());
  page->SetToDefault();
  EXPECT_EQ(host.store.Value(kAttributes), "0");
  EXPECT_TRUE(page->ValidatePage());
}

// The store asks before it takes the choice (as it does before a new character set) and the
// box takes the focus from the list: one question, and the answer decides, whether the user
// keeps the value or takes the new one; leaving the list or the page asks nothing more.
TEST_F(CommitGuardTest, OneChoiceAsksOneQuestionAndItsAnswerDecides) {
  for (const auto& [answer, stored] :
       {std::pair{QMessageBox::No, "1"}, std::pair{QMessageBox::Yes, "2"}}) {
    SCOPED_TRACE(stored);
    host.store.At(kAttributes).value = "1";
    ShowPage();
    // A second question would be answered the other way.
    ShownBoxes boxes({answer, answer == QMessageBox::Yes ? QMessageBox::No : QMessageBox::Yes});
    host.store.confirmChange = [](const CParamIndex&) {
      return CMessage::Warning("Change the mode?", mb::YESNO) == IDYES;
    };
    QComboBox* mode = List(kMode);
    mode->setFocus(Qt::MouseFocusReason);
    mode->setCurrentIndex(2);
    emit mode->activated(2);
    EXPECT_EQ(host.store.Value(kAttributes), stored);
    EXPECT_EQ(mode->currentIndex(), std::stoi(stored));
    List(kGroup)->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(page->ValidatePage());
    EXPECT_EQ(boxes.Questions(), 1);
    EXPECT_EQ(boxes.overAnother, 0);
    EXPECT_EQ(host.store.Value(kAttributes), stored);
    host.store.confirmChange = {};
  }
}

// A box the program opens while the user types (a message of the radio, say) takes the focus
// from the edit without the user leaving it: nothing is committed, and the text typed is still
// there, to be committed when the user does leave.
TEST_F(CommitGuardTest, AFocusChangeCausedByTheProgramsOwnBoxCommitsNothing) {
  ShowPage();
  ShownBoxes boxes;
  auto* level = page->Control<QLineEdit>(kLevel);
  level->setFocus(Qt::MouseFocusReason);
  PutTyped(level, "99");
  bool shown = false;
  QTimer::singleShot(0, [&] {
    CMessage::Info("The radio has been switched off.");
    shown = true;
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown && page->isActiveWindow(); }));
  EXPECT_EQ(QApplication::focusWidget(), level);
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_FALSE(page->IsErrorPending());
  EXPECT_EQ(host.status, "");
  EXPECT_EQ(level->text(), "99");
  EXPECT_TRUE(level->isModified());
  List(kMode)->setFocus(Qt::MouseFocusReason);
  EXPECT_TRUE(page->IsErrorPending());
  EXPECT_EQ(host.status, "Param 100: Value out of Range (Range:0 to 50, Default:10)");
}

}  // namespace
