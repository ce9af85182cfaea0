// A new user's session in the real program: with no radio, every page of every tab shows its
// controls on a blank customisation (File > New) and on one opened from a file the program
// saved, and visiting every page of a customisation drawn from the rules writes nothing; after a
// customisation was read from the simulated radio (a radio of either numbering), File > New and
// File > Open still show the Talk Group pages with their controls.

#include <gtest/gtest.h>

#include <QPushButton>

#include "InstalledProgram.h"
#include "PageWalk.h"
#include "app/CustomisationUpload.h"
#include "app/FrameSession.h"
#include "app/FrameStatusPanes.h"
#include "app/QMVFormView.h"
#include "app/core/CommandIds.h"
#include "model/RawText.h"
#include "model/RuleDrawnStore.h"
#include "model/TabIndex.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/SessionEngine.h"
#include "tests/sim/SimCustomisation.h"
#include "tests/sim/TalkGroupValues.h"

namespace {

class PageWalkTest : public InstalledProgram {
 protected:
  // Shows each page of `pages` in turn and checks it; every page can be shown.
  void Walk(const std::vector<page_walk::PageId>& pages) {
    CQMVFormView& view = *Frame().GetFormView();
    for (const page_walk::PageId& page : pages) {
      ASSERT_TRUE(page_walk::Show(view, page)) << page.Name();
      page_walk::ExpectShowsItsControls(page_walk::ShownPage(view), page.Name());
    }
    view.SelectTab(kGeneralTab, false, true);
  }
  static std::vector<page_walk::PageId> TalkGroupPages() {
    std::vector<page_walk::PageId> pages;
    for (const page_walk::PageId& page : page_walk::EveryPage())
      if (page.tab == kTalkGroupTab) pages.push_back(page);
    return pages;
  }
  // Talk Group Parameters offers to add a talk group: the customisation can be built without
  // the radio.
  void ExpectATalkGroupCanBeAdded() {
    CQMVFormView& view = *Frame().GetFormView();
    ASSERT_TRUE(page_walk::Show(view, {kTalkGroupTab, 1, "Talk Group Parameters"}));
    QWidget* page = page_walk::ShownPage(view)->Widget();
    int offered = 0;
    for (auto* button : page->findChildren<QPushButton*>())
      if (button->text() == "Insert New Group" && button->isVisibleTo(page) && button->isEnabled())
        ++offered;
    EXPECT_EQ(offered, 1);
    view.SelectTab(kGeneralTab, false, true);
  }
  // A customisation saved by the program: the blank one with a talk group in use.
  std::string SavedCustomisation() {
    const std::string path = Installed("Saved.cst");
    Doc().SetText(CParamIndex(3300, 1, 1), "100");
    SaveWith(cmd::SaveAs, path);
    return path;
  }
};

TEST_F(PageWalkTest, WithoutARadioEveryPageShowsItsControlsOnABlankCustomisation) {
  NewFromBlankTemplate();
  Walk(page_walk::EveryPage());
  ExpectATalkGroupCanBeAdded();
}

TEST_F(PageWalkTest, WithoutARadioEveryPageShowsItsControlsOnAnOpenedFile) {
  NewFromBlankTemplate();
  const std::string path = SavedCustomisation();
  NewFromBlankTemplate();
  Open(path);
  ASSERT_EQ(Doc().GetPathName(), path);
  Walk(page_walk::EveryPage());
  ExpectATalkGroupCanBeAdded();
}

// A customisation whose values are drawn from the rules of an older radio in XB, whose
// frequency texts step by two channels (odd channels included): showing every page the radio
// has and leaving it writes nothing, and the document stays unmodified.
TEST_F(PageWalkTest, VisitingEveryPageOfADrawnCustomisationWritesNothing) {
  NewFromBlankTemplate();
  Doc().SetHardwareCode(RuleProductType{"AK4", "XB"}.HardwareCode(), true);
  FillFromRules(Doc(), 3);
  // The Talk Group Parameters page opens on talk group 1: in use, with an odd channel.
  SetRawText(Doc(), CParamIndex(3300, 1, 1), "100");
  SetRawText(Doc(), CParamIndex(3300, 1, 6), "2401");
  Doc().SetModifiedFlag(false);
  const auto before = Values();
  CQMVFormView& view = *Frame().GetFormView();
  int shownPages = 0;
  for (const page_walk::PageId& page : page_walk::EveryPage())
    if (page_walk::Show(view, page)) ++shownPages;  // a page this radio has no item for is not
  view.SelectTab(kGeneralTab, false, true);
  EXPECT_GT(shownPages, 50);
  EXPECT_EQ(Differences(before, Values()), "");
  EXPECT_FALSE(Doc().IsModified());
}

// The simulated radio answers on the line; the program has read its customisation.
class PageWalkAfterARadioReadTest : public PageWalkTest,
                                    public testing::WithParamInterface<sim::Numbering> {
 protected:
  void SetUp() override {
    PageWalkTest::SetUp();
    if (HasFatalFailure()) return;
    customisation = std::make_unique<sim::SimCustomisation>(Installed("TestRule.dat"), GetParam());
    for (const auto& [index, text] : sim::TalkGroupsInUse(1, 20))
      customisation->SetValue(index, text);
    customisation->InstallOn(radio);
    radio.SetReply(radio::MSG_READ_DISABLED_STATE, sim::SimReply::Ok({0, 0}));
    radio.SetSilent(false);
    Frame().RadioSession().Engine().PollRadio();
    ASSERT_TRUE(WaitUntil([&] { return Frame().StatusPanes().LinkText() == "R"; }));
    ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
    Frame().RadioSession().Upload().Start();
    ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
    ASSERT_EQ(Frame().StatusPanes().Message(), "Customisation Upload Complete");
    Walk(TalkGroupPages());
  }
  bool Idle() {
    CSessionEngine& engine = Frame().RadioSession().Engine();
    return engine.CurrentStep() == 93 && engine.ReplyTag() == 93 &&
           Frame().RadioSession().Progress().Dialog() == nullptr;
  }
  // A file command, and the radio's parameter-list check that follows it.
  void AndTheCheckAfter() {
    ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
  }

  std::unique_ptr<sim::SimCustomisation> customisation;
};

TEST_P(PageWalkAfterARadioReadTest, FileNewShowsTheTalkGroupPages) {
  NewFromBlankTemplate();
  AndTheCheckAfter();
  Walk(TalkGroupPages());
  ExpectATalkGroupCanBeAdded();
}

TEST_P(PageWalkAfterARadioReadTest, FileOpenShowsTheTalkGroupPages) {
  const std::string path = SavedCustomisation();
  AndTheCheckAfter();
  NewFromBlankTemplate();
  AndTheCheckAfter();
  Open(path);
  AndTheCheckAfter();
  ASSERT_EQ(Doc().GetPathName(), path);
  Walk(TalkGroupPages());
  ExpectATalkGroupCanBeAdded();
}

INSTANTIATE_TEST_SUITE_P(Numberings, PageWalkAfterARadioReadTest,
                         testing::Values(sim::Numbering::Legacy, sim::Numbering::Replacement),
                         [](const testing::TestParamInfo<sim::Numbering>& info) {
                           return info.param == sim::Numbering::Legacy ? "LegacyNumbers"
                                                                       : "ReplacementNumbers";
                         });

}  // namespace
