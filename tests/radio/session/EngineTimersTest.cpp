// The engine's own waits in virtual time: the two-second presence check and the automatic
// download's wait for its link and for an idle engine.

#include <gtest/gtest.h>

#include <functional>

#include "FakeSession.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/AutomaticDownloadStart.h"

namespace {

using namespace session;
using namespace session_test;

const SentRequest kHardwareCodeRead{radio::MSG_READ_PARAMETER, {0x03, 0x85}};

class EngineTimersTest : public ::testing::Test {
 protected:
  void Advance(std::int64_t milliseconds) {
    rig.host.clock.Advance(milliseconds);
    rig.host.RunPosted();
  }
  std::size_t Requests() const { return rig.comms.requests.size(); }

  SessionRig rig;
};

// Every block from the radio restarts the wait (the comms host calls RestartPollTimer); a
// silent radio is then read every two seconds.
TEST_F(EngineTimersTest, ThePresenceCheckReadsTheHardwareCodeTwoSecondsAfterTheLastBlock) {
  rig.LinkUpQuietly();
  rig.engine.RestartPollTimer();
  Advance(1999);
  EXPECT_EQ(Requests(), 0u);
  Advance(1);
  ASSERT_EQ(Requests(), 1u);
  EXPECT_EQ(rig.comms.requests[0], kHardwareCodeRead);
  EXPECT_EQ(rig.engine.CurrentStep(), STEP_POLL);

  Advance(1500);
  rig.comms.Reply(radio::MSG_READ_PARAMETER, {'B', 'K', '1'});
  rig.engine.RestartPollTimer();
  rig.host.RunPosted();
  EXPECT_TRUE(rig.Idle());
  Advance(1999);
  EXPECT_EQ(Requests(), 1u) << "the reply restarted the wait";
  Advance(1);
  EXPECT_EQ(Requests(), 2u);
  EXPECT_TRUE(rig.host.messages.empty());
  EXPECT_FALSE(rig.host.progress);
}

TEST_F(EngineTimersTest, NoPresenceCheckRunsWhileAnOperationWaitsOrWhenPollingHasStopped) {
  rig.LinkUpQuietly();
  rig.engine.SetStepHandlers(
      STEP_DOWNLOAD_RADIO_MODE,
      CSessionEngine::OnReply([&](const CSessionEngine::Reply&) { rig.engine.EndOperation(); }));
  rig.engine.Start(STEP_DOWNLOAD_RADIO_MODE);
  rig.host.RunPosted();
  rig.engine.RestartPollTimer();
  Advance(10'000);
  ASSERT_EQ(Requests(), 1u) << "only the operation's request";
  rig.comms.Reply(radio::MSG_READ_RADIO_MODE, {1});
  rig.host.RunPosted();
  ASSERT_TRUE(rig.Idle());

  rig.engine.StopPolling();
  Advance(10'000);
  EXPECT_EQ(Requests(), 1u);
}

// An operation started while a presence check waits for its reply (the user answered a
// question just then) runs once the reply is in, and the check's end ends nothing else.
TEST_F(EngineTimersTest, AnOperationStartedBehindAPresenceCheckRunsOnceItsReplyIsIn) {
  rig.LinkUpQuietly();
  std::vector<int> handled;
  rig.engine.SetStepHandlers(STEP_UPLOAD_HARDWARE_CODE,
                             CSessionEngine::OnReply([&](const CSessionEngine::Reply&) {
                               handled.push_back(STEP_UPLOAD_HARDWARE_CODE);
                               rig.engine.EndOperation();
                             }));
  rig.engine.RestartPollTimer();
  Advance(2000);
  ASSERT_EQ(Requests(), 1u);
  rig.host.OpenProgress("Reading Hardware Code");
  rig.engine.Start(STEP_UPLOAD_HARDWARE_CODE);
  rig.host.RunPosted();
  EXPECT_EQ(Requests(), 1u) << "nothing is sent behind the check";
  EXPECT_TRUE(rig.host.messages.empty());

  rig.comms.Reply(radio::MSG_READ_PARAMETER, {'B', 'K', '1'});
  rig.host.RunPosted();
  ASSERT_EQ(Requests(), 2u);
  EXPECT_EQ(rig.engine.CurrentStep(), STEP_UPLOAD_HARDWARE_CODE);
  rig.comms.Reply(radio::MSG_READ_PARAMETER, {'B', 'K', '1'});
  rig.host.RunPosted();
  EXPECT_EQ(handled, std::vector<int>{STEP_UPLOAD_HARDWARE_CODE});
  EXPECT_TRUE(rig.Idle());
  EXPECT_TRUE(rig.host.messages.empty());
}

// The link comes back while a dialog takes the replies (Options > Environment): the radio is
// read again once the dialog has gone, not while its replies would go to the dialog.
TEST_F(EngineTimersTest, ALinkBackWhileADialogTakesTheRepliesIsFollowedByTheReadingAfterIt) {
  rig.comms.secondaryHost = true;
  rig.comms.LinkDown();
  rig.comms.LinkUp();  // the first link-up is a re-initialisation
  rig.engine.RestartPollTimer();
  Advance(10'000);
  EXPECT_EQ(Requests(), 0u);

  rig.comms.secondaryHost = false;
  rig.engine.OnClientDialogClosed();
  rig.host.RunPosted();
  ASSERT_EQ(Requests(), 1u);
  EXPECT_EQ(rig.comms.requests[0], kHardwareCodeRead);
  EXPECT_EQ(rig.engine.CurrentStep(), STEP_RECONNECT_HARDWARE_CODE);
}

// The check falls due after an operation was started and before its posted step runs (the
// timer and the post in one turn of the event loop): the operation runs, and the check waits.
TEST(EngineTimersRaceTest, APresenceCheckDueBeforeAStartedOperationRunsLeavesItToRun) {
  struct Case {
    const char* name;
    std::function<void(SessionRig&)> linkUp;  // before the check's wait starts
    std::function<void(SessionRig&)> start;   // a millisecond before the check is due
    int step;
  };
  const Case cases[] = {
      {"the reading owed after a dialog",
       [](SessionRig& rig) {
         rig.comms.secondaryHost = true;
         rig.comms.LinkDown();
         rig.comms.LinkUp();  // a re-initialisation: the radio is to be read
       },
       [](SessionRig& rig) {
         rig.comms.secondaryHost = false;
         rig.engine.OnClientDialogClosed();
       },
       STEP_RECONNECT_HARDWARE_CODE},
      {"an operation the user started", [](SessionRig& rig) { rig.LinkUpQuietly(); },
       [](SessionRig& rig) { rig.engine.Start(STEP_UPLOAD_HARDWARE_CODE); },
       STEP_UPLOAD_HARDWARE_CODE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SessionRig rig;
    c.linkUp(rig);
    rig.engine.RestartPollTimer();
    rig.host.clock.Advance(1999);
    c.start(rig);
    rig.host.clock.Advance(1);
    rig.host.RunPosted();
    ASSERT_EQ(rig.comms.requests.size(), 1u);
    EXPECT_EQ(rig.comms.requests[0], kHardwareCodeRead);
    EXPECT_EQ(rig.engine.CurrentStep(), c.step);
  }
}

class AutomaticDownloadStartTest : public EngineTimersTest {
 protected:
  AutomaticDownloadStartTest() {
    rig.engine.SetAutomaticDownloadRun(true);
    // The download's first step only records that it ran.
    rig.engine.SetStepHandlers(
        STEP_DOWNLOAD_HARDWARE_CODE,
        CSessionEngine::OnReply([&](const CSessionEngine::Reply&) { rig.engine.EndOperation(); }));
  }
  void Begin() {
    start.Begin(STEP_DOWNLOAD_HARDWARE_CODE,
                [&](const std::string& report) { reports.push_back(report); });
    rig.host.RunPosted();
  }

  CAutomaticDownloadStart start{rig.engine, rig.comms};
  std::vector<std::string> reports;
};

// At start-up the port is open and its link still coming up: the download waits for it.
TEST_F(AutomaticDownloadStartTest, ALinkComingUpIsWaitedForAndTheDownloadStartsOnceItIsUp) {
  rig.comms.LinkDown();
  Begin();
  Advance(14'000);
  EXPECT_EQ(Requests(), 0u);
  rig.comms.LinkUp();
  rig.host.RunPosted();
  EXPECT_EQ(Requests(), 0u) << "no reconnection reads for a program started for /D";
  Advance(200);
  ASSERT_EQ(Requests(), 1u);
  EXPECT_EQ(rig.comms.requests[0], kHardwareCodeRead);
  EXPECT_EQ(rig.engine.CurrentStep(), STEP_DOWNLOAD_HARDWARE_CODE);
  EXPECT_TRUE(reports.empty());
}

// A link that never comes up ends the run after fifteen seconds with the step's message and no
// report entry.
TEST_F(AutomaticDownloadStartTest, ALinkThatStaysDownEndsTheRunAfterFifteenSeconds) {
  rig.comms.LinkDown();
  Begin();
  Advance(14'800);
  EXPECT_TRUE(reports.empty());
  Advance(400);
  EXPECT_EQ(reports, std::vector<std::string>{""});
  EXPECT_EQ(rig.host.messages,
            std::vector<std::string>{"Programmer unable to communicate with "
                                     "radio.\nAutomatic download will terminate"});
  EXPECT_EQ(Requests(), 0u);
}

// The engine is busy with a request of its own (a presence check): the download starts once
// its reply is in.
TEST_F(AutomaticDownloadStartTest, TheDownloadWaitsForTheEngineToFinishWhatItWasDoing) {
  rig.LinkUpQuietly();
  rig.engine.Start(STEP_POLL);
  rig.host.RunPosted();
  ASSERT_EQ(Requests(), 1u);
  Begin();
  Advance(5000);
  EXPECT_EQ(Requests(), 1u);
  rig.comms.Reply(radio::MSG_READ_PARAMETER, {'B', 'K', '1'});
  rig.host.RunPosted();
  Advance(200);
  ASSERT_EQ(Requests(), 2u);
  EXPECT_EQ(rig.engine.CurrentStep(), STEP_DOWNLOAD_HARDWARE_CODE);
}

}  // namespace
