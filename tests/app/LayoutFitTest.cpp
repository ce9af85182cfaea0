// The program's windows read at any font: with the program's font at 9 and at 12 points, every
// page of every registered tab fits its text, and a page bigger than the form view scrolls
// inside it instead of growing the window. The window is checked at the smallest screen's size,
// 1024 x 700, and at the size it takes by itself from its font, after start-up and with a radio
// connected (the pages then show what the connected radio offers). A read from the radio at that
// size keeps its progress strip inside the form, and the page it ends on fits. The legacy
// parameters are shown, so that their pages show their controls too. Each case walks the pages
// of one tab.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QScreen>

#include <tuple>

#include "InstalledProgram.h"
#include "LayoutFit.h"
#include "PageWalk.h"
#include "app/FrameProgress.h"
#include "app/FrameSession.h"
#include "app/FrameStatusPanes.h"
#include "app/ProgressDialog.h"
#include "app/QMVFormView.h"
#include "app/core/CommandIds.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/SessionEngine.h"
#include "radio/session/StepTable.h"
#include "tests/sim/SimCustomisation.h"

namespace {

const QSize kSmallest(1024, 700);

// Where the window stands when its pages are checked.
enum class Window { Smallest, DefaultSize, DefaultSizeConnected };

// The program started with its font at `points`, so that the window takes its first size from
// it, the legacy parameters shown.
class ProgramAtFont : public InstalledProgram {
 protected:
  void SetUp() override {}  // each test starts the program with StartAt
  void StartAt(int points, Window window) {
    QApplication::setFont(layout_fit::ProgramFont(points));
    InstalledProgram::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(Frame().screen()->availableGeometry().size(), kSmallest) << "the test's screen";
    if (window == Window::Smallest) Frame().resize(kSmallest);
    Run(cmd::ViewLegacy);
    if (window == Window::DefaultSizeConnected) Connect();
    Settle();
    m_size = Frame().size();
  }
  void TearDown() override {
    QApplication::setFont(QFont());
    InstalledProgram::TearDown();
  }
  static void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  CSessionEngine& Engine() { return Frame().RadioSession().Engine(); }
  bool Idle() {
    return Engine().CurrentStep() == session::STEP_IDLE &&
           Engine().ReplyTag() == session::STEP_IDLE && !Frame().IsBusy();
  }
  // A radio that holds a customisation of the installation's rules answers.
  void Connect() {
    sim::SimCustomisation(Installed("TestRule.dat")).InstallOn(radio);
    radio.SetReply(radio::MSG_READ_DISABLED_STATE, sim::SimReply::Ok({0, 0}));
    radio.SetSilent(false);
    Engine().PollRadio();
    // Once the link is up the program reads what the connected radio offers (6001 last).
    const auto readsOfferings = [this] {
      for (const sim::SimRequest& request : radio.Requests())
        if (request.code == radio::MSG_READ_PARAMETER && request.data == ReadOf(6001)) return true;
      return false;
    };
    ASSERT_TRUE(WaitUntil(
        [&] { return Frame().StatusPanes().LinkText() == "R" && readsOfferings() && Idle(); }));
    Engine().SetPollInterval(kNoPresenceCheckMs);
  }

  // The faults of the window as it now stands, and whether it kept its size.
  void ExpectFits(const std::string& what) {
    Settle();
    SCOPED_TRACE(what);
    EXPECT_EQ(Frame().size(), m_size) << "the window changed its size";
    const std::vector<std::string> faults = layout_fit::Faults(&Frame());
    EXPECT_TRUE(faults.empty()) << layout_fit::Lines(faults);
  }
  // Every page of `tab` that the form view shows now fits.
  void ExpectEveryPageFits(int tab) {
    CQMVFormView& view = *Frame().GetFormView();
    int shown = 0;
    for (const page_walk::PageId& page : page_walk::EveryPage()) {
      if (page.tab != tab || !page_walk::Show(view, page)) continue;
      ++shown;
      ExpectFits(page.Name());
    }
    EXPECT_GT(shown, 0);
  }

  QSize m_size;
};

using LayoutCase = std::tuple<Window, int /*points*/, int /*tab*/>;

class LayoutFitTest : public ProgramAtFont, public ::testing::WithParamInterface<LayoutCase> {
 protected:
  void SetUp() override { StartAt(std::get<1>(GetParam()), std::get<0>(GetParam())); }
};

TEST_P(LayoutFitTest, EveryPageOfTheTabFitsTheFormView) {
  ExpectEveryPageFits(std::get<2>(GetParam()));
}

std::string CaseName(const testing::TestParamInfo<LayoutCase>& info) {
  const auto [window, points, tab] = info.param;
  const char* windows[] = {"Smallest", "DefaultSize", "DefaultSizeConnected"};
  return std::string(windows[static_cast<int>(window)]) + "_" + std::to_string(points) + "pt_Tab" +
         std::to_string(tab);
}

INSTANTIATE_TEST_SUITE_P(WindowsFontsTabs, LayoutFitTest,
                         ::testing::Combine(::testing::Values(Window::Smallest, Window::DefaultSize,
                                                              Window::DefaultSizeConnected),
                                            ::testing::Values(9, 12),
                                            ::testing::Range(0, kTabCount)),
                         CaseName);

// Security > Control Settings at the window's own size at 9 points, with a radio connected: a
// question too long to have its list beside it puts the list under it, so that the page needs
// no sideways scrolling and no list is cut at the pane's edge.
TEST_F(ProgramAtFont, ControlSettingsPutsAListUnderAQuestionTooLongForThePane) {
  StartAt(9, Window::DefaultSizeConnected);
  CQMVFormView& view = *Frame().GetFormView();
  ASSERT_TRUE(page_walk::Show(view, {kSecurityTab, 5, "Control Settings"}));
  QWidget* page = page_walk::ShownPage(view)->Widget();
  const QWidget* pane = page->parentWidget();
  EXPECT_LE(page->width(), pane->width()) << "the page scrolls sideways";
  for (const QComboBox* list : page->findChildren<QComboBox*>()) {
    const QRect place(list->mapTo(pane, QPoint(0, 0)), list->size());
    EXPECT_TRUE(pane->rect().contains(place)) << list->objectName().toStdString();
  }
  ExpectFits("Control Settings");
}

class ReadLayoutFitTest : public ProgramAtFont, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override { StartAt(GetParam(), Window::DefaultSizeConnected); }

  // True once the strip was on screen and checked: it ends within the form's border.
  bool ExpectStripInsideTheForm(const CProgressDialog& strip) {
    if (!strip.isVisible()) return false;
    const QWidget& form = Frame().GetFormView()->FormBorder();
    const QRect formOnScreen(form.mapToGlobal(QPoint(0, 0)), form.size());
    EXPECT_LE(strip.frameGeometry().right(), formOnScreen.right()) << "the strip runs past";
    EXPECT_GE(strip.frameGeometry().left(), formOnScreen.left());
    return true;
  }
};

// File > Upload Customisation at the window's own size.
TEST_P(ReadLayoutFitTest, TheStripStaysInsideTheFormAndThePageReadFits) {
  QAction& upload = *Frame().Commands().Action(cmd::UploadCustomisation);
  ASSERT_TRUE(upload.isEnabled());
  upload.trigger();
  bool stripShown = false;
  ASSERT_TRUE(WaitUntil([&] {
    if (const CProgressDialog* strip = Frame().RadioSession().Progress().Dialog())
      stripShown |= ExpectStripInsideTheForm(*strip);
    return Idle();
  }));
  EXPECT_TRUE(stripShown);
  ASSERT_EQ(Frame().StatusPanes().Message(), "Customisation Upload Complete") << [this] {
    std::string texts;
    for (const ShownMessage& message : shown) texts += message.text + "\n";
    return texts;
  }();
  ExpectFits("the page shown after the read");
}

INSTANTIATE_TEST_SUITE_P(Fonts, ReadLayoutFitTest, ::testing::Values(9, 12));

using MainWindowSize = InstalledProgram;

// The offscreen screen is smaller than the window's drawn size.
TEST_F(MainWindowSize, OpensWithinTheScreensFreeArea) {
  const QSize screen = Frame().screen()->availableGeometry().size();
  EXPECT_LE(Frame().width(), screen.width());
  EXPECT_LE(Frame().height(), screen.height());
}

}  // namespace
