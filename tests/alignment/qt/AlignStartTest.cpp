// The command line's /A at an Engineering installation: the alignment tool opens at once,
// cancelling its preparation ends the program, and with a radio whose link comes up while the
// preparation waits, a session opened and its first page closed leave the tool usable.

#include <gtest/gtest.h>

#include <QPushButton>

#include <memory>

#include "alignment/qt/AlignPlainPage.h"
#include "alignment/qt/AlignmentTool.h"
#include "alignment/qt/PrepForAlignDialog.h"
#include "app/FrameSession.h"
#include "app/core/CommandIds.h"
#include "app/core/ProgrammerSettings.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/SessionEngine.h"
#include "tests/alignment/AlignmentScenarios.h"
#include "tests/app/DialogScript.h"
#include "tests/app/InstalledProgram.h"
#include "tests/sim/AlignmentRadio.h"
#include "tests/sim/SimCustomisation.h"

namespace {

class AlignStartTest : public InstalledProgram {
 protected:
  AlignStartTest() { arguments = std::vector<std::string>{"/A", "radio.cfg"}; }
  void AfterInit() override {
    auto& settings = dynamic_cast<CProgrammerSettings&>(TestApp().Settings());
    tool =
        std::make_unique<CAlignmentTool>(Frame().Alignment(), settings, TestApp().GetCommandLine());
    // The preparation opens as soon as the log-on is over; the user cancels it.
    script = std::make_unique<DialogScript>();
    script->Then<CPrepForAlignDialog>([this](CPrepForAlignDialog& dialog) {
      menuSetShown = Frame().GetMenuSet();
      dialog.CancelButton()->click();
    });
  }
  void TearDown() override {
    InstalledProgram::TearDown();
    tool.reset();
  }

  std::unique_ptr<DialogScript> script;
  std::unique_ptr<CAlignmentTool> tool;
  int menuSetShown = 0;
};

TEST_F(AlignStartTest, OpensThePreparationAndEndsTheProgramWhenItIsCancelled) {
  ASSERT_TRUE(WaitUntil([&] { return script->Finished() && !Frame().isVisible(); }));
  EXPECT_EQ(menuSetShown, menuset::Alignment);
  EXPECT_TRUE(TestApp().GetCommandLine().IsAlignFlagSet());
  EXPECT_FALSE(Shown("This command line option is not available"));
}

// The radio's link comes up while the preparation waits for OK. The reply of every request the
// engine makes (its reads of the radio after the link came up) is the engine's: the engine ends
// idle and reads the radio as after any link-up, its presence check runs, and every command of
// the open session acts.
class AlignStartWithRadioTest : public AlignStartTest {
 protected:
  void AfterInit() override {
    auto& settings = dynamic_cast<CProgrammerSettings&>(TestApp().Settings());
    tool =
        std::make_unique<CAlignmentTool>(Frame().Alignment(), settings, TestApp().GetCommandLine());
    CSessionEngine& engine = Frame().RadioSession().Engine();
    engine.SetRebootPause(10);
    engine.SetPollInterval(kNoPresenceCheckMs);
    customisation = std::make_unique<sim::SimCustomisation>(Installed("TestRule.dat"));
    customisation->InstallOn(radio);
    radio.SetReply(radio::MSG_READ_DISABLED_STATE, sim::SimReply::Ok({0, 0}));
    alignmentRadio.SetAlignmentData(align_scenario::RadioAlignmentData());
    alignmentRadio.SetParameter(970, {'S', 'N', '1'});
    alignmentRadio.AttachTo(radio);
    // Still silent: the preparation opens before the link is up.
    script = std::make_unique<DialogScript>();
    script
        ->Then<CPrepForAlignDialog>([this](CPrepForAlignDialog&) {
          linkUpAtPreparation = radio.IsLinkUp();
          radio.SetSilent(false);
        })
        .ThenWhen<CPrepForAlignDialog>([this](CPrepForAlignDialog& dialog) {
          // No to "retrieved from the alignment configuration file": the radio is read.
          if (Frame().GetLinkState() != radio::LINK_IDLE || !EngineIdle()) return false;
          dialog.OkButton()->click();
          return true;
        })
        .ThenWhen<QDialog>([](QDialog& dialog) {
          auto* page = qobject_cast<CAlignPlainPage*>(&dialog);
          if (!page) return false;  // the preparation still runs
          page->Button(alignEndCancel)->click();
          return true;
        });
  }
  bool EngineIdle() {
    const CSessionEngine& engine = Frame().RadioSession().Engine();
    return engine.CurrentStep() == 93 && engine.ReplyTag() == 93 && !Frame().IsBusy();
  }
  int Reads(std::uint16_t parameter) const {
    int n = 0;
    for (const sim::SimRequest& request : radio.Requests())
      n += request.code == radio::MSG_READ_PARAMETER && request.data == ReadOf(parameter);
    return n;
  }

  std::unique_ptr<sim::SimCustomisation> customisation;
  sim::AlignmentRadio alignmentRadio{"AK1TS0000000123"};
  bool linkUpAtPreparation = true;
};

TEST_F(AlignStartWithRadioTest, TheSessionOpensAndTheToolStaysUsable) {
  ASSERT_TRUE(WaitUntil([&] { return script->Finished(); }));
  EXPECT_FALSE(linkUpAtPreparation);
  ASSERT_NE(tool->GetAlignParamStore(), nullptr);
  // The radio is read to the end of the reads that follow a link-up.
  ASSERT_TRUE(WaitUntil([&] { return Reads(6001) == 1 && EngineIdle(); }));
  Frame().RadioSession().Engine().SetPollInterval(100);
  const int checks = Reads(901);
  ASSERT_TRUE(WaitUntil([&] { return Reads(901) > checks && EngineIdle(); }));
  for (int id : {cmd::CloseAlignSession, cmd::CloseAlignmentTool, cmd::TxAlignmentParameters,
                 cmd::FrequencyAlignmentParameters, cmd::RxAlignmentParameters,
                 cmd::MiscAlignmentParameters, cmd::AdcOutputs})
    EXPECT_TRUE(Frame().Commands().Action(id)->isEnabled()) << id;
  EXPECT_FALSE(Shown("Closing the program has stopped"));
}

}  // namespace
