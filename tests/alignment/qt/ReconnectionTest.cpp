// A radio whose cable is pulled out and put back, or that is switched off and on with its
// transmitter keyed, while an alignment page is open, through the window against the simulated
// alignment radio: the page sees the link go and come back, and once it has closed the program
// reads the radio again, runs its presence check and enables the session's commands. (The
// Environment dialog does the same: tests/app/RadioDialogsTest.cpp.)

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <vector>

#include "AlignSessionFixture.h"
#include "alignment/qt/FreqP1Dialog.h"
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

// The frequency page waits for the TCXO adjustment with the test transmitter keyed when the radio
// restarts its link (switched off and on with the cable in): the transmitter is switched off
// first, the user is told that the phase is not done, and once the page has closed the radio is
// read as after any relink (161, 151, 6115 and 6001, not only presence checks).
TEST_F(ReconnectionTest, ARadioRestartedWithItsTransmitterKeyedIsSwitchedOffAndReadAgain) {
  alignmentRadio.SetEngineeringMode(true);
  {
    CFreqP1Dialog page(*tool);
    page.show();
    page.Button(alignEndOk)->click();
    ASSERT_TRUE(WaitUntil([&] { return page.TcxoSpin()->isEnabled(); }));
    ASSERT_TRUE(alignmentRadio.IsTransmitterOn());
    const std::size_t before = radio.Requests().size();
    radio.RestartLink();
    ASSERT_TRUE(WaitUntil(
        [&] { return !alignmentRadio.IsTransmitterOn() && frame->GetLinkState() == LINK_IDLE; }));
    const std::vector<sim::SimRequest> all = radio.Requests();
    ExpectSwitchedOffOnceTheRadioIsRead(
        {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()}, 108);
    EXPECT_TRUE(
        answered.Shown("The link to the radio was lost while this Frequency alignment "
                       "phase was running."));
    EXPECT_FALSE(page.TcxoSpin()->isEnabled());
    page.Button(alignEndCancel)->click();
  }
  const std::size_t closed = radio.Requests().size();
  ExpectReadAgainAndUsable(readsBefore, {cmd::CloseAlignSession, cmd::AlignFrequencyGeneration});
  const std::vector<sim::SimRequest> all = radio.Requests();
  const std::vector<sim::SimRequest> since(all.begin() + static_cast<std::ptrdiff_t>(closed),
                                           all.end());
  const auto sent = [&](std::uint8_t code, const sim::Bytes& data) {
    return std::any_of(since.begin(), since.end(), [&](const sim::SimRequest& request) {
      return request.code == code && (data.empty() || request.data == data);
    });
  };
  EXPECT_TRUE(sent(radio::MSG_READ_DISABLED_STATE, {}));
  EXPECT_TRUE(sent(radio::MSG_READ_PARAMETER_LIST, {}));
  EXPECT_TRUE(sent(radio::MSG_READ_PARAMETER, ReadOf(6115)));
  EXPECT_TRUE(sent(radio::MSG_READ_PARAMETER, ReadOf(6001)));
}

}  // namespace
}  // namespace align_frame
