// The simulated radio's software side, fed by the program's own transaction layer: what the
// program sends as segments is what the radio keeps.

#include "tests/sim/SimSoftwareReceiver.h"

#include "SoftwareFiles.h"
#include "platform/VirtualClock.h"
#include "radio/link/WmBridge.h"
#include "radio/software/GpsSoftware.h"
#include "radio/software/SoftwareImage.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using radio::CommsRequestBlock;
using sim::SimSoftwareReceiver;
using softwaretest::Bytes;
using softwaretest::Pattern;

// The data link: every envelope the transaction layer sends waits here for the radio.
class QueueLink final : public radio::LinkLayer {
 public:
  int DpOpen(const radio::DpOpenParams&) override { return 0; }
  void DpClose() override {}
  int DpResetLink() override { return 0; }
  int DpSend(const std::uint8_t* payload, std::uint16_t length) override {
    // The bytes are copied because the radio reads them from the queue after this call has
    // returned.
    sent.emplace_back(payload, payload + length);
    return 0;
  }
  void DpEventConsumed() override {}
  std::string DpLastOpenError() const override { return {}; }
  std::uint32_t DpOpenCount() const override { return 1; }

  std::deque<Bytes> sent;
};

// Keeps the replies for Request to read. Faults and open failures are dropped, so a test notices
// them only through the reply it gets or the lack of one.
class Client final : public radio::CommsClientSink {
 public:
  void DeliverReply(CommsRequestBlock block) override { replies.push_back(std::move(block)); }
  void ShowCommsFault(const std::string&, const std::string&) override {}
  void ReportOpenFailure(const std::string&) override {}

  std::vector<CommsRequestBlock> replies;
};

// Drops what the bridge posts; the fixture hands its link events straight to WmOnLinkEvent
// instead.
class NullWindow final : public radio::DpEventSink {
 public:
  void PostLinkEvent(radio::DpEvent) override {}
};

// Joins the program's transaction layer to the simulated radio without a real link or real time.
// Request hands a request to the bridge, whose envelopes land in the QueueLink; each is given to
// the radio, and the radio's answer goes back into the bridge as link events until the Client
// holds the reply. The constructor opens the link and reports it up, then clears the replies so
// that the tests start with none.
class SimSoftwareReceiverTest : public testing::Test {
 protected:
  SimSoftwareReceiverTest() {
    bridge.WmOnRequest({radio::REQ_OPEN | 0x030701, 0, std::nullopt});
    bridge.WmOnLinkEvent({radio::DP_EVENT_LINK_UP, 0x10000u + 272, {}, 1});
    client.replies.clear();
  }

  // Sends one request and lets the radio answer every envelope of it; returns the reply's
  // code word as the client sees it.
  std::uint32_t Request(std::uint8_t code, std::optional<Bytes> data = std::nullopt) {
    const auto value = static_cast<std::uint32_t>(data ? data->size() : 0);
    std::uint32_t inlineBits = 0;
    if (data && data->size() == 1 &&
        !radio::IsBulkRequest(code)) {  // a one-byte request goes inline
      // The byte count goes into bits 24 and up and the byte itself into the lowest eight: the
      // data {1} becomes 0x01000001. Clearing data then makes the request go out without a block.
      // A bulk request keeps its block even at one byte.
      inlineBits = 1u << 24 | (*data)[0];
      data.reset();
    }
    client.replies.clear();
    // A request the bridge refuses gives 0 without the radio being asked, the same result as a
    // request that gets no reply.
    if (bridge.WmOnRequest({radio::REQ_SEND | static_cast<std::uint32_t>(code) << 16 | inlineBits,
                            data ? value : 0, data, bridge.LinkGeneration()}) != 0)
      return 0;
    // The events sent below can make the transaction layer send its next segment, which joins the
    // queue, so the loop carries a transfer of many segments to its end.
    while (!link.sent.empty()) {
      const Bytes envelope = link.sent.front();
      link.sent.pop_front();
      // Byte 1 of an envelope is the request code, bytes 2 and 3 are the segment number, high byte
      // first (01 02 is segment 258), and the content starts at byte 6.
      const auto segment = static_cast<std::uint16_t>(envelope[2] << 8 | envelope[3]);
      const sim::SimReply reply =
          radio.OnEnvelope(envelope[1], segment, Bytes(envelope.begin() + 6, envelope.end()));
      Event(radio::DP_EVENT_ACKNOWLEDGED);
      if (reply.kind == sim::SimReply::Kind::Silent) {
        // Virtual time stands still unless advanced, so the wait for a radio that doesn't answer
        // has to be played out here for the transaction timer to fall due.
        clock.Advance(radio::kRebootWaitMs);
        continue;
      }
      Bytes answer{envelope[1], reply.status};
      answer.insert(answer.end(), reply.content.begin(), reply.content.end());
      Event(radio::DP_EVENT_DATA, sim::Envelope(0x00, 0, answer));
    }
    return client.replies.empty() ? 0 : client.replies.back().code;
  }
  void Event(int code, Bytes payload = {}) {
    bridge.WmOnLinkEvent({code, 0, std::move(payload), 1});
  }

  // Two inline bytes, the status lowest and the detail above it: Error(1, 2) has 0x02000201 below
  // its reply flags.
  static std::uint32_t Error(std::uint8_t status, std::uint8_t detail) {
    return radio::REPLY_DATA | radio::kReplyErrorBit | 2u << 24 | detail << 8 | status;
  }
  // The first byte goes lowest, and the count stands in bits 24 and up: Ok({1, 0}) carries
  // 0x02000001. At most three bytes fit below the count.
  static std::uint32_t Ok(Bytes inlineBytes = {}) {
    std::uint32_t code = radio::REPLY_DATA | static_cast<std::uint32_t>(inlineBytes.size()) << 24;
    for (std::size_t i = 0; i < inlineBytes.size(); ++i)
      code |= static_cast<std::uint32_t>(inlineBytes[i]) << (8 * i);
    return code;
  }
  // Normal mode, engineering mode, prepared for code download.
  void PrepareForSoftware() {
    ASSERT_EQ(Request(radio::MSG_ENTER_ENGINEERING_MODE), Ok());
    // 0 asks for code download; with 1 the radio goes into data download mode, where it refuses
    // software.
    ASSERT_EQ(Request(radio::MSG_PREPARE_DOWNLOAD, Bytes{0}), Ok());
    ASSERT_EQ(Request(radio::MSG_READ_RADIO_MODE), Ok({sim::kModeCodeDownload}));
  }

  platform::VirtualClock clock;
  QueueLink link;
  Client client;
  NullWindow window;
  // The callback uses the bridge, which is declared after the timer because it takes the timer by
  // reference. That works since the callback runs only once the clock is advanced, when both
  // exist.
  platform::VirtualTimer timer{clock, [this] { bridge.Transactions().TnOnTimer(); }};
  radio::WmBridge bridge{link, window, timer, client};
  SimSoftwareReceiver radio;
  softwaretest::SoftwareFolder folder;
};

TEST_F(SimSoftwareReceiverTest, TheRadioKeepsTheImageItReceivedAndRestarts) {
  // The sizes include both neighbours of 256, the length of a full segment, and one that needs
  // more than 16 bits.
  for (std::size_t imageSize : {1u, 255u, 256u, 257u, 600u, 70'001u}) {
    softwaretest::DrsFile drs;
    drs.imageSize = imageSize;
    software::CSoftwareImage image;
    image.Load(folder.Write("radio.drs", drs.Contents()));

    PrepareForSoftware();
    EXPECT_EQ(
        Request(radio::MSG_DOWNLOAD_SOFTWARE, Bytes(image.Image().begin(), image.Image().end())),
        Ok())
        << imageSize;
    // Compared with the image put into the file, not with the loaded one, so the loading is
    // checked along with the transfer.
    EXPECT_EQ(radio.Software(), drs.Image()) << imageSize;
    EXPECT_TRUE(radio.TakeRestart());
    // Taking the restart clears it, while the count checked after the loop keeps all six. The
    // return to normal mode lets the next round prepare the radio again.
    EXPECT_FALSE(radio.TakeRestart());
    EXPECT_EQ(radio.Mode(), sim::kModeNormal);
  }
  EXPECT_EQ(radio.Restarts(), 6);
}

TEST_F(SimSoftwareReceiverTest, SoftwareGoesOnlyIntoARadioPreparedForCodeDownload) {
  const Bytes image = Pattern(600);
  // Status 4 is the refusal for a wrong mode, and its detail is the mode the radio is in.
  EXPECT_EQ(Request(radio::MSG_DOWNLOAD_SOFTWARE, image), Error(4, sim::kModeNormal));
  ASSERT_EQ(Request(radio::MSG_ENTER_ENGINEERING_MODE), Ok());
  EXPECT_EQ(Request(radio::MSG_ENTER_ENGINEERING_MODE), Error(4, sim::kModeEngineering));
  EXPECT_EQ(Request(radio::MSG_DOWNLOAD_SOFTWARE, image), Error(4, sim::kModeEngineering));
  ASSERT_EQ(Request(radio::MSG_PREPARE_DOWNLOAD, Bytes{1}), Ok());
  EXPECT_EQ(Request(radio::MSG_DOWNLOAD_SOFTWARE, image), Error(4, sim::kModeDataDownload));
  EXPECT_TRUE(radio.Software().empty());
  EXPECT_FALSE(radio.TakeRestart());
}

TEST_F(SimSoftwareReceiverTest, AFailedTransferKeepsNothingAndCarriesItsDetail) {
  radio.FailTransfer(radio::MSG_DOWNLOAD_SOFTWARE, 1);
  PrepareForSoftware();
  EXPECT_EQ(Request(radio::MSG_DOWNLOAD_SOFTWARE, Pattern(600)), Error(1, 1));
  EXPECT_TRUE(radio.Software().empty());
  EXPECT_FALSE(radio.TakeRestart());
  // The failure was for one transfer: the next one goes in.
  EXPECT_EQ(Request(radio::MSG_DOWNLOAD_SOFTWARE, Pattern(600)), Ok());
  // The second transfer went in without a new preparation, so the failed one left the radio in
  // code download mode.
  EXPECT_EQ(radio.Software(), Pattern(600));
}

// Switched off and on in the middle of a transfer, the radio keeps nothing of it and starts in
// normal mode: the transfer must be prepared and sent anew.
TEST_F(SimSoftwareReceiverTest, APowerCycleLosesTheTransferInProgress) {
  radio.SetMode(sim::kModeCodeDownload);
  // Segment 0 announces the number of segments, here two, and only the first follows. The
  // envelopes go straight to the radio because Request would carry the transfer to its end.
  ASSERT_EQ(radio.OnEnvelope(radio::MSG_DOWNLOAD_SOFTWARE, 0, {0x00, 0x02}).status, 0);
  ASSERT_EQ(radio.OnEnvelope(radio::MSG_DOWNLOAD_SOFTWARE, 1, Pattern(256)).status, 0);
  radio.PowerCycle();
  EXPECT_EQ(radio.Mode(), sim::kModeNormal);
  EXPECT_EQ(Request(radio::MSG_DOWNLOAD_SOFTWARE, Pattern(300)), Error(4, sim::kModeNormal));
  PrepareForSoftware();
  EXPECT_EQ(Request(radio::MSG_DOWNLOAD_SOFTWARE, Pattern(300)), Ok());
  EXPECT_EQ(radio.Software(), Pattern(300));
}

TEST_F(SimSoftwareReceiverTest, SegmentsOutOfOrderOrShortAreATransferFailure) {
  const auto segmentOf = [](std::uint16_t number, std::size_t size) {
    return std::pair<std::uint16_t, Bytes>{number, Pattern(size)};
  };
  const struct {
    const char* name;
    std::vector<std::pair<std::uint16_t, Bytes>> segments;  // after the announcement of 3
  } cases[] = {
      {"second segment first", {segmentOf(2, 256)}},
      {"a segment repeated", {segmentOf(1, 256), segmentOf(1, 256)}},
      {"a short segment before the last", {segmentOf(1, 100)}},
      {"a segment beyond the count",
       {segmentOf(1, 256), segmentOf(2, 256), segmentOf(3, 10), segmentOf(4, 10)}},
      {"closed before the last segment", {segmentOf(1, 256), segmentOf(0, 0)}},
  };
  for (const auto& c : cases) {
    // A new receiver for each case, so that no half-finished transfer reaches the next one.
    SimSoftwareReceiver fresh;
    fresh.SetMode(sim::kModeCodeDownload);
    ASSERT_EQ(fresh.OnEnvelope(radio::MSG_DOWNLOAD_SOFTWARE, 0, {0x00, 0x03}).status, 0) << c.name;
    std::uint8_t status = 0;
    Bytes detail;
    for (const auto& [number, data] : c.segments) {
      const auto reply = fresh.OnEnvelope(radio::MSG_DOWNLOAD_SOFTWARE, number, data);
      // Each reply overwrites the one before, so the checks below judge the last segment of the
      // case.
      status = reply.status;
      detail = reply.content;
    }
    EXPECT_EQ(status, 1) << c.name;
    EXPECT_EQ(detail, Bytes{2}) << c.name;
    EXPECT_TRUE(fresh.Software().empty()) << c.name;
  }
}

TEST_F(SimSoftwareReceiverTest, GpsLoaderAndApplicationArriveWithoutTheirPrefixes) {
  const Bytes loader = Pattern(65'535, 1);
  const Bytes application = Pattern(100'000, 2);
  const auto gps = software::LoadGpsSoftware(folder.Write("loader.hex", loader),
                                             folder.Write("app.bin", application));
  // GPS software needs engineering mode but no preparation, and the loader has to be in before the
  // application is taken.
  EXPECT_EQ(Request(radio::MSG_DOWNLOAD_GPS_FLASH_LOADER, gps.loader), Error(4, sim::kModeNormal));
  ASSERT_EQ(Request(radio::MSG_ENTER_ENGINEERING_MODE), Ok());
  EXPECT_EQ(Request(radio::MSG_DOWNLOAD_GPS_APPLICATION, gps.application),
            Error(1, 2));  // no loader yet
  EXPECT_EQ(Request(radio::MSG_DOWNLOAD_GPS_FLASH_LOADER, gps.loader), Ok());
  EXPECT_EQ(Request(radio::MSG_DOWNLOAD_GPS_APPLICATION, gps.application), Ok());
  // The radio keeps the bare files: the two bytes FF FF before the loader and the four bytes 00 01
  // 86 A0 before the application are gone.
  EXPECT_EQ(radio.GpsLoader(), loader);
  EXPECT_EQ(radio.GpsApplication(), application);
  EXPECT_EQ(Request(radio::MSG_REBOOT), Ok());
  EXPECT_TRUE(radio.TakeRestart());
  EXPECT_EQ(radio.Mode(), sim::kModeNormal);
}

// A 64 KB loader behind a 16-bit size cut to 0 is not what the radio can take.
TEST_F(SimSoftwareReceiverTest, ALoaderWhoseSizePrefixIsTruncatedIsRefused) {
  ASSERT_EQ(Request(radio::MSG_ENTER_ENGINEERING_MODE), Ok());
  // The prefix is put on by hand because LoadGpsSoftware refuses a loader of this size.
  Bytes truncated{0x00, 0x00};
  const Bytes loader = Pattern(65'536);
  truncated.insert(truncated.end(), loader.begin(), loader.end());
  EXPECT_EQ(Request(radio::MSG_DOWNLOAD_GPS_FLASH_LOADER, truncated), Error(1, 2));
  EXPECT_TRUE(radio.GpsLoader().empty());
}

TEST_F(SimSoftwareReceiverTest, ARadioThatComesBackDisabledStaysSoUntilEnabled) {
  EXPECT_EQ(Request(radio::MSG_READ_DISABLED_STATE), Ok({0, 0}));
  radio.ComeBackDisabled();
  // ComeBackDisabled changes nothing at once; it takes effect with the restart that follows the
  // software download.
  EXPECT_EQ(Request(radio::MSG_READ_DISABLED_STATE), Ok({0, 0}));
  PrepareForSoftware();
  ASSERT_EQ(Request(radio::MSG_DOWNLOAD_SOFTWARE, Pattern(300)), Ok());
  EXPECT_EQ(Request(radio::MSG_READ_DISABLED_STATE), Ok({1, 1}));
  EXPECT_EQ(Request(radio::MSG_ENABLE_RADIO), Ok());
  EXPECT_EQ(Request(radio::MSG_READ_DISABLED_STATE), Ok({0, 0}));
}

}  // namespace
