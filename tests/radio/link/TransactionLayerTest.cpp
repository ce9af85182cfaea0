/*
 * Checks how client requests become envelopes for the data link, and how link events become reply
 * codes for the client. The bridge under test sits between a fake link, which records what is
 * sent, and a recording client. Tests post requests with WmOnRequest and play the radio by passing
 * events straight to WmOnLinkEvent, so everything runs on one thread. Time-outs fire when the
 * virtual clock is advanced. A normal exchange is a request, the acknowledgement of its envelope,
 * and then one or more data events holding the reply.
 */
#include "radio/link/WmBridge.h"

#include "platform/VirtualClock.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using Bytes = std::vector<std::uint8_t>;
using radio::CommsRequestBlock;

class FakeLink final : public radio::LinkLayer {
 public:
  int DpOpen(const radio::DpOpenParams& params) override {
    opened = params;
    return openResult;
  }
  void DpClose() override { ++closes; }
  int DpResetLink() override { return 0; }
  // The payload is copied and recorded before the result is returned, so a send that is made to
  // fail through sendResult still shows up in sent.
  int DpSend(const std::uint8_t* payload, std::uint16_t length) override {
    sent.emplace_back(payload, payload + length);
    return sendResult;
  }
  void DpEventConsumed() override { ++consumed; }
  std::string DpLastOpenError() const override { return openResult ? "no such port" : ""; }
  std::uint32_t DpOpenCount() const override { return 1; }

  radio::DpOpenParams opened;
  int openResult = 0;
  int sendResult = 0;
  int closes = 0;
  int consumed = 0;
  std::vector<Bytes> sent;
};

class RecordingClient final : public radio::CommsClientSink {
 public:
  void DeliverReply(CommsRequestBlock block) override { replies.push_back(std::move(block)); }
  void ShowCommsFault(const std::string&, const std::string& text) override {
    faults.push_back(text);
  }
  void ReportOpenFailure(const std::string& reason) override { openFailures.push_back(reason); }

  std::vector<std::uint32_t> Codes() const {
    std::vector<std::uint32_t> codes;
    for (const auto& reply : replies) codes.push_back(reply.code);
    return codes;
  }

  std::vector<CommsRequestBlock> replies;
  std::vector<std::string> faults;
  std::vector<std::string> openFailures;
};

// Satisfies the bridge's constructor and drops what it is given: these tests hand link events to
// the bridge themselves.
class NullWindow final : public radio::DpEventSink {
 public:
  void PostLinkEvent(radio::DpEvent) override {}
};

Bytes Reply(std::uint8_t request, std::uint16_t segment, Bytes content, std::uint8_t status = 0) {
  // The length field covers the request code and the status as well as the content. Reply(0x9D, 0,
  // {0x34, 0x12}) therefore has length 4 and reads 04 00 00 00 00 04 9D 00 34 12. The second byte
  // is 0 in a reply; the radio's own events carry their code there.
  const std::size_t length = content.size() + 2;
  Bytes envelope{0x04,
                 0x00,
                 static_cast<std::uint8_t>(segment >> 8),
                 static_cast<std::uint8_t>(segment),
                 static_cast<std::uint8_t>(length >> 8),
                 static_cast<std::uint8_t>(length),
                 request,
                 status};
  envelope.insert(envelope.end(), content.begin(), content.end());
  return envelope;
}

class TransactionTest : public testing::Test {
 protected:
  // Opens the link for every test of the fixture. The parameters are packed from the low byte
  // upwards: 0x030701 is port 1, baud index 7 and 3 retries.
  TransactionTest() { bridge.WmOnRequest({radio::REQ_OPEN | 0x030701, 0, std::nullopt}); }

  void Event(int code, std::uint32_t value = 0, Bytes payload = {}) {
    bridge.WmOnLinkEvent({code, value, std::move(payload), 1});
  }
  void LinkUp(std::uint16_t capacity = 272) {
    Event(radio::DP_EVENT_LINK_UP, 0x10000u + capacity);
    // Drops the link-up reply, so that tests can compare the whole list of codes with what their
    // own requests caused.
    client.replies.clear();
  }
  // A request from a client that has heard of every change of the link so far.
  int Send(std::uint8_t code, std::optional<Bytes> data = std::nullopt,
           std::uint32_t inlineBits = 0) {
    const std::uint32_t value = data ? static_cast<std::uint32_t>(data->size()) : 0;
    // The message code goes into bits 16 to 23. Bytes sent without a data block travel in
    // inlineBits: their count from bit 24 up, the bytes themselves in the low 16 bits, low byte
    // first.
    return bridge.WmOnRequest({radio::REQ_SEND | static_cast<std::uint32_t>(code) << 16 | inlineBits,
                               value, data, bridge.LinkGeneration()});
  }
  // The radio acknowledges the last envelope and answers it.
  void Answer(Bytes reply) {
    // The order matters: a reply that arrives before the acknowledgement is held back, which tests
    // below exercise by posting the two events themselves.
    Event(radio::DP_EVENT_ACKNOWLEDGED);
    Event(radio::DP_EVENT_DATA, 0, std::move(reply));
  }
  Bytes LastSent() const { return link.sent.empty() ? Bytes{} : link.sent.back(); }

  platform::VirtualClock clock;
  FakeLink link;
  RecordingClient client;
  NullWindow window;
  // The timer is built before the bridge because the bridge takes a reference to it. The callback
  // names the bridge but runs only when the clock is advanced, by which time the bridge exists.
  platform::VirtualTimer timer{clock, [this] { bridge.Transactions().TnOnTimer(); }};
  radio::WmBridge bridge{link, window, timer, client};
};

TEST_F(TransactionTest, OpenPassesPortRateAndRetriesAndLinkUpReachesTheClient) {
  EXPECT_EQ(link.opened.port, 1);
  EXPECT_EQ(link.opened.baudIndex, 7);
  EXPECT_EQ(link.opened.retries, 3);
  Event(radio::DP_EVENT_LINK_UP, 0x10000u + 272);
  EXPECT_EQ(client.Codes(), std::vector<std::uint32_t>{0x10110});
  EXPECT_EQ(link.consumed, 1);
}

TEST_F(TransactionTest, AFailedOpenIsReportedWithItsReason) {
  link.openResult = radio::DP_PORT_FAILED;
  EXPECT_EQ(bridge.WmOnRequest({radio::REQ_OPEN | 0x0701, 0, std::nullopt}), radio::DP_PORT_FAILED);
  // The successful open in the fixture's constructor left no reply, so this closed reply is the
  // only one. The readable reason comes from the link's DpLastOpenError and reaches the client
  // separately.
  EXPECT_EQ(client.Codes(), std::vector<std::uint32_t>{radio::REPLY_CLOSED | 6});
  EXPECT_EQ(client.openFailures, std::vector<std::string>{"no such port"});
}

TEST_F(TransactionTest, ASmallCapacityClosesTheLink) {
  // A full segment is 6 envelope bytes plus 256 bytes of data, 262 in all. That does not fit a
  // capacity of 256, while the 272 used elsewhere holds it.
  Event(radio::DP_EVENT_LINK_UP, 0x10000u + 256);
  EXPECT_EQ(client.Codes(), std::vector<std::uint32_t>{radio::REPLY_CLOSED | 9});
  EXPECT_EQ(link.closes, 1);
}

TEST_F(TransactionTest, InlineRequestAndInlineReply) {
  LinkUp();
  // 0x02008503 means two inline bytes, 0x03 and then 0x85, and they appear in that order in the
  // envelope. The reply is packed the same way: content 34 12 becomes 0x1234 with a count of 2
  // above it.
  ASSERT_EQ(Send(0x9D, std::nullopt, 0x02008503), 0);
  EXPECT_EQ(LastSent(), (Bytes{0x04, 0x9D, 0x00, 0x00, 0x00, 0x02, 0x03, 0x85}));
  Answer(Reply(0x9D, 0, {0x34, 0x12}));
  EXPECT_EQ(client.Codes(), std::vector<std::uint32_t>{0x42001234});
}

TEST_F(TransactionTest, LongRepliesComeWithTheirData) {
  LinkUp();
  ASSERT_EQ(Send(0x9C, Bytes{0x01, 0x02, 0x03}), 0);
  EXPECT_EQ(LastSent(), (Bytes{0x04, 0x9C, 0x00, 0x00, 0x00, 0x03, 0x01, 0x02, 0x03}));
  Answer(Reply(0x9C, 0, {1, 2, 3, 4, 5}));
  ASSERT_EQ(client.replies.size(), 1u);
  EXPECT_EQ(client.replies[0].code, radio::REPLY_DATA);
  // Five bytes do not fit into the reply code, so the code is plain REPLY_DATA, value holds the
  // byte count and the bytes come in the data block.
  EXPECT_EQ(client.replies[0].value, 5u);
  EXPECT_EQ(client.replies[0].data, (Bytes{1, 2, 3, 4, 5}));
}

TEST_F(TransactionTest, ErrorRepliesCarryStatusAndDetail) {
  LinkUp();
  ASSERT_EQ(Send(0x75), 0);
  Answer(Reply(0x75, 0, {0x05}, 2));
  // The status 2 is in the low byte and the detail 5 in the byte above. Bit 0x08000000 tells this
  // code from a good reply with two inline bytes, which would begin with 0x42.
  EXPECT_EQ(client.Codes(), std::vector<std::uint32_t>{0x4A000502});
}

TEST_F(TransactionTest, AMultiSegmentReplyIsReassembled) {
  LinkUp();
  ASSERT_EQ(Send(0x97), 0);
  EXPECT_EQ(LastSent(), (Bytes{0x04, 0x97, 0x00, 0x00, 0x00, 0x00}));
  // A reply with segment number 0 and content 00 03 announces three segments, high byte first. The
  // numbered segments follow, and an empty reply with number 0 closes the series.
  Answer(Bytes{0x04, 0x00, 0x00, 0x00, 0x00, 0x04, 0x97, 0x00, 0x00, 0x03});
  Bytes expected;
  for (std::uint16_t segment = 1; segment <= 3; ++segment) {
    // 254 content bytes are the most a reply segment may hold, since request code and status bring
    // its length to 256. Here two full segments and one of 10 make 518 bytes.
    Bytes content(segment == 3 ? 10 : 254);
    std::iota(content.begin(), content.end(), static_cast<std::uint8_t>(segment * 50));
    expected.insert(expected.end(), content.begin(), content.end());
    Event(radio::DP_EVENT_DATA, 0, Reply(0x97, segment, content));
  }
  std::uint32_t total = 0;
  std::uint32_t done = 0;
  bridge.Transactions().TnGetProgress(total, done);
  // Until the end the total is an upper bound, the announced segments times 254 = 762, because the
  // size of the last segment is not announced. The amount done counts real bytes.
  EXPECT_EQ(total, 3u * 254u);
  EXPECT_EQ(done, 518u);
  EXPECT_TRUE(client.replies.empty());
  Event(radio::DP_EVENT_DATA, 0, Bytes{0x04, 0x00, 0x00, 0x00, 0x00, 0x02, 0x97, 0x00});
  ASSERT_EQ(client.replies.size(), 1u);
  EXPECT_EQ(client.replies[0].code, radio::REPLY_DATA);
  EXPECT_EQ(client.replies[0].data, expected);
  EXPECT_EQ(bridge.Transactions().State(), radio::TN_IDLE);
}

TEST_F(TransactionTest, OversizedOrSurplusReplySegmentsAbortTheTransaction) {
  // A protocol error is reported in three steps with the same reason: the request is aborted, the
  // link is down, the link is closed.
  const std::vector<std::uint32_t> abort6{radio::REPLY_ABORTED | 6, radio::REPLY_LINK_DOWN | 6,
                                          radio::REPLY_CLOSED | 6};
  struct Case {
    const char* name;
    std::vector<Bytes> segments;
  };
  const Case cases[] = {
      {"255 content bytes", {Reply(0x9B, 1, Bytes(255, 0xAA))}},
      {"a third segment of two announced",
       {Reply(0x9B, 1, {1}), Reply(0x9B, 2, {2}), Reply(0x9B, 3, {3})}},
      {"a segment out of order", {Reply(0x9B, 2, {1})}},
      {"closed before all segments", {Reply(0x9B, 1, {1}), Reply(0x9B, 0, {})}},
  };
  // The abort closes the link, so each case needs a bridge of its own. The timer must exist before
  // that bridge, hence the pointer, which is set before anything can advance the clock.
  for (const Case& c : cases) {
    RecordingClient fresh;
    FakeLink freshLink;
    radio::WmBridge* bridgePtr = nullptr;
    platform::VirtualTimer freshTimer{clock, [&] { bridgePtr->Transactions().TnOnTimer(); }};
    radio::WmBridge freshBridge{freshLink, window, freshTimer, fresh};
    bridgePtr = &freshBridge;
    freshBridge.WmOnRequest({radio::REQ_OPEN | 0x0701, 0, std::nullopt});
    freshBridge.WmOnLinkEvent({radio::DP_EVENT_LINK_UP, 0x10110, {}, 1});
    freshBridge.WmOnRequest({radio::REQ_SEND | 0x9B0000, 0, std::nullopt});
    freshBridge.WmOnLinkEvent({radio::DP_EVENT_ACKNOWLEDGED, 0, {}, 1});
    // Two segments are announced in each case, and the client's list is then cleared so that it
    // holds just what the faulty segments cause.
    freshBridge.WmOnLinkEvent({radio::DP_EVENT_DATA, 0, Reply(0x9B, 0, {0x00, 0x02}), 1});
    fresh.replies.clear();
    for (const Bytes& segment : c.segments)
      freshBridge.WmOnLinkEvent({radio::DP_EVENT_DATA, 0, segment, 1});
    EXPECT_EQ(fresh.Codes(), abort6) << c.name;
  }
}

TEST_F(TransactionTest, ABulkTransferGoesInSegmentsAndWaitsForTheLastReply) {
  LinkUp();
  Bytes image(600);
  std::iota(image.begin(), image.end(), 0);
  ASSERT_EQ(Send(0x99, image), 0);
  // The first envelope has segment number 0 and carries the number of segments to come: 600 bytes
  // go as 256 + 256 + 88, so the count is 00 03.
  EXPECT_EQ(LastSent(), (Bytes{0x04, 0x99, 0x00, 0x00, 0x00, 0x02, 0x00, 0x03}));
  const std::pair<std::uint16_t, std::size_t> segments[] = {{1, 256}, {2, 256}, {3, 88}};
  std::size_t offset = 0;
  for (auto [number, size] : segments) {
    // The radio's reply to one envelope releases the next, so exactly one segment goes out for
    // each Answer.
    Answer(Reply(0x99, 0, {}));
    Bytes expected{0x04,
                   0x99,
                   0x00,
                   static_cast<std::uint8_t>(number),
                   static_cast<std::uint8_t>(size >> 8),
                   static_cast<std::uint8_t>(size)};
    expected.insert(expected.end(), image.begin() + static_cast<std::ptrdiff_t>(offset),
                    image.begin() + static_cast<std::ptrdiff_t>(offset + size));
    EXPECT_EQ(LastSent(), expected) << number;
    offset += size;
  }
  Answer(Reply(0x99, 0, {}));
  // An empty envelope with segment number 0 tells the radio that the transfer is complete.
  EXPECT_EQ(LastSent(), (Bytes{0x04, 0x99, 0x00, 0x00, 0x00, 0x00}));
  Event(radio::DP_EVENT_ACKNOWLEDGED);
  // The closing envelope is acknowledged but gets no reply. After 300000 ms the request is
  // reported as answered, with REPLY_DATA and no data block, and not as aborted.
  clock.Advance(299999);
  EXPECT_TRUE(client.replies.empty());
  clock.Advance(1);
  EXPECT_EQ(client.Codes(), std::vector<std::uint32_t>{radio::REPLY_DATA});
  EXPECT_FALSE(client.replies[0].data);
}

TEST_F(TransactionTest, RebootCountsAsAnsweredOneSecondAfterItsAcknowledgement) {
  LinkUp();
  ASSERT_EQ(Send(0x65), 0);
  // The wait is timed from this acknowledgement. No reply envelope follows, and 1000 ms later the
  // client gets an ordinary empty answer.
  Event(radio::DP_EVENT_ACKNOWLEDGED);
  clock.Advance(999);
  EXPECT_TRUE(client.replies.empty());
  clock.Advance(1);
  EXPECT_EQ(client.Codes(), std::vector<std::uint32_t>{radio::REPLY_DATA});
}

// The radio's acknowledgement of an envelope was lost: its reply comes first, and the
// acknowledgement only when the data link has repeated the envelope.
TEST_F(TransactionTest, RepliesThatOvertakeALostAcknowledgementAreHandledAfterIt) {
  LinkUp();
  ASSERT_EQ(Send(0x9C, Bytes{0x01}), 0);
  Event(radio::DP_EVENT_DATA, 0, Reply(0x9C, 0, {1, 2, 3, 4, 5}));
  EXPECT_TRUE(client.replies.empty());
  EXPECT_EQ(link.closes, 0);
  Event(radio::DP_EVENT_ACKNOWLEDGED);
  ASSERT_EQ(client.replies.size(), 1u);
  EXPECT_EQ(client.replies[0].code, radio::REPLY_DATA);
  EXPECT_EQ(client.replies[0].data, (Bytes{1, 2, 3, 4, 5}));
  EXPECT_EQ(bridge.Transactions().State(), radio::TN_IDLE);

  // A whole multi-segment reply before the acknowledgement.
  client.replies.clear();
  ASSERT_EQ(Send(0x97), 0);
  // All four envelopes, from the announcement to the closing one, have to be kept in their order
  // of arrival, because the acknowledgement then plays them through the same segment checks.
  Event(radio::DP_EVENT_DATA, 0, Reply(0x97, 0, {0x00, 0x02}));
  Event(radio::DP_EVENT_DATA, 0, Reply(0x97, 1, Bytes(254, 0x31)));
  Event(radio::DP_EVENT_DATA, 0, Reply(0x97, 2, {0x32, 0x33}));
  Event(radio::DP_EVENT_DATA, 0, Reply(0x97, 0, {}));
  EXPECT_TRUE(client.replies.empty());
  Event(radio::DP_EVENT_ACKNOWLEDGED);
  Bytes expected(254, 0x31);
  expected.insert(expected.end(), {0x32, 0x33});
  ASSERT_EQ(client.replies.size(), 1u);
  EXPECT_EQ(client.replies[0].data, expected);

  // A bulk transfer sends its next segment only once the data link is free again.
  client.replies.clear();
  ASSERT_EQ(Send(0x9A, Bytes(300, 0x44)), 0);
  const std::size_t sent = link.sent.size();
  Event(radio::DP_EVENT_DATA, 0, Reply(0x9A, 0, {}));
  // Sending segment 1 now would meet a data link still busy with the announcement. After the
  // acknowledgement it goes out with length 01 00, the first 256 of the 300 bytes.
  EXPECT_EQ(link.sent.size(), sent);
  Event(radio::DP_EVENT_ACKNOWLEDGED);
  ASSERT_EQ(link.sent.size(), sent + 1);
  const Bytes segment = LastSent();
  EXPECT_EQ(Bytes(segment.begin(), segment.begin() + 6),
            (Bytes{0x04, 0x9A, 0x00, 0x01, 0x01, 0x00}));
  EXPECT_TRUE(client.replies.empty());
}

TEST_F(TransactionTest, AnEarlyReplyEndsWithItsTransactionAndOnlyRepliesMayComeEarly) {
  LinkUp();
  ASSERT_EQ(Send(0x21), 0);
  Event(radio::DP_EVENT_DATA, 0, Reply(0x21, 0, {0x0A, 0x0B, 0x0C, 0x0D}));
  // Ending the transaction must also discard the held reply. The next request has the same code
  // 0x21, so a leftover 0A 0B 0C 0D would pass for its answer once it is acknowledged.
  Event(radio::DP_EVENT_TX_ABORTED);
  Event(radio::DP_EVENT_LINK_LOST, 8);
  Event(radio::DP_EVENT_LINK_UP, 0x10110);
  client.replies.clear();
  ASSERT_EQ(Send(0x21), 0);
  Answer(Reply(0x21, 0, {0x01, 0x02, 0x03, 0x04}));
  ASSERT_EQ(client.replies.size(), 1u);
  EXPECT_EQ(client.replies[0].data, (Bytes{0x01, 0x02, 0x03, 0x04}));

  // What is not a reply to the request in flight is still refused at once.
  client.replies.clear();
  ASSERT_EQ(Send(0x21), 0);
  Event(radio::DP_EVENT_DATA, 0, Reply(0x22, 0, {}));
  EXPECT_EQ(client.Codes(),
            (std::vector<std::uint32_t>{radio::REPLY_ABORTED | 6, radio::REPLY_LINK_DOWN | 6,
                                        radio::REPLY_CLOSED | 6}));
}

TEST_F(TransactionTest, ARequestAfterThe1FReplyWaitsOneSecond) {
  LinkUp();
  ASSERT_EQ(Send(0x1F), 0);
  Answer(Reply(0x1F, 0, {}));
  const std::size_t sentBefore = link.sent.size();
  // The request is accepted at once, with result 0, but its envelope is held until the second is
  // over; the client need not try again.
  ASSERT_EQ(Send(0x21), 0);
  EXPECT_EQ(link.sent.size(), sentBefore);
  clock.Advance(1000);
  EXPECT_EQ(LastSent(), (Bytes{0x04, 0x21, 0x00, 0x00, 0x00, 0x00}));
}

TEST_F(TransactionTest, SilenceAbortsAfterFortySeconds) {
  LinkUp();
  ASSERT_EQ(Send(0x21), 0);
  // No acknowledgement is given here, so the 40000 ms run from the send. After the abort the link
  // is closed, and further requests are refused with TN_WRONG_STATE until it is opened again.
  clock.Advance(39999);
  EXPECT_TRUE(client.replies.empty());
  clock.Advance(1);
  EXPECT_EQ(client.Codes(),
            (std::vector<std::uint32_t>{radio::REPLY_ABORTED | 5, radio::REPLY_LINK_DOWN | 5,
                                        radio::REPLY_CLOSED | 5}));
  ASSERT_EQ(Send(0x21), radio::TN_WRONG_STATE);
}

TEST_F(TransactionTest, RadioEventsPassWhileIdleAndAbortATransaction) {
  LinkUp();
  // The second byte, 0x78, is not 0, which marks a message the radio sends of its own accord. When
  // idle it reaches the client as 0x20000078, with its two bytes in a data block and not inline.
  const Bytes event{0x04, 0x78, 0x00, 0x00, 0x00, 0x02, 0xAB, 0xCD};
  Event(radio::DP_EVENT_DATA, 0, event);
  ASSERT_EQ(client.replies.size(), 1u);
  EXPECT_EQ(client.replies[0].code, 0x20000078u);
  EXPECT_EQ(client.replies[0].data, (Bytes{0xAB, 0xCD}));
  client.replies.clear();
  ASSERT_EQ(Send(0x21), 0);
  Event(radio::DP_EVENT_ACKNOWLEDGED);
  Event(radio::DP_EVENT_DATA, 0, event);
  EXPECT_EQ(client.Codes(),
            (std::vector<std::uint32_t>{radio::REPLY_ABORTED | 6, radio::REPLY_LINK_DOWN | 6,
                                        radio::REPLY_CLOSED | 6}));
  EXPECT_EQ(link.closes, 1);
}

TEST_F(TransactionTest, RefusedRequestsComeBackAsAborted) {
  LinkUp();
  // The limit for a single envelope is 256 bytes of data; 0x99 and 0x9A, which go in segments,
  // take more. Each refusal is both returned and delivered as an aborted reply, and it leaves the
  // link open, as the accepted request below shows.
  EXPECT_EQ(Send(0x9C, Bytes(257)), radio::TN_BAD_LENGTH);
  EXPECT_EQ(Send(0x00), radio::TN_NO_MESSAGE_TYPE);
  ASSERT_EQ(Send(0x21), 0);
  EXPECT_EQ(Send(0x21), radio::TN_NOT_IDLE);
  EXPECT_EQ(client.Codes(),
            (std::vector<std::uint32_t>{radio::REPLY_ABORTED | 11, radio::REPLY_ABORTED | 10,
                                        radio::REPLY_ABORTED | 2}));
}

// The link went and came back before the client heard of it: a write the client made under the
// link generation it knew is answered as aborted and never reaches the link, whatever its code; a
// read still goes out, and the link stays ready for the client once it has caught up.
TEST_F(TransactionTest, AWriteMadeBeforeTheLinkChangedIsRefusedUnsent) {
  LinkUp();
  const std::uint32_t heard = bridge.LinkGeneration();
  Event(radio::DP_EVENT_LINK_LOST, radio::DP_LOST_PEER_RESTARTED);
  Event(radio::DP_EVENT_LINK_UP, 0x10110);
  client.replies.clear();
  const std::size_t sentBefore = link.sent.size();
  // Like Send, but with the generation noted before the link changed instead of the current one.
  const auto sendAsHeard = [&](std::uint8_t code) {
    return bridge.WmOnRequest(
        {radio::REQ_SEND | static_cast<std::uint32_t>(code) << 16, 0, std::nullopt, heard});
  };
  const std::uint8_t writes[] = {radio::MSG_33, radio::MSG_REBOOT, 0xEE};
  for (const std::uint8_t write : writes) {
    SCOPED_TRACE(static_cast<int>(write));
    EXPECT_EQ(sendAsHeard(write), radio::TN_LINK_CHANGED);
    EXPECT_EQ(client.replies.back().code, radio::REPLY_ABORTED | radio::TN_LINK_CHANGED);
  }
  EXPECT_EQ(link.sent.size(), sentBefore);
  // A refusal must not leave a transaction behind, or the read below would be turned away as not
  // idle.
  EXPECT_EQ(bridge.Transactions().State(), radio::TN_IDLE);

  ASSERT_EQ(sendAsHeard(radio::MSG_READ_RADIO_MODE), 0);
  EXPECT_EQ(link.sent.size(), sentBefore + 1);
  Answer(Reply(radio::MSG_READ_RADIO_MODE, 0, {}));
  ASSERT_EQ(Send(radio::MSG_33), 0);
  EXPECT_EQ(LastSent()[1], radio::MSG_33);
}

TEST_F(TransactionTest, LosingTheLinkEndsTheTransaction) {
  LinkUp();
  ASSERT_EQ(Send(0x21), 0);
  Event(radio::DP_EVENT_TX_ABORTED);
  Event(radio::DP_EVENT_LINK_LOST, 8);
  // The abort carries no reason of its own; the link-down reply has the link's value 8. No closed
  // reply follows, so the next link-up is reported without another open.
  EXPECT_EQ(client.Codes(),
            (std::vector<std::uint32_t>{radio::REPLY_ABORTED, radio::REPLY_LINK_DOWN | 8}));
  Event(radio::DP_EVENT_LINK_UP, 0x10110);
  EXPECT_EQ(client.replies.back().code, 0x10110u);
}

// An unplugged adapter: the running request is aborted and the link closed, so that the client
// opens the port again.
TEST_F(TransactionTest, APortThatHasGoneClosesTheLink) {
  LinkUp();
  ASSERT_EQ(Send(0x21), 0);
  const int closesBefore = link.closes;
  Event(radio::DP_EVENT_PORT_LOST);
  EXPECT_EQ(client.Codes(),
            (std::vector<std::uint32_t>{radio::REPLY_ABORTED | radio::TN_PORT_LOST,
                                        radio::REPLY_LINK_DOWN | radio::TN_PORT_LOST,
                                        radio::REPLY_CLOSED | radio::TN_PORT_LOST}));
  EXPECT_EQ(link.closes, closesBefore + 1);
  EXPECT_EQ(bridge.Transactions().State(), radio::TN_CLOSED);
}

TEST_F(TransactionTest, AMalformedEnvelopeAbortsWithCodeSix) {
  LinkUp();
  ASSERT_EQ(Send(0x21), 0);
  Event(radio::DP_EVENT_ACKNOWLEDGED);
  // The length field says 0x0100 = 256, but two bytes follow the six-byte envelope header. The
  // bridge must go by the size it received, and it ends the link with reason 6.
  Event(radio::DP_EVENT_DATA, 0,
        Bytes{0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x21, 0x00});  // length beyond the frame
  EXPECT_EQ(client.replies.back().code, radio::REPLY_CLOSED | 6);
}

}  // namespace
