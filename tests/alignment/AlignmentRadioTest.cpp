// The simulated radio under alignment: its answers to the alignment requests, what it keeps and
// the state of its transmitter and receiver test.

#include <gtest/gtest.h>

#include "tests/sim/AlignmentRadio.h"

namespace {

using sim::AlignmentRadio;
using sim::Bytes;
using sim::SimReply;

bool IsOk(const SimReply& reply) {
  return reply.kind == SimReply::Kind::Plain && reply.status == 0;
}

class AlignmentRadioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(IsOk(radio.Answer(AlignmentRadio::kEnterEngineeringMode, {})));
  }

  AlignmentRadio radio{"BK1TS0000000123"};
};

TEST(AlignmentRadioModes, RefusesAlignmentRequestsOutsideEngineeringMode) {
  AlignmentRadio radio;
  const SimReply refused = radio.Answer(AlignmentRadio::kTransmitterOn, {});
  EXPECT_EQ(refused.status, 4);
  EXPECT_EQ(refused.content, Bytes{0});
  EXPECT_FALSE(radio.IsTransmitterOn());
  // The hardware code can be read in any mode, padded as a radio pads it.
  const SimReply code = radio.Answer(AlignmentRadio::kReadParameter, {0x03, 0x85});
  EXPECT_EQ(std::string(code.content.begin(), code.content.end()),
            std::string("AK1TS0000000123\0\0", 17));

  EXPECT_TRUE(IsOk(radio.Answer(AlignmentRadio::kEnterEngineeringMode, {})));
  // Already in engineering mode: a wrong-mode reply naming that mode.
  const SimReply again = radio.Answer(AlignmentRadio::kEnterEngineeringMode, {});
  EXPECT_EQ(again.status, 4);
  EXPECT_EQ(again.content, Bytes{1});
}

TEST_F(AlignmentRadioTest, TracksTheTransmitterAndTheRxTest) {
  EXPECT_EQ(radio.Answer(AlignmentRadio::kTransmitterOn, {}).content, Bytes{1});
  EXPECT_TRUE(radio.IsTransmitterOn());
  EXPECT_EQ(radio.Answer(AlignmentRadio::kRxTestOn, {}).content, Bytes{1});
  EXPECT_TRUE(radio.IsRxTestOn());
  radio.Answer(AlignmentRadio::kTransmitterOff, {});
  EXPECT_FALSE(radio.IsTransmitterOn());
  EXPECT_TRUE(radio.IsRxTestOn());
  radio.Answer(AlignmentRadio::kRxTestOff, {});
  EXPECT_FALSE(radio.IsRxTestOn());

  // A reboot leaves engineering mode with everything off.
  radio.Answer(AlignmentRadio::kTransmitterOn, {});
  radio.Answer(AlignmentRadio::kReboot, {});
  EXPECT_FALSE(radio.IsTransmitterOn());
  EXPECT_FALSE(radio.IsEngineeringMode());
}

TEST_F(AlignmentRadioTest, LockTestsFailAsScripted) {
  radio.FailLockTests(2);
  EXPECT_EQ(radio.Answer(AlignmentRadio::kTransmitterOn, {}).content, Bytes{0});
  EXPECT_EQ(radio.Answer(AlignmentRadio::kRxTestOn, {}).content, Bytes{0});
  EXPECT_EQ(radio.Answer(AlignmentRadio::kTransmitterOn, {}).content, Bytes{1});
  // An unlocked transmitter is still on until it is switched off.
  EXPECT_TRUE(radio.IsTransmitterOn());
}

TEST_F(AlignmentRadioTest, KeepsWritesOfTheirLengthAndRefusesOthers) {
  const Bytes frequencies(18, 0x12);
  EXPECT_TRUE(IsOk(radio.Answer(34, frequencies)));
  EXPECT_EQ(radio.Received(34), frequencies);
  EXPECT_EQ(radio.Answer(34, Bytes(16, 0)).status, 1);
  EXPECT_EQ(radio.Received(34), frequencies);
  EXPECT_TRUE(IsOk(radio.Answer(9, {0x25})));
  EXPECT_EQ(radio.Answer(9, {0x00, 0x26}).status, 1);
  EXPECT_EQ(radio.Received(9), Bytes{0x25});
  EXPECT_TRUE(IsOk(radio.Answer(AlignmentRadio::kSelectTxFrequency, {4})));
  EXPECT_EQ(radio.SelectedTxFrequency(), 4);
  EXPECT_EQ(radio.SelectedRxFrequency(), -1);
  EXPECT_TRUE(IsOk(radio.Answer(AlignmentRadio::kWriteParameterByte, {0x03, 0xDE, 1})));
  EXPECT_EQ(radio.Answer(AlignmentRadio::kReadParameter, {0x03, 0xDE}).content, Bytes{1});

  const auto requests = radio.Requests();
  ASSERT_EQ(requests.size(), 8u);  // engineering mode first
  EXPECT_EQ(requests[1].code, 34);
  EXPECT_EQ(requests[1].data, frequencies);
}

// Each request carries the data of its contract and nothing else: a setting of one byte, the
// bias adjustment's word, none for the phase and test requests.
TEST_F(AlignmentRadioTest, RefusesARequestOfAnyOtherLengthThanItsOwn) {
  struct Case {
    std::uint8_t code;
    std::size_t length;
  };
  for (const Case c :
       {Case{13, 0}, Case{14, 0}, Case{15, 2}, Case{16, 1}, Case{38, 1}, Case{39, 1}, Case{40, 1},
        Case{112, 1}, Case{113, 2}, Case{9, 1}, Case{107, 0}, Case{110, 0}}) {
    SCOPED_TRACE(c.code);
    for (const std::size_t length : {c.length + 1, c.length == 0 ? 2 : c.length - 1})
      EXPECT_EQ(radio.Answer(c.code, Bytes(length, 0)).status, 1) << length;
    EXPECT_TRUE(IsOk(radio.Answer(c.code, Bytes(c.length, 0))));
  }
}

// Tx phase 2 keys the transmitter by itself; 108 ends it, and a refused 14 keys nothing.
TEST_F(AlignmentRadioTest, TxPhase2KeysTheTransmitterUntilItIsSwitchedOff) {
  EXPECT_EQ(radio.Answer(AlignmentRadio::kRunTxPhase2, {1}).status, 1);
  EXPECT_FALSE(radio.IsTransmitterOn());
  EXPECT_TRUE(IsOk(radio.Answer(AlignmentRadio::kRunTxPhase2, {})));
  EXPECT_TRUE(radio.IsTransmitterOn());
  radio.Answer(AlignmentRadio::kTransmitterOff, {});
  EXPECT_FALSE(radio.IsTransmitterOn());
}

TEST_F(AlignmentRadioTest, AnswersReadsFromWhatItHolds) {
  radio.SetAlignmentData({0x03, 0x9D, 0x00, 0x01, 0x2A});
  const SimReply data = radio.Answer(AlignmentRadio::kReadAlignmentData, {});
  EXPECT_EQ(data.kind, SimReply::Kind::MultiSegment);
  EXPECT_EQ(data.content, (Bytes{0x03, 0x9D, 0x00, 0x01, 0x2A}));

  radio.SetAdcReading(3, 0x23);
  EXPECT_EQ(radio.Answer(AlignmentRadio::kReadAdc, {3}).content, (Bytes{3, 0x23}));
  EXPECT_EQ(radio.Answer(AlignmentRadio::kReadAdc, {7}).status, 3);
  radio.SetRxLevel(77);
  EXPECT_EQ(radio.Answer(AlignmentRadio::kReadRxLevel, {}).content, Bytes{77});
  // The receiver's level follows its settings once a model is given; the attenuator takes its
  // step off the RSSI.
  radio.SetRxLevelModel([](const AlignmentRadio::RxSettings& rx) {
    return static_cast<std::uint8_t>(rx.filters[2] + rx.agc);
  });
  radio.Answer(AlignmentRadio::kSetRxFilter, {2, 40});
  radio.Answer(AlignmentRadio::kSetAgc, {7});
  EXPECT_EQ(radio.Answer(AlignmentRadio::kReadRxLevel, {}).content, Bytes{47});
  EXPECT_EQ(radio.Answer(AlignmentRadio::kSetRxFilter, {4, 40}).status, 1);
  radio.SetAdcReading(5, 200);
  radio.SetAttenuatorStep(50);
  radio.Answer(AlignmentRadio::kSetAttenuator, {1});
  EXPECT_EQ(radio.Answer(AlignmentRadio::kReadAdc, {5}).content, (Bytes{5, 150}));
  EXPECT_EQ(radio.Answer(AlignmentRadio::kReadTxMatrix, {}).content.size(), 98u);
  radio.SetParameter(970, {'4', '2'});
  EXPECT_EQ(radio.Answer(AlignmentRadio::kReadParameter, {0x03, 0xCA}).content, (Bytes{'4', '2'}));
  EXPECT_EQ(radio.Answer(AlignmentRadio::kReadParameter, {0x03, 0xD4}).status, 1);
  // The TEI comes as its digits packed two to a byte, the nibble after the fifteenth 0xF.
  radio.SetTei("123456789012345");
  EXPECT_EQ(radio.Answer(AlignmentRadio::kReadParameter, {0x03, 0xC0}).content,
            (Bytes{0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x5F}));
}

TEST_F(AlignmentRadioTest, BusyAndSilentFaultsLastAsLongAsScripted) {
  radio.RejectAsBusy(1);
  radio.StayQuietOnce(AlignmentRadio::kTransmitterOff);
  EXPECT_EQ(radio.Answer(35, Bytes(10, 0)).status, 2);
  EXPECT_TRUE(radio.Received(35).empty());
  EXPECT_TRUE(IsOk(radio.Answer(35, Bytes(10, 0))));
  radio.Answer(AlignmentRadio::kTransmitterOn, {});
  EXPECT_EQ(radio.Answer(AlignmentRadio::kTransmitterOff, {}).kind, SimReply::Kind::Silent);
  EXPECT_TRUE(radio.IsTransmitterOn());
  EXPECT_TRUE(IsOk(radio.Answer(AlignmentRadio::kTransmitterOff, {})));
  EXPECT_FALSE(radio.IsTransmitterOn());
}

TEST_F(AlignmentRadioTest, SavesOnlyAfterPrepareSaveAndReboot) {
  radio.Answer(AlignmentRadio::kSave, {});
  radio.Answer(AlignmentRadio::kReboot, {});
  EXPECT_FALSE(radio.IsSaved());
  radio.Answer(AlignmentRadio::kEnterEngineeringMode, {});
  radio.Answer(AlignmentRadio::kPrepareSave, {1});
  radio.Answer(AlignmentRadio::kSave, {});
  radio.Answer(AlignmentRadio::kReboot, {});
  EXPECT_TRUE(radio.IsSaved());
}

}  // namespace
