// A radio whose cable is pulled out and put back while an alignment page is open, through the
// window against the simulated alignment radio: the page sees the link go and come back, and once
// it has closed the program reads the radio again, runs its presence check and enables the
// session's commands. (The Environment dialog does the same: tests/app/RadioDialogsTest.cpp.)

#include <gtest/gtest.h>

#include <QPushButton>

#include "AlignSessionFixture.h"
#include "alignment/qt/TxP1Dialog.h"
#include "app/FrameSession.h"
#include "radio/session/qt/CommsHost.h"

namespace align_frame {
namespace {

class ReconnectionTest : public AlignSessionTest {
 protected:
  void SetUp() override {
    AlignSessionTest::SetUp();
    UseAdapterName();
    OpenSession("AK1TS0000000123");
    readsBefore = Count(ReadOf(6001));
  }

  // The cable out and back in while the dialog is open: the link closes and comes back up.
  void PullOutAndPutBack() {
    PullOut();
    PlugIn();
    ASSERT_TRUE(WaitUntil([&] { return frame->GetLinkState() == LINK_IDLE; }));
  }

  int readsBefore = 0;
};

TEST_F(ReconnectionTest, TheRadioIsReadAgainOnceTheAlignmentPageHasClosed) {
  {
    CTxP1Dialog page(*tool);
    page.show();
    PullOutAndPutBack();
    RunPostedEvents();
    EXPECT_EQ(Count(ReadOf(6001)), readsBefore) << "the page has the radio while it is open";
    page.Button(alignEndCancel)->click();
  }
  ExpectReadAgainAndUsable(
      readsBefore, {cmd::CloseAlignSession, cmd::CloseAlignmentTool, cmd::TxAlignmentParameters,
                    cmd::FrequencyAlignmentParameters, cmd::RxAlignmentParameters,
                    cmd::MiscAlignmentParameters, cmd::AdcOutputs});
}

}  // namespace
}  // namespace align_frame
