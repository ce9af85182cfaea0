// Log Off asks once what becomes of a modified customisation, and what follows it (the next
// user's log-on, or the program's end when nobody logs on) keeps to that answer.

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include <fstream>

#include "DialogScript.h"
#include "InstalledProgram.h"
#include "app/FrameUserHost.h"
#include "app/LogOnDialog.h"
#include "app/core/CommandIds.h"
#include "editing/PageHost.h"
#include "model/TabIndex.h"

namespace {

const CParamIndex kSsi(1400);

class LogOffAnswerTest : public InstalledProgram {
 protected:
  // A Service user is logged on, with "root" replaced already, and has changed the SSI.
  void SetUp() override {
    InstalledProgram::SetUp();
    if (HasFatalFailure()) return;
    LogOnAs("svc", "svcpw", 2);
    CPageHost& host = editing->PageHost();
    ASSERT_TRUE(host.Store().SetText(kSsi, "4242"));
    host.SetModifiedFlag();
  }
  int Asked() const {
    int count = 0;
    for (const ShownMessage& message : shown)
      count += message.text == "Save changes to untitled?" ? 1 : 0;
    return count;
  }
};

// No gives the changes up: the program that ends because nobody logs on asks nothing more, and
// so never stays open with nobody logged on when a second question is cancelled.
TEST_F(LogOffAnswerTest, NoThenExitAtTheLogOnEndsTheProgramWithoutAskingAgain) {
  answer = IDNO;
  DialogScript script;
  script.Then<CLogOnDialog>([this](CLogOnDialog& dialog) {
    answer = IDCANCEL;  // what a second question would get
    dialog.reject();
  });
  Run(cmd::LogOff);
  ASSERT_TRUE(WaitUntil([&] { return script.Finished(); }));
  RunPostedEvents();
  EXPECT_EQ(Asked(), 1);
  EXPECT_FALSE(Frame().isVisible());
}

// No gives up the open file's changes; a blank template that fails to load then leaves the next
// user a new untitled customisation, never the old file's name over other values, which a save
// would write into that file.
TEST_F(LogOffAnswerTest, NoThenABlankTemplateThatFailsToLoadLeavesTheNextUserAnUntitledOne) {
  const std::string mine = Installed("Mine.cst");
  SaveWith(cmd::SaveAs, mine);
  ASSERT_TRUE(editing->PageHost().Store().SetText(kSsi, "5555"));
  editing->PageHost().SetModifiedFlag();
  std::ofstream(Installed("English.ctt"), std::ios::trunc) << "no template";
  answer = IDNO;
  DialogScript script;
  LogOnWhenAsked(script, "svc", "svcpw");
  Run(cmd::LogOff);
  ASSERT_TRUE(WaitUntil([&] { return script.Finished(); }));
  RunPostedEvents();
  EXPECT_EQ(Doc().GetTitle(), "untitled");
  EXPECT_FALSE(Doc().IsModified());
}

}  // namespace
