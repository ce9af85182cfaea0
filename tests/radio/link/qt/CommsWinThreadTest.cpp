#include "radio/link/qt/CommsWinThread.h"

#include "tests/app/EventLoopWait.h"
#include "tests/sim/SimRadio.h"

#include <QCoreApplication>
#include <algorithm>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

struct Received {
  int event;
  int count;
  Bytes data;
  int state;
  bool isReply;  // the answer to a request, not a change of the link
  std::uint32_t kind;
};

// A radio client on the test's thread, as the main frame will be.
class TestClient final : public radio::CommsClient {
 public:
  void OnCommsBlock(radio::CommsChannel* sender, const radio::CommsRequestBlock& block) override {
    radio::PsReply reply;
    const int state = ps.PsDecodeReply(sender, block, reply);
    if (block.code == 0) return;
    Bytes data;
    if (reply.data) data.assign(reply.data, reply.data + reply.count);
    const bool isReply = (block.code & radio::kCommsKindMask) == radio::REPLY_DATA;
    received.push_back({reply.event, reply.count, data, state, isReply,
                        block.code & radio::kCommsKindMask});
  }
  void OnCommsFault(const std::string&, const std::string& text) override {
    faults.push_back(text);
  }
  void OnPortOpenFailed(const std::string& reason) override { openFailures.push_back(reason); }

  radio::CallerLink ps;
  std::vector<Received> received;
  std::vector<std::string> faults;
  std::vector<std::string> openFailures;
};

QCoreApplication& App() {
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return app;
}

class CommsWinThreadTest : public testing::Test {
 protected:
  CommsWinThreadTest() { App(); }

  void Connect() {
    thread.OnStartComms();
    ASSERT_TRUE(WaitUntil([&] {
      return client.ps.State() == radio::LINK_CLOSED &&
             client.ps.PsOpen(1, 7, 3) == radio::LINK_DOWN;
    }));
    ASSERT_TRUE(WaitUntil([&] { return client.ps.State() == radio::LINK_IDLE; }));
    ASSERT_EQ(client.received.size(), 1u);
    EXPECT_EQ(client.received[0].event, 272);
    client.received.clear();
  }
  // Sends a read of parameter 901 and waits for what comes back.
  bool ReadParameter() {
    const std::size_t before = client.received.size();
    if (client.ps.PsSendWord(radio::MSG_READ_PARAMETER, 901) != radio::LINK_BUSY) return false;
    return WaitUntil([&] { return client.received.size() > before; });
  }
  // The reply among the blocks received. A link just come back may still report itself (the
  // radio asks again for a link whose answer was slow) before the reply arrives.
  const Received* ReadReply() {
    if (client.ps.PsSendWord(radio::MSG_READ_PARAMETER, 901) != radio::LINK_BUSY) return nullptr;
    const auto reply = [&] {
      return std::find_if(client.received.begin(), client.received.end(),
                          [](const Received& block) { return block.isReply; });
    };
    if (!WaitUntil([&] { return reply() != client.received.end(); })) return nullptr;
    return &*reply();
  }

  sim::SimRadio radio;
  TestClient client;
  QObject context;
  radio::CCommsWinThread thread{&context, client, [this](int) { return radio.DevicePath(); }};
};

TEST_F(CommsWinThreadTest, SetsUpTheLinkAndCarriesARequestAndItsReply) {
  radio.SetReply(radio::MSG_READ_PARAMETER, sim::SimReply::Ok({0x12, 0x34, 0x56, 0x78}));
  Connect();
  ASSERT_TRUE(ReadParameter());
  EXPECT_EQ(client.received[0].event, 0);
  EXPECT_EQ(client.received[0].data, (Bytes{0x12, 0x34, 0x56, 0x78}));
  EXPECT_EQ(client.received[0].state, radio::LINK_IDLE);
  const auto requests = radio.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].code, radio::MSG_READ_PARAMETER);
  EXPECT_EQ(requests[0].data, (Bytes{0x03, 0x85}));
}

TEST_F(CommsWinThreadTest, ErrorRepliesReachTheClientWithStatusAndDetail) {
  radio.SetReply(radio::MSG_READ_PARAMETER, sim::SimReply::Error(4, {1}));
  Connect();
  ASSERT_TRUE(ReadParameter());
  EXPECT_EQ(client.received[0].event, -1);
  EXPECT_EQ(client.received[0].data, (Bytes{4, 1}));
}

TEST_F(CommsWinThreadTest, RecoversFromLostDamagedAndUnacknowledgedFrames) {
  struct Step {
    const char* fault;
    std::function<void(sim::SimRadio&)> arrange;
    int minFrames;  // the fewest times the request must have crossed the line
    Bytes content;
  };
  const std::vector<Step> steps = {
      {"request lost on its way to the radio",
       [](sim::SimRadio& r) { r.DropIncomingFrames(1); },
       2,
       {0x11, 0x22, 0x33, 0x44}},
      {"reply damaged on its way back",
       [](sim::SimRadio& r) { r.CorruptOutgoingFrames(1); },
       1,
       {0x55, 0x66, 0x77, 0x88, 0x99}},
      {"acknowledgement of the request lost",
       [](sim::SimRadio& r) { r.DropAcknowledgements(1); },
       2,
       {0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}},
      {"no fault: the link still carries requests",
       [](sim::SimRadio&) {},
       1,
       {0x01, 0x02, 0x03, 0x04}},
  };
  Connect();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(steps[i].fault);
    radio.SetReply(radio::MSG_READ_PARAMETER, sim::SimReply::Ok(steps[i].content));
    steps[i].arrange(radio);
    const int framesBefore = radio.DataFramesSeen();
    // Anything the stack sent after the last reply (an abort, a link-down) would have come
    // before this request's reply: each step's reply is the only block since the last one.
    ASSERT_TRUE(ReadParameter());
    ASSERT_EQ(client.received.size(), i + 1);
    EXPECT_EQ(client.received[i].event, 0);
    EXPECT_EQ(client.received[i].data, steps[i].content);
    EXPECT_EQ(client.received[i].state, radio::LINK_IDLE);
    // The radio took the request exactly once, however often it crossed the line.
    const auto requests = radio.Requests();
    ASSERT_EQ(requests.size(), i + 1);
    EXPECT_EQ(requests[i].code, radio::MSG_READ_PARAMETER);
    EXPECT_EQ(requests[i].data, (Bytes{0x03, 0x85}));
    EXPECT_GE(radio.DataFramesSeen() - framesBefore, steps[i].minFrames);
  }
  EXPECT_EQ(radio.LinkUpCount(), 1);  // recovered by the link itself, never by a restart
}

TEST_F(CommsWinThreadTest, NoiseOnTheLineDoesNotDisturbTheLink) {
  Connect();
  Bytes noise;
  for (int i = 0; i < 2000; ++i) noise.push_back(static_cast<std::uint8_t>(i * 91 + 7));
  radio.SendRaw(noise);
  ASSERT_TRUE(ReadParameter());
  EXPECT_EQ(client.received.back().event, 0);
}

// The reply timeout gives up a request the radio never answers: the request ends, the link goes
// down and is closed, so that the client opens the port again.
TEST_F(CommsWinThreadTest, ARequestWithoutAReplyIsGivenUpAfterTheReplyTimeout) {
  radio.SetReply(radio::MSG_READ_PARAMETER, sim::SimReply::Silence());
  thread.SetReplyTimeout(300);
  Connect();
  ASSERT_TRUE(ReadParameter());
  ASSERT_TRUE(WaitUntil([&] { return client.ps.State() == radio::LINK_CLOSED; }));
  ASSERT_EQ(client.received.size(), 3u);
  EXPECT_EQ(client.received[0].state, radio::LINK_IDLE);  // the request aborted
  EXPECT_EQ(client.received[1].state, radio::LINK_DOWN);
  EXPECT_EQ(client.received[2].state, radio::LINK_CLOSED);
  EXPECT_EQ(radio.Requests().size(), 1u);
}

TEST_F(CommsWinThreadTest, ARadioRestartDuringATransactionAbortsItAndTheLinkComesBack) {
  radio.SetReply(radio::MSG_READ_PARAMETER, sim::SimReply::Silence());
  Connect();
  ASSERT_EQ(client.ps.PsSendWord(radio::MSG_READ_PARAMETER, 901), radio::LINK_BUSY);
  ASSERT_TRUE(radio.WaitFor([&] { return radio.Requests().size() == 1; }, 10s));
  radio.RestartLink();
  ASSERT_TRUE(WaitUntil([&] { return client.received.size() >= 3; }));
  EXPECT_EQ(client.received[0].state, radio::LINK_IDLE);  // aborted
  EXPECT_EQ(client.received[1].state, radio::LINK_DOWN);  // link down, reason 0
  EXPECT_EQ(client.received[1].event, 0);
  EXPECT_EQ(client.received[2].state, radio::LINK_IDLE);  // link up again
  EXPECT_EQ(client.received[2].event, 272);
}

// A radio cut off at a request in each way a radio goes quiet, and back after a while. The
// request is given up and the link goes down: a radio silent at a request leaves it unanswered
// until the reply timeout closes the port, a radio switched off and on asks for the link again,
// and a pulled cable closes the port until it is plugged in again. Once it is back the link comes
// up and carries the next request. The session engine's tests replay these blocks.
TEST_F(CommsWinThreadTest, ARadioCutOffAtARequestComesBackAndCarriesTheNextOne) {
  using CutOff = sim::SimRadio::CutOff;
  struct Case {
    const char* name;
    CutOff how;
    int replyTimeoutMs;
    std::vector<int> states;  // what the client sees from the request to the link's return
  };
  const Case cases[] = {
      {"silence",
       CutOff::Silence,
       500,
       {radio::LINK_IDLE, radio::LINK_DOWN, radio::LINK_CLOSED, radio::LINK_IDLE}},
      {"power cycle",
       CutOff::PowerCycle,
       radio::kReplyTimeoutMs,
       {radio::LINK_IDLE, radio::LINK_DOWN, radio::LINK_IDLE}},
      {"cable pulled",
       CutOff::Unplug,
       radio::kReplyTimeoutMs,
       {radio::LINK_IDLE, radio::LINK_DOWN, radio::LINK_CLOSED, radio::LINK_IDLE}},
  };
  radio.SetReply(radio::MSG_READ_PARAMETER, sim::SimReply::Ok({0x42}));
  Connect();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    thread.SetReplyTimeout(c.replyTimeoutMs);
    RunPostedEvents();
    client.received.clear();
    const std::size_t taken = radio.Requests().size();
    radio.CutOffAfter(radio::MSG_READ_PARAMETER, c.how, 100ms);
    ASSERT_EQ(client.ps.PsSendWord(radio::MSG_READ_PARAMETER, 901), radio::LINK_BUSY);
    // A closed port is opened again, as often as it takes while the cable is out.
    ASSERT_TRUE(WaitUntil([&] {
      if (client.ps.State() == radio::LINK_CLOSED) client.ps.PsOpen(1, 7, 3);
      return client.ps.State() == radio::LINK_IDLE && client.received.size() >= c.states.size();
    }));
    std::vector<int> states;
    for (const Received& block : client.received)
      if (states.empty() || block.state != states.back()) states.push_back(block.state);
    EXPECT_EQ(states, c.states);
    EXPECT_EQ(client.received.back().event, 272) << "the link is up";
    EXPECT_EQ(radio.CutOffs(), &c - cases + 1);
    EXPECT_EQ(radio.Requests().size(), taken + 1) << "taken once, never answered";
    client.received.clear();
    const Received* reply = ReadReply();
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->data, Bytes{0x42});
  }
}

// A radio that restarts after a reboot request stays silent for its restart time before it asks
// for the link: only then does the link go down and come up again.
TEST_F(CommsWinThreadTest, ARebootedRadioAsksForTheLinkOnceItHasStarted) {
  constexpr auto kStart = 300ms;
  radio.SetRestartSilence(kStart);
  Connect();
  const auto sent = std::chrono::steady_clock::now();
  ASSERT_EQ(client.ps.PsSend(radio::MSG_REBOOT, client.ps.IssueToken()), radio::LINK_BUSY);
  ASSERT_TRUE(WaitUntil([&] { return radio.LinkUpCount() == 2 && client.received.size() >= 3; }));
  EXPECT_GE(std::chrono::steady_clock::now() - sent, kStart);
  std::vector<int> states;
  for (const Received& block : client.received) states.push_back(block.state);
  // The reboot ends (answered after its wait, or given up as the link goes down), the link goes
  // down as the radio asks for it, and comes up again.
  EXPECT_EQ(states, (std::vector<int>{radio::LINK_IDLE, radio::LINK_DOWN, radio::LINK_IDLE}));
  EXPECT_EQ(client.received.back().event, 272);
}

// The radio restarts the link and the comms thread has it back before the client has heard of
// either: a write under a token issued before is never sent to whatever radio is there now, and
// ends as a request the link did not carry. A token issued once the client has heard of the
// change carries the write.
TEST_F(CommsWinThreadTest, AWriteUnderATokenFromBeforeARestartOfTheLinkNeverReachesTheRadio) {
  Connect();
  const radio::LinkToken token = client.ps.IssueToken();
  const int linkUps = radio.LinkUpCount();
  radio.RestartLink();
  // The client's event loop does not turn meanwhile: to the client the link is as it was.
  ASSERT_TRUE(radio.WaitFor([&] { return radio.LinkUpCount() > linkUps; }, 120s));
  ASSERT_TRUE(client.ps.IsLive(token));
  ASSERT_EQ(client.ps.PsSend(radio::MSG_33, token), radio::LINK_BUSY);

  const auto aborted = [&] {
    return std::any_of(client.received.begin(), client.received.end(),
                       [](const Received& block) { return block.kind == radio::REPLY_ABORTED; });
  };
  ASSERT_TRUE(WaitUntil(aborted));
  const auto took33 = [&] {
    const auto requests = radio.Requests();
    return std::any_of(requests.begin(), requests.end(), [](const sim::SimRequest& request) {
      return request.code == radio::MSG_33;
    });
  };
  EXPECT_FALSE(took33());
  EXPECT_FALSE(client.ps.IsLive(token));

  // Once the client is idle on the link back, a token issued then carries the write; should the
  // link change once more first, the write is refused like the last one and made again.
  ASSERT_TRUE(WaitUntil([&] {
    if (std::any_of(client.received.begin(), client.received.end(),
                    [](const Received& block) { return block.isReply; }))
      return true;
    if (client.ps.State() == radio::LINK_IDLE)
      client.ps.PsSend(radio::MSG_33, client.ps.IssueToken());
    return false;
  }));
  EXPECT_TRUE(took33());
}

TEST_F(CommsWinThreadTest, SegmentedRepliesAndBulkTransfersCrossTheLine) {
  Bytes list(600);
  for (std::size_t i = 0; i < list.size(); ++i) list[i] = static_cast<std::uint8_t>(i * 7);
  radio.SetReply(radio::MSG_READ_PARAMETER_LIST, sim::SimReply::Segmented(list));
  Connect();
  ASSERT_EQ(client.ps.PsSend(radio::MSG_READ_PARAMETER_LIST), radio::LINK_BUSY);
  ASSERT_TRUE(WaitUntil([&] { return !client.received.empty(); }));
  EXPECT_EQ(client.received[0].data, list);

  client.received.clear();
  ASSERT_EQ(client.ps.PsSendData(radio::MSG_DOWNLOAD_CUSTOMISATION,
                                 static_cast<std::uint32_t>(list.size()), list.data(),
                                 client.ps.IssueToken()),
            radio::LINK_BUSY);
  ASSERT_TRUE(WaitUntil([&] { return !client.received.empty(); }));
  EXPECT_EQ(client.received[0].event, 0);
  EXPECT_EQ(radio.BulkData(radio::MSG_DOWNLOAD_CUSTOMISATION), list);
}

TEST(CommsWinThreadOpen, APortThatCannotBeOpenedIsReportedInWords) {
  App();
  TestClient client;
  QObject context;
  radio::CCommsWinThread thread{&context, client,
                                [](int) { return std::string("/dev/no-such-radio-port"); }};
  thread.OnStartComms();
  ASSERT_TRUE(WaitUntil([&] { return client.ps.PsOpen(1, 7, 3) == radio::LINK_DOWN; }));
  ASSERT_TRUE(WaitUntil([&] { return client.ps.State() == radio::LINK_CLOSED; }));
  ASSERT_EQ(client.openFailures.size(), 1u);
  EXPECT_NE(client.openFailures[0].find("does not exist"), std::string::npos);
}

}  // namespace
