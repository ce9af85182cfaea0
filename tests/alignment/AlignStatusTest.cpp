// The completion state of the alignments: phases, invalidation and the user's questions.

#include <gtest/gtest.h>

#include "alignment/AlignStatus.h"
#include "tests/alignment/FakeAlignHost.h"

namespace {

// Drives CAlignStatus through its two ways in, whole alignments by SetComplete and single phases
// by SetPhaseDone, and checks what then counts as done and what the user is asked. The fake host
// supplies the kind of radio and the scripted answers, and records the text of each question.
// GoogleTest builds a new fixture for each test, so a test starts with nothing complete. Within a
// test the recorded questions pile up, so the expected lists hold them in the order of the calls.
class AlignStatusTest : public ::testing::Test {
 protected:
  // Completing an alignment also marks its phases done: phase 1 of Tx reads as done after this
  // without any SetPhaseDone call.
  void CompleteAll() {
    for (int type : {CAlignStatus::kTx, CAlignStatus::kFrequency, CAlignStatus::kRx})
      status.SetComplete(type, true);
  }

  // Declared before status, which is built from it; members are constructed in order of
  // declaration. Messages are on until a test sets them to 0, and a question with no scripted
  // answer left counts as a yes.
  FakeAlignHost host;
  CAlignStatus status{host};
};

TEST_F(AlignStatusTest, StartsWithEverythingOutstanding) {
  for (int type : {CAlignStatus::kTx, CAlignStatus::kFrequency, CAlignStatus::kRx})
    EXPECT_FALSE(status.IsComplete(type));
  // A new status already counts as modified, before any phase has been run.
  EXPECT_TRUE(status.IsModified());
  EXPECT_FALSE(status.IsPhaseDone(CAlignStatus::kRx, 9));
  // Rx phase 10 lies past the last phase that completion needs and Tx phase 0 below the first;
  // such numbers answer "not done".
  EXPECT_FALSE(status.IsPhaseDone(CAlignStatus::kRx, 10));
  EXPECT_FALSE(status.IsPhaseDone(CAlignStatus::kTx, 0));
}

TEST_F(AlignStatusTest, StartingATxPhaseAgainInvalidatesTheLaterAlignments) {
  CompleteAll();
  // Cleared here so that the check at the end of this block shows that SetPhaseDone itself sets
  // the flag.
  status.SetModified(false);
  // Taking back phase 2 takes back the phases after it too: 1 stays done, while 2 and 4 do not.
  status.SetPhaseDone(CAlignStatus::kTx, 2, false);
  EXPECT_TRUE(status.IsPhaseDone(CAlignStatus::kTx, 1));
  EXPECT_FALSE(status.IsPhaseDone(CAlignStatus::kTx, 2));
  EXPECT_FALSE(status.IsPhaseDone(CAlignStatus::kTx, 4));
  EXPECT_FALSE(status.IsComplete(CAlignStatus::kFrequency));
  EXPECT_FALSE(status.IsComplete(CAlignStatus::kRx));
  EXPECT_TRUE(status.IsModified());

  CompleteAll();
  // Frequency is the middle alignment: restarting it takes Rx back but leaves Tx, which comes
  // before it, complete.
  status.SetPhaseDone(CAlignStatus::kFrequency, 1, false);
  EXPECT_TRUE(status.IsComplete(CAlignStatus::kTx));
  EXPECT_FALSE(status.IsComplete(CAlignStatus::kRx));

  CompleteAll();
  status.SetPhaseDone(CAlignStatus::kRx, 12, false);  // no such phase: only modified
  EXPECT_TRUE(status.IsComplete(CAlignStatus::kRx));
}

TEST_F(AlignStatusTest, APortableRadioFinishesRxWithPhaseEight) {
  for (bool portable : {true, false}) {
    host.portable = portable;
    // The reset must follow the change of radio, since the phases that start out as done depend on
    // it. It also drops the phases marked in the first pass, without which the mobile could not
    // end up incomplete.
    status.Reset();
    for (int phase = 1; phase <= 8; ++phase) status.SetPhaseDone(CAlignStatus::kRx, phase, true);
    // After phases 1 to 8 the portable is complete, while the mobile still lacks phase 9.
    EXPECT_EQ(status.IsComplete(CAlignStatus::kRx), portable);
  }
}

// The dual-band radio skips the front-end tuning, so phases 4 to 9 complete its Rx alignment and
// no phase-order question points it back to phase 1.
TEST_F(AlignStatusTest, ADualBandRadioFinishesRxWithoutTheFrontEndPhases) {
  host.band = "XB";
  host.portable = false;
  // With messages off no question would be asked in any case, and the check for an empty list
  // would prove nothing.
  host.messages = 1;
  status.Reset();
  // Reset marks the three skipped phases as done for this band, so the order check finds no gap
  // before phase 4.
  for (int phase = 1; phase <= 3; ++phase)
    EXPECT_TRUE(status.IsPhaseDone(CAlignStatus::kRx, phase));
  // Both prerequisites are met so that their warning stays out of the way and only the phase order
  // could raise a question.
  status.SetComplete(CAlignStatus::kTx, true);
  status.SetComplete(CAlignStatus::kFrequency, true);
  EXPECT_TRUE(status.CheckBeforePhase(CAlignStatus::kRx, 4));
  EXPECT_TRUE(host.questions.empty());
  for (int phase = 4; phase <= 9; ++phase) status.SetPhaseDone(CAlignStatus::kRx, phase, true);
  EXPECT_TRUE(status.IsComplete(CAlignStatus::kRx));
}

TEST_F(AlignStatusTest, NoQuestionIsAskedWithMessagesOff) {
  // The fresh status has every reason to ask: no earlier phase is done, no alignment is complete
  // and it counts as modified. With messages off each check lets the user go on, and closing is
  // quiet.
  host.messages = 0;
  EXPECT_TRUE(status.CheckBeforePhase(CAlignStatus::kRx, 5));
  EXPECT_TRUE(status.ConfirmParameterChange(CAlignStatus::kTx));
  EXPECT_EQ(status.CheckCloseAllowed(), CAlignStatus::kCloseQuietly);
  EXPECT_TRUE(host.questions.empty());
}

TEST_F(AlignStatusTest, ThePrerequisiteWarningIsShownOncePerRun) {
  host.answers = {true};
  EXPECT_TRUE(status.WarnPrerequisites(CAlignStatus::kRx));
  // No question is added here: the list below holds one text for these two calls, and the
  // remembered warning lets the run continue.
  EXPECT_TRUE(status.WarnPrerequisites(CAlignStatus::kRx));
  status.ClearWarningShown();
  // With Tx complete the repeated warning names Frequency alone.
  status.SetComplete(CAlignStatus::kTx, true);
  host.answers = {false};
  EXPECT_FALSE(status.WarnPrerequisites(CAlignStatus::kRx));
  EXPECT_EQ(host.questions,
            (std::vector<std::string>{
                "Transmitter and Frequency Alignments should be completed before this "
                "alignment.\nContinue current alignment?",
                "Frequency Alignment should be completed before this alignment.\nContinue "
                "current alignment?"}));
}

TEST_F(AlignStatusTest, PhaseOrderStartsAtPhaseOneForPortablesAndTwoForMobiles) {
  host.portable = false;
  EXPECT_TRUE(status.CheckPhaseOrder(CAlignStatus::kTx, 2));  // phase 1 not examined
  EXPECT_TRUE(host.questions.empty());
  // Nothing is scripted here, so the question is recorded and the default yes comes back.
  EXPECT_TRUE(status.CheckPhaseOrder(CAlignStatus::kTx, 4));
  host.portable = true;
  host.answers = {false};
  // The same call with the same phases missing is worded one lower for a portable: a mobile reads
  // "from phase 2" and "phase 4", a portable "from phase 1" and "phase 3".
  EXPECT_FALSE(status.CheckPhaseOrder(CAlignStatus::kTx, 4));
  EXPECT_EQ(host.questions,
            (std::vector<std::string>{
                "This alignment process should be performed from phase 2 onwards. \nContinue "
                "phase 4?",
                "This alignment process should be performed from phase 1 onwards. \nContinue "
                "phase 3?"}));
}

TEST_F(AlignStatusTest, InvalidationAndLaterPhaseWarnings) {
  CompleteAll();
  host.answers = {true, true};
  EXPECT_TRUE(status.WarnInvalidation(CAlignStatus::kTx));
  EXPECT_TRUE(status.WarnLaterPhases(CAlignStatus::kTx, 2));
  EXPECT_TRUE(status.WarnInvalidation(CAlignStatus::kRx));  // nothing to say
  // With Rx incomplete there is only Frequency left to lose, so the next Tx warning names just
  // that one.
  status.SetComplete(CAlignStatus::kRx, false);
  EXPECT_TRUE(status.WarnInvalidation(CAlignStatus::kTx));
  EXPECT_TRUE(status.WarnLaterPhases(CAlignStatus::kTx, 4));  // no later phase
  // Five calls leave three questions, as the second Rx-free and last-phase cases add none. The
  // texts are compared character by character, including the tab in the second.
  EXPECT_EQ(host.questions,
            (std::vector<std::string>{
                "If this phase is executed, the Frequency and Receiver Alignments shall be "
                "invalidated.\nContinue?",
                "If this phase is executed, all proceeding phases in\tthis alignment process "
                "shall become invalid.\nContinue?",
                "If this phase is executed, the Frequency Alignment shall be invalidated.\n"
                "Continue?"}));
}

TEST_F(AlignStatusTest, CloseNamesTheIncompleteAlignments) {
  struct Case {
    bool tx, frequency, rx;
    const char* names;
  };
  // Rx is incomplete in each row; the rows vary what stands before it, and with it the commas and
  // the "and".
  const Case cases[] = {
      {false, false, false, "Transmitter, Frequency and Receiver"},
      {false, true, false, "Transmitter and Receiver"},
      {true, false, false, "Frequency and Receiver"},
      {true, true, false, "Receiver"},
  };
  for (const Case& c : cases) {
    // Emptied for each row, so that the count of one and the first entry belong to this row.
    host.questions.clear();
    status.SetComplete(CAlignStatus::kTx, c.tx);
    status.SetComplete(CAlignStatus::kFrequency, c.frequency);
    status.SetComplete(CAlignStatus::kRx, c.rx);
    host.answers = {false};
    EXPECT_EQ(status.CheckCloseAllowed(), CAlignStatus::kCloseDeclined);
    // An ASSERT, because the next line reads the first entry and must not run on an empty list.
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0], std::string(c.names) +
                                     " Alignment(s) should be completed before closing this "
                                     "Alignment.\nContinue close?");
  }
  // The last row's state still holds, with only Rx incomplete; a yes now gives kCloseIncomplete,
  // which differs from a close that had nothing to ask.
  host.answers = {true};
  EXPECT_EQ(status.CheckCloseAllowed(), CAlignStatus::kCloseIncomplete);
  CompleteAll();
  EXPECT_EQ(status.CheckCloseAllowed(), CAlignStatus::kCloseQuietly);
  // Nothing invalidated since the last close: nothing to ask.
  status.SetComplete(CAlignStatus::kRx, false);
  // Cleared after SetComplete, so the result does not depend on what that call does to the flag.
  status.SetModified(false);
  EXPECT_EQ(status.CheckCloseAllowed(), CAlignStatus::kCloseQuietly);
}

TEST_F(AlignStatusTest, ParameterChangeNamesWhatItInvalidates) {
  // Answers are used up in order: the no goes to the Tx question, the yes to the Rx one.
  host.answers = {false, true};
  EXPECT_FALSE(status.ConfirmParameterChange(CAlignStatus::kTx));
  EXPECT_TRUE(status.ConfirmParameterChange(CAlignStatus::kRx));
  // The names follow from the kind of parameter and not from what is complete: nothing is complete
  // here, yet Tx names all three alignments and Rx the last two.
  EXPECT_EQ(host.questions,
            (std::vector<std::string>{"Changing these parameters will invalidate Transmitter, "
                                      "Frequency and Receiver alignments. Continue?",
                                      "Changing these parameters will invalidate Frequency and "
                                      "Receiver alignments. Continue?"}));
}

}  // namespace
