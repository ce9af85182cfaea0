// The main frame's comms host and session engine against a simulated radio on a
// pseudo-terminal, with the real frame offscreen.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <functional>

#include "AppFixture.h"
#include "app/FrameStatusPanes.h"
#include "app/MainFrame.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/CommsHost.h"
#include "radio/session/ServiceSteps.h"
#include "radio/session/SessionEngine.h"
#include "tests/model/InstalledStoreFixture.h"
#include "tests/sim/SimRadio.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

constexpr char kHardwareCode[] = "BK1TS0000000123XY";

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 30s) {
  QElapsedTimer elapsed;
  elapsed.start();
  while (!condition()) {
    if (elapsed.elapsed() > timeout.count()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

Bytes ReadOf(std::uint16_t parameter) {
  return {static_cast<std::uint8_t>(parameter >> 8), static_cast<std::uint8_t>(parameter)};
}

class SessionTest : public InstalledStoreFixture {
 protected:
  SessionTest() {
    TestApp();
    radio.SetReply(radio::MSG_READ_PARAMETER,
                   sim::SimReply::Ok(Bytes(kHardwareCode, kHardwareCode + sizeof kHardwareCode - 1)));
    radio.SetReply(radio::MSG_READ_DISABLED_STATE, sim::SimReply::Ok({0, 0}));
    radio.SetReply(radio::MSG_READ_PARAMETER_LIST, sim::SimReply::Segmented({0x03, 0x85, 0x00, 0x11}));
    frame = std::make_unique<CMainFrame>(TestApp());
    frame->Comms().SetPortSettings({1, 115200, radio.DevicePath()});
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
    return frame->Session().CurrentStep() == 93 && frame->Session().ReplyTag() == 93;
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
  EXPECT_TRUE(g_bHardwareCodeRead);
  EXPECT_EQ(RawText(*store, CParamIndex(901, 1)), "BK1");
  EXPECT_FALSE(frame->GetProgressDialog());
  for (const ShownMessage& message : messages.shown) ADD_FAILURE() << message.text;
}

TEST_F(SessionTest, PresenceCheckReadsTheHardwareCodeAfterTwoSecondsOfSilence) {
  Connect();
  QElapsedTimer quiet;
  quiet.start();
  const int before = Count(radio::MSG_READ_PARAMETER, ReadOf(901));
  ASSERT_TRUE(WaitUntil([&] { return Count(radio::MSG_READ_PARAMETER, ReadOf(901)) > before; }));
  // The wait began with the last reply, a little before the test saw the engine idle.
  EXPECT_GE(quiet.elapsed(), 1500);
  EXPECT_TRUE(WaitUntil([&] { return Idle(); }));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SessionTest, LinkGoesDownWhenTheRadioIsSilentAndComesBackWithARereadOfTheRadio) {
  Connect();
  radio.SetSilent(true);
  ASSERT_TRUE(WaitUntil([&] { return frame->StatusPanes().LinkText() != "R"; }, 120s));
  const int disabledReads = Count(radio::MSG_READ_DISABLED_STATE, {});
  radio.SetSilent(false);
  ASSERT_TRUE(WaitUntil([&] { return frame->StatusPanes().LinkText() == "R"; }, 120s));
  EXPECT_TRUE(WaitUntil([&] { return Count(radio::MSG_READ_DISABLED_STATE, {}) > disabledReads; }, 60s));
  EXPECT_TRUE(WaitUntil([&] { return Idle(); }));
}

}  // namespace
