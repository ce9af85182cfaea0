// The run base of every alignment page that talks to the radio, in virtual time: however a run
// or its page ends, the radio's receiver test and test transmitter are switched off, the
// receiver first; and a switch-off that the link cannot carry outlives the page.

#include <gtest/gtest.h>

#include "alignment/AlignRun.h"
#include "alignment/AlignSequencer.h"
#include "tests/alignment/AlignRunRig.h"

namespace align_run {
namespace {

constexpr std::uint8_t kMeasure = 10;  // the radio's Rx level read
constexpr int kHostType = 12;

// Notes also whether the radio's tests were off when the page ended.
struct RecordingView final : RecordingPage<AlignRunView> {
  explicit RecordingView(FakeRunHost& host) : host(host) {}
  void EndPage(int code) override {
    RecordingPage::EndPage(code);
    testsOffAtEnd = !host.radio.IsTransmitterOn() && !host.radio.IsRxTestOn();
  }
  FakeRunHost& host;
  bool testsOffAtEnd = false;
};

// A phase in miniature: sends its requests one after another, then waits for the user.
class ScriptRun final : public CAlignRun {
 public:
  ScriptRun(FakeRunHost& host, AlignRunView& view, std::vector<std::uint8_t> script)
      : CAlignRun(host, kHostType, &view), m_script(std::move(script)) {}
  void Start() {
    m_next = 0;
    BeginRun();
    PostStep();
  }
  bool IsWaitingForTheUser() const { return IsRunning() && m_next == m_script.size(); }
  int aborts = 0;

 private:
  void OnStep() override {
    if (!IsLinkReady()) return AbortComms();
    if (m_next < m_script.size()) Request(m_script[m_next]);
  }
  void OnReply(int, const std::uint8_t*) override {
    ++m_next;
    PostStep();
  }
  void OnRunAborted() override { ++aborts; }

  std::vector<std::uint8_t> m_script;
  std::size_t m_next = 0;
};

// The test transmitter and the receiver test on, a measurement made, and the run waiting.
class AlignRunTest : public ::testing::Test {
 protected:
  AlignRunTest() { OpenKnownSession(host); }
  std::unique_ptr<ScriptRun> StartWithBothOn() {
    auto run = std::make_unique<ScriptRun>(host, view, std::vector<std::uint8_t>{107, 109, 10});
    run->Start();
    Settle(host);
    EXPECT_TRUE(run->IsWaitingForTheUser());
    EXPECT_TRUE(host.radio.IsTransmitterOn() && host.radio.IsRxTestOn());
    return run;
  }
  bool RadioTestsOff() const { return !host.radio.IsTransmitterOn() && !host.radio.IsRxTestOn(); }
  std::vector<int> CodesAfter(std::size_t from) const { return Codes(host, from); }

  FakeRunHost host;
  RecordingView view{host};
};

TEST(AlignRunFaultTest, AFailedRequestEndsTheRunAndSwitchesTheTestsOffReceiverFirst) {
  for (const Fault fault : {Fault::Refused, Fault::Busy, Fault::Silent}) {
    SCOPED_TRACE(static_cast<int>(fault));
    FakeRunHost host;
    RecordingView view{host};
    OpenKnownSession(host);
    host.answers = {false};  // Cancel for the busy radio
    ScriptRun run(host, view, {107, 109, kMeasure});
    host.link.FailAt(2, fault);
    run.Start();
    Settle(host);
    if (fault == Fault::Silent) {
      EXPECT_TRUE(host.link.IsWaitingOnSilence());
      EXPECT_EQ(run.aborts, 0);
      host.link.TimeOut();
      Settle(host);
      EXPECT_EQ(view.status, "Communications request rejected.");
    }
    EXPECT_EQ(run.aborts, 1);
    EXPECT_FALSE(run.IsRunning());
    // A request that went unanswered may have lost the radio with it: it is read again first.
    EXPECT_EQ(Codes(host), fault == Fault::Silent
                               ? (std::vector<int>{107, 109, kMeasure, 157, 157, 157, 110, 108})
                               : (std::vector<int>{107, 109, kMeasure, 110, 108}));
    EXPECT_FALSE(host.radio.IsTransmitterOn() || host.radio.IsRxTestOn());
    EXPECT_TRUE(view.ended.empty()) << "the page stays for another try";
    EXPECT_EQ(host.client, &run);
  }
}

TEST_F(AlignRunTest, ClosingThePageSwitchesTheTestsOffBeforeItEnds) {
  for (const int code : {alignEndCancel, alignEndOk}) {
    SCOPED_TRACE(code);
    view.ended.clear();
    auto run = StartWithBothOn();
    const std::size_t before = host.link.requests.size();
    run->Close(code);
    EXPECT_TRUE(view.ended.empty());
    Settle(host);
    EXPECT_EQ(view.ended, std::vector<int>{code});
    EXPECT_TRUE(view.testsOffAtEnd);
    EXPECT_EQ(CodesAfter(before), (std::vector<int>{110, 108}));
    EXPECT_EQ(run->aborts, 0);
  }
}

// The radio back is read first: the switch-offs are the session radio's writes.
TEST_F(AlignRunTest, TheLinkRestartingEndsTheRunAndTheTestsGoOffWhenItIsBack) {
  auto run = StartWithBothOn();
  const std::size_t before = host.link.requests.size();
  host.link.ComeBack();  // down and up again, as a radio that restarts its link
  Settle(host);
  EXPECT_EQ(run->aborts, 1);
  EXPECT_EQ(CodesAfter(before), (std::vector<int>{157, 157, 157, 110, 108}));
  EXPECT_TRUE(RadioTestsOff());
}

TEST_F(AlignRunTest, RequestFourteenKeysTheTransmitterAndIsSwitchedOff) {
  ScriptRun run(host, view, {14});
  run.Start();
  Settle(host);
  EXPECT_TRUE(host.radio.IsTransmitterOn());
  EXPECT_TRUE(host.tests.IsTransmitterOn());
  run.Close(alignEndCancel);
  Settle(host);
  EXPECT_EQ(Codes(host), (std::vector<int>{14, 108}));
  EXPECT_EQ(view.ended, std::vector<int>{alignEndCancel});
  EXPECT_FALSE(host.radio.IsTransmitterOn());
}

// The cable is pulled with the tests on, the page is closed, the cable comes back: the page's
// switch-off is made then, by a keeper that stands in for it.
TEST_F(AlignRunTest, ASwitchOffOutlivesAPageClosedWithoutALink) {
  auto run = StartWithBothOn();
  const std::size_t before = host.link.requests.size();
  host.link.DropLine();
  Settle(host);
  EXPECT_EQ(run->aborts, 1);  // Close acts again
  EXPECT_GE(host.initComms, 1);
  run->Close(alignEndCancel);
  EXPECT_EQ(view.ended, std::vector<int>{alignEndCancel}) << "no link: the page does not wait";
  run.reset();
  ASSERT_NE(host.client, nullptr);
  EXPECT_EQ(host.hostType, kHostType);
  EXPECT_TRUE(host.tests.HasKeeper());
  Settle(host);
  EXPECT_EQ(host.link.requests.size(), before) << "nothing goes out without a link";

  host.link.ComeBack();
  Settle(host);
  EXPECT_EQ(CodesAfter(before), (std::vector<int>{157, 157, 157, 110, 108}));
  EXPECT_TRUE(RadioTestsOff());
  EXPECT_FALSE(host.tests.HasKeeper());
  EXPECT_EQ(host.client, nullptr) << "the frame has its replies back";
}

TEST_F(AlignRunTest, ANewPageTakesTheSwitchOffOverAndRunsAfterIt) {
  auto run = StartWithBothOn();
  host.link.DropLine();
  Settle(host);
  run->Close(alignEndCancel);
  run.reset();
  const std::size_t before = host.link.requests.size();

  RecordingView nextView{host};
  ScriptRun next(host, nextView, {kMeasure});
  EXPECT_FALSE(host.tests.HasKeeper());
  EXPECT_EQ(host.client, &next);
  host.link.ComeBack();
  Settle(host);
  next.Start();
  Settle(host);
  // The radio back is confirmed to be the session's before the switch-offs and the new page's run.
  EXPECT_EQ(CodesAfter(before), (std::vector<int>{157, 157, 157, 110, 108, kMeasure}));
  EXPECT_TRUE(next.IsWaitingForTheUser());
  EXPECT_EQ(next.aborts, 0);
}

// A radio that refuses the receiver test's switch-off (its test may be off already) still
// gets the transmitter's, and the page closes.
TEST_F(AlignRunTest, ARefusedSwitchOffLetsTheOtherGoOutAndThePageClose) {
  auto run = StartWithBothOn();
  const std::size_t before = host.link.requests.size();
  host.link.FailAt(before, Fault::Refused);
  run->Close(alignEndOk);
  Settle(host);
  EXPECT_EQ(CodesAfter(before), (std::vector<int>{110, 108}));
  EXPECT_TRUE(host.Shown(CAlignComms::kUnspecifiedFailureText));
  EXPECT_FALSE(host.radio.IsTransmitterOn());
  EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
}

// The line may have gone with an unanswered switch-off: the page closes, and the switch-off
// goes out again at the next link-up, not before.
TEST_F(AlignRunTest, AnUnansweredSwitchOffIsMadeAgainAtTheNextLinkUp) {
  auto run = StartWithBothOn();
  const std::size_t before = host.link.requests.size();
  host.link.FailAt(before, Fault::Silent);
  run->Close(alignEndCancel);
  Settle(host);
  host.link.TimeOut();
  Settle(host);
  EXPECT_EQ(view.ended, std::vector<int>{alignEndCancel});
  run.reset();
  Settle(host);
  EXPECT_EQ(CodesAfter(before), std::vector<int>{110});
  EXPECT_TRUE(host.radio.IsRxTestOn() && host.radio.IsTransmitterOn());

  host.link.ComeBack();
  Settle(host);
  EXPECT_EQ(CodesAfter(before), (std::vector<int>{110, 157, 157, 157, 110, 108}));
  EXPECT_TRUE(RadioTestsOff());
  EXPECT_EQ(host.client, nullptr);
}

// The port opened again while the page is open (a radio unplugged and plugged back), or the
// radio's link restarted (switched off and on with the cable in): either way the frame owes the
// reading of the radio once the page has gone; the page switches its tests off meanwhile.
TEST_F(AlignRunTest, ALinkOpenedAgainLeavesTheFrameToReadTheRadio) {
  for (const bool reopened : {false, true}) {
    SCOPED_TRACE(reopened);
    FakeRunHost host;
    RecordingView view{host};
    OpenKnownSession(host);
    ScriptRun run(host, view, {107, 109, 10});
    run.Start();
    Settle(host);
    CAlignComms::SetReinitialising(reopened);
    host.link.ComeBack();
    Settle(host);
    EXPECT_EQ(host.reinitialised, 1);
    EXPECT_FALSE(host.radio.IsTransmitterOn() || host.radio.IsRxTestOn());
  }
  CAlignComms::SetReinitialising(false);
}

// A run started while its page's tests are still going off waits for them; when the radio
// leaves the switch-off unanswered the run ends, and the next start tries the switch-off first.
TEST_F(AlignRunTest, ARunStartedDuringTheSwitchOffWaitsForIt) {
  ScriptRun run(host, view, {107, kMeasure});
  host.link.FailAt(1, Fault::Refused);
  host.link.FailAt(2, Fault::Silent);
  run.Start();
  Settle(host);
  ASSERT_EQ(Codes(host), (std::vector<int>{107, kMeasure, 108}));
  EXPECT_EQ(run.aborts, 1);
  run.Start();  // OK again while 108 is outstanding
  Settle(host);
  host.link.TimeOut();
  Settle(host);
  EXPECT_EQ(run.aborts, 2);
  EXPECT_EQ(Codes(host), (std::vector<int>{107, kMeasure, 108}));
  run.Start();
  Settle(host);
  EXPECT_EQ(Codes(host), (std::vector<int>{107, kMeasure, 108, 157, 157, 157, 108, 107, kMeasure}));
  EXPECT_TRUE(run.IsWaitingForTheUser());
}

// The radio switched off and on with the cable in while the page's tests are on, and the page
// closed meanwhile: at the link-up the keeper switches the tests off first, and the frame is left
// to read the radio again, as after any relink.
TEST_F(AlignRunTest, APowerCycleAfterThePageWentIsSwitchedOffAndReadAgain) {
  auto run = StartWithBothOn();
  const std::size_t before = host.link.requests.size();
  host.link.GoDown();
  Settle(host);
  EXPECT_EQ(run->aborts, 1);
  run->Close(alignEndCancel);
  run.reset();
  EXPECT_TRUE(host.tests.HasKeeper());
  host.link.ComeUp();
  Settle(host);
  EXPECT_EQ(CodesAfter(before), (std::vector<int>{157, 157, 157, 110, 108}));
  EXPECT_TRUE(RadioTestsOff());
  EXPECT_EQ(host.reinitialised, 1);
  EXPECT_EQ(host.client, nullptr) << "the frame has its replies back";
}

// Once the link has been lost, a run of the session reads the radio's hardware code, TEI and
// serial number before anything of its own, and goes on with the session's radio; while the link
// has not been lost it reads nothing.
TEST(AlignSessionRadioTest, AfterALostLinkARunReadsTheRadioFirstAndGoesOnWithItsOwn) {
  for (const bool lost : {false, true}) {
    SCOPED_TRACE(lost);
    FakeRunHost host;
    RecordingView view{host};
    OpenKnownSession(host);
    if (lost) host.link.ComeBack();
    Settle(host);
    ScriptRun run(host, view, {kMeasure});
    run.Start();
    Settle(host);
    if (lost) {
      EXPECT_EQ(Codes(host), (std::vector<int>{157, 157, 157, kMeasure}));
      EXPECT_EQ(SentData(host, 157),
                (std::vector<Bytes>{{0x03, 0x85}, {0x03, 0xC0}, {0x03, 0xCA}}));
    } else {
      EXPECT_EQ(Codes(host), std::vector<int>{kMeasure});
    }
    EXPECT_TRUE(run.IsWaitingForTheUser());
    EXPECT_EQ(host.sessionRadio.ToConfirm(), nullptr);
    EXPECT_TRUE(host.endedOn.empty());
    EXPECT_NE(host.store, nullptr);
  }
}

// Another radio comes back on the cable: of the session radio's hardware code with another TEI
// or serial number, of another hardware code, or one that will not give its TEI and gives another
// serial number. It is read and sent nothing else; the page ends and the session ends on it.
TEST(AlignSessionRadioTest, AnotherRadioIsSentNothingAndEndsTheSession) {
  struct Case {
    const char* name;
    AlignRadioIdentity radio;
    bool refusesTei;
  };
  const std::string same = FakeRunHost::kRadioCode;
  const Case cases[] = {
      {"another TEI", IdentityOf(same, "901234567890999"), false},
      {"another serial number", IdentityOf(same, sim::AlignmentRadio::kDefaultTei, "SIM0002"),
       false},
      {"another hardware code", IdentityOf("BK1TS0000000000"), false},
      {"no TEI given, another serial number", IdentityOf(same, "", "SIM0002"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRunHost host;
    RecordingView view{host};
    OpenKnownSession(host);
    sim::AlignmentRadio other{c.radio.hardwareCode};
    other.SetEngineeringMode(true);
    if (!c.radio.tei.empty()) other.SetTei(c.radio.tei);
    other.SetParameter(970, Bytes(c.radio.serialNumber.begin(), c.radio.serialNumber.end()));
    host.link.GoDown();
    host.link.Connect(other);
    host.link.ComeUp();
    Settle(host);
    if (c.refusesTei) host.link.ReplyAt(1, sim::SimReply::Error(1, {0}));
    ScriptRun run(host, view, {107, kMeasure});
    run.Start();
    Settle(host);
    EXPECT_EQ(Codes(host), (std::vector<int>{157, 157, 157}));
    ASSERT_EQ(host.endedOn.size(), 1u);
    EXPECT_EQ(host.endedOn[0], c.radio);
    EXPECT_EQ(view.ended, std::vector<int>{alignEndCancel});
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(host.store, nullptr);
    EXPECT_EQ(host.sessionRadio.Identity(), nullptr);
    EXPECT_FALSE(other.IsTransmitterOn());
  }
}

// Another radio comes back while the session radio's tests are on, its page open or gone: it is
// read and gets no switch-off (the tests were the session radio's, and went with it); the
// session ends on it, and the frame has its replies back once the keeper is done.
TEST(AlignSessionRadioTest, AnotherRadioBackGetsNoSwitchOff) {
  for (const bool pageClosed : {false, true}) {
    SCOPED_TRACE(pageClosed);
    FakeRunHost host;
    RecordingView view{host};
    OpenKnownSession(host);
    auto run = std::make_unique<ScriptRun>(host, view, std::vector<std::uint8_t>{107, 109});
    run->Start();
    Settle(host);
    ASSERT_TRUE(host.radio.IsTransmitterOn() && host.radio.IsRxTestOn());
    const std::size_t before = host.link.requests.size();
    host.link.GoDown();
    Settle(host);
    if (pageClosed) {
      run->Close(alignEndCancel);
      run.reset();
      ASSERT_TRUE(host.tests.HasKeeper());
    }
    sim::AlignmentRadio other{"BK1TS0000000000"};
    other.SetEngineeringMode(true);
    host.link.Connect(other);
    host.link.ComeUp();
    Settle(host);
    EXPECT_EQ(Codes(host, before), (std::vector<int>{157, 157, 157}));
    ASSERT_EQ(host.endedOn.size(), 1u);
    EXPECT_EQ(host.endedOn[0].hardwareCode, "BK1TS0000000000");
    EXPECT_FALSE(host.tests.IsAnyOn());
    EXPECT_FALSE(host.tests.HasKeeper());
    if (pageClosed) {
      EXPECT_EQ(host.client, nullptr) << "the frame has its replies back";
    }
    EXPECT_EQ(view.ended, std::vector<int>{alignEndCancel});
  }
}

// Once the session has ended on another radio, a run of it (a page left open, a wizard gone on)
// has no radio to confirm and no token: it writes nothing to the radio connected, says that the
// session has ended, and ends.
TEST(AlignSessionRadioTest, ARunOfASessionThatHasEndedWritesNothing) {
  FakeRunHost host;
  RecordingView view{host};
  OpenKnownSession(host);
  host.EndSessionOnAnotherRadio(IdentityOf("BK1TS0000000000"));
  ScriptRun run(host, view, {107, kMeasure});
  run.Start();
  Settle(host);
  EXPECT_TRUE(Codes(host).empty());
  EXPECT_FALSE(run.IsRunning());
  EXPECT_EQ(run.aborts, 1);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].text.find("The alignment session has ended"), std::string::npos);
}

// The session's token ends under a run that has not heard of it yet: the run's next write is
// refused at the link and the run ends saying so; the switch-off of the transmitter it had keyed
// goes once the radio has been read and found to be the session's.
TEST(AlignSessionRadioTest, AWriteUnderTheSessionsEndedTokenIsRefusedAtTheLink) {
  FakeRunHost host;
  RecordingView view{host};
  OpenKnownSession(host);
  constexpr std::uint8_t kSetMode = 112;
  ScriptRun run(host, view, {107, kSetMode});
  run.Start();
  host.posted.front()();
  host.posted.pop_front();
  ASSERT_EQ(Codes(host), std::vector<int>{107});
  CAlignComms::EndToken(host.sessionRadio.Token());
  Settle(host);
  EXPECT_EQ(Codes(host), (std::vector<int>{107, 157, 157, 157, 108}));
  EXPECT_FALSE(run.IsRunning());
  EXPECT_FALSE(host.radio.IsTransmitterOn());
  ASSERT_FALSE(host.messages.empty());
  EXPECT_NE(host.messages[0].text.find("the page's request was not sent"), std::string::npos)
      << host.messages[0].text;
}

}  // namespace
}  // namespace align_run
