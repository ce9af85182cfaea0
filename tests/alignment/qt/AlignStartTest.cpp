// The command line's /A at an Engineering installation: the alignment tool opens at once,
// cancelling its preparation ends the program, and with a radio whose link comes up while the
// preparation waits, a session opened and its first page closed leave the tool usable, as does a
// radio unplugged and plugged back while an alignment page or the Environment dialog is open.

#include <gtest/gtest.h>

#include <QPushButton>

#include <memory>

#include "alignment/qt/AlignPlainPage.h"
#include "alignment/qt/AlignmentTool.h"
#include "alignment/qt/PrepForAlignDialog.h"
#include "alignment/qt/TxP1Dialog.h"
#include "app/EnvironmentDialog.h"
#include "app/FrameRadioDialogs.h"
#include "app/FrameSession.h"
#include "app/core/CommandIds.h"
#include "app/core/ProgrammerSettings.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/SessionEngine.h"
#include "radio/session/qt/CommsHost.h"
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
  // The preparation has run and the first page is closed.
  void ExpectSessionOpen() {
    ASSERT_TRUE(WaitUntil([&] { return script->Finished(); }));
    ASSERT_NE(tool->GetAlignParamStore(), nullptr);
  }
  // The radio has been read since it had seen `keyReads` reads of its key material (the last
  // read after a link-up) and the engine is idle; its presence check runs, and every command
  // of the open session acts.
  void ExpectReadAgainAndUsable(int keyReads) {
    ASSERT_TRUE(WaitUntil([&] { return Reads(6001) > keyReads && EngineIdle(); }));
    Frame().RadioSession().Engine().SetPollInterval(100);
    const int checks = Reads(901);
    ASSERT_TRUE(WaitUntil([&] { return Reads(901) > checks && EngineIdle(); }));
    for (int id : {cmd::CloseAlignSession, cmd::CloseAlignmentTool, cmd::TxAlignmentParameters,
                   cmd::FrequencyAlignmentParameters, cmd::RxAlignmentParameters,
                   cmd::MiscAlignmentParameters, cmd::AdcOutputs})
      EXPECT_TRUE(Frame().Commands().Action(id)->isEnabled()) << id;
  }
  // The radio reached by a name of its own, as a USB adapter's by-id name, which goes and comes
  // back with the adapter.
  void UseAdapterName() {
    const std::string adapter = Installed("radio-adapter");
    radio.KeepDeviceLink(adapter);
    Frame().RadioSession().Comms().SetPortSettings({1, 115200, adapter});
  }
  // Pulled out, the link closes; put back, the presence check's timer opens the port again.
  void UnplugAndPlugBack() {
    radio.Unplug();
    ASSERT_TRUE(WaitUntil([&] { return Frame().GetLinkState() == radio::LINK_CLOSED; }));
    Frame().RadioSession().Engine().SetPollInterval(100);
    radio.Plug();
    ASSERT_TRUE(WaitUntil([&] { return Frame().GetLinkState() == radio::LINK_IDLE; }));
  }
  int Reads(std::uint16_t parameter) const {
    int n = 0;
    for (const sim::SimRequest& request : radio.Requests())
      n += request.code == radio::MSG_READ_PARAMETER && request.data == ReadOf(parameter);
    return n;
  }

  void TearDown() override {
    AlignStartTest::TearDown();
    alignmentRadio.DetachFrom(radio);  // the simulated radio, a base member, outlives it
  }

  std::unique_ptr<sim::SimCustomisation> customisation;
  sim::AlignmentRadio alignmentRadio{"AK1TS0000000123"};
  bool linkUpAtPreparation = true;
};

TEST_F(AlignStartWithRadioTest, TheSessionOpensAndTheToolStaysUsable) {
  ASSERT_NO_FATAL_FAILURE(ExpectSessionOpen());
  EXPECT_FALSE(linkUpAtPreparation);
  ASSERT_NO_FATAL_FAILURE(ExpectReadAgainAndUsable(0));
  EXPECT_FALSE(Shown("Closing the program has stopped"));
}

// The radio unplugged and plugged back while a dialog that takes the link's changes is open:
// the dialog has the radio meanwhile, and once it has gone the radio is read again as after any
// link-up and the tool is usable.
TEST_F(AlignStartWithRadioTest, ARadioUnpluggedAndBackWhileAnAlignmentPageIsOpenIsReadAgain) {
  ASSERT_NO_FATAL_FAILURE(ExpectSessionOpen());
  UseAdapterName();
  const int keyReads = Reads(6001);
  {
    CTxP1Dialog page(*tool);
    page.show();
    ASSERT_NO_FATAL_FAILURE(UnplugAndPlugBack());
    EXPECT_EQ(Reads(6001), keyReads) << "the page has the radio while it is open";
    page.Button(alignEndCancel)->click();
  }
  ExpectReadAgainAndUsable(keyReads);
}

TEST_F(AlignStartWithRadioTest, ARadioUnpluggedAndBackWhileTheEnvironmentDialogIsOpenIsReadAgain) {
  ASSERT_NO_FATAL_FAILURE(ExpectSessionOpen());
  UseAdapterName();
  const int keyReads = Reads(6001);
  {
    auto& settings = dynamic_cast<CProgrammerSettings&>(TestApp().Settings());
    CEnvironmentDialog dialog(settings, Frame().RadioSession().RadioDialogs(), &Frame());
    dialog.show();
    ASSERT_NO_FATAL_FAILURE(UnplugAndPlugBack());
    EXPECT_EQ(Reads(6001), keyReads) << "nothing reads the radio while it is open";
    dialog.reject();
  }
  ExpectReadAgainAndUsable(keyReads);
}

}  // namespace
