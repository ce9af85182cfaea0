/*
 * Drives the data link against a fake serial line and a virtual clock, and checks the bytes it
 * writes, the rate it writes them at and the events it posts. Bytes given to the fake line are
 * taken in by the link's reader thread, which may write an answer and post events to the sink
 * before the test collects both. Protocol time passes in explicit ticks, so time-outs can be
 * checked to the exact tick. Tests that need a working link start with BringUp, which also empties
 * the records of writes and events.
 */
#include "radio/link/DataLink.h"

#include "platform/VirtualClock.h"
#include "radio/link/FakeSerialLine.h"
#include "tests/sim/SimWire.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <utility>

namespace {

using radio::DpEvent;
using test::Bytes;

// 0x16 0x10 0x02 opens the frame and 0x10 0x03 ends its body; the CRC follows, low byte first.
// Between them stand the four header bytes: type 1, argument 0xFF, then 1 and 0x82.
const Bytes kFirstLinkRequest{0x16, 0x10, 0x02, 0x01, 0xFF, 0x01, 0x82, 0x10, 0x03, 0x06, 0x34};
const Bytes kWakeUp{'a', 't', '\r', 'a', 't', '\r', 'a', 't', 'c', '\r'};

class RecordingSink final : public radio::DpEventSink {
 public:
  radio::LinkLayer* link = nullptr;

  void PostLinkEvent(DpEvent event) override {
    {
      std::lock_guard lock(m_mutex);
      m_events.push_back(std::move(event));
    }
    // Called after m_mutex is released: the mutex is not recursive, so a link that posted another
    // event from inside this call would otherwise block on it.
    link->DpEventConsumed();
  }
  std::vector<DpEvent> Take() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_events, {});
  }

 private:
  std::mutex m_mutex;
  std::vector<DpEvent> m_events;
};

std::vector<int> Codes(const std::vector<DpEvent>& events) {
  std::vector<int> codes;
  for (const DpEvent& event : events) codes.push_back(event.code);
  return codes;
}

class DataLinkTest : public testing::Test {
 protected:
  // The link is declared after the sink and built from the port and the clock, so its address is
  // handed to the sink afterwards, before any Open can cause an event.
  DataLinkTest() { sink.link = &link; }

  int Open(std::uint16_t baudIndex = 7, std::uint16_t retries = 3, std::uint16_t portNumber = 1) {
    return link.DpOpen({&sink, portNumber, baudIndex, retries});
  }
  void Tick(int ticks) {
    for (int i = 0; i < ticks; ++i) {
      clock.Advance(radio::kDpTickMs);
      link.DpTick();
    }
  }
  void RadioSends(std::uint8_t type, std::uint8_t argument, Bytes payload = {},
                  std::uint8_t version = 0) {
    // Deliver returns once the reader has come back for more bytes, so whatever the link wrote or
    // posted while handling this frame is already recorded when RadioSends returns.
    ASSERT_TRUE(
        port.Deliver(sim::EncodeWireFrame({type, argument, 1, version, std::move(payload)})));
  }
  // Opens and completes the link set-up with a radio offering the given size code.
  void BringUp(std::uint8_t sizeCode = 16, std::uint16_t baudIndex = 7, std::uint16_t retries = 3) {
    ASSERT_EQ(Open(baudIndex, retries), 0);
    // The radio's own link request comes first, then its acknowledgement with argument 1; the link
    // counts as up after the second.
    RadioSends(1, sizeCode, {}, 0x82);
    RadioSends(2, 1);
    const auto events = sink.Take();
    ASSERT_EQ(Codes(events), std::vector<int>{radio::DP_EVENT_LINK_UP});
    // Size code 16 gives (16 + 1) * 16 = 272 bytes of capacity, so the event value is 0x10000 +
    // 272 = 0x10110.
    EXPECT_EQ(events[0].value, (sizeCode + 1u) * 16u + 0x10000u);
    port.TakeWritten();
  }
  // Also empties the record, so a following call sees later writes alone. With nothing written it
  // fails the test and returns no bytes instead of indexing an empty vector.
  Bytes OnlyWrite() {
    auto written = port.TakeWritten();
    EXPECT_EQ(written.size(), 1u);
    return written.empty() ? Bytes{} : written[0].bytes;
  }

  platform::VirtualClock clock;
  test::FakeSerialLine port;
  RecordingSink sink;
  radio::DataLink link{port, clock, [](int) { return std::string("/dev/fake"); }};
};

TEST_F(DataLinkTest, OpenSendsTheFirstLinkRequestAtTheConfiguredRate) {
  ASSERT_EQ(Open(5), 0);
  const auto written = port.TakeWritten();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].bytes, kFirstLinkRequest);
  EXPECT_EQ(written[0].baudRate, 38400);
}

TEST_F(DataLinkTest, OpenRefusesBadArguments) {
  EXPECT_EQ(link.DpOpen({nullptr, 1, 7, 3}), radio::DP_NO_WINDOW);
  EXPECT_EQ(Open(7, 3, 0), radio::DP_PORT_FAILED);
  EXPECT_EQ(Open(7, 3, 10), radio::DP_PORT_FAILED);
  EXPECT_EQ(Open(8), radio::DP_BAD_BAUD);
  port.FailOpen(true);
  EXPECT_EQ(Open(), radio::DP_PORT_FAILED);
  EXPECT_EQ(link.DpLastOpenError(), "refused");
  EXPECT_EQ(link.DpResetLink(), radio::DP_NOT_OPEN);
}

TEST_F(DataLinkTest, SetUpAnswersTheRadiosRequestAndComesUpOnItsAcknowledgement) {
  ASSERT_EQ(Open(), 0);
  port.TakeWritten();
  RadioSends(1, 16, {}, 0x82);
  EXPECT_EQ(OnlyWrite(), (Bytes{0x16, 0x10, 0x02, 0x02, 0x01, 0x01, 0x00, 0x10, 0x03, 0x8F, 0xFB}));
  RadioSends(2, 1);
  EXPECT_TRUE(port.TakeWritten().empty());
  const auto events = sink.Take();
  ASSERT_EQ(Codes(events), std::vector<int>{radio::DP_EVENT_LINK_UP});
  EXPECT_EQ(events[0].value, 0x10000u + 272u);
  EXPECT_TRUE(link.IsLinkUp());
}

TEST_F(DataLinkTest, ReportsOnceThatThePortHasGoneAndStopsReading) {
  BringUp();
  port.Unplug();
  std::vector<DpEvent> events;
  // Unplug does not wait for the reader as Deliver does, so the event is polled for, up to 500 * 5
  // ms = 2.5 seconds.
  for (int i = 0; i < 500 && events.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    events = sink.Take();
  }
  EXPECT_EQ(Codes(events), std::vector<int>{radio::DP_EVENT_PORT_LOST});
  // The reader has ended by itself; closing still works, and once it has joined the reader,
  // everything the reader posted is in the sink.
  link.DpClose();
  EXPECT_FALSE(port.IsOpen());
  EXPECT_TRUE(sink.Take().empty());
}

// Both requests differ from the accepted one (size code 16, version 0x82) in a single field: the
// first in its size code 0xFF, the second in its version 0x83. Neither gets an answer.
TEST_F(DataLinkTest, IgnoresLinkRequestsItCannotAccept) {
  ASSERT_EQ(Open(), 0);
  port.TakeWritten();
  RadioSends(1, 0xFF, {}, 0x82);
  RadioSends(1, 16, {}, 0x83);
  EXPECT_TRUE(port.TakeWritten().empty());
}

TEST_F(DataLinkTest, SendsOneDataFrameAndReportsItsAcknowledgement) {
  BringUp();
  const Bytes envelope{0x04, 0x9D, 0x00, 0x00, 0x00, 0x02, 0x03, 0x85};
  ASSERT_EQ(link.DpSend(envelope.data(), 8), 0);
  EXPECT_EQ(OnlyWrite(), (Bytes{0x16, 0x10, 0x02, 0x04, 0x01, 0x01, 0x00, 0x04, 0x9D, 0x00, 0x00,
                                0x00, 0x02, 0x03, 0x85, 0x10, 0x03, 0x3E, 0x97}));
  EXPECT_EQ(link.DpSend(envelope.data(), 8), radio::DP_BUSY);
  // An acknowledgement names the next frame the radio expects. The frame sent above carried number
  // 1, so argument 2 confirms it and frees the link for another send.
  RadioSends(2, 2);
  EXPECT_EQ(Codes(sink.Take()), std::vector<int>{radio::DP_EVENT_ACKNOWLEDGED});
  EXPECT_EQ(link.DpSend(envelope.data(), 8), 0);
}

TEST_F(DataLinkTest, SendRefusesWhatItCannotCarry) {
  const Bytes payload(300, 0x55);
  EXPECT_EQ(link.DpSend(payload.data(), 8), radio::DP_NOT_OPEN);
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(link.DpSend(payload.data(), 8), radio::DP_BUSY);  // link not up
  RadioSends(1, 16, {}, 0x82);
  RadioSends(2, 1);
  EXPECT_EQ(link.DpSend(nullptr, 8), radio::DP_BAD_ARGUMENT);
  EXPECT_EQ(link.DpSend(payload.data(), 0), radio::DP_BAD_ARGUMENT);
  EXPECT_EQ(link.DpSend(payload.data(), 273), radio::DP_TOO_LONG);
}

// 300 bytes are within the capacity of 528, but each 0x10 is sent twice: 600 bytes of payload plus
// 11 of framing make 611. The same number of ordinary bytes needs 311 and is accepted.
TEST_F(DataLinkTest, SendRefusesAPayloadThatWouldNotFitTheTransmitBufferOnceStuffed) {
  BringUp(32);  // capacity 528
  const Bytes allDle(300, 0x10);
  EXPECT_EQ(link.DpSend(allDle.data(), 300), radio::DP_TOO_LONG);
  const Bytes plain(300, 0x55);
  EXPECT_EQ(link.DpSend(plain.data(), 300), 0);
}

TEST_F(DataLinkTest, RetransmissionTimeOutsFollowRateAndCapacity) {
  // Indexed by baud index. With 272 bytes the time-out levels off at 6 ticks from index 5 on,
  // while 4080 bytes, (254 + 1) * 16, still gains from the higher rates.
  const std::uint16_t small[] = {103, 52, 26, 13, 7, 6, 6, 6};
  const std::uint16_t large[] = {1488, 744, 372, 186, 93, 47, 31, 16};
  for (int baud = 0; baud < 8; ++baud) {
    EXPECT_EQ(radio::DpRetransmitTicks(272, baud), small[baud]) << baud;
    EXPECT_EQ(radio::DpRetransmitTicks(4080, baud), large[baud]) << baud;
  }
}

TEST_F(DataLinkTest, RetransmitsOnTimeOutAndLosesTheLinkWhenRetriesRunOut) {
  BringUp(16, 4, 2);  // 19200 baud: 7 ticks
  const Bytes envelope{0x04, 0x21, 0x00, 0x00, 0x00, 0x00};
  ASSERT_EQ(link.DpSend(envelope.data(), 6), 0);
  const Bytes frame = OnlyWrite();
  // Each wait is checked on both sides of the seventh tick. The frame is repeated at ticks 7 and
  // 14, and with both retries used the link is given up at tick 21.
  for (int retry = 0; retry < 2; ++retry) {
    Tick(6);
    EXPECT_TRUE(port.TakeWritten().empty());
    Tick(1);
    EXPECT_EQ(OnlyWrite(), frame);
  }
  Tick(7);
  EXPECT_EQ(Codes(sink.Take()),
            (std::vector<int>{radio::DP_EVENT_TX_ABORTED, radio::DP_EVENT_LINK_LOST}));
  EXPECT_EQ(OnlyWrite(), kWakeUp);
  EXPECT_FALSE(link.IsLinkUp());
}

TEST_F(DataLinkTest, SoftwareSegmentsWaitLongerForTheirAcknowledgement) {
  BringUp();
  const Bytes software{0x04, 0x99, 0x00, 0x01, 0x00, 0x01, 0xAA};
  ASSERT_EQ(link.DpSend(software.data(), 7), 0);
  port.TakeWritten();
  // An ordinary frame would be repeated after 6 ticks here; this one is held until tick 545. Byte
  // 3 of a write is the frame type, just behind 0x16 0x10 0x02.
  Tick(544);
  // Keep-alive acknowledgements go out meanwhile, the frame does not.
  for (const auto& write : port.TakeWritten()) EXPECT_EQ(write.bytes[3], radio::DP_FRAME_ACK);
  Tick(1);
  EXPECT_EQ(OnlyWrite()[3], radio::DP_FRAME_DATA);
}

TEST_F(DataLinkTest, AnAcknowledgementNamingThePendingFrameResendsIt) {
  BringUp();
  const Bytes envelope{0x04, 0x21, 0x00, 0x00, 0x00, 0x00};
  ASSERT_EQ(link.DpSend(envelope.data(), 6), 0);
  const Bytes frame = OnlyWrite();
  RadioSends(2, 1);
  EXPECT_EQ(OnlyWrite(), frame);
  RadioSends(2, 7);  // neither the pending frame nor the next: the link is lost
  EXPECT_EQ(Codes(sink.Take()),
            (std::vector<int>{radio::DP_EVENT_TX_ABORTED, radio::DP_EVENT_LINK_LOST}));
}

TEST_F(DataLinkTest, AcknowledgesRadioDataInSequenceAndRepeatsTheExpectedNumberOtherwise) {
  BringUp();
  RadioSends(4, 1, {0x04, 0x00, 0x00, 0x00, 0x00, 0x02, 0x21, 0x00});
  EXPECT_EQ(OnlyWrite(), sim::EncodeWireFrame({2, 2, 1, 0, {}}));
  auto events = sink.Take();
  ASSERT_EQ(Codes(events), std::vector<int>{radio::DP_EVENT_DATA});
  EXPECT_EQ(events[0].payload, (Bytes{0x04, 0x00, 0x00, 0x00, 0x00, 0x02, 0x21, 0x00}));
  // Number 1 was already taken, so the link answers with 2 again and posts nothing, although this
  // payload differs: the number alone marks the repeat.
  RadioSends(4, 1, {0x04, 0x00});  // a repeat
  EXPECT_EQ(OnlyWrite(), sim::EncodeWireFrame({2, 2, 1, 0, {}}));
  EXPECT_TRUE(sink.Take().empty());
}

TEST_F(DataLinkTest, ALinkRequestWhileUpDropsThePendingFrameAndRestarts) {
  BringUp();
  const Bytes envelope{0x04, 0x21, 0x00, 0x00, 0x00, 0x00};
  ASSERT_EQ(link.DpSend(envelope.data(), 6), 0);
  port.TakeWritten();
  RadioSends(1, 16, {}, 0x82);
  const auto events = sink.Take();
  ASSERT_EQ(Codes(events),
            (std::vector<int>{radio::DP_EVENT_TX_ABORTED, radio::DP_EVENT_LINK_LOST}));
  EXPECT_EQ(events[1].value, radio::DP_LOST_PEER_RESTARTED);
  // Answered with a link request carrying the negotiated size code 0x10, stuffed.
  EXPECT_EQ(OnlyWrite(),
            (Bytes{0x16, 0x10, 0x02, 0x01, 0x10, 0x10, 0x01, 0x82, 0x10, 0x03, 0xD3, 0xE3}));
}

TEST_F(DataLinkTest, KeepsTheLinkAliveAndDetectsSilence) {
  BringUp();
  Tick(271);
  EXPECT_TRUE(port.TakeWritten().empty());
  Tick(1);
  EXPECT_EQ(OnlyWrite(), sim::EncodeWireFrame({2, 1, 1, 0, {}}));
  // Brings the count to 271 + 1 + 363 = 635 ticks without a byte from the radio. The next tick,
  // 636, ends the link.
  Tick(636 - 272 - 1);
  EXPECT_EQ(port.TakeWritten().size(), 1u);  // the second keep-alive
  EXPECT_TRUE(sink.Take().empty());
  Tick(1);
  const auto events = sink.Take();
  ASSERT_EQ(Codes(events), std::vector<int>{radio::DP_EVENT_LINK_LOST});
  EXPECT_EQ(events[0].value, radio::DP_LOST_SILENCE);
  EXPECT_EQ(OnlyWrite(), kWakeUp);
}

TEST_F(DataLinkTest, HuntsBaudRatesWithTheWakeUpStringWhileTheRadioIsSilent) {
  ASSERT_EQ(Open(7), 0);
  std::vector<std::pair<int, Bytes>> seen;
  for (const auto& write : port.TakeWritten()) seen.emplace_back(write.baudRate, write.bytes);
  for (int period = 0; period < 16; ++period) {
    Tick(8);
    EXPECT_TRUE(port.TakeWritten().empty());
    Tick(1);
    for (const auto& write : port.TakeWritten()) seen.emplace_back(write.baudRate, write.bytes);
  }
  // The link request and the wake-up string take turns every 9 ticks, and each hunted rate gets
  // two wake-ups. Odd entries are the wake-ups: entry 5 uses hunted[5 / 2], which is 9600.
  const int hunted[] = {4800, 4800, 9600, 9600, 19200, 19200, 38400, 38400};
  ASSERT_EQ(seen.size(), 17u);
  for (std::size_t i = 0; i < seen.size(); ++i) {
    if (i % 2 == 0) {
      EXPECT_EQ(seen[i], std::make_pair(115200, kFirstLinkRequest)) << i;
    } else {
      EXPECT_EQ(seen[i], std::make_pair(hunted[i / 2], kWakeUp)) << i;
    }
  }
  // Any answer to the wake-up string brings back the configured rate and a link request.
  Tick(9);
  ASSERT_EQ(port.TakeWritten().at(0).bytes, kWakeUp);
  ASSERT_TRUE(port.Deliver({'O', 'K'}));
  const auto written = port.TakeWritten();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].baudRate, 115200);
  EXPECT_EQ(written[0].bytes, kFirstLinkRequest);
}

TEST_F(DataLinkTest, RetriesAreLimitedToTen) {
  BringUp(16, 7, 50);
  const Bytes envelope{0x04, 0x21, 0x00, 0x00, 0x00, 0x00};
  ASSERT_EQ(link.DpSend(envelope.data(), 6), 0);
  port.TakeWritten();
  int resent = 0;
  while (sink.Take().empty() && resent < 20) {
    // 6 ticks are the whole time-out at index 7 with capacity 272, so a round sees one repeat. The
    // eleventh round ends the link and writes the wake-up string, whose byte 3 is 'a' and is not
    // counted.
    Tick(6);
    for (const auto& write : port.TakeWritten()) resent += write.bytes[3] == radio::DP_FRAME_DATA;
  }
  EXPECT_EQ(resent, 10);
}

TEST_F(DataLinkTest, GarbageOnTheLineNeverReachesTheClient) {
  BringUp();
  Bytes garbage;
  for (int i = 0; i < 3000; ++i) garbage.push_back(static_cast<std::uint8_t>((i * 37 + 11) % 256));
  Bytes corrupt = sim::EncodeWireFrame({4, 1, 1, 0, {0x04, 0x00, 0, 0, 0, 2, 0x21, 0}});
  // Index 10 is the fourth payload byte, behind three opening and four header bytes. Flipping it
  // leaves the framing intact, so the CRC is what has to reject this frame.
  corrupt[10] ^= 0xFF;
  garbage.insert(garbage.end(), corrupt.begin(), corrupt.end());
  ASSERT_TRUE(port.Deliver(garbage));
  for (const DpEvent& event : sink.Take()) EXPECT_NE(event.code, radio::DP_EVENT_DATA);
  link.DpClose();
  EXPECT_FALSE(port.IsOpen());
}

}  // namespace
