// A radio whose cable is pulled out and put back while a dialog that talks to the radio is open
// (an alignment page, the Environment dialog), through the window against the simulated
// alignment radio: the dialog sees the link go and come back, and once it has closed the program
// reads the radio again, runs its presence check and enables the session's commands.

#include <gtest/gtest.h>

#include <QPushButton>

#include "AlignSessionFixture.h"
#include "alignment/qt/TxP1Dialog.h"
#include "app/EnvironmentDialog.h"
#include "app/FrameRadioDialogs.h"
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

  // Once the dialog has gone: the radio is read again, the presence check runs, and the
  // session's commands act.
  void ExpectUsable() {
    ASSERT_TRUE(WaitUntil([&] { return Count(ReadOf(6001)) > readsBefore && Idle(); }));
    const int checks = Count(ReadOf(901));
    ASSERT_TRUE(WaitUntil([&] { return Count(ReadOf(901)) > checks && Idle(); }));
    for (int id : {cmd::CloseAlignSession, cmd::CloseAlignmentTool, cmd::TxAlignmentParameters,
                   cmd::FrequencyAlignmentParameters, cmd::RxAlignmentParameters,
                   cmd::MiscAlignmentParameters, cmd::AdcOutputs})
      EXPECT_TRUE(Enabled(id)) << id;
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
  ExpectUsable();
}

TEST_F(ReconnectionTest, TheRadioIsReadAgainOnceTheEnvironmentDialogHasClosed) {
  {
    CEnvironmentDialog dialog(settings, frame->RadioSession().RadioDialogs(), frame);
    dialog.show();
    PullOutAndPutBack();
    RunPostedEvents();
    EXPECT_EQ(Count(ReadOf(6001)), readsBefore) << "nothing reads the radio while it is open";
    dialog.reject();
  }
  ExpectUsable();
}

}  // namespace
}  // namespace align_frame
