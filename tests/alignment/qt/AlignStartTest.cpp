// The command line's /A at an Engineering installation: the alignment tool opens at once, and
// cancelling its preparation ends the program.

#include <gtest/gtest.h>

#include <QPushButton>

#include "alignment/qt/AlignmentTool.h"
#include "alignment/qt/PrepForAlignDialog.h"
#include "app/core/CommandIds.h"
#include "app/core/ProgrammerSettings.h"
#include "tests/app/DialogScript.h"
#include "tests/app/InstalledProgram.h"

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

}  // namespace
