// The parts of an identity take what the user types: after a Goto, with the tab strip clicked
// before the part is left, and after Set to Default mends a refused part.

#include <QTabBar>
#include <string>

#include "TypedValueProgram.h"
#include "app/FrameCommands.h"
#include "app/QMVFormView.h"
#include "app/core/CommandIds.h"
#include "model/TabIndex.h"
#include "platform/qt/VetoTabBar.h"

namespace {

class IdentityPartTypedTest : public TypedValueProgram {
 protected:
  // The tab strip takes no focus from a click: the part typed into keeps it.
  void ClickTab(int tab) {
    QTabBar* tabs = Frame().GetFormView()->GetTabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    RunPostedEvents();
  }
};

// A part the identity takes is kept as the tab changes; a part it refuses keeps the user on the
// page, in that part, with the stored identity as it was.
TEST_F(IdentityPartTypedTest, ATabClickChecksThePartAsTyped) {
  const CParamIndex destination(6860);  // the legacy alarm's destination, "MCC:MNC:SSI"
  ASSERT_NE(TypeWithoutLeaving(destination, "7", 1), nullptr);
  ClickTab(kGeneralTab);
  EXPECT_EQ(Frame().GetFormView()->GetCurrentTab(), kGeneralTab);
  EXPECT_EQ(Text(destination), "0:7:0");

  QLineEdit* mcc = TypeWithoutLeaving(destination, "9999");
  ASSERT_NE(mcc, nullptr);
  ClickTab(kGeneralTab);
  EXPECT_EQ(Frame().GetFormView()->GetCurrentTab(), kAlarmTab);
  EXPECT_EQ(Frame().StatusPanes().Message(), "Param 6860: Error in TSI, MCC value too high");
  EXPECT_TRUE(Frame().HasParameterError());
  EXPECT_EQ(QApplication::focusWidget(), mcc);
  EXPECT_EQ(mcc->text(), "9999");
  EXPECT_EQ(Text(destination), "0:7:0");
  for (const ShownMessage& message : shown) ADD_FAILURE() << message.text;
}

// A talk group's identity is made again with every group shown; the part the user was in keeps
// the focus.
TEST_F(IdentityPartTypedTest, TheTalkGroupIdentityKeepsThePartAfterGotoAndSetToDefault) {
  Doc().SetText(CParamIndex(3300, 1, 1), "101");  // the first talk group in use
  const CParamIndex identity(3300, 1, 3);
  QLineEdit* mcc = TypeWithoutLeaving(identity, "9999");
  ASSERT_NE(mcc, nullptr);
  QTest::keyClick(mcc, Qt::Key_Tab);
  RunPostedEvents();
  EXPECT_EQ(Frame().StatusPanes().Message(), "Param 3300[1][3]: Error in TSI, MCC value too high");
  EXPECT_EQ(QApplication::focusWidget(), mcc);

  Frame().Commands().Action(cmd::SetToDefault)->trigger();
  RunPostedEvents();
  EXPECT_FALSE(Frame().HasParameterError());
  auto* part = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(part, nullptr) << "the keys go nowhere";
  part->selectAll();
  QTest::keyClicks(part, "7");
  QTest::keyClick(part, Qt::Key_Tab);
  RunPostedEvents();
  EXPECT_EQ(Text(identity).substr(0, 2), "7:");
}

}  // namespace
