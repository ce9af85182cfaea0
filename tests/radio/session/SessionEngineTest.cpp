// The session engine in virtual time: reboot waits, link losses in the middle of an operation,
// the reconnection reads, and the automatic download's quiet start and end.

#include <gtest/gtest.h>

#include "FakeSession.h"
#include "RadioDriver.h"
#include "radio/link/CommsRequest.h"
#include "radio/link/TransactionLayer.h"

namespace {

using namespace session;
using namespace session_test;
using Reply = CSessionEngine::Reply;

class SessionEngineTest : public ::testing::Test {
 protected:
  // Runs `step`, whose reply handler records its reply and goes on to `next`.
  void Handle(int step, int next) {
    engine().SetStepHandlers(step, CSessionEngine::OnReply([this, step, next](const Reply& reply) {
                               handled.push_back({step, reply.IsGood()});
                               if (next == STEP_IDLE)
                                 engine().EndOperation();
                               else
                                 engine().SetNextStep(next);
                             }));
  }
  CSessionEngine& engine() { return rig.engine; }
  SentRequest Last() const { return rig.comms.requests.back(); }

  struct Handled {
    int step;
    bool good;
    bool operator==(const Handled&) const = default;
  };
  SessionRig rig;
  std::vector<Handled> handled;
};

TEST_F(SessionEngineTest, TheFirstLinkUpReadsTheRadioAgainUnlessAnAutomaticDownloadRuns) {
  rig.comms.LinkDown();
  rig.comms.LinkUp();
  rig.host.RunPosted();
  ASSERT_EQ(rig.comms.requests.size(), 1u);
  EXPECT_EQ(Last(), (SentRequest{radio::MSG_READ_PARAMETER, {0x03, 0x85}}));
  EXPECT_EQ(engine().CurrentStep(), STEP_RECONNECT_HARDWARE_CODE);

  // The program started for /D: its radio is addressed only by the download's own steps.
  SessionRig automatic;
  automatic.engine.SetAutomaticDownloadRun(true);
  automatic.comms.LinkDown();
  automatic.comms.LinkUp();
  automatic.host.RunPosted();
  EXPECT_TRUE(automatic.comms.requests.empty());
  EXPECT_TRUE(automatic.Idle());
}

TEST_F(SessionEngineTest, RebootWaitMarksTheBarEachSecondThenRestartsTheLinkAndGoesIdle) {
  rig.LinkUpQuietly();
  engine().SetStepHandlers(STEP_SECURITY_REBOOT, CSessionEngine::OnReply([this](const Reply&) {
                             engine().RebootWait(true);
                           }));
  engine().Start(STEP_SECURITY_REBOOT);
  rig.host.RunPosted();
  ASSERT_EQ(Last().code, radio::MSG_REBOOT);
  rig.comms.Reply(radio::MSG_REBOOT, {});
  rig.host.RunPosted();
  EXPECT_EQ(rig.host.progressText, "Rebooting Radio");
  EXPECT_EQ(rig.host.tab, 0);

  rig.host.clock.Advance(4999);
  EXPECT_TRUE(rig.host.progress) << "the wait lasts five seconds";
  EXPECT_EQ(rig.comms.resets, 0);
  rig.host.clock.Advance(1);
  rig.host.RunPosted();
  ASSERT_EQ(rig.host.percents.size(), 5u);
  const int expected[] = {20, 40, 60, 80, 99};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(rig.host.percents[i].percent, expected[i]);
    EXPECT_EQ(rig.host.percents[i].at, static_cast<std::int64_t>(i) * 1000);
  }
  EXPECT_FALSE(rig.host.progress);
  EXPECT_EQ(rig.comms.resets, 1);
  EXPECT_TRUE(rig.Idle());
  EXPECT_FALSE(CAlignComms::HasSavedRequest());
  EXPECT_TRUE(CAlignComms::IsReinitialising()) << "the next link-up reads the radio again";
  EXPECT_TRUE(rig.host.messages.empty());
}

// Answers every request as it comes with two zero bytes until the engine rests (the
// reconnection's reads among them).
void AnswerUntilIdle(SessionRig& rig) {
  for (int turn = 0; turn < 20 && !rig.Idle(); ++turn) {
    rig.comms.Reply(rig.comms.requests.back().code, {0, 0});
    rig.host.RunPosted();
  }
}

// The radio is switched off and on, or restarts its link, while it works on a request that reads
// it: the request ends without its reply and the operation waits for its radio with its dialog
// open. The link comes back, the request is sent again and its reply carries the operation on.
// (What each operation does of a lost request: the cut-off tests.)
TEST_F(SessionEngineTest, ARequestLostWithTheLinkIsSentAgainAndItsReplyCarriesTheOperationOn) {
  for (const int step : {STEP_UPLOAD_SERIAL_NUMBER, STEP_DOWNLOAD_PARAMETER_LIST}) {
    SCOPED_TRACE(step);
    handled.clear();
    rig.LinkUpQuietly();
    const StepRow& row = *FindStep(step);
    CSessionEngine::StepHandlers handlers = CSessionEngine::OnReply([&](const Reply& reply) {
      handled.push_back({step, reply.IsGood()});
      engine().EndOperation();
    });
    if (row.request == Request::Block) handlers.data = [] { return Bytes{1, 2, 3}; };
    engine().SetStepHandlers(step, std::move(handlers));
    rig.host.OpenProgress("Operation");
    engine().Start(step);
    rig.host.RunPosted();
    const SentRequest sent = Last();
    const std::size_t requests = rig.comms.requests.size();

    rig.comms.Aborted();
    rig.comms.LinkDown();
    EXPECT_TRUE(rig.host.progress) << "the operation waits for its radio";
    EXPECT_FALSE(rig.Idle());
    rig.host.clock.Advance(radio::kReplyTimeoutMs - 1);
    rig.comms.LinkUp();
    ASSERT_EQ(rig.comms.requests.size(), requests + 1) << "sent again";
    EXPECT_EQ(Last(), sent);

    rig.comms.Reply(row.code, {0});
    rig.host.RunPosted();
    EXPECT_EQ(handled, (std::vector<Handled>{{step, true}}));
    EXPECT_EQ(rig.comms.requests.size(), requests + 1);
    EXPECT_TRUE(rig.Idle());
    EXPECT_FALSE(rig.host.progress);
    EXPECT_TRUE(rig.host.messages.empty()) << testing::PrintToString(rig.host.messages);
  }
}

// A lost request that writes is never sent again, whichever step it is: its operation's token
// ended with the link, so the radio back may be another one. The operation ends there, saying so.
TEST_F(SessionEngineTest, ARequestThatWritesLostWithTheLinkIsNeverSentAgain) {
  rig.LinkUpQuietly();
  CSessionEngine::StepHandlers handlers =
      CSessionEngine::OnReply([&](const Reply&) { engine().EndOperation(); });
  handlers.data = [] { return Bytes{1, 2, 3}; };
  engine().SetStepHandlers(STEP_DOWNLOAD_MASTER_PIN, std::move(handlers));
  rig.host.OpenProgress("Operation");
  engine().Start(STEP_DOWNLOAD_MASTER_PIN);
  rig.host.RunPosted();
  const std::size_t requests = rig.comms.requests.size();
  rig.comms.Aborted();
  rig.comms.LinkDown();
  rig.comms.LinkUp();
  rig.host.RunPosted();
  EXPECT_EQ(rig.comms.requests.size(), requests) << "nothing is sent again";
  EXPECT_TRUE(rig.Idle());
  EXPECT_FALSE(rig.host.progress);
  ASSERT_EQ(rig.host.messages.size(), 1u);
  EXPECT_NE(rig.host.messages[0].find("nothing more of the operation has been sent"),
            std::string::npos)
      << rig.host.messages[0];
}

// A radio that restarted before the link took its silence for the answer to the restart request,
// or that was switched off and on meanwhile, is not asked again once it is back: it has
// restarted. The step ends as its reply would end it, its reboot wait ends without restarting the
// link that is up, and then the radio is read again.
TEST_F(SessionEngineTest, ARestartRequestLostWithTheLinkIsDoneOnceTheRadioIsBack) {
  rig.LinkUpQuietly();
  bool waitEnded = false;
  engine().SetStepHandlers(STEP_DOWNLOAD_REBOOT, CSessionEngine::OnReply([&](const Reply& reply) {
                             handled.push_back({STEP_DOWNLOAD_REBOOT, reply.IsGood()});
                             engine().RebootWait(true, [&] { waitEnded = true; });
                           }));
  rig.host.OpenProgress("Rebooting Radio");
  engine().Start(STEP_DOWNLOAD_REBOOT);
  rig.host.RunPosted();
  const std::size_t requests = rig.comms.requests.size();
  ASSERT_EQ(Last().code, radio::MSG_REBOOT);

  rig.comms.Aborted();
  rig.comms.LinkDown();
  rig.host.clock.Advance(300);
  rig.comms.LinkUp();
  rig.host.RunPosted();
  EXPECT_EQ(rig.comms.requests.size(), requests) << "not asked again";
  EXPECT_EQ(handled, (std::vector<Handled>{{STEP_DOWNLOAD_REBOOT, true}}));

  rig.host.clock.Advance(5'000);
  rig.host.RunPosted();
  EXPECT_TRUE(waitEnded);
  EXPECT_EQ(rig.comms.resets, 0) << "the link that is up is not restarted";
  EXPECT_FALSE(rig.host.progress);
  ASSERT_EQ(rig.comms.requests.size(), requests + 1);
  EXPECT_EQ(Last(), ReconnectionRequests().front()) << "the radio is read again";
  AnswerUntilIdle(rig);
  EXPECT_TRUE(rig.Idle());
  EXPECT_TRUE(rig.host.messages.empty()) << testing::PrintToString(rig.host.messages);
}

// A step whose request the radio takes only just after its preparation ends its operation when
// the link loses the request, and the user is told what the radio may hold; a step whose radio is
// not back within the reply timeout does the same. Nothing of the operation is sent again, and
// the radio is read again once its link is back.
TEST_F(SessionEngineTest, AnOperationCutOffForGoodSaysWhatTheRadioMayHold) {
  engine().SetCutOff({STEP_GPS_FLASH_LOADER},
                     {"the loader was being written", "The radio may hold part of it.", false});
  engine().SetCutOff({STEP_GPS_ENGINEERING_MODE},
                     {"the radio was being prepared", "The radio is as it was.", true});
  struct Case {
    int step;
    std::int64_t waited;  // how long the operation waited for its radio
    const char* told;
  };
  for (const Case& c :
       {Case{STEP_GPS_FLASH_LOADER, 0,
             "The link to the radio was lost while the loader was being written.\nThe radio may "
             "hold part of it."},
        Case{STEP_GPS_ENGINEERING_MODE, radio::kReplyTimeoutMs,
             "The link to the radio was lost while the radio was being prepared.\nThe radio is as "
             "it was."}}) {
    SCOPED_TRACE(c.step);
    rig.host.messages.clear();
    rig.LinkUpQuietly();
    CSessionEngine::StepHandlers handlers =
        CSessionEngine::OnReply([&](const Reply&) { engine().EndOperation(); });
    handlers.data = [] { return Bytes{1, 2, 3}; };
    engine().SetStepHandlers(c.step, std::move(handlers));
    rig.host.OpenProgress("GPS Software Download");
    engine().Start(c.step);
    rig.host.RunPosted();
    const std::size_t requests = rig.comms.requests.size();

    rig.comms.Aborted();
    rig.comms.LinkDown();
    rig.host.clock.Advance(c.waited);
    EXPECT_EQ(rig.host.messages, std::vector<std::string>{c.told});
    EXPECT_FALSE(rig.host.progress);
    EXPECT_FALSE(CAlignComms::HasSavedRequest());
    EXPECT_TRUE(rig.Idle());

    rig.comms.LinkUp();
    rig.host.RunPosted();
    ASSERT_EQ(rig.comms.requests.size(), requests + 1);
    EXPECT_EQ(Last(), ReconnectionRequests().front()) << "the radio is read again";
    AnswerUntilIdle(rig);
  }
}

// A link that does not come back ends the operation with the connection-lost text, and a later
// link-up sends nothing of it again.
TEST_F(SessionEngineTest, ALinkThatClosesEndsTheOperationAndNothingIsResentLater) {
  rig.LinkUpQuietly();
  Handle(STEP_UPLOAD_SERIAL_NUMBER, STEP_IDLE);
  rig.host.OpenProgress("Operation");
  engine().Start(STEP_UPLOAD_SERIAL_NUMBER);
  rig.host.RunPosted();
  rig.comms.Aborted();
  rig.comms.LinkDown();
  rig.comms.Closed();
  EXPECT_EQ(rig.host.status, "Connection lost. Trying to re-initialize communications.");
  EXPECT_FALSE(rig.host.progress);
  EXPECT_EQ(rig.host.initComms, 1) << "the port is opened again";
  const std::size_t requests = rig.comms.requests.size();
  rig.comms.LinkDown();
  rig.comms.LinkUp();  // a re-initialisation: the radio is read again from its hardware code
  rig.host.RunPosted();
  ASSERT_EQ(rig.comms.requests.size(), requests + 1);
  EXPECT_EQ(Last(), (SentRequest{radio::MSG_READ_PARAMETER, {0x03, 0x85}}));
  EXPECT_TRUE(handled.empty());
}

TEST_F(SessionEngineTest, ABusyRadioAnsweredWithRetryRepeatsTheStepAndCancelAbortsIt) {
  rig.LinkUpQuietly();
  Handle(STEP_DOWNLOAD_RADIO_MODE, STEP_IDLE);
  rig.retry = true;
  engine().Start(STEP_DOWNLOAD_RADIO_MODE);
  rig.host.RunPosted();
  rig.comms.Failure(radio::MSG_READ_RADIO_MODE, {COMMS_FAIL_BUSY, 0});
  rig.host.RunPosted();
  ASSERT_EQ(rig.comms.requests.size(), 2u);
  EXPECT_EQ(rig.comms.requests[1].code, radio::MSG_READ_RADIO_MODE);
  rig.comms.Reply(radio::MSG_READ_RADIO_MODE, {1});
  rig.host.RunPosted();
  EXPECT_EQ(handled, (std::vector<Handled>{{STEP_DOWNLOAD_RADIO_MODE, true}}));

  rig.retry = false;
  rig.host.messages.clear();
  engine().Start(STEP_DOWNLOAD_RADIO_MODE);
  rig.host.RunPosted();
  rig.comms.Failure(radio::MSG_READ_RADIO_MODE, {COMMS_FAIL_BUSY, 0});
  rig.host.RunPosted();
  EXPECT_EQ(rig.comms.requests.size(), 3u);
  EXPECT_EQ(rig.host.messages.size(), 1u);
  EXPECT_TRUE(rig.Idle());
}

// Replies the radio should not send: unknown sub-types and failure codes, replies shorter than
// what they answer, and garbage while nothing is awaited. Each ends in its text or nothing, and
// the engine is idle and the link usable afterwards.
TEST_F(SessionEngineTest, BadRepliesEndInTheirTextAndLeaveTheEngineIdle) {
  struct Case {
    bool failure;
    Bytes data;
    const char* text;  // nullptr: nothing is shown
  };
  const Case cases[] = {
      {true,
       {COMMS_FAIL_UNKNOWN_SUBTYPE, 0},
       "The radio has reported an unknown request sub-type.\n\nPress F8 to check the radio is not "
       "in its "
       "disabled mode\n\nThis process will be aborted."},
      {true, {0x42}, "Unspecified failure received from radio. The process will be aborted."},
      {true, {}, "Unspecified failure received from radio. The process will be aborted."},
      {false, {}, nullptr},
  };
  rig.LinkUpQuietly();
  Handle(STEP_DEPERSONALISE_RADIO_MODE, STEP_IDLE);
  for (const Case& c : cases) {
    rig.host.messages.clear();
    engine().Start(STEP_DEPERSONALISE_RADIO_MODE);
    rig.host.RunPosted();
    if (c.failure)
      rig.comms.Failure(radio::MSG_READ_RADIO_MODE, c.data);
    else
      rig.comms.Reply(radio::MSG_READ_RADIO_MODE, c.data);
    rig.host.RunPosted();
    if (c.text)
      EXPECT_EQ(rig.host.messages, std::vector<std::string>{c.text});
    else
      EXPECT_TRUE(rig.host.messages.empty());
    EXPECT_TRUE(rig.Idle());
    EXPECT_EQ(rig.comms.LinkState(), radio::LINK_IDLE);
  }
}

// The automatic download reports its outcome once; the program is then closing, and nothing
// that follows (the radio restarting its link, the presence check, a late reply) starts an
// operation or shows a message.
TEST_F(SessionEngineTest, AfterTheAutomaticDownloadsOutcomeTheEngineStartsAndShowsNothing) {
  rig.LinkUpQuietly();
  std::vector<std::string> reports;
  Handle(STEP_DOWNLOAD_HARDWARE_CODE, STEP_IDLE);
  engine().StartAutomaticDownload(STEP_DOWNLOAD_HARDWARE_CODE,
                                  [&](const std::string& report) { reports.push_back(report); });
  rig.host.RunPosted();
  engine().NoteDownloadComplete();
  rig.comms.Reply(radio::MSG_READ_PARAMETER, {'B', 'K', '1'});
  rig.host.RunPosted();
  EXPECT_EQ(reports, std::vector<std::string>{"Successful automatic download."});

  const std::size_t requests = rig.comms.requests.size();
  CAlignComms::SetReinitialising(true);
  rig.comms.LinkDown();
  rig.comms.LinkUp();
  engine().PollRadio();
  engine().Start(STEP_POLL);
  rig.comms.LinkDown();  // the link is lost while the program closes
  rig.host.RunPosted();
  EXPECT_EQ(rig.comms.requests.size(), requests);
  EXPECT_TRUE(rig.host.messages.empty());
  EXPECT_EQ(reports.size(), 1u);
}

// An automatic download that ends before its radio is reached (its file could not be read, or
// its first step finds no link) tells the user and closes the program once the message has its
// answer. While the message waits, replies come, the link may come back and the presence check's
// turn comes: nothing is sent.
TEST_F(SessionEngineTest, AnAutomaticDownloadEndingBeforeItsRadioSendsNothingWhileItsMessageWaits) {
  // The file could not be read: the program ends the run with its own message.
  rig.LinkUpQuietly();
  engine().SetAutomaticDownloadRun(true);
  engine().PollRadio();  // a presence check is under way when the run ends
  rig.host.RunPosted();
  ASSERT_EQ(rig.comms.requests.size(), 1u);
  engine().StopForProgramClose();
  rig.comms.Reply(radio::MSG_READ_PARAMETER, {'B', 'K', '1'});
  CAlignComms::SetReinitialising(true);
  rig.comms.LinkDown();
  rig.comms.LinkUp();
  engine().PollRadio();
  rig.host.RunPosted();
  EXPECT_EQ(rig.comms.requests.size(), 1u);
  EXPECT_TRUE(rig.host.messages.empty());

  // The first step finds the link down.
  SessionRig noLink;
  noLink.LinkUpQuietly();
  noLink.comms.LinkDown();
  std::vector<std::string> reports;
  noLink.host.whileShown = [&] {
    noLink.comms.LinkUp();
    noLink.engine.PollRadio();
    noLink.host.RunPosted();
  };
  noLink.engine.StartAutomaticDownload(
      STEP_DOWNLOAD_HARDWARE_CODE, [&](const std::string& report) { reports.push_back(report); });
  noLink.host.RunPosted();
  EXPECT_EQ(noLink.host.messages,
            std::vector<std::string>{
                "Programmer unable to communicate with radio.\nAutomatic download will terminate"});
  EXPECT_TRUE(noLink.comms.requests.empty());
  EXPECT_EQ(reports, std::vector<std::string>{""});
  EXPECT_TRUE(noLink.Idle());
}

}  // namespace
