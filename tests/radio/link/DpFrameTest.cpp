#include "radio/link/DpFrame.h"
#include "radio/link/DpReceiver.h"
#include "radio/link/LinkCrc.h"
#include "tests/sim/SimWire.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Build(const radio::DpHeader& header, const Bytes& payload = {}) {
  radio::DpFrameWriter writer;
  writer.Begin(header);
  writer.Put(payload.data(), payload.size());
  writer.Finish();
  return Bytes(writer.Data(), writer.Data() + writer.Size());
}

// Feeds bytes and returns the frames that came out whole.
std::vector<radio::DpReceiver::Frame> Receive(radio::DpReceiver& receiver, const Bytes& bytes) {
  std::vector<radio::DpReceiver::Frame> frames;
  for (std::uint8_t byte : bytes) {
    if (receiver.Feed(byte) == radio::DpReceiver::Result::Frame)
      frames.push_back(receiver.TakeFrame());
  }
  return frames;
}

TEST(LinkCrc, CheckValueOfCrc16Usb) {
  const Bytes digits{'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  EXPECT_EQ(radio::Crc16Usb(digits.data(), digits.size()), 0xB4C8);
}

TEST(DpFrameWriter, BuildsTheFramesByteForByte) {
  // The first link request offers 0xFF; CRC over the header and DLE ETX, low byte first.
  EXPECT_EQ(Build({1, 0xFF, 1, 0x82}),
            (Bytes{0x16, 0x10, 0x02, 0x01, 0xFF, 0x01, 0x82, 0x10, 0x03, 0x06, 0x34}));
  // A header byte 0x10 is sent twice and counted once in the CRC.
  EXPECT_EQ(Build({1, 0x10, 1, 0x82}),
            (Bytes{0x16, 0x10, 0x02, 0x01, 0x10, 0x10, 0x01, 0x82, 0x10, 0x03, 0xD3, 0xE3}));
  EXPECT_EQ(Build({2, 1, 1, 0}),
            (Bytes{0x16, 0x10, 0x02, 0x02, 0x01, 0x01, 0x00, 0x10, 0x03, 0x8F, 0xFB}));
  EXPECT_EQ(Build({4, 1, 1, 0}, {0x04, 0x9D, 0x00, 0x00, 0x00, 0x02, 0x03, 0x85}),
            (Bytes{0x16, 0x10, 0x02, 0x04, 0x01, 0x01, 0x00, 0x04, 0x9D, 0x00, 0x00, 0x00, 0x02,
                   0x03, 0x85, 0x10, 0x03, 0x3E, 0x97}));
}

TEST(DpFrameWriter, AgreesWithTheRadioSideEncoderOnStuffedPayloads) {
  const Bytes payload{0x10, 0x00, 0x10, 0x10, 0x03, 0x16, 0x02};
  EXPECT_EQ(Build({4, 0x10, 1, 0}, payload), sim::EncodeWireFrame({4, 0x10, 1, 0, payload}));
}

TEST(DpFrameWriter, RefusesAFrameThatWouldOverflowItsBuffer) {
  const Bytes allDle(300, 0x10);
  radio::DpFrameWriter writer;
  writer.Begin({4, 1, 1, 0});
  EXPECT_FALSE(writer.Put(allDle.data(), allDle.size()));
  EXPECT_EQ(radio::DpFrameWriter::FrameSize({4, 1, 1, 0}, allDle.data(), allDle.size()), 611u);
}

TEST(DpReceiver, TakesWholeFramesAndRemovesTheStuffing) {
  radio::DpReceiver receiver(272);
  const Bytes payload{0x04, 0x10, 0x10, 0x03, 0x16};
  const auto frames = Receive(receiver, sim::EncodeWireFrame({4, 7, 1, 0, payload}));
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].header, (radio::DpHeader{4, 7, 1, 0}));
  EXPECT_EQ(frames[0].payload, payload);
}

TEST(DpReceiver, DropsDamagedFramesAndResynchronises) {
  const Bytes good = sim::EncodeWireFrame({4, 1, 1, 0, {1, 2, 3}});
  Bytes badCrc = good;
  badCrc.back() ^= 1;
  Bytes strayDle = good;
  strayDle[8] = 0x10;  // DLE followed by an ordinary byte inside the body
  Bytes truncatedHeader{0x16, 0x10, 0x02, 0x04, 0x10, 0x05};
  Bytes truncatedBody(good.begin(), good.begin() + 9);
  const Bytes oversized = sim::EncodeWireFrame({4, 1, 1, 0, Bytes(300, 0x55)});

  for (const Bytes& damaged : {badCrc, strayDle, truncatedHeader, truncatedBody, oversized}) {
    radio::DpReceiver receiver(272);
    // A half frame may swallow the start of the next one; the one after always gets through.
    Bytes stream = damaged;
    for (int copy = 0; copy < 2; ++copy) stream.insert(stream.end(), good.begin(), good.end());
    const auto frames = Receive(receiver, stream);
    ASSERT_GE(frames.size(), 1u);
    for (const auto& frame : frames) EXPECT_EQ(frame.payload, (Bytes{1, 2, 3}));
  }
}

TEST(DpReceiver, SurvivesNoiseWithoutOverflowing) {
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> byte(0, 255);
  radio::DpReceiver receiver(272);
  Bytes noise(200000);
  for (std::uint8_t& b : noise)
    b = static_cast<std::uint8_t>(byte(random) % 4 == 0 ? 0x10 : byte(random));
  for (const auto& frame : Receive(receiver, noise)) EXPECT_LE(frame.payload.size(), 272u);
  const auto frames = Receive(receiver, sim::EncodeWireFrame({2, 9, 1, 0, {}}));
  // The noise may leave a half frame that swallows the start; a second copy always gets through.
  const auto again = Receive(receiver, sim::EncodeWireFrame({2, 9, 1, 0, {}}));
  EXPECT_GE(frames.size() + again.size(), 1u);
}

}  // namespace
