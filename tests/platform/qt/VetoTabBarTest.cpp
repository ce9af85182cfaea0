/*
 * Drives a tab bar whose changes by the user first pass a guard. The guard gets the old and the
 * new index; if it agrees, the tab changes and selectionAccepted is sent, otherwise the tab stays
 * and nothing is sent. A selection made by the program goes round both.
 */
#include "platform/qt/VetoTabBar.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "QtTestApp.h"

namespace {

using platform::qt::VetoTabBar;

class VetoTabBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* caption : {"General", "System", "Menu"}) bar.addTab(caption);
    bar.resize(300, 30);
    bar.show();
  }
  void Click(int index) {
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(index).center());
  }

  QApplication& app = TestApp();  // before any widget
  VetoTabBar bar;
};

TEST_F(VetoTabBarTest, RefusedClickKeepsTheTab) {
  int asked = 0;
  bar.SetSelectionGuard([&](int from, int to) {
    ++asked;
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 2);
    return false;
  });
  QSignalSpy accepted(&bar, &VetoTabBar::selectionAccepted);
  Click(2);
  // One click must ask once, or a guard that shows a question would show it twice.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(bar.currentIndex(), 0);
  EXPECT_EQ(accepted.count(), 0);
}

TEST_F(VetoTabBarTest, AllowedChangesAreReportedOnce) {
  bar.SetSelectionGuard([](int, int) { return true; });
  QSignalSpy accepted(&bar, &VetoTabBar::selectionAccepted);
  Click(1);
  // Moves from tab 1 to tab 2, so the keyboard is reported in the same way as the mouse.
  QTest::keyClick(&bar, Qt::Key_Right);
  EXPECT_EQ(bar.currentIndex(), 2);
  ASSERT_EQ(accepted.count(), 2);
  EXPECT_EQ(accepted.at(0).at(0).toInt(), 1);
  EXPECT_EQ(accepted.at(1).at(0).toInt(), 2);
}

TEST_F(VetoTabBarTest, ProgramSelectionIsNeitherAskedNorReported) {
  bar.SetSelectionGuard([](int, int) {
    // Being called at all fails the test, and the refusal would also keep tab 2 from being
    // selected.
    ADD_FAILURE() << "asked";
    return false;
  });
  QSignalSpy accepted(&bar, &VetoTabBar::selectionAccepted);
  bar.SelectWithoutAsking(2);
  EXPECT_EQ(bar.currentIndex(), 2);
  EXPECT_EQ(accepted.count(), 0);
}

}  // namespace
