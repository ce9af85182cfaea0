/*
 * Checks EvaluateCommand, which turns a command id and a FrameState into the enabled, checked and
 * removed states of that command. The tests start from the state LoggedOn gives, change single
 * fields and evaluate again, so that a changed answer can be put down to the field just set. No
 * window or radio is needed, as the rules read only the state passed in.
 */
#include "app/core/CommandRules.h"

#include <gtest/gtest.h>

#include "app/core/CommandIds.h"

namespace {

// Level 0 stands for nobody logged on. The alignment flags are filled in here because the
// alignment commands are judged by them; the other fields keep their defaults.
FrameState LoggedOn(int level) {
  FrameState s;
  s.accessLevel = level;
  s.alignmentFlags = InitialAlignmentFlags();
  return s;
}

TEST(CommandRules, BusyDisablesEverythingButExitAndSetToDefault) {
  FrameState s = LoggedOn(3);
  // The link, the modified document and the parameter error remove other reasons for a command to
  // be off: Save, for one, needs a modified document. SetToDefault needs the parameter error to be
  // on at all.
  s.linkState = LINK_IDLE;
  s.documentModified = true;
  s.parameterError = true;
  s.busy = true;
  for (int id :
       {cmd::FileNew, cmd::Save, cmd::DownloadCustomisation, cmd::About, cmd::Validate, cmd::Goto,
        cmd::NextPage, cmd::PreviousPage, cmd::NextEditablePage, cmd::ValidateIgnore,
        cmd::OpenAlignSession, cmd::LegacyToReplacement, cmd::LoadSsckFile})
    EXPECT_FALSE(EvaluateCommand(id, s).enabled) << id;
  EXPECT_TRUE(EvaluateCommand(cmd::Exit, s).enabled);
  EXPECT_TRUE(EvaluateCommand(cmd::SetToDefault, s).enabled);
  // DebugTerminal is a further command that stays enabled while busy; it needs level 3, which this
  // state has.
  EXPECT_TRUE(EvaluateCommand(cmd::DebugTerminal, s).enabled);
}

// The array is indexed by access level, 0 to 3.
struct LevelCase {
  int command;
  bool enabledAtLevel[4];
};

TEST(CommandRules, AccessLevelRules) {
  // A higher level does not include the rights of a lower one: SaveAsUser is on at 1 and 2 but off
  // at 3. A row of four false values says that no level alone enables the command in the state
  // LoggedOn gives.
  const LevelCase cases[] = {
      {cmd::FileOpen, {false, true, true, true}},
      {cmd::Goto, {false, true, true, true}},
      {cmd::NextPage, {false, true, true, true}},
      {cmd::PreviousPage, {false, true, true, true}},
      {cmd::NextEditablePage, {false, true, true, true}},
      {cmd::SaveAs, {false, true, true, true}},
      {cmd::LoadSsckFile, {false, true, true, true}},
      {cmd::SaveAsUser, {false, true, true, false}},
      {cmd::CreateUser, {false, true, true, false}},
      {cmd::LogOff, {true, true, true, false}},
      {cmd::ChangePassword, {true, true, true, false}},
      {cmd::ValidateIgnore, {false, false, false, true}},
      {cmd::ValidateRestart, {false, false, false, true}},
      {cmd::DebugTerminal, {false, false, false, true}},
      {cmd::About, {true, true, true, true}},
      {cmd::PrintRadioUserGuide, {true, true, true, true}},
      {cmd::Align, {false, false, false, false}},
      {cmd::ValidateIgnoreAll, {false, false, false, false}},
      {cmd::CreatePasswordFile, {false, false, false, false}},
  };
  for (const LevelCase& c : cases)
    for (int level = 0; level <= 3; ++level)
      EXPECT_EQ(EvaluateCommand(c.command, LoggedOn(level)).enabled, c.enabledAtLevel[level])
          << "command " << c.command << " level " << level;
}

TEST(CommandRules, RadioCommandsNeedAConnectedRadio) {
  for (int link : {LINK_CLOSED, LINK_DOWN, LINK_IDLE, LINK_BUSY}) {
    FrameState s = LoggedOn(0);
    s.linkState = link;
    // Relies on the order of the link constants: closed and down lie below LINK_IDLE, and a busy
    // link counts as connected.
    const bool up = link >= LINK_IDLE;
    EXPECT_EQ(EvaluateCommand(cmd::DownloadCustomisation, s).enabled, up);
    EXPECT_FALSE(EvaluateCommand(cmd::UploadCustomisation, s).enabled);  // level 0
    s.accessLevel = 1;
    EXPECT_EQ(EvaluateCommand(cmd::UploadCustomisation, s).enabled, up);
    EXPECT_EQ(EvaluateCommand(cmd::DownloadRadioSoftware, s).enabled, up);
    // Link and level already suffice for the radio software here, so only the missing GPS fitting
    // keeps this one off.
    EXPECT_FALSE(EvaluateCommand(cmd::DownloadGpsSoftware, s).enabled);
    s.gpsSoftwareFitted = true;
    EXPECT_EQ(EvaluateCommand(cmd::DownloadGpsSoftware, s).enabled, up);
  }
}

TEST(CommandRules, DocumentAndPageStates) {
  FrameState s = LoggedOn(2);
  EXPECT_FALSE(EvaluateCommand(cmd::Save, s).enabled);
  s.documentModified = true;
  EXPECT_TRUE(EvaluateCommand(cmd::Save, s).enabled);

  EXPECT_FALSE(EvaluateCommand(cmd::SetToDefault, s).enabled);
  s.parameterError = true;
  EXPECT_TRUE(EvaluateCommand(cmd::SetToDefault, s).enabled);

  s.printMode = 1;
  EXPECT_FALSE(EvaluateCommand(cmd::PrintCustomisation, s).enabled);
  EXPECT_FALSE(EvaluateCommand(cmd::PrintRadioUserGuide, s).enabled);

  // A fresh state at level 3, since at level 2 the terminal would be off anyway and the open flag
  // would prove nothing.
  s = LoggedOn(3);
  s.debugTerminalOpen = true;
  EXPECT_FALSE(EvaluateCommand(cmd::DebugTerminal, s).enabled);
}

TEST(CommandRules, LegacyIsCheckedByItsFlagAndLockedWhileTheLinkWasUp) {
  FrameState s = LoggedOn(0);
  s.showLegacy = true;
  CommandState legacy = EvaluateCommand(cmd::ViewLegacy, s);
  EXPECT_TRUE(legacy.enabled);
  EXPECT_TRUE(legacy.checked);
  // This flag alone locks the command; linkState is left at its default.
  s.linkWasUp = true;
  EXPECT_FALSE(EvaluateCommand(cmd::ViewLegacy, s).enabled);
}

TEST(CommandRules, AlignmentCommandsFollowTheToolsFlags) {
  FrameState s = LoggedOn(0);
  EXPECT_TRUE(EvaluateCommand(cmd::OpenAlignSession, s).enabled);
  EXPECT_FALSE(EvaluateCommand(cmd::CloseAlignSession, s).enabled);
  // The flags are looked up by command id. For AlignTx the flag is not enough at level 0, whereas
  // OpenAlignSession is enabled there.
  s.alignmentFlags[cmd::AlignTx] = true;
  EXPECT_FALSE(EvaluateCommand(cmd::AlignTx, s).enabled);  // needs a logged-on user
  s.accessLevel = 2;
  EXPECT_TRUE(EvaluateCommand(cmd::AlignTx, s).enabled);
}

// A command can be removed as well as disabled, so both answers are checked before and after the
// setting is turned on.
TEST(CommandRules, SaveAsCorvaneIsRemovedWithoutTheSetting) {
  FrameState s = LoggedOn(1);
  CommandState corvane = EvaluateCommand(cmd::SaveAsCorvane, s);
  EXPECT_FALSE(corvane.enabled);
  EXPECT_TRUE(corvane.removed);
  s.corvaneEnabled = true;
  corvane = EvaluateCommand(cmd::SaveAsCorvane, s);
  EXPECT_TRUE(corvane.enabled);
  EXPECT_FALSE(corvane.removed);
}

}  // namespace
