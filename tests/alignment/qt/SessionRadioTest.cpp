// An alignment session belongs to the radio it was prepared on, through the window against the
// simulated alignment radio. The cable is moved to another radio (pulled out and plugged into it,
// or a radio that asks for the link on the port, as on a plain serial cable): once the radio
// rests it is read, and one of another hardware code, or of the session's code with another TEI,
// ends the session unsaved. The user is told which radio's values were not saved, the session's
// commands go, and the other radio gets nothing but the reads. The session's own radio back
// keeps the session. (Every run and every cut in virtual time: tests/alignment/AlignRunTest.cpp
// and AlignCutOffTest.cpp.)

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "AlignSessionFixture.h"
#include "alignment/qt/RxParameterDialog.h"
#include "alignment/qt/TxBiasPage.h"
#include "alignment/qt/TxParameterDialog.h"

namespace align_frame {
namespace {

constexpr char kSessionCode[] = "BK1TS0000000009";
constexpr char kAnotherRadio[] =
    "The radio connected now is not the radio of this alignment session";

enum class Back { SameRadio, SameCodeOtherTei, OtherCode };
enum class Move { Unplug, LinkRequest };

std::string CaseName(const testing::TestParamInfo<std::tuple<Back, Move>>& info) {
  static const char* const kBacks[] = {"SameRadio", "SameCodeOtherTei", "OtherCode"};
  return std::string(kBacks[static_cast<int>(std::get<Back>(info.param))]) +
         (std::get<Move>(info.param) == Move::Unplug ? "Unplugged" : "LinkRequest");
}

// A session open on radio B; `other` is radio A, which the cable may be moved to.
class SessionRadioFixture : public AlignSessionTest {
 protected:
  void SetUp() override {
    AlignSessionTest::SetUp();
    UseAdapterName();
    OpenSession(kSessionCode);
    other.SetEngineeringMode(true);  // as the radio it was aligned with was left
  }

  // The cable moves to `next` (the session's own radio when it is that radio).
  void MoveTo(AlignmentRadio& next, Move move) {
    if (move == Move::Unplug) PullOut();
    if (&next != attached) {
      attached->DetachFrom(radio);
      next.AttachTo(radio);
      attached = &next;
    }
    if (move == Move::Unplug)
      PlugIn();
    else
      radio.RestartLink();
  }
  // The radio connected has been read since it had `reads` reads of its serial number, and
  // nothing talks to it.
  bool ReadSince(const AlignmentRadio& connected, int reads) {
    return ReadsOf(970, connected) > reads && Idle();
  }
  static int ReadsOf(std::uint16_t parameter, const AlignmentRadio& connected) {
    const sim::Bytes read = ReadOf(parameter);
    const std::vector<sim::SimRequest> requests = connected.Requests();
    return static_cast<int>(std::count_if(requests.begin(), requests.end(), [&](const auto& r) {
      return r.code == radio::MSG_READ_PARAMETER && r.data == read;
    }));
  }
  // The radio was only read.
  static void ExpectOnlyRead(const AlignmentRadio& connected) {
    for (const sim::SimRequest& request : connected.Requests())
      EXPECT_EQ(request.code, radio::MSG_READ_PARAMETER) << int(request.code);
  }
  void ExpectSessionEnded() {
    EXPECT_EQ(tool->GetAlignParamStore(), nullptr);
    EXPECT_TRUE(Enabled(cmd::OpenAlignSession));
    for (int id : {cmd::CloseAlignSession, cmd::TxAlignmentParameters, cmd::AlignTx})
      EXPECT_FALSE(Enabled(id)) << id;
  }

  AlignmentRadio other{"BK1TS0000000000"};
  AlignmentRadio* attached = &alignmentRadio;
};

class SessionRadioTest : public SessionRadioFixture,
                         public testing::WithParamInterface<std::tuple<Back, Move>> {};

TEST_P(SessionRadioTest, OnlyTheSessionsRadioKeepsTheSession) {
  const auto [back, move] = GetParam();
  if (back == Back::SameCodeOtherTei) {
    other.SetHardwareCode(kSessionCode);
    other.SetTei("123456789012999");
  }
  AlignmentRadio& connected = back == Back::SameRadio ? alignmentRadio : other;
  const int reads = ReadsOf(970, connected);
  MoveTo(connected, move);
  if (back == Back::SameRadio) {
    ASSERT_TRUE(WaitUntil([&] { return ReadSince(connected, reads); }));
    EXPECT_FALSE(answered.Shown(kAnotherRadio));
    EXPECT_NE(tool->GetAlignParamStore(), nullptr);
    for (int id : {cmd::CloseAlignSession, cmd::TxAlignmentParameters, cmd::AlignTx})
      EXPECT_TRUE(Enabled(id)) << id;
    return;
  }
  ASSERT_TRUE(WaitUntil([&] { return answered.Shown(kAnotherRadio) && Idle(); }));
  EXPECT_TRUE(
      answered.Shown("Radio of the session: BK1TS0000000009 (TEI 123456789012345, "
                     "serial number SN1)"));
  EXPECT_TRUE(answered.Shown(std::string("Radio connected now: ") +
                             (back == Back::OtherCode ? "BK1TS0000000000" : kSessionCode)));
  EXPECT_TRUE(answered.Shown("Its alignment values were not saved in radio BK1TS0000000009"));
  ExpectSessionEnded();
  ExpectOnlyRead(other);
}

INSTANTIATE_TEST_SUITE_P(EveryRadio, SessionRadioTest,
                         testing::Combine(testing::Values(Back::SameRadio, Back::SameCodeOtherTei,
                                                          Back::OtherCode),
                                          testing::Values(Move::Unplug, Move::LinkRequest)),
                         CaseName);

// The Tx parameters dialog open as the cable moves to another radio of the session's code: OK
// reads the radio first, and the other radio gets none of the session's values.
TEST_F(SessionRadioFixture, ADialogOpenAsTheCableMovesWritesNothingIntoAnotherRadio) {
  other.SetHardwareCode(kSessionCode);
  other.SetTei("123456789012999");
  CTxParameterDialog dialog(*tool);
  dialog.show();
  MoveTo(other, Move::Unplug);
  ASSERT_TRUE(WaitUntil([&] { return Idle() && frame->GetLinkState() == LINK_IDLE; }));
  EXPECT_FALSE(answered.Shown(kAnotherRadio)) << "the dialog has the radio while it is open";
  dialog.OkButton()->click();
  ASSERT_TRUE(WaitUntil([&] { return !dialog.isVisible(); }));
  EXPECT_EQ(dialog.result(), IDCANCEL);
  ASSERT_TRUE(WaitUntil([&] { return answered.Shown(kAnotherRadio); }));
  ExpectSessionEnded();
  ExpectOnlyRead(other);
}

// The Rx parameters' cable pulled for 0.3 s while 938 is written: the dialog stays open with OK
// and Cancel and says which values were not written; OK, once the session's radio is back,
// reads it and writes them all again.
TEST_F(SessionRadioFixture, RxParametersCutOffAt938SayWhatWasNotWrittenAndOkWritesThemAgain) {
  CRxParameterDialog dialog(*tool);
  dialog.show();
  radio.CutOffAfter(27, sim::SimRadio::CutOff::Unplug, std::chrono::milliseconds(300));
  dialog.OkButton()->click();
  ASSERT_TRUE(WaitUntil([&] { return answered.Shown("were not written to the radio"); }));
  EXPECT_TRUE(
      answered.Shown("Rx IF Filter Equaliser Coefficient [938], Rx I/Q RRC Filter Block "
                     "Coefficient [939]"));
  EXPECT_FALSE(answered.Shown("[930]"));
  ASSERT_TRUE(WaitUntil([&] { return frame->GetLinkState() == LINK_IDLE; }));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialog.OkButton()->isEnabled());
  EXPECT_TRUE(dialog.CancelButton()->isEnabled());

  const std::size_t before = Requests().size();
  dialog.OkButton()->click();
  ASSERT_TRUE(WaitUntil([&] { return !dialog.isVisible(); }));
  EXPECT_EQ(dialog.result(), IDOK);
  std::vector<int> codes;
  for (const sim::SimRequest& request : Requests(before)) codes.push_back(request.code);
  EXPECT_EQ(codes, (std::vector<int>{157, 157, 157, 35, 6, 27, 8, 18, 21, 22, 23, 24, 25, 26}));
  EXPECT_NE(tool->GetAlignParamStore(), nullptr);
}

// The case the technician met: the Rx parameters' radio restarts in the middle of the 938 write,
// its link coming back through the radio's own restart, while the cable is moved to another radio
// of the session's hardware code. OK again reads the radio and writes it none of the session's
// values; or, with the dialog cancelled and the radio too busy for the frame to read it, Close
// Session's save reads it first and is not made.
class RestartAt938Test : public SessionRadioFixture, public testing::WithParamInterface<bool> {};

TEST_P(RestartAt938Test, TheRadioBackIsReadBeforeTheDialogOrTheSaveWritesAnything) {
  const bool save = GetParam();
  frame->RadioSession().Engine().SetPollInterval(kNoPresenceCheckMs);
  other.SetHardwareCode(kSessionCode);
  other.SetTei("123456789012999");
  auto dialog = std::make_unique<CRxParameterDialog>(*tool);
  dialog->show();
  radio.CutOffAfter(27, sim::SimRadio::CutOff::Restart, std::chrono::milliseconds(300));
  dialog->OkButton()->click();
  ASSERT_TRUE(WaitUntil([&] { return radio.CutOffs() == 1; }));
  alignmentRadio.DetachFrom(radio);
  other.AttachTo(radio);
  attached = &other;
  ASSERT_TRUE(WaitUntil([&] {
    return answered.Shown("were not written to the radio") && dialog->OkButton()->isEnabled() &&
           frame->GetLinkState() == LINK_IDLE;
  }));
  if (!save) {
    dialog->OkButton()->click();
    ASSERT_TRUE(WaitUntil([&] { return !dialog->isVisible(); }));
    EXPECT_EQ(dialog->result(), IDCANCEL);
    ASSERT_TRUE(WaitUntil([&] { return answered.Shown(kAnotherRadio) && Idle(); }));
  } else {
    // Busy for the frame's reading of the radio once the dialog has gone and for the tool's.
    other.RejectAsBusy(2);
    answered.answers = {{"whilst it was processing an earlier request", IDCANCEL}};
    dialog->CancelButton()->click();
    dialog.reset();
    ASSERT_TRUE(WaitUntil([&] {
      return std::count_if(answered.shown.begin(), answered.shown.end(),
                           [](const std::string& text) {
                             return text.find("processing an earlier request") != std::string::npos;
                           }) == 2 &&
             Idle();
    }));
    ASSERT_NE(tool->GetAlignParamStore(), nullptr);
    Run(cmd::CloseAlignSession);  // Yes to the save
    ASSERT_TRUE(WaitUntil([&] { return answered.Shown(kAnotherRadio) && Idle(); }));
    EXPECT_TRUE(
        answered.Shown("The alignment data was not saved in radio BK1TS0000000009, and "
                       "nothing was sent to the radio connected now."));
    EXPECT_FALSE(other.IsSaved());
  }
  ExpectSessionEnded();
  ExpectOnlyRead(other);
}

INSTANTIATE_TEST_SUITE_P(OkOrTheSave, RestartAt938Test, testing::Bool());

// The bias adjustment on, the radio restarts (as a step is written, or while the page waits for
// the technician) and the cut-off message stays open: the adjustment is ended (113 with 0) as
// soon as the link is back, before the user has read the message.
class AdjustmentAtTheRelinkTest : public SessionRadioFixture,
                                  public testing::WithParamInterface<bool> {};

TEST_P(AdjustmentAtTheRelinkTest, EndsWhileTheCutOffMessageIsStillOpen) {
  const bool duringAWrite = GetParam();
  CTxBiasPage page(*tool, CTxBiasPage::Setting::Bias2);
  page.show();
  page.Button(alignEndOk)->click();
  ASSERT_TRUE(
      WaitUntil([&] { return page.Spin()->isEnabled() && frame->GetLinkState() == LINK_IDLE; }));
  ASSERT_EQ(alignmentRadio.Received(113), (sim::Bytes{0, 64}));
  bool endedWhileOpen = false;
  answered.whileShown = [&](const std::string& text) {
    if (text.find("the Tx bias was being set") != std::string::npos)
      endedWhileOpen = WaitUntil([&] { return alignmentRadio.Received(113) == sim::Bytes{0, 0}; });
  };
  if (duringAWrite) {
    radio.CutOffAfter(39, sim::SimRadio::CutOff::Restart, std::chrono::milliseconds(200));
    page.Spin()->stepBy(1);
  } else {
    radio.RestartLink();
  }
  ASSERT_TRUE(WaitUntil([&] { return answered.Shown("the Tx bias was being set"); }));
  EXPECT_TRUE(endedWhileOpen);
  EXPECT_FALSE(alignmentRadio.IsTransmitterOn());
}

INSTANTIATE_TEST_SUITE_P(DuringAWriteOrWaiting, AdjustmentAtTheRelinkTest, testing::Bool());

// The radio connected could not be read once the cable moved (it was busy, and the user gave up),
// so the session's radio is still to be confirmed when the session is closed with Yes to the save:
// the radio is read first, and only the session's radio is asked to save.
class SaveAfterAnUnreadRadioTest : public SessionRadioFixture,
                                   public testing::WithParamInterface<bool> {};

TEST_P(SaveAfterAnUnreadRadioTest, TheSaveIsMadeOnlyInTheSessionsRadio) {
  const bool same = GetParam();
  // No presence check takes the busy refusal meant for the reading of the radio.
  frame->RadioSession().Engine().SetPollInterval(kNoPresenceCheckMs);
  answered.answers = {{"whilst it was processing an earlier request", IDCANCEL}};
  if (!same) {
    other.SetHardwareCode(kSessionCode);
    other.SetTei("123456789012999");
  }
  AlignmentRadio& connected = same ? alignmentRadio : other;
  connected.RejectAsBusy(1);
  MoveTo(connected, Move::LinkRequest);
  ASSERT_TRUE(WaitUntil([&] { return answered.Shown("processing an earlier request") && Idle(); }));
  Run(cmd::CloseAlignSession);  // Yes to the save
  if (same) {
    ASSERT_TRUE(WaitUntil([&] { return connected.IsSaved() && Idle(); }));
    EXPECT_FALSE(answered.Shown("was not saved"));
  } else {
    ASSERT_TRUE(WaitUntil([&] { return answered.Shown(kAnotherRadio) && Idle(); }));
    EXPECT_TRUE(
        answered.Shown("The alignment data was not saved in radio BK1TS0000000009, and "
                       "nothing was sent to the radio connected now."));
    ExpectOnlyRead(other);
  }
  ExpectSessionEnded();
}

INSTANTIATE_TEST_SUITE_P(SessionsRadioOrAnother, SaveAfterAnUnreadRadioTest, testing::Bool());

// The save cut off by the radio switched off after it took the save's first request, and another
// radio on the cable when the link is back: that radio is not asked to save, and the user is told
// that the session's radio did not save.
TEST_F(SessionRadioFixture, ASaveCutOffIsNotSentToTheRadioThatComesBack) {
  radio.SwitchOffAfter(152);
  Run(cmd::CloseAlignSession);  // Yes to the save
  ASSERT_TRUE(WaitUntil([&] { return radio.IsSwitchedOff(); }));
  alignmentRadio.DetachFrom(radio);
  other.AttachTo(radio);
  attached = &other;
  radio.SwitchOn();
  ASSERT_TRUE(WaitUntil(
      [&] { return answered.Shown("The alignment data was not saved in the radio") && Idle(); }));
  ExpectOnlyRead(other);
  EXPECT_FALSE(alignmentRadio.IsSaved());
  ExpectSessionEnded();
}

}  // namespace
}  // namespace align_frame
