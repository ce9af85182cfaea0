// The receiver alignment's phases in virtual time, each run from its row of the phase table:
// the front-end sweeps by radio kind, the AGC clamp search, the RSSI readings and the AGC
// calculations stored and written, the failures that stop a phase (no data, bad data, no lock,
// no peak or clamp, no attenuator reading, a refused write), the receiver test switched off
// however a phase ends, and every fault at every request.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "alignment/AlignParamStore.h"
#include "alignment/AlignSequencer.h"
#include "alignment/AlignStatus.h"
#include "alignment/RxPhaseRun.h"
#include "radio/link/CommsRequest.h"
#include "tests/alignment/AlignmentScenarios.h"
#include "tests/alignment/PhaseRunRig.h"

namespace align_run {
namespace {

using align_scenario::FrontEnd;
using align_scenario::Gain;
using align_scenario::kPeaks;

class RxPhaseRunTest : public ::testing::Test {
 protected:
  RxPhaseRunTest() { OpenSession(host); }
  std::uint8_t& Byte(const CParamIndex& index) {
    return *static_cast<std::uint8_t*>((*host.store)[index]);
  }
  // Runs phase `phase` from OK until it waits or ends.
  CRxPhaseRun& Run(int phase) {
    run.reset();  // a page going gives the replies back to the frame: before the next one comes
    run = std::make_unique<CRxPhaseRun>(host, view, phase);
    run->OnOk();
    Settle(host);
    return *run;
  }
  bool Done(int phase) const { return host.status_.IsPhaseDone(CAlignStatus::kRx, phase); }
  // The phase failed: the page open with its buttons back and the receiver test off.
  void ExpectStopped(int phase) {
    EXPECT_FALSE(run->IsRunning());
    EXPECT_TRUE(view.ended.empty());
    EXPECT_TRUE(view.wizardButtons);
    EXPECT_FALSE(Done(phase));
    EXPECT_FALSE(host.radio.IsRxTestOn());
    EXPECT_FALSE(host.progress);
  }

  FakeRunHost host;
  FakePhaseView view;
  std::unique_ptr<CRxPhaseRun> run;
};

TEST_F(RxPhaseRunTest, TitlesAndTheTestFrequencyFollowTheRadio) {
  EXPECT_EQ(RxPhaseTitle(1, true), "Rx Alignment - Phase 1 of 8");
  EXPECT_EQ(RxPhaseTitle(8, false), "Rx Alignment - Phase 8 of 9");
  EXPECT_EQ(RxPhaseTitle(9, false), "Rx Alignment - Phase 9 of 9");
  *static_cast<std::uint16_t*>((*host.store)[CParamIndex(905, 1)]) = 1000;
  CRxPhaseRun run(host, view, 1);
  EXPECT_EQ(run.TestFrequencyText(), "371.25200");  // 365 MHz + 1000 x 6.25 kHz + 2 kHz
  EXPECT_EQ(RxPhaseLines(RxPhaseOf(8)).size(), 4u) << "the AGC calculation asks for no level";
}

// A portable radio's filters 4 and 3 alone, then 2 and 1 in tandem: every tandem setting goes
// to filter 1 and filter 2 before its level is read, and the one result is kept for both.
TEST_F(RxPhaseRunTest, APortableRadioTunesItsFourFiltersInThreeGroups) {
  host.radio.SetRxLevelModel(FrontEnd(0));
  Run(1);
  EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
  EXPECT_TRUE(Done(1));
  EXPECT_EQ(Shapes(host, 0).front(), "19:1");
  EXPECT_EQ(host.radio.SelectedRxFrequency(), 1);
  const Bytes table(std::begin(kPeaks[0]), std::end(kPeaks[0]));
  Bytes written = host.radio.Received(6);
  ASSERT_EQ(written.size(), 12u);
  EXPECT_EQ(Bytes(written.begin(), written.begin() + 4), table);
  for (int filter = 0; filter < 4; ++filter)
    EXPECT_EQ(Byte(CParamIndex(930, 0, filter)), kPeaks[0][filter]);
  EXPECT_EQ(host.progressTitles,
            (std::vector<std::string>{"Adjusting Rx Tuning for filter 4 ...",
                                      "Adjusting Rx Tuning for filter 3 ...",
                                      "Adjusting Rx Tuning for filter 2 and 1 in tandem..."}));
  EXPECT_EQ(host.percents.front(), 1);  // (255 - 250) x 100 / 255
  // The tandem group's settings: filter 0, then filter 1, then the level.
  std::size_t tandem = 0;
  for (std::size_t i = 0; i + 2 < host.link.requests.size(); ++i) {
    const SentRequest& first = host.link.requests[i];
    if (first.code != 5 || first.data[0] != 0) continue;
    EXPECT_EQ(host.link.requests[i + 1].data, (Bytes{1, first.data[1]}));
    ++tandem;
  }
  EXPECT_EQ(tandem, 1u + 52u + 1u) << "the default, every setting swept, the best";
  EXPECT_FALSE(host.radio.IsRxTestOn());
}

// A mobile radio still gets every filter's default but sweeps only filters 2 and 1; the other
// two keep their values in the table written.
TEST_F(RxPhaseRunTest, AMobileRadioSweepsTwoFiltersAndKeepsTheOthers) {
  host.portable = false;
  host.radio.SetRxLevelModel(FrontEnd(2));
  Byte(CParamIndex(930, 1, 1)) = 0;  // the row below limits nothing
  Byte(CParamIndex(930, 1, 0)) = 0;
  Byte(CParamIndex(930, 2, 3)) = 77;
  Run(3);
  EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
  const std::vector<Bytes> filterWrites = SentData(host, 5);
  ASSERT_GE(filterWrites.size(), 4u);
  EXPECT_EQ(std::vector<Bytes>(filterWrites.begin(), filterWrites.begin() + 4),
            (std::vector<Bytes>{{0, 128}, {1, 128}, {2, 128}, {3, 128}}));
  for (std::size_t i = 4; i < filterWrites.size(); ++i) EXPECT_LT(filterWrites[i][0], 2) << i;
  EXPECT_EQ(host.progressTitles,
            (std::vector<std::string>{"Adjusting Rx Tuning for filter 2 ...",
                                      "Adjusting Rx Tuning for filter 1 ..."}));
  const Bytes written = host.radio.Received(6);
  ASSERT_EQ(written.size(), 12u);
  EXPECT_EQ(Bytes(written.begin() + 8, written.end()), (Bytes{160, 160, 128, 77}));
}

// The higher rows start each sweep no lower than the row below found: with 930.0.3 at 100 the
// settings 255 down to 105 are compared and one more reading at 100 ends the sweep.
TEST_F(RxPhaseRunTest, TheRowBelowLimitsEachSweep) {
  host.radio.SetRxLevel(50);
  Byte(CParamIndex(930, 0, 3)) = 100;
  Run(2);
  const std::vector<Bytes> filterWrites = SentData(host, 5);
  const auto filter4 = std::count_if(filterWrites.begin(), filterWrites.end(),
                                     [](const Bytes& data) { return data[0] == 3; });
  EXPECT_EQ(filter4, 1 + 32 + 1) << "the default, 255 ... 100, the best";
  EXPECT_EQ(Byte(CParamIndex(930, 1, 3)), 255) << "the first of equal readings wins";
}

// A row below whose filter found 255 leaves the sweep only its start setting: a good reading
// there keeps 255 for the filter (both filters of a tandem group) and the phase completes.
TEST_F(RxPhaseRunTest, ARowBelowAtTheTopKeepsItsSettingAndThePhaseCompletes) {
  struct Case {
    bool portable;
    int phase;
    int limitFilter;               // of the row below, set to 255
    std::vector<int> keptFilters;  // of the phase's row, left at 255
  };
  const Case cases[] = {
      {true, 2, 3, {3}},     // filter 4 alone
      {true, 3, 1, {0, 1}},  // filters 2 and 1 in tandem
      {false, 2, 0, {0}},    // a mobile's filter 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    host.CloseAlignParamStore();
    OpenSession(host);
    host.portable = c.portable;
    host.radio.SetRxLevel(50);
    const int row = c.phase - 1;
    Byte(CParamIndex(930, row - 1, c.limitFilter)) = 255;
    Byte(CParamIndex(930, row, c.limitFilter)) = 77;
    Run(c.phase);
    EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
    EXPECT_TRUE(Done(c.phase));
    const Bytes written = host.radio.Received(6);
    ASSERT_EQ(written.size(), 12u);
    for (int filter : c.keptFilters) {
      EXPECT_EQ(Byte(CParamIndex(930, row, filter)), 255) << filter;
      EXPECT_EQ(written[static_cast<std::size_t>(row * 4 + filter)], 255) << filter;
    }
    view.ended.clear();
  }
}

// A sweep that finds no level above 0 has no peak: the phase fails with the receiver test off
// and 930 as it was, in the session and in the radio.
TEST_F(RxPhaseRunTest, ASweepThatReadsOnlyZerosFailsAndKeepsTheTuning) {
  host.radio.SetRxLevel(0);
  Run(1);
  EXPECT_TRUE(
      host.Shown("A valid Rx tuning peak was not found when adjusting filter 4 on Rx "
                 "test frequency " +
                 host.store->FormatRxTestFreq(1) + "MHz. This process will terminate."));
  ExpectStopped(1);
  EXPECT_EQ(host.link.requests.back().code, 110);
  EXPECT_TRUE(host.radio.Received(6).empty());
  EXPECT_EQ(Byte(CParamIndex(930, 0, 3)), 128);
}

TEST_F(RxPhaseRunTest, TheGainPhasesKeepTheClampNearerSixteen) {
  struct Case {
    int phase;
    sim::AlignmentRadio::RxLevelModel model;
    int parameter;
    std::uint8_t write;
    std::uint8_t clamp;
  };
  const Case cases[] = {
      {4, Gain(80, 10, 20), 935, 23, 80},    // 80 read 20, 81 read 10: 80 is nearer 16
      {5, Gain(200, 15, 17), 936, 24, 201},  // 200 read 17, 201 read 15: the tie keeps 201
      {4, Gain(100, 0, 30), 935, 23, 100},   // the start value reads 16 or more at once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase * 1000 + c.clamp);
    FakeRunHost host;
    OpenSession(host);
    host.radio.SetRxLevelModel(c.model);
    FakePhaseView view;
    CRxPhaseRun run(host, view, c.phase);
    run.OnOk();
    Settle(host);
    EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
    EXPECT_EQ(*static_cast<std::uint8_t*>((*host.store)[CParamIndex(c.parameter)]), c.clamp);
    EXPECT_EQ(host.radio.Received(c.write), Bytes{c.clamp});
    EXPECT_EQ(Shapes(host, 0).front(), "19:1");
    EXPECT_EQ(host.progressTitles,
              std::vector<std::string>{"Adjusting Rx AGC Second Attenuator..."});
    EXPECT_EQ(host.percents.back(), 100);
    EXPECT_FALSE(host.radio.IsRxTestOn());
  }
}

// ClampL's levels stay below 16 down to its lowest value, 50: the phase fails, 935 is kept.
TEST_F(RxPhaseRunTest, AClampSearchThatNeverReachesSixteenFails) {
  host.radio.SetRxLevel(15);
  Run(4);
  EXPECT_TRUE(host.Shown("A valid Rx AGC ClampL calibration was not found"));
  ExpectStopped(4);
  EXPECT_EQ(host.link.requests.back().code, 110);
  EXPECT_EQ(Byte(CParamIndex(935)), 128);
  ASSERT_EQ(host.percents.size(), 51u);  // the values 100 down to 50
  EXPECT_EQ(host.percents.front(), 0);
  EXPECT_EQ(host.percents[25], 50);
  EXPECT_EQ(host.percents.back(), 100);
}

TEST_F(RxPhaseRunTest, TheAttenuatorCalibrationKeepsTheDifferenceAndTheReadingOut) {
  host.radio.SetAdcReading(5, 200);
  host.radio.SetAttenuatorStep(50);
  Byte(CParamIndex(935)) = 90;
  Run(6);
  EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
  EXPECT_EQ(Shapes(host), (std::vector<std::string>{"109:0", "19:1", "20:1", "102:1", "19:1",
                                                    "102:1", "18:1", "110:0"}));
  EXPECT_EQ(host.link.requests[2].data, Bytes{90});
  EXPECT_EQ(Byte(CParamIndex(932)), 50);
  EXPECT_EQ(host.radio.Received(18), Bytes{50});
  EXPECT_EQ(host.attenuatorReading, 200);
  EXPECT_TRUE(Done(6));
}

// The RSSI calibration keeps the reading less 12, wrapped as a byte.
TEST_F(RxPhaseRunTest, TheRssiCalibrationKeepsTheReadingLessTwelve) {
  for (const auto& [rssi, threshold] : {std::pair{40, 28}, std::pair{5, 249}}) {
    SCOPED_TRACE(rssi);
    FakeRunHost host;
    OpenSession(host);
    host.radio.SetAdcReading(5, static_cast<std::uint8_t>(rssi));
    FakePhaseView view;
    CRxPhaseRun run(host, view, 7);
    run.OnOk();
    Settle(host);
    EXPECT_EQ(Shapes(host), (std::vector<std::string>{"109:0", "19:1", "102:1", "21:1", "110:0"}));
    EXPECT_EQ(host.radio.Received(21), Bytes{static_cast<std::uint8_t>(threshold)});
    EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
    EXPECT_FALSE(host.attenuatorReading.has_value()) << "not the attenuator's reading";
  }
}

// The RSSI reply carries the output's number and one reading: fewer is no data, more is bad.
TEST_F(RxPhaseRunTest, AnRssiReplyOfAnotherLengthStopsThePhase) {
  for (const auto& [reply, text] : {std::pair{Bytes{5}, "Data was not received"},
                                    std::pair{Bytes{5, 1, 2}, "An error was found in data"}}) {
    SCOPED_TRACE(text);
    FakeRunHost host;
    OpenSession(host);
    host.link.ReplyAt(2, sim::SimReply::Ok(reply));
    FakePhaseView view;
    run = std::make_unique<CRxPhaseRun>(host, view, 7);
    run->OnOk();
    Settle(host);
    EXPECT_TRUE(host.Shown(text));
    EXPECT_FALSE(run->IsRunning());
    EXPECT_TRUE(view.wizardButtons);
    EXPECT_EQ(host.link.requests.back().code, 110);
    EXPECT_FALSE(host.radio.IsRxTestOn());
    EXPECT_TRUE(host.radio.Received(21).empty());
    run.reset();
  }
}

// The AGC calculation needs the attenuator reading of phase 6, which only a run of phase 6 in
// this session gives.
TEST_F(RxPhaseRunTest, TheAgcCalculationIsRefusedWithoutTheAttenuatorReading) {
  Run(8);
  EXPECT_TRUE(host.Shown("Please run phase 6"));
  EXPECT_TRUE(host.link.requests.empty());
  ExpectStopped(8);
}

TEST_F(RxPhaseRunTest, TheAgcCalculationStoresAndWritesEachCalibration) {
  host.attenuatorReading = 150;
  Byte(CParamIndex(933)) = 100;  // A
  Byte(CParamIndex(935)) = 200;  // B
  Byte(CParamIndex(936)) = 100;  // C
  Byte(CParamIndex(932)) = 100;  // P
  Run(8);
  EXPECT_EQ(Shapes(host), (std::vector<std::string>{"109:0", "25:1", "26:1", "22:1", "110:0"}));
  EXPECT_EQ(SentData(host, 25), std::vector<Bytes>{{84}});
  EXPECT_EQ(SentData(host, 26), std::vector<Bytes>{{121}});
  EXPECT_EQ(SentData(host, 22), std::vector<Bytes>{{200}});
  EXPECT_EQ(Byte(CParamIndex(937)), 84);
  EXPECT_EQ(Byte(CParamIndex(940)), 121);
  EXPECT_EQ(Byte(CParamIndex(934)), 200);
  EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
}

TEST_F(RxPhaseRunTest, TheLoudspeakerRatingIsWrittenByItsNumber) {
  host.portable = false;
  Run(9);
  EXPECT_EQ(Shapes(host), std::vector<std::string>{"156:3"});
  EXPECT_EQ(host.radio.Received(radio::MSG_WRITE_PARAMETER), (Bytes{0x03, 0xDE, 0}));
  EXPECT_TRUE(Done(9));
  EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
}

TEST_F(RxPhaseRunTest, ARefusedLoudspeakerRatingNamesWhatTheRadioFailedToDo) {
  host.link.ReplyAt(0, sim::SimReply::Error(1, {1}));
  Run(9);
  EXPECT_TRUE(host.Shown("Write failure returned from radio.\nComms will be aborted."));
  ExpectStopped(9);
  EXPECT_EQ(host.link.requests.size(), 1u);
}

// The receiver test's reply: no data, no lock, or refused with the radio's detail.
TEST_F(RxPhaseRunTest, TheReceiverTestsReplyCanStopThePhase) {
  struct Case {
    sim::SimReply reply;
    const char* text;
  };
  const Case cases[] = {
      {sim::SimReply::Ok(), "Data was not received from the radio"},
      {sim::SimReply::Ok({0}),
       "Synthesiser Lock Test. The Radio would not lock on Rx test "
       "frequency "},
      {sim::SimReply::Error(1, {1}),
       "Error returned from radio.\nSynthesiser Lock Test. The "
       "Radio locked on Rx test frequency "},
      {sim::SimReply::Error(1, {7}), "Unspecified Comms Failure (unrecognised failure code)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FakeRunHost host;
    OpenSession(host);
    host.link.ReplyAt(0, c.reply);
    FakePhaseView view;
    CRxPhaseRun run(host, view, 7);
    run.OnOk();
    Settle(host);
    EXPECT_TRUE(host.Shown(c.text));
    EXPECT_FALSE(run.IsRunning());
    EXPECT_TRUE(view.wizardButtons);
    EXPECT_EQ(Shapes(host), (std::vector<std::string>{"109:0", "110:0"}));
    EXPECT_FALSE(host.radio.IsRxTestOn());
  }
}

TEST_F(RxPhaseRunTest, RetryOnABusyRadioSendsTheRequestAgain) {
  host.radio.SetAdcReading(5, 40);
  host.link.FailAt(2, Fault::Busy);
  host.answers = {true};
  Run(7);
  EXPECT_EQ(Shapes(host),
            (std::vector<std::string>{"109:0", "19:1", "102:1", "102:1", "21:1", "110:0"}));
  EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
}

// The radio stops answering in the middle of each phase and its link comes back: the phase ends
// there, says that it is not done and switches the receiver test off; the request the link lost
// is not sent again, for the radio back may be another one.
TEST(RxPhaseSilenceTest, ASilentRadioLeavesEveryPhaseClosableWithTheRxTestOff) {
  for (int phase = 1; phase <= 9; ++phase) {
    SCOPED_TRACE(phase);
    FakeRunHost host;
    OpenSession(host);
    host.portable = false;
    host.attenuatorReading = 200;
    host.radio.SetRxLevelModel(Gain(255, 0, 30));
    host.radio.SetAdcReading(5, 200);
    // A request after the receiver test is on: a level, an RSSI or a calibration written.
    constexpr std::size_t kQuietRequest[] = {0, 9, 9, 9, 5, 5, 3, 3, 1, 0};
    host.link.FailAt(kQuietRequest[phase], Fault::Silent);
    FakePhaseView view;
    CRxPhaseRun run(host, view, phase);
    run.OnOk();
    Settle(host);
    ASSERT_TRUE(host.link.IsWaitingOnSilence());
    const std::size_t lost = host.link.requests.size() - 1;
    host.link.ComeBack();
    Settle(host);
    for (std::size_t i = lost + 1; i < host.link.requests.size(); ++i)
      EXPECT_NE(host.link.requests[i], host.link.requests[lost]) << "sent again";
    EXPECT_TRUE(
        host.Shown("The link to the radio was lost while this Receiver alignment phase "
                   "was running.\nThe phase is not done"));
    EXPECT_FALSE(run.IsRunning());
    EXPECT_TRUE(view.wizardButtons);
    EXPECT_FALSE(host.radio.IsRxTestOn());
    EXPECT_FALSE(host.status_.IsPhaseDone(CAlignStatus::kRx, phase));
    run.Close(alignEndCancel);
    EXPECT_EQ(view.ended, std::vector<int>{alignEndCancel});
  }
}

// Each phase with a radio that makes its sweeps short: the front end swept from 255 to 240 by
// the row below (the low row's long sweep is the one phase left out), the clamps found within
// three values.
void SetUpShortPhase(FakeRunHost& host, int phase) {
  OpenSession(host);
  host.portable = phase != 9;
  host.attenuatorReading = 150;
  host.radio.SetAdcReading(5, 120);
  for (int row = 0; row < 2; ++row)
    for (int filter = 0; filter < 4; ++filter)
      *static_cast<std::uint8_t*>((*host.store)[CParamIndex(930, row, filter)]) = 240;
  host.radio.SetRxLevelModel(phase == 5 ? Gain(253, 0, 30) : Gain(98, 5, 30));
}

TEST(RxPhaseFaultTest, AFaultAtAnyRequestEndsThePhaseWithTheRxTestOff) {
  for (int phase = 2; phase <= 9; ++phase) {
    std::size_t requests = 0;
    {
      FakeRunHost host;
      SetUpShortPhase(host, phase);
      FakePhaseView view;
      CRxPhaseRun run(host, view, phase);
      run.OnOk();
      Settle(host);
      ASSERT_EQ(view.ended, std::vector<int>{alignEndOk}) << phase;
      requests = host.link.requests.size();
    }
    SCOPED_TRACE("phase " + std::to_string(phase));
    ForEachFault(
        requests, [phase](FakeRunHost& host) { SetUpShortPhase(host, phase); },
        [phase](FakeRunHost& host, std::size_t, Fault fault) {
          FakePhaseView view;
          CRxPhaseRun run(host, view, phase);
          run.OnOk();
          AfterFault(host, fault);
          ExpectEndedByFault(host, run, view, CAlignStatus::kRx, phase);
        });
  }
}

}  // namespace
}  // namespace align_run
