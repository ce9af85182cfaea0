// Full validation on command and before a download, and the form view's download commands,
// with the real frame offscreen over a customisation of the installation's rule file.

#include "app/ValidationCommands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "AppFixture.h"
#include "DialogScript.h"
#include "app/CustomisationDownloadDialog.h"
#include "app/CustomisationFileAccess.h"
#include "app/FileCommands.h"
#include "app/FrameCommands.h"
#include "app/FrameSession.h"
#include "app/FrameStatusPanes.h"
#include "app/MainFrame.h"
#include "app/QMVFormView.h"
#include "app/QmvDoc.h"
#include "app/TabTable.h"
#include "app/ViewDownloadCommands.h"
#include "app/core/CommandIds.h"
#include "model/TabIndex.h"
#include "platform/qt/VetoTabBar.h"
#include "radio/session/DownloadSteps.h"
#include "radio/session/SessionEngine.h"
#include "tests/app/EventLoopWait.h"
#include "tests/model/RuleFileFixture.h"

namespace {

using namespace std::chrono_literals;

// A test chooses between a pass that completes and one that stops by calling NameFolder() or
// leaving it out.
const CParamIndex kFolderName(3800, 0);
const char* const kFolderMissing =
    "Param 3800[0]: A single Talk Group Folder is required for the customisation to be valid";

// A tab window whose value can be put in error.
class PageWindow : public QLabel, public CTabWindow {
 public:
  // Keeps a pointer to the fixture's flag, not its value, so a test can put pages in error after
  // they have been built. The flag must outlive the window.
  PageWindow(QWidget* parent, const bool* inError) : QLabel(parent), m_inError(inError) {}
  QWidget* Widget() override { return this; }
  bool ValidatePage() override { return !*m_inError; }
  void SetToDefault() override {}

 private:
  const bool* m_inError;
};

// Runs a real frame over a blank document at access level 3. Commands go in through the frame's
// actions, the pass advances while WaitUntil runs the event loop, and the outcome is read from the
// recorded messages, the recorded parameters, the status pane and the tab captions.
class ValidationCommandsTest : public RuleFileFixture {
 protected:
  ValidationCommandsTest() {
    host.radioType = "BK1";
    host.radioBand = "TS";
    host.ruleFilePath = InstalledRuleFile();
    host.bands = {"TS"};
    TestApp().SetRuleFilePath(InstalledRuleFile());
    TestApp().m_bDownloadFromFile = false;
    // The frame does not exist yet, so this only stores the level; LogOn refreshes the actions
    // only when there is a frame.
    LogOn(3);
    doc = std::make_unique<CQmvDoc>(InstalledRuleFile(), 3, TestApp().GetFileAccess());
    doc->SetDefaults();
    host.documentStore = doc.get();
    frame = std::make_unique<CMainFrame>(TestApp());
    frame->AttachDocument(*doc);
    frame->GetFormView()->SetTabWindowFactory([this](int, QWidget* parent) {
      return std::make_unique<PageWindow>(parent, &pageInError);
    });
    // Records the parameter a violation asks to show instead of moving to it. The pass must
    // request this without asking to leave the current page.
    frame->GetFormView()->SetParameterLocator([this](const CParamIndex& index, bool askLeave) {
      EXPECT_FALSE(askLeave);
      shownParameters.push_back(index);
    });
    frame->show();
    QCoreApplication::processEvents();
  }
  // The frame goes first, while the document attached to it is still alive, and the host's raw
  // pointer is cleared before the document is destroyed. The access level and the download flag
  // belong to the shared application, so they are put back for the next test.
  ~ValidationCommandsTest() override {
    frame.reset();
    host.documentStore = nullptr;
    TestApp().GetLogon().accessLevel = 0;
    TestApp().m_bDownloadFromFile = false;
  }

  // Action states depend on the access level, and Trigger() insists on an enabled action, so a
  // change of level has to refresh them.
  void LogOn(int level) {
    TestApp().GetLogon().accessLevel = level;
    if (frame) frame->updateActions();
  }
  // The blank customisation fails only for its missing talk-group folder.
  void NameFolder() { doc->CParamData::SetText(kFolderName, "All Groups"); }
  // With 0 the captions carry a leading '*', with 1 they do not. Setting the flag does not redraw
  // the caption here, hence the explicit title update.
  void SetAllGroups(int validated) {
    for (int group = 0; group < kTabCount; ++group) {
      doc->SetTabGroupValidated(group, validated);
      frame->GetFormView()->UpdateTabTitle(group);
    }
  }
  void Trigger(int command) {
    QAction* action = frame->Commands().Action(command);
    // QAction ignores trigger() while disabled, so without this check a test would only fail
    // later, in a wait. A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(action->isEnabled()) << command;
    action->trigger();
  }
  std::string Caption(int tab) {
    return frame->GetFormView()->GetTabBar()->tabText(tab).toStdString();
  }
  std::vector<std::string> StarredCaptions() {
    std::vector<std::string> starred;
    for (int tab = 0; tab < kTabCount; ++tab)
      if (Caption(tab).front() == '*') starred.push_back(Caption(tab));
    return starred;
  }
  bool PausedAtViolation() { return frame->HasParameterError(); }
  // Both the next step and the reply tag must read 93. Tests of a refused download first set the
  // next step to 20, so that this can only hold if the refusal reset it.
  bool Idle() {
    return frame->RadioSession().Engine().NextStep() == 93 &&
           frame->RadioSession().Engine().ReplyTag() == 93;
  }

  // Answers IDOK. A test that needs another answer creates a second recorder, which receives the
  // messages while it is in scope.
  MessageRecorder messages{IDOK};
  std::unique_ptr<CQmvDoc> doc;
  // Declared after the document, so it would be destroyed before it in any case.
  std::unique_ptr<CMainFrame> frame;
  bool pageInError = false;
  // Grows by one for each stop, so its size tells how often the pass has halted and its last
  // element where.
  std::vector<CParamIndex> shownParameters;
};

TEST_F(ValidationCommandsTest, ACleanPassClearsTheCaptionsAndEndsInTheNormalMenus) {
  NameFolder();
  SetAllGroups(0);
  Trigger(cmd::Validate);
  // Triggering only starts the pass: the validation menus are already up, and the checking happens
  // in the wait below.
  EXPECT_EQ(frame->GetMenuSet(), menuset::Validation);
  ASSERT_TRUE(WaitUntil([&] { return !messages.shown.empty(); }));

  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, CMessage::Kind::Info);
  EXPECT_EQ(messages.shown[0].text, "Validation Complete");
  EXPECT_EQ(frame->GetMenuSet(), menuset::Normal);
  EXPECT_TRUE(StarredCaptions().empty());
  EXPECT_EQ(Caption(kTalkGroupTab), "Talk Group");
  EXPECT_FALSE(frame->RadioSession().Progress().Dialog());
  EXPECT_TRUE(shownParameters.empty());
}

TEST_F(ValidationCommandsTest, AViolationWaitsOnItsParameterAndContinueChecksTheCorrection) {
  SetAllGroups(0);
  Trigger(cmd::Validate);
  ASSERT_TRUE(WaitUntil([&] { return PausedAtViolation(); }));

  EXPECT_EQ(shownParameters, std::vector<CParamIndex>{kFolderName});
  EXPECT_EQ(frame->StatusPanes().Message(), kFolderMissing);
  // The progress dialog is gone while the pass waits, so the user can reach the value to correct.
  EXPECT_FALSE(frame->RadioSession().Progress().Dialog());
  EXPECT_EQ(frame->GetMenuSet(), menuset::Validation);
  EXPECT_TRUE(frame->Commands().Action(cmd::SetToDefault)->isEnabled());
  EXPECT_TRUE(messages.shown.empty());

  NameFolder();
  Trigger(cmd::ValidateContinue);
  ASSERT_TRUE(WaitUntil([&] { return !messages.shown.empty(); }));
  EXPECT_EQ(messages.shown[0].text, "Validation Complete");
  // Still one: the corrected parameter passed on Continue and nothing after it stopped the pass.
  EXPECT_EQ(shownParameters.size(), 1u);
  EXPECT_EQ(frame->GetMenuSet(), menuset::Normal);
  EXPECT_TRUE(StarredCaptions().empty());
}

// Values the pass had checked, changed while it waits at 8181 (as a page changes them), send it
// back over them before it says "Validation Complete": it stops where a fresh pass would.
TEST_F(ValidationCommandsTest, ValuesChangedBehindAWaitingPassAreCheckedBeforeItIsComplete) {
  // Set to 250 it halts the pass at a point where the parameters in the cases below have already
  // been checked.
  const CParamIndex peiProfile(8181);
  struct Case {
    const char* name;
    // Values to set while the pass waits at 8181, all of them behind that point.
    std::vector<std::pair<CParamIndex, std::string>> behind;
    CParamIndex stopsAt;
    const char* reason;
  };
  const Case cases[] = {
      {"both ISSI bounds 10",
       {{CParamIndex(1320, 1), "10"}, {CParamIndex(1320, 2), "10"}},
       CParamIndex(1320, 1),
       "Param 1320[1]: Upper ISSI is not greater than Lower ISSI"},
      {"T206 5 with T202 4",
       {{CParamIndex(2110), "5"}, {CParamIndex(2130), "4"}},
       CParamIndex(2110),
       "Param 2110: T202 is greater than T206"},
  };
  // The cases share one document, so each must leave it valid again for the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NameFolder();
    doc->SetText(peiProfile, "250");
    SetAllGroups(0);
    shownParameters.clear();
    messages.shown.clear();
    Trigger(cmd::Validate);
    ASSERT_TRUE(WaitUntil([&] { return !shownParameters.empty(); }));
    ASSERT_EQ(shownParameters, std::vector<CParamIndex>{peiProfile});

    // Keeps the old values so that the second half of the case can undo the change and let the
    // pass complete.
    std::vector<std::pair<CParamIndex, std::string>> before;
    for (const auto& [index, text] : c.behind) {
      before.emplace_back(index, doc->GetValueText(index));
      // In the first case both bounds become 10, and since 10 is not greater than 10 the rule on
      // 1320[1] fails although the pass had gone by it.
      doc->SetText(index, text);
    }
    // Corrects the violation the pass is waiting on, so that only the values behind it can stop it
    // again.
    doc->SetText(peiProfile, "1");
    Trigger(cmd::ValidateContinue);
    // Waits for either outcome, so a pass that wrongly completes fails on the next line instead of
    // running out the wait.
    ASSERT_TRUE(WaitUntil([&] { return shownParameters.size() == 2 || !messages.shown.empty(); }));
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    EXPECT_EQ(shownParameters.back(), c.stopsAt);
    EXPECT_EQ(frame->StatusPanes().Message(), c.reason);
    // No group may lose its star before the whole pass is complete.
    EXPECT_EQ(StarredCaptions().size(), static_cast<std::size_t>(kTabCount));

    for (const auto& [index, text] : before) doc->SetText(index, text);
    Trigger(cmd::ValidateContinue);
    ASSERT_TRUE(WaitUntil([&] { return !messages.shown.empty(); }));
    EXPECT_EQ(messages.shown[0].text, "Validation Complete");
    EXPECT_TRUE(StarredCaptions().empty());
  }
}

TEST_F(ValidationCommandsTest, IgnoringAViolationFinishesWithViolationsStillThere) {
  SetAllGroups(1);
  // One group is left unvalidated as a marker: a pass that ends with an ignored violation must not
  // set it to 1.
  doc->SetTabGroupValidated(5, 0);
  Trigger(cmd::Validate);
  ASSERT_TRUE(WaitUntil([&] { return PausedAtViolation(); }));

  Trigger(cmd::ValidateIgnore);
  ASSERT_TRUE(WaitUntil([&] { return !messages.shown.empty(); }));
  ASSERT_EQ(messages.shown.size(), 1u);
  // The ignored violation turns the closing message from Info into Warning.
  EXPECT_EQ(messages.shown[0].kind, CMessage::Kind::Warning);
  EXPECT_EQ(messages.shown[0].text, "Validation Complete\nValidation Violation(s) Still Exist");
  EXPECT_EQ(frame->GetMenuSet(), menuset::Normal);
  EXPECT_EQ(doc->GetTabGroupValidated(5), 0);  // the flags are left as they were
}

TEST_F(ValidationCommandsTest, RestartBeginsAgainAndStopLeavesTheValidationMenus) {
  Trigger(cmd::Validate);
  ASSERT_TRUE(WaitUntil([&] { return PausedAtViolation(); }));
  const int stepsToViolation = frame->Validation().ValidationSteps();
  // The violation lies more than one percent into the pass, so the count compared after the
  // restart is not trivially small.
  EXPECT_GT(stepsToViolation, CValidationCommands::kStepsPerPercent);

  Trigger(cmd::ValidateRestart);
  // Read before any events are processed, so the new pass has not yet taken a step.
  EXPECT_EQ(frame->Validation().ValidationSteps(), 0);
  ASSERT_TRUE(WaitUntil([&] { return shownParameters.size() == 2; }));
  EXPECT_EQ(shownParameters[1], kFolderName);
  // The same count as before shows that the restart went back to the very first step rather than
  // resuming at the violation.
  EXPECT_EQ(frame->Validation().ValidationSteps(), stepsToViolation);

  Trigger(cmd::StopValidation);
  // There is no wait here: stopping shows its message before the trigger returns.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "Validation Stopped Or Aborted\nValidation Violation(s) May Still Exist");
  EXPECT_EQ(frame->GetMenuSet(), menuset::Normal);
}

TEST_F(ValidationCommandsTest, IgnoreAndRestartAreForEngineeringOnly) {
  // Level 2 may still start a pass and continue it; the three commands checked as disabled need
  // level 3.
  LogOn(2);
  Trigger(cmd::Validate);
  ASSERT_TRUE(WaitUntil([&] { return PausedAtViolation(); }));
  EXPECT_TRUE(frame->Commands().Action(cmd::ValidateContinue)->isEnabled());
  EXPECT_FALSE(frame->Commands().Action(cmd::ValidateIgnore)->isEnabled());
  EXPECT_FALSE(frame->Commands().Action(cmd::ValidateRestart)->isEnabled());
  EXPECT_FALSE(frame->Commands().Action(cmd::ValidateIgnoreAll)->isEnabled());
}

TEST_F(ValidationCommandsTest, ValidateFromAPageWithAValueInErrorDoesNothing) {
  ASSERT_TRUE(frame->GetFormView()->SelectTab(kTalkGroupTab, false, true));
  // Set once the page is current, so that it is this page's ValidatePage() that turns the command
  // down.
  pageInError = true;
  Trigger(cmd::Validate);
  // Gives a pass that had been started by mistake the chance to run and show itself in the checks
  // below.
  QCoreApplication::processEvents();
  EXPECT_EQ(frame->GetMenuSet(), menuset::Normal);
  EXPECT_EQ(frame->GetFormView()->GetCurrentTab(), kTalkGroupTab);
  EXPECT_FALSE(frame->RadioSession().Progress().Dialog());
  EXPECT_EQ(doc->GetValidationState(), CLevel2Rules::STATE_IDLE);
}

// One engine step per message, driven by hand: the bar moves first at the 1050th step.
TEST_F(ValidationCommandsTest, TheProgressBarFirstMovesAfter1050StepsAtOnePercent) {
  NameFolder();
  CValidationCommands& validation = frame->Validation();
  validation.SetStepsPerMessage(1);
  validation.OnValidate();
  // Calls the handler directly instead of running the event loop, so the count can be halted just
  // short of the 1050th step, where the bar must still read 0.
  while (validation.ValidationSteps() < CValidationCommands::kStepsPerPercent - 1)
    validation.OnLevel2ValidationMsg();
  ASSERT_TRUE(frame->RadioSession().Progress().Dialog());
  EXPECT_EQ(frame->RadioSession().Progress().Dialog()->Percent(), 0);

  validation.OnLevel2ValidationMsg();
  EXPECT_EQ(frame->RadioSession().Progress().Dialog()->Percent(), 1);
  EXPECT_EQ(frame->RadioSession().Progress().Dialog()->PercentText(), "1%");
  // The message that moves the bar leaves the count at 1051, one past the threshold.
  EXPECT_EQ(validation.ValidationSteps(), CValidationCommands::kStepsPerPercent + 1);
}

TEST_F(ValidationCommandsTest, TheSilentPassMarksOnlyTheFailingTabGroup) {
  SetAllGroups(1);
  // The silent pass runs to its end inside the call, so no wait is needed. All groups start as
  // validated, which means a star seen afterwards was put there by this pass.
  EXPECT_FALSE(frame->Validation().ValidateSilently(*doc));
  EXPECT_EQ(StarredCaptions(), std::vector<std::string>{"*Talk Group"});
  EXPECT_FALSE(frame->RadioSession().Progress().Dialog());
  EXPECT_TRUE(messages.shown.empty());

  NameFolder();
  // A second pass must also take the star away again once the value is corrected.
  EXPECT_TRUE(frame->Validation().ValidateSilently(*doc));
  EXPECT_TRUE(StarredCaptions().empty());
}

TEST_F(ValidationCommandsTest, TheGateRefusesAFailedCustomisationBelowEngineering) {
  LogOn(2);
  // Set beforehand so the test can see the refusal clear it.
  TestApp().m_bDownloadFromFile = true;
  frame->RadioSession().Engine().SetNextStep(20);  // left by an earlier operation
  frame->Validation().StartCustomisationDownload(*doc);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "Customisation has failed validation.\nDownload will terminate.");
  EXPECT_TRUE(Idle());
  // The gate records the document even when it refuses, so a document here does not by itself mean
  // that a download runs.
  EXPECT_EQ(frame->RadioSession().DownloadSteps().CommsDocument(), doc.get());
  EXPECT_FALSE(frame->RadioSession().Progress().Dialog());
  EXPECT_FALSE(TestApp().m_bDownloadFromFile);
}

TEST_F(ValidationCommandsTest, AtEngineeringYesDownloadsAtOnceWithoutAskingAboutFurtherGroups) {
  MessageRecorder yes(IDYES);
  SetAllGroups(1);
  // Besides the missing folder, a second group is marked unvalidated; there must still be just the
  // one question.
  doc->SetTabGroupValidated(7, 0);
  frame->Validation().StartCustomisationDownload(*doc);
  ASSERT_EQ(yes.shown.size(), 1u);
  EXPECT_EQ(yes.shown[0].text,
            "Customisation has failed validation.\nDownload customisation anyway ?.");
  EXPECT_EQ(yes.shown[0].flags, mb::YESNO);
  EXPECT_EQ(frame->RadioSession().Engine().NextStep(), 20);
  EXPECT_EQ(frame->RadioSession().DownloadSteps().CommsDocument(), doc.get());
}

TEST_F(ValidationCommandsTest, AtEngineeringNoCancelsTheDownload) {
  MessageRecorder no(IDNO);
  // The folder is missing, so the gate asks; answering No has to bring the engine back from step
  // 20.
  frame->RadioSession().Engine().SetNextStep(20);
  frame->Validation().StartCustomisationDownload(*doc);
  EXPECT_EQ(no.shown.size(), 1u);
  EXPECT_TRUE(Idle());
}

TEST_F(ValidationCommandsTest, AValidCustomisationGoesOnAtTheStepOfTheAccessLevel) {
  NameFolder();
  // Level 1 starts at step 22, levels 2 and 3 at step 20.
  const std::pair<int, int> firstSteps[] = {{1, 22}, {2, 20}, {3, 20}};
  for (const auto& [level, step] : firstSteps) {
    LogOn(level);
    // Levels 2 and 3 expect the same step, so without this reset the round for level 3 could pass
    // on what level 2 left behind.
    frame->RadioSession().Engine().EndOperation();
    frame->Validation().StartCustomisationDownload(*doc);
    EXPECT_EQ(frame->RadioSession().Engine().NextStep(), step) << "level " << level;
  }
  EXPECT_TRUE(messages.shown.empty());
}

// Needs no frame: the dialog is built from its selections alone, and its labels are read without
// showing it.
class DownloadDialogTest : public ::testing::Test {
 protected:
  DownloadDialogTest() { TestApp(); }
  // Returns the texts of the lines that are not hidden, in the fixed order of the names below
  // rather than in layout order. A label that cannot be found is left out like a hidden one.
  std::vector<std::string> ShownLines(const SecuritySelections& selections,
                                      const std::vector<int>& sckEntries = {}) {
    CCustomisationDownloadDialog dialog(selections, sckEntries);
    std::vector<std::string> lines;
    for (const char* name :
         {"sckMaterialLine", "pinControlLine", "masterPinLine", "masterResetPinLine"}) {
      auto* label = dialog.findChild<QLabel*>(name);
      if (label && !label->isHidden()) lines.push_back(label->text().toStdString());
    }
    return lines;
  }
};

TEST_F(DownloadDialogTest, ShowsTheSecurityLinesThatApply) {
  struct Case {
    SecuritySelections selections;
    std::vector<std::string> lines;
  };
  SecuritySelections shortPin;  // 4 digits: the master PIN only
  shortPin.pin = "1234";
  shortPin.pinEntered = shortPin.updateSecuritySetting = shortPin.updateMasterPin =
      shortPin.updateResetPin = true;
  // Copies the short PIN's update flags, so only the eight digits and longPinEntered differ;
  // together they add the control and reset lines.
  SecuritySelections longPin = shortPin;
  longPin.pin = "12345678";
  longPin.longPinEntered = true;
  SecuritySelections noPin;  // the choices without an entered PIN write nothing
  noPin.updateMasterPin = noPin.updateResetPin = noPin.updateSecuritySetting = true;
  noPin.longPinEntered = true;
  SecuritySelections partPin = longPin;  // nor with a PIN short of its digits
  partPin.pin = "1234";
  const Case cases[] = {
      {shortPin, {"- Master PIN"}},
      {longPin, {"- PIN Control Settings", "- Master PIN", "- Master Reset PIN"}},
      {noPin, {}},
      {partPin, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownLines(c.selections), c.lines);
}

// The SCK material is listed by the SCK numbers the download writes, and only when it writes
// some; the entries without a key are named as left out.
TEST_F(DownloadDialogTest, TheSckMaterialLineNamesTheEntriesWritten) {
  std::vector<int> every(32);
  for (int entry = 0; entry < 32; ++entry) every[static_cast<std::size_t>(entry)] = entry;
  // Entries count from 0 but the text counts from 1, and neighbours are joined into ranges:
  // entries 0, 1, 2 and 6 read "SCK 1-3, 7", which leaves 4-6 and 8-32 without a key. With all 32
  // present no numbers are listed, and with none the line is absent.
  const struct {
    std::vector<int> entries;
    std::vector<std::string> lines;
  } cases[] = {
      {every, {"- SCK material"}},
      {{0, 1, 2, 6}, {"- SCK material: SCK 1-3, 7\n  (no key, not written: SCK 4-6, 8-32)"}},
      {{31}, {"- SCK material: SCK 32\n  (no key, not written: SCK 1-31)"}},
      {{}, {}},
  };
  SecuritySelections sck;
  sck.updateSckMaterial = true;
  for (const auto& c : cases) EXPECT_EQ(ShownLines(sck, c.entries), c.lines);

  DialogScript script;  // nothing to write: no notice, and the download goes on
  CCustomisationDownloadDialog dialog(sck, {});
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

TEST_F(DownloadDialogTest, WithNothingToListItCountsAsYesWithoutShowing) {
  DialogScript script;  // any dialog shown would fail the test
  CCustomisationDownloadDialog dialog(SecuritySelections{}, {});
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

TEST_F(ValidationCommandsTest, DownloadCustomisationAsksFirstAndHandsTheOpenDocumentToTheGate) {
  NameFolder();
  frame->Security().updateSckMaterial = true;
  // Subscript 4 is the fifth entry, which the dialog must list as SCK 5, the only one with a key.
  doc->CParamData::SetText(CParamIndex(6001, 4, 1), "0123456789ABCDEF0123");
  {
    // The inner scope ends this script before the second one is created.
    DialogScript script;
    script.Then<CCustomisationDownloadDialog>([](CCustomisationDownloadDialog& dialog) {
      EXPECT_EQ(dialog.findChild<QLabel*>("sckMaterialLine")->text().toStdString(),
                "- SCK material: SCK 5\n  (no key, not written: SCK 1-4, 6-32)");
      dialog.findChild<QPushButton*>("noButton")->click();
    });
    frame->DownloadCommands().OnDownloadCustomisation();
    EXPECT_TRUE(script.Finished());
  }
  // After No the gate is never reached: it would have recorded the document even when refusing.
  EXPECT_EQ(frame->RadioSession().DownloadSteps().CommsDocument(), nullptr);
  EXPECT_TRUE(Idle());

  DialogScript script;
  script.Then<CCustomisationDownloadDialog>([](CCustomisationDownloadDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Customisation Download");
    dialog.findChild<QPushButton*>("yesButton")->click();
  });
  frame->DownloadCommands().OnDownloadCustomisation();
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(frame->RadioSession().DownloadSteps().CommsDocument(), doc.get());
  EXPECT_EQ(frame->RadioSession().Engine().NextStep(), 20);
  EXPECT_FALSE(TestApp().m_bDownloadFromFile);
}

// Adds downloads from a chosen file. The security warning is answered with yes and the file
// chooser returns a preset path, so neither opens a dialog.
class DownloadFromFileTest : public ValidationCommandsTest {
 protected:
  DownloadFromFileTest() {
    frame->DownloadCommands().SetSecurityWarning([](CustomisationStore&) { return true; });
    CFileCommands::Choosers choosers;
    choosers.openPath = [this](const std::vector<FileFilter>&) { return chosen; };
    frame->FileCommands().SetChoosers(std::move(choosers));
  }
  std::string WriteFile(const std::string& name, const std::string& bytes) {
    const std::string path = WriteRules(bytes, name);
    return path;
  }
  // Read when the chooser is called, so a test may set it at any time before the command.
  std::string chosen;
};

TEST_F(DownloadFromFileTest, ACorruptFileIsReportedAndTheProgramGoesOnUnchanged) {
  // Cleared so that the last check can tell whether the failed load touched the open document.
  doc->SetModifiedFlag(false);
  const std::string hardwareCode = doc->GetHardwareCode();
  const std::string folder = doc->GetValueText(kFolderName);
  // The length is given because the second byte is zero; without it the string would end after one
  // byte. Two leading bytes and 32 letters and spaces make 34.
  chosen = WriteFile("broken.cst", std::string("\x01\x00garbage that is no customisation", 34));
  std::vector<std::string> fatal;
  TestApp().SetFatalReporter([&](const std::string& text) { fatal.push_back(text); });

  frame->DownloadCommands().OnDownloadCustomisationFromFile();
  // Removed before the assertions, because the reporter refers to the local list and a failed
  // ASSERT leaves the test at once.
  TestApp().SetFatalReporter({});
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, CMessage::Kind::Critical);
  // rfind with position 0 matches only at the start, so this checks the prefix and allows details
  // to follow it.
  EXPECT_EQ(messages.shown[0].text.rfind(CQmvDoc::kCorruptedFile, 0), 0u) << messages.shown[0].text;
  EXPECT_TRUE(fatal.empty());
  EXPECT_FALSE(TestApp().m_bDownloadFromFile);
  EXPECT_EQ(frame->RadioSession().DownloadSteps().CommsDocument(), nullptr);
  EXPECT_TRUE(Idle());
  EXPECT_EQ(doc->GetHardwareCode(), hardwareCode);
  EXPECT_EQ(doc->GetValueText(kFolderName), folder);
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(DownloadFromFileTest, AFileThatCannotBeOpenedIsReported) {
  chosen = "/nonexistent/qv-download.cst";
  frame->DownloadCommands().OnDownloadCustomisationFromFile();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Can't open file for download");
  EXPECT_EQ(frame->RadioSession().DownloadSteps().CommsDocument(), nullptr);
}

TEST_F(DownloadFromFileTest, AGoodFileIsDownloadedFromADocumentOfItsOwn) {
  MessageRecorder yes(IDYES);  // a loaded file holds no master PINs, which validation asks for
  NameFolder();
  doc->SetTabGroupValidated(kTalkGroupTab, 1);
  // Only provides a path; Save then writes the customisation to it.
  chosen = WriteFile("good.cst", "");
  TestApp().GetFileAccess().Save(*doc, chosen);
  // Changed after saving, so the folder name tells the file's contents from those of the open
  // document.
  doc->CParamData::SetText(kFolderName, "Open Document");

  frame->DownloadCommands().OnDownloadCustomisationFromFile();
  // Does not demand a question, but any message that appears must be this one.
  for (const ShownMessage& message : yes.shown)
    EXPECT_EQ(message.text,
              "Customisation has failed validation.\nDownload customisation anyway ?.");
  CustomisationStore* downloaded = frame->RadioSession().DownloadSteps().CommsDocument();
  ASSERT_NE(downloaded, nullptr);
  EXPECT_NE(downloaded, doc.get());
  EXPECT_EQ(downloaded->GetValueText(kFolderName), "All Groups");
  EXPECT_EQ(doc->GetValueText(kFolderName), "Open Document");
  // Stays set when the download goes ahead; the failed load above leaves it false.
  EXPECT_TRUE(TestApp().m_bDownloadFromFile);
  EXPECT_EQ(frame->RadioSession().Engine().NextStep(), 20);
}

}  // namespace
