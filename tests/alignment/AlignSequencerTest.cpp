// The alignment sequencer: which pages run in which order for each kind of radio, where each
// end code leads, and what closing the session or the tool does.

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "alignment/AlignSequencer.h"
#include "alignment/AlignStatus.h"
#include "tests/alignment/FakeAlignHost.h"

namespace {

using P = AlignPage;

// Plays the pages: each page run takes the next scripted end code (Close when the script is
// used up) and is recorded with the band index it ran under.
class FakeSequencerHost : public FakeAlignHostOf<AlignSequencerHost> {
 public:
  // The page and its band index are recorded before anything can fail, so a page that throws still
  // appears in the list. A throwing page takes no code from the script. An empty script answers
  // alignEndCancel, which lets a test leave out its last code.
  int RunPage(AlignPage page) override {
    pages.push_back(page);
    bandIndices.push_back(bandIndex);
    if (throwOn && *throwOn == page) throw std::string("CFreqP1Dialog::OnInitDialog: bad band");
    if (codes.empty()) return alignEndCancel;
    const int code = codes.front();
    codes.pop_front();
    return code;
  }
  void SetAlignBandIndex(int index) override { bandIndex = index; }
  void SetSessionMenuFlags(bool open) override { sessionFlags.push_back(open); }
  void LeaveAlignmentMenu() override { ++menusLeft; }
  bool IsAlignStart() const override { return alignStart; }
  void PostExit() override { ++exits; }
  // Information questions go through the warning question, so one queue of scripted answers serves
  // both kinds, in the order they are asked.
  bool AskInfoYesNo(const std::string& text) override { return AskWarningYesNo(text); }
  void StartAlignmentSave() override { ++saves; }
  void CloseAlignParamStore() override { ++storeCloses; }
  void ShowCritical(const std::string& text) override { criticals.push_back(text); }

  std::deque<int> codes;
  std::vector<AlignPage> pages;
  std::vector<int> bandIndices;
  // While this is empty no page throws.
  std::optional<AlignPage> throwOn;
  int bandIndex = 0;
  // Keeps each call in order, so a test can tell a session opened once from one never opened or
  // one closed.
  std::vector<bool> sessionFlags;
  bool alignStart = false;
  int menusLeft = 0, exits = 0, saves = 0, storeCloses = 0;
  std::vector<std::string> criticals;
};

class AlignSequencerTest : public ::testing::Test {
 protected:
  // Replaces whatever script an earlier run left over. The host's records and counters are kept,
  // so a test that runs more than once clears the lists it compares and reads the counters as
  // running totals.
  void Run(int step, std::vector<int> codes) {
    host.codes.assign(codes.begin(), codes.end());
    sequencer.RunAlignment(step);
  }

  // The order of these three matters: members are constructed in the order declared, and the
  // status and the sequencer are built on the ones before them.
  FakeSequencerHost host;
  CAlignStatus status{host};
  CAlignSequencer sequencer{host, status};
};

constexpr int OK = alignEndOk, PREV = alignEndPrev, NEXT = alignEndNext, CLOSE = alignEndCancel;

// Each script is one code shorter than its page list, so the closing RxIncomplete page gets the
// fake's cancel: the portable has 18 codes for 19 pages. The portable skips TxBias1 and
// RxLoudspeaker, while the dual band radio runs the three pages from TxPhase1 to TxPhase2 twice
// and has no front end pages. A 0 from PrepForRxAlign still leads on to RxStart.
TEST_F(AlignSequencerTest, RadioKindsRunTheirOwnTxAndRxPages) {
  struct Case {
    const char* name;
    bool portable;
    const char* band;
    std::vector<int> codes;
    std::vector<AlignPage> pages;
  };
  const Case cases[] = {
      {"portable",
       true,
       "TS",
       {OK, NEXT, OK, OK, OK, OK, NEXT, OK, 0, NEXT, OK, OK, OK, OK, OK, OK, OK, OK},
       {P::PrepForAlign, P::TxStart, P::TxBias2, P::TxPhase1, P::TxPowerLevel, P::TxPhase2,
        P::FreqStart, P::FreqPhase1, P::PrepForRxAlign, P::RxStart, P::RxFrontEndLow,
        P::RxFrontEndMid, P::RxFrontEndHigh, P::RxGain1, P::RxGain2, P::RxAttenuator, P::RxRssi,
        P::RxAgc, P::RxIncomplete}},
      {"mobile",
       false,
       "TS",
       {OK, NEXT, OK, OK, OK, OK, OK, NEXT, NEXT, 0, NEXT, OK, OK, OK, OK, OK, OK, OK, OK, OK},
       {P::PrepForAlign, P::TxStart,       P::TxBias2,       P::TxBias1,        P::TxPhase1,
        P::TxPowerLevel, P::TxPhase2,      P::FreqStart,     P::FreqPhase1,     P::PrepForRxAlign,
        P::RxStart,      P::RxFrontEndLow, P::RxFrontEndMid, P::RxFrontEndHigh, P::RxGain1,
        P::RxGain2,      P::RxAttenuator,  P::RxRssi,        P::RxAgc,          P::RxLoudspeaker,
        P::RxIncomplete}},
      {"dual band",
       false,
       "XB",
       {OK, NEXT, OK, OK, OK, OK, OK, OK, OK, NEXT, NEXT, NEXT, 0, NEXT, OK, OK, OK, OK, OK, OK},
       {P::PrepForAlign, P::TxStart,      P::TxBias2,        P::TxBias1,      P::TxPhase1,
        P::TxPowerLevel, P::TxPhase2,     P::TxPhase1,       P::TxPowerLevel, P::TxPhase2,
        P::FreqStart,    P::FreqPhase1,   P::PrepForRxAlign, P::RxStart,      P::RxGain1,
        P::RxGain2,      P::RxAttenuator, P::RxRssi,         P::RxAgc,        P::RxLoudspeaker,
        P::RxIncomplete}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeSequencerHost fresh;
    fresh.portable = c.portable;
    fresh.band = c.band;
    fresh.codes.assign(c.codes.begin(), c.codes.end());
    CAlignStatus freshStatus{fresh};
    CAlignSequencer{fresh, freshStatus}.RunAlignment(alignPrepare);
    EXPECT_EQ(fresh.pages, c.pages);
    // A script with codes left over would mean that the run stopped early.
    EXPECT_TRUE(fresh.codes.empty());
    // The dual band case makes this check count, since its second round of Tx pages raises the
    // index to 1.
    EXPECT_EQ(fresh.bandIndex, 0);
    EXPECT_EQ(fresh.sessionFlags, std::vector<bool>{true});
  }
}

TEST_F(AlignSequencerTest, TheSecondBandPagesRunUnderBandIndexOne) {
  host.band = "XB";
  Run(alignTxPhase1Band1, {OK, OK, CLOSE});
  EXPECT_EQ(host.pages, (std::vector<P>{P::TxPhase1, P::TxPowerLevel, P::TxPhase2}));
  EXPECT_EQ(host.bandIndices, (std::vector<int>{1, 1, 1}));
  // The index goes back to 0 even though the run was cancelled on a second band page.
  EXPECT_EQ(host.bandIndex, 0);
}

TEST_F(AlignSequencerTest, PrevGoesBackByRadioKind) {
  host.portable = true;
  // The portable has no TxBias1 page, so two steps back from TxPhase1 reach TxStart; the mobile
  // below gets only as far as TxBias2.
  Run(alignTxPhase1, {PREV, PREV, CLOSE});
  EXPECT_EQ(host.pages, (std::vector<P>{P::TxPhase1, P::TxBias2, P::TxStart}));

  FakeSequencerHost mobile;
  CAlignStatus mobileStatus{mobile};
  mobile.codes = {PREV, PREV, CLOSE};
  CAlignSequencer{mobile, mobileStatus}.RunAlignment(alignTxPhase1);
  EXPECT_EQ(mobile.pages, (std::vector<P>{P::TxPhase1, P::TxBias1, P::TxBias2}));

  // Every Rx phase page and the result page go back to the Rx preparation.
  host.pages.clear();
  Run(alignRxAttenuator, {PREV, OK, CLOSE});
  EXPECT_EQ(host.pages, (std::vector<P>{P::RxAttenuator, P::PrepForRxAlign, P::RxStart}));
}

TEST_F(AlignSequencerTest, ResultPagesShowOnlyWhenTheAlignmentIsComplete) {
  status.SetComplete(CAlignStatus::kFrequency, true);
  // OK on FreqPhase1 leads to the result page, PREV there returns to the phase, and NEXT then
  // passes the result page by and goes straight to the Rx preparation.
  Run(alignFreqPhase1, {OK, PREV, NEXT, CLOSE});
  EXPECT_EQ(host.pages,
            (std::vector<P>{P::FreqPhase1, P::FreqComplete, P::FreqPhase1, P::PrepForRxAlign}));

  host.pages.clear();
  status.SetComplete(CAlignStatus::kRx, true);
  // With Rx marked complete the last OK leads to RxComplete, where the runs above ended on
  // RxIncomplete.
  Run(alignRxRssi, {OK, OK, OK, 0});
  EXPECT_EQ(host.pages, (std::vector<P>{P::RxRssi, P::RxAgc, P::RxLoudspeaker, P::RxComplete}));
}

TEST_F(AlignSequencerTest, StartAndPreparationEndsLeaveOrStayInTheTool) {
  Run(alignPrepare, {CLOSE});
  EXPECT_EQ(host.menusLeft, 1);
  EXPECT_EQ(host.exits, 0);
  // A preparation cancelled at once never opens the session, so its menu flags are not touched.
  EXPECT_TRUE(host.sessionFlags.empty());

  host.alignStart = true;
  Run(alignPrepare, {CLOSE});
  EXPECT_EQ(host.exits, 1);
  // Still 1 from the first run: with alignStart set, the cancel exits the tool and does not leave
  // the menu a second time.
  EXPECT_EQ(host.menusLeft, 1);

  // OK on a start page ends the run; a preparation that fails otherwise changes nothing.
  host.pages.clear();
  Run(alignFreqStart, {OK});
  Run(alignPrepare, {0});
  EXPECT_EQ(host.pages, (std::vector<P>{P::FreqStart, P::PrepForAlign}));
  EXPECT_EQ(host.exits, 1);

  // A cancelled Rx preparation shows no start page.
  host.pages.clear();
  Run(alignRxPrepare, {CLOSE});
  EXPECT_EQ(host.pages, std::vector<P>{P::PrepForRxAlign});
}

TEST_F(AlignSequencerTest, APageThatThrowsEndsTheRunWithItsText) {
  host.band = "XB";
  host.throwOn = P::TxPowerLevel;
  // TxPhase1 uses the only code and TxPowerLevel then throws. The exception must not escape
  // RunAlignment, and the band index must be restored on this path too.
  Run(alignTxPhase1Band1, {OK});
  ASSERT_EQ(host.criticals.size(), 1u);
  EXPECT_NE(host.criticals[0].find("bad band"), std::string::npos);
  EXPECT_EQ(host.bandIndex, 0);
}

// With no messages outstanding the save question is the only one asked. Its answer decides just
// whether a save starts: the store is closed and the session flag cleared either way, and closing
// the tool also leaves the menu.
TEST_F(AlignSequencerTest, ClosingFollowsTheStoreWhateverTheSaveAnswer) {
  struct Case {
    int step;
    bool saveAnswer;
    int saves;
    int menusLeft;
  };
  for (const Case c : {Case{alignCloseSession, false, 0, 0}, Case{alignCloseSession, true, 1, 0},
                       Case{alignCloseTool, false, 0, 1}, Case{alignCloseTool, true, 1, 1}}) {
    SCOPED_TRACE(c.step * 10 + c.saveAnswer);
    FakeSequencerHost h;
    h.messages = 0;
    h.answers = {c.saveAnswer};
    CAlignStatus s{h};
    CAlignSequencer seq{h, s};
    seq.RunAlignment(c.step);
    EXPECT_TRUE(seq.LastCloseWentAhead());
    EXPECT_EQ(h.questions, std::vector<std::string>{"Save Alignment Data to Radio ?"});
    EXPECT_EQ(h.saves, c.saves);
    EXPECT_EQ(h.storeCloses, 1);
    EXPECT_EQ(h.sessionFlags, std::vector<bool>{false});
    EXPECT_EQ(h.menusLeft, c.menusLeft);
  }
}

TEST_F(AlignSequencerTest, AnIncompleteAlignmentAsksFirstAndMayKeepTheSession) {
  host.messages = 1;
  host.answers = {false};
  // A single no is enough to call off the close, leaving the store open and the menu in place.
  Run(alignCloseTool, {});
  EXPECT_FALSE(sequencer.LastCloseWentAhead());
  EXPECT_EQ(host.storeCloses, 0);
  EXPECT_EQ(host.menusLeft, 0);

  host.answers = {true, true};
  host.questions.clear();
  Run(alignCloseSession, {});
  ASSERT_EQ(host.questions.size(), 2u);
  // The first yes lets the close go on, and the second question then opens with the warning; rfind
  // from position 0 matches only at the start of the text. The second yes starts the save.
  EXPECT_EQ(host.questions[1].rfind("WARNING:Alignment has only been partially completed.", 0), 0u);
  EXPECT_EQ(host.saves, 1);
  EXPECT_EQ(host.storeCloses, 1);
}

}  // namespace
