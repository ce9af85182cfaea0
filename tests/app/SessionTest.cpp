// The main frame's comms host and session engine against a simulated radio on a
// pseudo-terminal, with the real frame offscreen: the link's coming up and the reading of the
// radio, the port's loss and return, the routing of replies, and a service operation's success
// and failure over the real link.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>

#include "AppFixture.h"
#include "app/FrameSession.h"
#include "app/FrameStatusPanes.h"
#include "app/MainFrame.h"
#include "app/Message.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/ServiceSteps.h"
#include "radio/session/SessionEngine.h"
#include "radio/session/qt/CommsHost.h"
#include "tests/app/EventLoopWait.h"
#include "tests/model/InstalledStoreFixture.h"
#include "tests/radio/session/FakeSession.h"
#include "tests/sim/SimRadio.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

constexpr char kHardwareCode[] = "BK1TS0000000123XY";

class SessionTest : public InstalledStoreFixture {
 protected:
  SessionTest() {
    TestApp();
    radio.SetReply(
        radio::MSG_READ_PARAMETER,
        sim::SimReply::Ok(Bytes(kHardwareCode, kHardwareCode + sizeof kHardwareCode - 1)));
    radio.SetReply(radio::MSG_READ_DISABLED_STATE, sim::SimReply::Ok({0, 0}));
    radio.SetReply(radio::MSG_READ_PARAMETER_LIST,
                   sim::SimReply::Segmented({0x03, 0x85, 0x00, 0x11}));
    frame = std::make_unique<CMainFrame>(TestApp());
    frame->RadioSession().Comms().SetPortSettings({1, 115200, radio.DevicePath()});
    frame->RadioSession().Engine().SetRebootPause(10);
    frame->RadioSession().Engine().SetPollInterval(kNoPresenceCheckMs);
  }
  ~SessionTest() override {
    frame->StopComms();
    frame.reset();
  }

  // Starts comms and waits for the reconnection sequence that follows the first link-up.
  void Connect() {
    frame->StartCommsThread();
    ASSERT_TRUE(WaitUntil([&] { return frame->StatusPanes().LinkText() == "R"; }));
    ASSERT_TRUE(WaitUntil([&] { return Count(radio::MSG_READ_PARAMETER, ReadOf(6001)) == 1; }));
    ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
  }
  bool Idle() const {
    return frame->RadioSession().Engine().CurrentStep() == 93 &&
           frame->RadioSession().Engine().ReplyTag() == 93;
  }
  int Count(std::uint8_t code, const Bytes& data) const {
    int n = 0;
    for (const sim::SimRequest& request : radio.Requests())
      if (request.code == code && request.data == data) ++n;
    return n;
  }

  MessageRecorder messages;
  sim::SimRadio radio;
  std::unique_ptr<CMainFrame> frame;
};

TEST_F(SessionTest, LinkComesUpAndTheRadioIsReadAgain) {
  Connect();
  EXPECT_EQ(frame->StatusPanes().PortText().toStdString(), radio.DevicePath());
  const auto requests = radio.Requests();
  ASSERT_GE(requests.size(), 5u);
  EXPECT_EQ(requests[0].code, radio::MSG_READ_PARAMETER);
  EXPECT_EQ(requests[0].data, ReadOf(901));
  EXPECT_EQ(requests[1].code, radio::MSG_READ_DISABLED_STATE);
  EXPECT_EQ(requests[2].code, radio::MSG_READ_PARAMETER_LIST);
  EXPECT_EQ(requests[3].data, ReadOf(6115));
  EXPECT_EQ(requests[4].data, ReadOf(6001));
  EXPECT_EQ(host.radioHardwareCode, std::optional<std::string>(kHardwareCode));
  EXPECT_EQ(RawText(*store, CParamIndex(901, 1)), "BK1");
  EXPECT_FALSE(frame->RadioSession().Progress().Dialog());
  for (const ShownMessage& message : messages.shown) ADD_FAILURE() << message.text;
}

// The program closes (the /D run ends so) with a step already posted: the step finds the link
// closed instead of the comms thread that has gone.
TEST_F(SessionTest, AStepPostedBeforeCommsStopFindsTheLinkClosed) {
  Connect();
  frame->RadioSession().Engine().SetNextStep(22);
  frame->PostFrameMessage(CMainFrame::CommsControl);
  frame->StopComms();
  const std::size_t seen = radio.Requests().size();
  ASSERT_TRUE(WaitUntil([&] { return !messages.shown.empty(); }));
  EXPECT_EQ(messages.shown.back().text, "Programmer unable to communicate with radio.");
  EXPECT_EQ(radio.Requests().size(), seen);
}

// The frame starts the presence check and each block from the radio restarts its wait (its two
// seconds are tested against the engine in virtual time): an idle radio is read again.
TEST_F(SessionTest, APresenceCheckReadsTheHardwareCodeOfAnIdleRadio) {
  Connect();
  const int before = Count(radio::MSG_READ_PARAMETER, ReadOf(901));
  frame->RadioSession().Engine().SetPollInterval(100);
  ASSERT_TRUE(WaitUntil([&] { return Count(radio::MSG_READ_PARAMETER, ReadOf(901)) > before; }));
  EXPECT_TRUE(WaitUntil([&] { return Idle(); }));
  EXPECT_FALSE(frame->RadioSession().Progress().Dialog());
  EXPECT_TRUE(messages.shown.empty());
}

// An automatic download cannot work without its port: it ends at once, and its report says why.
TEST_F(SessionTest, NoPortAtTheStartOfAnAutomaticDownloadIsFatalWithOneMessage) {
  QTemporaryDir installation;
  CAutomaticDownloadReport& report = TestApp().AutomaticDownloadReport();
  report.Begin(installation.path().toStdString() + "/");
  frame->RadioSession().Comms().SetPortSettings({1, 115200, "/nonexistent/qv-serial"});
  frame->RadioSession().Comms().SetPortRequiredAtStart(true);
  frame->StartCommsThread();
  ASSERT_TRUE(WaitUntil([&] { return !messages.shown.empty(); }));
  const std::string fatal = "Fatal Error No free comm ports.  The Programmer will be shut down";
  EXPECT_EQ(messages.shown[0].text, fatal);
  EXPECT_EQ(frame->GetLinkState(), radio::LINK_CLOSED);
  std::ifstream written(report.Path());
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), fatal + "\n");
  report.Reset();
}

// A USB adapter not plugged in yet: the program starts without its port, so that a
// customisation can be edited, says so in the status bar, and finds the port once it is there.
TEST_F(SessionTest, NoPortAtAnInteractiveStartIsTriedAgainUntilItIsThere) {
  QTemporaryDir dir;
  const std::filesystem::path device = dir.filePath("radio-adapter").toStdString();
  frame->RadioSession().Comms().SetPortSettings({1, 115200, device.string()});
  frame->RadioSession().Engine().SetPollInterval(100);  // the timer that tries the port again
  frame->StartCommsThread();
  ASSERT_TRUE(WaitUntil([&] { return frame->StatusPanes().Message() == "No free comm ports"; }));
  // The presence check's timer tries the port again, and says so again when it fails.
  frame->StatusPanes().SetMessage("");
  ASSERT_TRUE(WaitUntil([&] { return frame->StatusPanes().Message() == "No free comm ports"; }));
  EXPECT_EQ(frame->GetLinkState(), radio::LINK_CLOSED);
  EXPECT_TRUE(messages.shown.empty());
  std::filesystem::create_symlink(radio.DevicePath(), device);
  ASSERT_TRUE(WaitUntil([&] { return frame->StatusPanes().LinkText() == "R"; }));
  EXPECT_TRUE(WaitUntil([&] { return Idle() && frame->StatusPanes().Message().empty(); }));
  EXPECT_EQ(frame->StatusPanes().PortText().toStdString(), device.string());
  for (const ShownMessage& message : messages.shown) ADD_FAILURE() << message.text;
}

// Depersonalisation over the real link, and a refused write that ends it with its text. (The
// saves' read of the hardware code, a busy radio and every failure text are tested against the
// session engine in virtual time.)
TEST_F(SessionTest, DepersonalisationWritesZerosOfTheRuleSizesAndReboots) {
  radio.SetReply(radio::MSG_READ_RADIO_MODE, sim::SimReply::Ok({0}));
  Connect();
  const std::size_t before = radio.Requests().size();
  frame->RadioSession().ServiceSteps().StartDepersonalise(*store);
  ASSERT_TRUE(WaitUntil([&] { return !messages.shown.empty(); }));
  EXPECT_EQ(messages.shown[0].text, "Radio Depersonalization Complete");
  const auto requests = radio.Requests();
  ASSERT_EQ(requests.size(), before + 6);
  const std::vector<sim::SimRequest> expected = {
      {radio::MSG_READ_RADIO_MODE, {}},
      {radio::MSG_ENTER_ENGINEERING_MODE, {}},
      {radio::MSG_PREPARE_DOWNLOAD, {1}},
      {radio::MSG_WRITE_PARAMETER, {0x17, 0xE8, 0, 0}},
      {radio::MSG_WRITE_PARAMETER, {0x05, 0x78, 0, 0, 0}},
      {radio::MSG_REBOOT, {}},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(requests[before + i].code, expected[i].code) << i;
    EXPECT_EQ(requests[before + i].data, expected[i].data) << i;
  }
  EXPECT_TRUE(WaitUntil([&] { return Idle(); }));
  EXPECT_FALSE(frame->RadioSession().Progress().Dialog());
}

TEST_F(SessionTest, ARefusedWriteEndsDepersonalisationWithItsText) {
  radio.SetReply(radio::MSG_READ_RADIO_MODE, sim::SimReply::Ok({1}));
  radio.SetReply(radio::MSG_WRITE_PARAMETER, sim::SimReply::Error(1, {1}));
  Connect();
  frame->RadioSession().ServiceSteps().StartDepersonalise(*store);
  ASSERT_TRUE(WaitUntil([&] { return !messages.shown.empty() && Idle(); }));
  EXPECT_EQ(messages.shown[0].text,
            "Write Failure - Comms will be aborted\nDe-Personalise Radio Unsuccessful");
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(frame->RadioSession().Engine().NextStep(), 93);
  EXPECT_FALSE(frame->RadioSession().Progress().Dialog());
  EXPECT_EQ(Count(radio::MSG_REBOOT, {}), 0);
}

// Replies handed straight to the frame's reply dispatcher, each in a buffer of exactly its
// size (so that the address sanitizer sees any read past it), while no request is outstanding.
TEST_F(SessionTest, RepliesForNoOutstandingRequestAreReadWithinTheirBounds) {
  struct Case {
    int event;
    Bytes data;
    int tag;
    const char* text;  // the warning shown, or nullptr
  };
  const Case cases[] = {
      {-1, {}, 93, nullptr},
      {-1, {9}, 93, nullptr},
      {-1, {1}, 93, "Unspecified failure received from radio. The process will be aborted."},
      {-1,
       {4},
       93,
       "A specific communications request was not acceptable because of the radio's current mode. "
       "The mode was not returned."},
      {-1, {3}, radio::MSG_READ_DISABLED_STATE, nullptr},
      {0, {}, 93, nullptr},
      {0, {0x12}, 58, nullptr},
      {radio::MSG_RADIO_EVENT, {0x01}, 0, nullptr},
  };
  for (const Case& c : cases) {
    messages.shown.clear();
    const std::unique_ptr<std::uint8_t[]> data(new std::uint8_t[c.data.size()]);
    std::copy(c.data.begin(), c.data.end(), data.get());
    int oldState = radio::LINK_IDLE;
    int newState = radio::LINK_IDLE;
    frame->RadioSession().Engine().OnComsReply(c.event, static_cast<int>(c.data.size()), data.get(),
                                               c.tag, &oldState, &newState);
    if (c.text) {
      ASSERT_EQ(messages.shown.size(), 1u) << c.text;
      EXPECT_EQ(messages.shown[0].text, c.text);
    } else {
      EXPECT_TRUE(messages.shown.empty()) << c.event << " " << c.data.size();
    }
    EXPECT_TRUE(Idle());
    EXPECT_EQ(frame->RadioSession().Engine().NextStep(), 93);
  }
  int oldState = radio::LINK_IDLE;
  int newState = radio::LINK_IDLE;
  const std::uint8_t one = 0;
  EXPECT_THROW(frame->RadioSession().Engine().OnComsReply(-2, 1, &one, 0, &oldState, &newState),
               const char*);
}

// A client dialog or debug terminal that records the tags of the replies routed to it.
class RecordingClient final : public CAlignComms {
 public:
  void SendToSecondaryHost(std::uint8_t, int, std::uint32_t, const std::uint8_t*, int) override {}
  bool IsSecondaryHostActive() override { return false; }
  void AbortComms() override {}
  int OnCommsReply(int, int, const std::uint8_t*, int) override { return 0; }
  void ContinueComms() override {}
  void InitComms() override {}
  void SetStatusText(const std::string&) override {}
  int OnComsReply(int, int, const std::uint8_t*, int tag, int*, int*) override {
    tags.push_back(tag);
    return 0;
  }
  std::vector<int> tags;
};

TEST_F(SessionTest, AClientThatGoesTakesItsSavedRequestWithIt) {
  {
    RecordingClient dialog;
    dialog.SendCommandByte(radio::MSG_READ_ADC, 0);
    EXPECT_TRUE(CAlignComms::HasSavedRequest());
  }
  EXPECT_FALSE(CAlignComms::HasSavedRequest());
}

TEST_F(SessionTest, RepliesGoToTheTerminalThenTheRegisteredHostThenTheEngine) {
  Connect();
  RecordingClient terminal;
  RecordingClient host;
  CCommsHost& comms = frame->RadioSession().Comms();
  const std::uint8_t data[] = {0};
  int newState = radio::LINK_IDLE;
  int oldState = radio::LINK_IDLE;
  const auto route = [&](int tag) {
    frame->RadioSession().Comms().RouteCommsReply(0, 1, data, tag, &newState, &oldState);
  };

  comms.SetSecondaryHost(&host, 22);
  route(1);
  comms.SetDebugTerminal(&terminal, false);
  route(2);
  comms.SetDebugTerminal(&terminal, true);  // emulating the radio, it takes requests, not replies
  route(3);
  EXPECT_EQ(terminal.tags, std::vector<int>{2});
  EXPECT_EQ(host.tags, (std::vector<int>{1, 3}));
  comms.SetDebugTerminal(nullptr, false);
  comms.SetSecondaryHost(&host, 21);
  EXPECT_THROW(route(4), const char*);

  // The presence check's reply goes to the engine even with a host registered.
  comms.SetSecondaryHost(nullptr, 0);
  radio.SetReply(radio::MSG_READ_PARAMETER, sim::SimReply::Silence());
  frame->RadioSession().Engine().Start(58);
  ASSERT_TRUE(WaitUntil([&] { return frame->RadioSession().Engine().CurrentStep() == 58; }));
  comms.SetSecondaryHost(&host, 22);
  route(151);
  EXPECT_EQ(host.tags, (std::vector<int>{1, 3}));
  EXPECT_TRUE(WaitUntil([&] { return Idle(); }));
  comms.SetSecondaryHost(nullptr, 0);
  EXPECT_TRUE(messages.shown.empty());
}

// The debug terminal in the Programmer role takes the replies while the engine is idle; every
// change of the link goes on past it. The replies of the engine's own requests (a running
// operation, its reads after a link-up, the presence check) go to the frame whoever else is
// registered: a client dialog gets the replies only while the engine waits for none.
TEST(ReplyRoutingTest, TheRepliesOfTheEnginesRequestsAreTheFramesWhoeverElseListens) {
  session_test::FakeSessionHost sessionHost;
  RecordingClient frameClient;
  RecordingClient terminal;
  RecordingClient dialog;
  QObject context;
  CCommsHost comms(&context, sessionHost, frameClient, {},
                   [] { return std::vector<std::string>{}; });
  int step = 93;
  comms.SetCurrentStepSource([&] { return step; });
  comms.SetDebugTerminal(&terminal, false);
  const std::uint8_t data[] = {0};
  const auto routeAt = [&](int currentStep) {
    step = currentStep;
    int newState = radio::LINK_IDLE;
    int oldState = radio::LINK_BUSY;
    comms.RouteCommsReply(0, 1, data, currentStep, &newState, &oldState);
  };
  for (int at : {93, 58, 45, 54, 5}) routeAt(at);
  // The radio comes back while the engine is idle: a block without data.
  step = 93;
  int upState = radio::LINK_IDLE;
  int downState = radio::LINK_DOWN;
  comms.RouteCommsReply(0, 0, nullptr, 7, &upState, &downState);
  comms.SetDebugTerminal(nullptr, false);
  comms.SetSecondaryHost(&dialog, 22);
  for (int at : {28, 55, 58, 93}) routeAt(at);
  EXPECT_EQ(terminal.tags, std::vector<int>{93});
  EXPECT_EQ(frameClient.tags, (std::vector<int>{58, 45, 54, 5, 7, 28, 55, 58}));
  EXPECT_EQ(dialog.tags, std::vector<int>{93});
}

// The link comes back while the handling of its loss still waits for the user (a message box
// turning the event loop): the link-up is heard as one, going from the state the loss brought,
// not from the state the frame was told before it.
TEST(ReplyRoutingTest, TheLinkComingBackDuringTheHandlingOfItsLossIsALinkUp) {
  class LinkClient final : public CAlignComms {
   public:
    void SendToSecondaryHost(std::uint8_t, int, std::uint32_t, const std::uint8_t*, int) override {}
    bool IsSecondaryHostActive() override { return false; }
    void AbortComms() override {}
    int OnCommsReply(int, int, const std::uint8_t*, int) override { return 0; }
    void ContinueComms() override {}
    void InitComms() override {}
    void SetStatusText(const std::string&) override {}
    int OnLinkDown() override {
      if (whileDown) std::exchange(whileDown, nullptr)();
      return 1;
    }
    void OnLinkUp() override { ++ups; }
    std::function<void()> whileDown;
    int ups = 0;
  };
  session_test::FakeSessionHost sessionHost;
  LinkClient frameClient;
  QObject context;
  CCommsHost comms(&context, sessionHost, frameClient, {},
                   [] { return std::vector<std::string>{}; });
  comms.SetCurrentStepSource([] { return 93; });
  CAlignComms::SetReinitialising(false);
  const auto deliver = [&comms](std::uint32_t code) {
    comms.OnCommsBlock(nullptr, {code, 0, std::nullopt});
  };
  deliver(radio::REPLY_LINK_UP | 0x10000 | 512);
  frameClient.whileDown = [&] { deliver(radio::REPLY_LINK_UP | 0x10000 | 512); };
  deliver(radio::REPLY_LINK_DOWN);
  EXPECT_EQ(frameClient.ups, 1);
  EXPECT_EQ(comms.LinkState(), radio::LINK_IDLE);
}

// Once the program has taken the event (the radio has its acknowledgement) a save reads the
// radio as ever: the event has started nothing and shown nothing.
TEST_F(SessionTest, ARadioEventWhileIdleChangesNothing) {
  Connect();
  radio.SendEvent({0x78, 0x01, 0x02});
  ASSERT_TRUE(WaitUntil([&] { return radio.AllSentAcknowledged(); }));
  EXPECT_TRUE(Idle());
  std::vector<std::string> saved;
  frame->RadioSession().ServiceSteps().SetSaveAction(
      CServiceSteps::Save,
      [&](const std::optional<std::string>& code) { saved.push_back(code.value_or("")); });
  frame->RadioSession().ServiceSteps().StartSave(CServiceSteps::Save);
  ASSERT_TRUE(WaitUntil([&] { return !saved.empty() && Idle(); }));
  EXPECT_EQ(saved.size(), 1u);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SessionTest, StartCommsSessionSendsTheRequestOfTheSessionTypeAndLeavesTheReplyTag) {
  frame->PostFrameMessage(CMainFrame::StartCommsSession);
  ASSERT_TRUE(WaitUntil([&] { return !messages.shown.empty(); }));
  EXPECT_EQ(messages.shown[0].text, "Programmer unable to communicate with radio.");
  EXPECT_TRUE(radio.Requests().empty());

  Connect();
  messages.shown.clear();
  struct Case {
    int sessionType;
    sim::SimRequest request;
  };
  const Case cases[] = {{0, {radio::MSG_READ_PARAMETER, ReadOf(901)}},
                        {1, {radio::MSG_READ_ADC, {0}}}};
  for (const Case& c : cases) {
    frame->RadioSession().Engine().SetSessionType(c.sessionType);
    const std::size_t before = radio.Requests().size();
    frame->PostFrameMessage(CMainFrame::StartCommsSession);
    ASSERT_TRUE(WaitUntil([&] { return radio.Requests().size() > before; })) << c.sessionType;
    EXPECT_EQ(radio.Requests()[before].code, c.request.code) << c.sessionType;
    EXPECT_EQ(radio.Requests()[before].data, c.request.data) << c.sessionType;
    EXPECT_EQ(frame->RadioSession().Engine().CurrentSession(), c.sessionType);
    // The reply comes to an idle engine and changes nothing.
    ASSERT_TRUE(WaitUntil([&] { return frame->GetLinkState() == radio::LINK_IDLE; }));
    EXPECT_TRUE(Idle());
    EXPECT_EQ(frame->RadioSession().Engine().NextStep(), 93);
  }
  EXPECT_TRUE(messages.shown.empty());
}

// Adapters pulled out and plugged in again. The program opens the radio by a name of its own,
// as a by-id name of a USB adapter, which goes and comes back with the adapter.
class AdapterTest : public SessionTest {
 protected:
  AdapterTest() {
    EXPECT_TRUE(dir.isValid());
    std::filesystem::create_symlink(radio.DevicePath(), device);
    frame->RadioSession().Comms().SetPortSettings({1, 115200, device.string()});
    frame->RadioSession().Engine().SetPollInterval(100);  // the timer that tries the port again
  }
  void PullOut() {
    radio.Unplug();
    std::filesystem::remove(device);
  }
  void PlugIn() {
    radio.Plug();
    std::filesystem::create_symlink(radio.DevicePath(), device);
  }
  // The failed reopen is reported in the status bar, the presence check's timer tries again and
  // reports it again, the link stays closed and nothing is asked of the user.
  void ExpectClosedAndReported() {
    const auto reported = [&] {
      return frame->StatusPanes().Message().rfind("Could Not Open COM1 (", 0) == 0;
    };
    ASSERT_TRUE(WaitUntil(reported));
    EXPECT_NE(frame->StatusPanes().LinkText(), "R");
    frame->StatusPanes().SetMessage("");
    ASSERT_TRUE(WaitUntil(reported));
    EXPECT_EQ(frame->GetLinkState(), radio::LINK_CLOSED);
    EXPECT_TRUE(messages.shown.empty());
  }
  // The timer finds the adapter again: the link comes up and the radio is read again. The
  // wait's limit stays below the link's 40 s reply timeout, so the link must come back on the
  // reopen timer, yet leaves a loaded machine time to open the port and exchange link requests.
  void ExpectBack() {
    const int ssckReads = Count(radio::MSG_READ_PARAMETER, ReadOf(6001));
    ASSERT_TRUE(WaitUntil([&] { return frame->StatusPanes().LinkText() == "R"; }, 30s));
    EXPECT_TRUE(
        WaitUntil([&] { return Count(radio::MSG_READ_PARAMETER, ReadOf(6001)) > ssckReads; }));
    EXPECT_TRUE(WaitUntil([&] { return Idle(); }));
    EXPECT_EQ(frame->StatusPanes().Message(), "");
    for (const ShownMessage& message : messages.shown) ADD_FAILURE() << message.text;
  }

  QTemporaryDir dir;
  const std::filesystem::path device = dir.filePath("radio-adapter").toStdString();
};

TEST_F(AdapterTest, APortThatGoesAwayIsTriedAgainUntilItIsBackAndTheCustomisationStays) {
  Connect();
  SetRaw(CParamIndex(1400), "1234");
  const std::string identity = Raw(CParamIndex(1400));
  PullOut();
  ExpectClosedAndReported();
  PlugIn();
  ExpectBack();
  EXPECT_EQ(Raw(CParamIndex(1400)), identity);
}

// Pulled out before the radio ever answered: still no reason to end the program.
TEST_F(AdapterTest, APortThatGoesAwayBeforeTheRadioAnsweredIsTriedAgainToo) {
  radio.SetSilent(true);
  frame->StartCommsThread();
  ASSERT_TRUE(
      WaitUntil([&] { return frame->StatusPanes().PortText().toStdString() == device.string(); }));
  ASSERT_TRUE(WaitUntil([&] { return radio.BytesSeen() > 0; }));  // the port is open
  PullOut();
  ExpectClosedAndReported();
  radio.SetSilent(false);
  PlugIn();
  ExpectBack();
}

}  // namespace
