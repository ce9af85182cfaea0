// The program's windows read at any font: with the program's font at 9 and at 12 points, in a
// main window of 1024 x 700, every page of every registered tab fits its text, and a page
// bigger than the form view scrolls inside it instead of growing the window. The legacy
// parameters are shown, so that their pages show their controls too.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>

#include "InstalledProgram.h"
#include "LayoutFit.h"
#include "app/QMVFormView.h"
#include "app/core/CommandIds.h"
#include "editing/TabContainer.h"
#include "editing/TabRegistry.h"

namespace {

const QSize kSmallest(1024, 700);

class LayoutFitTest : public InstalledProgram, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    InstalledProgram::SetUp();
    ASSERT_EQ(Frame().screen()->availableGeometry().size(), kSmallest) << "the test's screen";
    QApplication::setFont(layout_fit::ProgramFont(GetParam()));
    Frame().resize(kSmallest);
    Run(cmd::ViewLegacy);
    Settle();
  }
  void TearDown() override {
    QApplication::setFont(QFont());
    InstalledProgram::TearDown();
  }
  static void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  // The faults of the window as it now stands, and whether it kept its size.
  void ExpectFits(const std::string& what) {
    Settle();
    SCOPED_TRACE(what);
    EXPECT_EQ(Frame().size(), kSmallest) << "the window grew";
    const std::vector<std::string> faults = layout_fit::Faults(&Frame());
    EXPECT_TRUE(faults.empty()) << layout_fit::Lines(faults);
  }
};

TEST_P(LayoutFitTest, EveryRegisteredPageFitsTheFormView) {
  CQMVFormView& view = *Frame().GetFormView();
  for (int tab = 0; tab < kTabCount; ++tab) {
    const CTabRegistration* registration = ProgramTabs().Find(tab);
    if (!registration) continue;
    ASSERT_TRUE(view.SelectTab(tab, false, true));
    if (registration->page) {
      ExpectFits("tab " + std::to_string(tab));
      continue;
    }
    auto* container = dynamic_cast<CTabContainer*>(view.GetTabWindow());
    ASSERT_NE(container, nullptr);
    for (const CPageEntry& entry : registration->pages) {
      if (!entry.create) continue;
      bool outOfRange = false;
      if (!container->SelectPageEx(entry.type, &outOfRange, 0)) continue;
      ExpectFits("tab " + std::to_string(tab) + " page " + std::to_string(entry.type) + " " +
                 entry.caption);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fonts, LayoutFitTest, ::testing::Values(9, 12));

using MainWindowSize = InstalledProgram;

// The offscreen screen is smaller than the window's drawn size.
TEST_F(MainWindowSize, OpensWithinTheScreensFreeArea) {
  const QSize screen = Frame().screen()->availableGeometry().size();
  EXPECT_LE(Frame().width(), screen.width());
  EXPECT_LE(Frame().height(), screen.height());
}

}  // namespace
