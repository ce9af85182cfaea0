// The alignment cut-off table in virtual time. The runs that write into the radio are cut off at
// each of their writes, with the test transmitter keyed or the bias adjustment on, and while a
// question is open: by a pull of the cable (the line drops; the port is opened again later) or
// by a power cycle with the cable in (the link goes down and comes back while the request waits
// for its reply). Each ends with one message that names what was not written, and sends nothing
// the link lost again. At the relink the bias adjustment and the test transmitter are switched
// off first and the frame is left to read the radio again; the session's radio is read before
// the session writes anything more.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "alignment/AlignParamPlans.h"
#include "alignment/AlignParamRun.h"
#include "alignment/AlignParamStore.h"
#include "alignment/AlignSequencer.h"
#include "alignment/AlignStatus.h"
#include "alignment/TxBiasRun.h"
#include "alignment/TxPowerLevelRun.h"
#include "tests/alignment/PhaseRunRig.h"

namespace align_run {
namespace {

enum class Cut { Pull, PowerCycle };
constexpr Cut kCuts[] = {Cut::Pull, Cut::PowerCycle};
constexpr char kLinkLost[] = "The link to the radio was lost while ";
// The reads of the radio's hardware code, TEI and serial number.
const std::vector<int> kIdentityReads = {157, 157, 157};

std::string CutName(Cut cut) { return cut == Cut::Pull ? "pull" : "power cycle"; }

// The cut comes at request `index`: the line drops as it is taken, or the radio goes silent.
void ArmCut(FakeRunHost& host, std::size_t index, Cut cut) {
  host.link.FailAt(index, cut == Cut::Pull ? Fault::LineDrop : Fault::Silent);
}

// The radio is back: the port opened again after the pull, the radio's link up after the power
// cycle. Returns the number of requests before it.
std::size_t Relink(FakeRunHost& host) {
  Settle(host);
  const std::size_t before = host.link.requests.size();
  host.link.ComeBack();
  Settle(host);
  return before;
}

// For every request below `requests` and both cuts: a host with a session open on its radio, a
// mobile radio or a portable one, handed to `body` with the request and the cut.
template <typename Body>
void ForEachCut(std::size_t requests, bool portable, Body body) {
  for (std::size_t index = 0; index < requests; ++index)
    for (const Cut cut : kCuts) {
      SCOPED_TRACE("request " + std::to_string(index) + " " + CutName(cut));
      FakeRunHost host;
      host.portable = portable;
      OpenKnownSession(host);
      body(host, index, cut);
    }
}

int TimesShown(const FakeRunHost& host, const std::string& part) {
  return static_cast<int>(std::count_if(
      host.messages.begin(), host.messages.end(),
      [&](const FakeRunHost::Message& m) { return m.text.find(part) != std::string::npos; }));
}

// What goes out at a relink with `switchOffs` owed: the radio is read first and found to be the
// session's, then they go.
std::vector<int> ReadThen(const std::vector<int>& switchOffs) {
  if (switchOffs.empty()) return {};
  std::vector<int> codes = kIdentityReads;
  codes.insert(codes.end(), switchOffs.begin(), switchOffs.end());
  return codes;
}

// The run cut off ended with one message of `activity`, sent only the reads of the radio and
// `switchOffs` at the relink, and the frame is to read the radio again. The session's radio is to
// be confirmed unless the switch-offs' reads have confirmed it.
void ExpectCutOff(const FakeRunHost& host, std::size_t relink, const std::string& activity,
                  const std::vector<int>& switchOffs) {
  EXPECT_EQ(TimesShown(host, kLinkLost), 1);
  EXPECT_EQ(TimesShown(host, kLinkLost + activity), 1);
  EXPECT_EQ(Codes(host, relink), ReadThen(switchOffs));
  EXPECT_EQ(host.reinitialised, 1);
  EXPECT_EQ(host.sessionRadio.ToConfirm() != nullptr, switchOffs.empty());
}

// The four parameter dialogs of a mobile radio, each cut at each of its writes. The message names
// the write under way and every one after it, none before; OK once the radio is back reads the
// radio, then writes the whole sequence again.
TEST(AlignCutOffTest, AParameterDialogNamesWhatWasNotWrittenAndOkWritesItAgain) {
  for (const CAlignParamRun::Plan* plan : {&align_param::TxPlan(), &align_param::FrequencyPlan(),
                                           &align_param::RxPlan(), &align_param::MiscPlan()}) {
    for (std::size_t index = 0; index < plan->writes.size(); ++index) {
      for (const Cut cut : kCuts) {
        SCOPED_TRACE(std::string(plan->dialogClass) + " write " + std::to_string(index) + " " +
                     CutName(cut));
        FakeRunHost host;
        host.portable = false;
        OpenKnownSession(host);
        ButtonsPage<AlignParamView> view;
        CAlignParamRun run(host, view, *plan);
        ArmCut(host, index, cut);
        run.OnOk();
        const std::size_t relink = Relink(host);
        ExpectCutOff(host, relink, std::string(plan->written) + " were being written.", {});
        EXPECT_EQ(host.link.requests.size(), index + 1);
        EXPECT_TRUE(view.buttons);
        EXPECT_TRUE(view.ended.empty());
        for (std::size_t write = 0; write < plan->writes.size(); ++write) {
          const std::string named = "[" + std::to_string(plan->writes[write].parameter) + "]";
          EXPECT_EQ(host.Shown(named), write >= index) << named;
        }

        run.OnOk();
        Settle(host);
        std::vector<int> expected = kIdentityReads;
        for (const CAlignParamRun::ParamWrite& write : plan->writes)
          expected.push_back(write.request);
        EXPECT_EQ(Codes(host, relink), expected);
        EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
      }
    }
  }
}

// The case the technician met: the Rx parameters' cable pulled while 938 was being written.
TEST(AlignCutOffTest, TheRxParametersCutAt938NameItAndTheValuesAfterIt) {
  FakeRunHost host;
  OpenKnownSession(host);
  ButtonsPage<AlignParamView> view;
  CAlignParamRun run(host, view, align_param::RxPlan());
  ArmCut(host, 2, Cut::Pull);
  run.OnOk();
  Relink(host);
  EXPECT_TRUE(host.Shown(
      "The link to the radio was lost while the Rx alignment parameters were being written.\n"
      "These values were not written to the radio, or may not have been: Rx IF Filter Equaliser "
      "Coefficient [938], Rx I/Q RRC Filter Block Coefficient [939], First Attenuator "
      "Calibration [932], Start Threshold Calibration [933], First Attenuator Switching Point "
      "Calibration [934], ClampL Calibration [935], ClampH Calibration [936], SlopeRel "
      "Calibration [937] and RSSI Slope Calibration [940].\nThe session keeps them: press OK to "
      "write them again."));
}

constexpr char kDriveLevels[] = "the baseband drive levels were being aligned.";

// The power level page of a mobile radio (AcceptOneLevelAndCancel's ten requests), cut at each
// request. A transmitter keyed (107 sent, 108 not answered) is switched off first at the relink.
TEST(AlignCutOffTest, ThePowerLevelPageSaysTheLevelsWereNotStoredAndKeysNothing) {
  ForEachCut(10, false, [](FakeRunHost& host, std::size_t index, Cut cut) {
    PowerView view;
    CTxPowerLevelRun run(host, view);
    ArmCut(host, index, cut);
    AcceptOneLevelAndCancel(host, run, view);
    const bool keyed = index >= 3 && index <= 5;
    const std::size_t relink = Relink(host);
    ExpectCutOff(host, relink, kDriveLevels, keyed ? std::vector<int>{108} : std::vector<int>{});
    EXPECT_FALSE(host.radio.IsTransmitterOn());
    EXPECT_FALSE(host.status_.IsPhaseDone(CAlignStatus::kTx, 3));
    EXPECT_TRUE(view.wizardButtons);
    EXPECT_TRUE(view.ended.empty());
  });
}

// The technician's case: band 1 of a dual-band radio, the transmitter keyed, the cable pulled
// while "store them now?" is open and put back before the answer. The radio gets 108 at the
// relink; Yes then reads the radio and, the session's radio, writes and stores the levels
// accepted. Answered while the cable is still out, Yes says why nothing was stored.
TEST(AlignCutOffTest, YesAfterACutWhileTheStoreQuestionIsOpenStoresOrSaysWhyNot) {
  for (const bool backBeforeTheAnswer : {true, false}) {
    SCOPED_TRACE(backBeforeTheAnswer ? "back" : "still out");
    FakeRunHost host;
    host.portable = false;
    host.band = "XB";
    host.bandIndex = 1;
    OpenKnownSession(host);
    PowerView view;
    CTxPowerLevelRun run(host, view);
    run.OnOk();
    Settle(host);
    run.OnEnableTx();
    Settle(host);
    run.OnDriveStepped(1);
    Settle(host);
    run.OnAcceptLevel();  // the first combination one step up; the next keyed
    Settle(host);
    run.OnEnableTx();
    Settle(host);
    ASSERT_TRUE(host.radio.IsTransmitterOn());
    std::size_t relink = 0;
    host.whileAsking = [&] {
      host.link.DropLine();
      Settle(host);
      if (backBeforeTheAnswer) relink = Relink(host);
    };
    run.OnCancel();
    Settle(host);
    if (backBeforeTheAnswer) {
      std::vector<int> expected = ReadThen({108});
      for (int code : {40, 112, 17, 112}) expected.push_back(code);
      EXPECT_EQ(Codes(host, relink), expected);
      EXPECT_EQ(host.link.requests[relink + 4].data, Bytes{1});  // band 1
      EXPECT_EQ(host.radio.Received(17)[1], 1);                  // I one step up
      EXPECT_EQ(CAlignParamStore::Get921Coef(
                    6, static_cast<std::uint8_t*>((*host.store)[CParamIndex(921, 0, 0)])),
                1);
      EXPECT_TRUE(host.status_.IsPhaseDone(CAlignStatus::kTx, 3));
      EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
      EXPECT_FALSE(host.Shown(kLinkLost));
    } else {
      EXPECT_EQ(TimesShown(host, kLinkLost + std::string(kDriveLevels)), 1);
      EXPECT_TRUE(host.radio.Received(17).empty());
      EXPECT_TRUE(view.ended.empty());
      EXPECT_TRUE(view.wizardButtons);
      relink = Relink(host);
      EXPECT_EQ(Codes(host, relink), ReadThen({108}));
    }
    EXPECT_FALSE(host.radio.IsTransmitterOn());
  }
}

// The transmitter keyed and a drive level under way when the link returns: the switch-off goes out
// as soon as the link carries it and the radio has been read, while the cut-off message is still
// open, whether the link's
// return itself cut the run off (its link-up, or its re-initialisation alone) or the request was
// given up first and the link went and came back while the message was open.
TEST(AlignCutOffTest, TheTransmitterIsSwitchedOffBeforeTheCutOffMessageIsClosed) {
  enum class Return { LinkUp, Reinitialisation, WhileTelling };
  for (const Return way : {Return::LinkUp, Return::Reinitialisation, Return::WhileTelling}) {
    SCOPED_TRACE(static_cast<int>(way));
    FakeRunHost host;
    host.portable = false;
    OpenKnownSession(host);
    PowerView view;
    CTxPowerLevelRun run(host, view);
    run.OnOk();
    Settle(host);
    run.OnEnableTx();
    Settle(host);
    ASSERT_TRUE(host.radio.IsTransmitterOn());
    const std::size_t before = host.link.requests.size();
    host.link.FailAt(before, Fault::Silent);
    run.OnDriveStepped(1);
    Settle(host);
    ASSERT_TRUE(host.link.IsWaitingOnSilence());
    std::vector<int> sentWhileOpen;
    host.whileTelling = [&] {
      if (way == Return::WhileTelling) {
        host.link.GoDown();
        host.link.ComeUp();
      }
      Settle(host);
      sentWhileOpen = Codes(host, before + 1);
    };
    if (way == Return::LinkUp) {
      host.link.GoDown();
      host.link.ComeUp();
    } else if (way == Return::Reinitialisation) {
      host.link.Reinitialise();
    } else {
      host.link.TimeOut();
    }
    Settle(host);
    EXPECT_TRUE(host.Shown(kLinkLost + std::string(kDriveLevels)));
    EXPECT_EQ(sentWhileOpen, ReadThen({108}));
    EXPECT_FALSE(host.radio.IsTransmitterOn());
  }
}

// Another radio back while the question is open: Yes reads it, and it gets none of the levels.
TEST(AlignCutOffTest, YesWritesNothingIntoAnotherRadioBackDuringTheQuestion) {
  FakeRunHost host;
  host.portable = false;
  OpenKnownSession(host);
  PowerView view;
  CTxPowerLevelRun run(host, view);
  run.OnOk();
  Settle(host);
  sim::AlignmentRadio other{FakeRunHost::kRadioCode};
  other.SetEngineeringMode(true);
  other.SetTei("901234567890999");
  std::size_t relink = 0;
  host.whileAsking = [&] {
    host.link.GoDown();
    host.link.Connect(other);
    relink = host.link.requests.size();
    host.link.ComeUp();
    Settle(host);
  };
  run.OnCancel();
  Settle(host);
  EXPECT_EQ(Codes(host, relink), kIdentityReads);
  EXPECT_EQ(host.endedOn.size(), 1u);
  EXPECT_TRUE(other.Received(17).empty());
  EXPECT_EQ(view.ended, std::vector<int>{alignEndCancel});
}

// The bias page of a portable radio: OK, one step and Cancel (39, 38, 113 with 64, 39, 113 with
// 0), cut at each request and while the user adjusts. An adjustment started and not ended is
// ended first at the relink, and the message says so.
TEST(AlignCutOffTest, TheBiasPageSaysTheBiasIsNotAcceptedAndEndsTheAdjustmentFirst) {
  constexpr std::size_t kWhileAdjusting = 5;
  ForEachCut(kWhileAdjusting + 1, true, [](FakeRunHost& host, std::size_t index, Cut cut) {
    BiasView view;
    CTxBiasRun run(host, view, CTxBiasRun::Setting::Bias2);
    if (index < kWhileAdjusting) ArmCut(host, index, cut);
    run.OnOk();
    Settle(host);
    if (view.adjusting) run.OnBiasStepped(80);
    Settle(host);
    if (index == kWhileAdjusting) {
      ASSERT_TRUE(view.adjusting);
      if (cut == Cut::Pull)
        host.link.DropLine();
      else
        host.link.GoDown();
      Settle(host);
    } else if (view.adjusting) {
      run.OnCancel();
    }
    const bool adjusting = index >= 2;
    const std::size_t relink = Relink(host);
    ExpectCutOff(host, relink, "the Tx bias was being set.",
                 adjusting ? std::vector<int>{113} : std::vector<int>{});
    if (adjusting) {
      EXPECT_EQ(host.link.requests[relink + kIdentityReads.size()].data, (Bytes{0, 0}));
    }
    EXPECT_EQ(host.Shown("The bias adjustment is ended as soon as the radio is back and read to be "
                         "this session's radio."),
              adjusting);
    EXPECT_FALSE(host.status_.IsPhaseDone(CAlignStatus::kTx, 1));
    EXPECT_TRUE(view.wizardButtons);
    EXPECT_FALSE(view.adjusting);
  });
}

}  // namespace
}  // namespace align_run
