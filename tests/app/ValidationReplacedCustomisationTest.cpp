// A validation pass waiting at a violation while the customisation is replaced, in the program
// on a staged installation: whatever replaced it, the pass goes on over the new customisation
// from its start. It stops where a fresh pass over that customisation stops, after as many
// steps, and never reports "Validation Complete" for a customisation it did not check whole.

#include <gtest/gtest.h>

#include <QAction>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "InstalledProgram.h"
#include "app/FrameStatusPanes.h"
#include "app/ValidationCommands.h"
#include "app/core/CommandIds.h"

namespace {

const CParamIndex kFolderName(3800, 0);
const CParamIndex kPeiProfile(8181);  // 1 to 3
const CParamIndex kPmEnable(8192);    // 0 to 1

class ValidationReplacedCustomisationTest : public InstalledProgram {
 protected:
  // Saves the customisation with `values` set as `name` in the installation.
  std::string SaveValues(const std::vector<std::pair<CParamIndex, std::string>>& values,
                         const std::string& name) {
    for (const auto& [index, text] : values) Doc().SetText(index, text);
    Doc().SetModifiedFlag(true);
    InstalledProgram::SaveWith(cmd::SaveAs, Installed(name));
    return Installed(name);
  }
  // Runs a validation command and waits until the pass stops or ends: the status text or a
  // message box says which.
  void RunPass(int command) {
    shown.clear();
    Frame().SetStatusText("");
    QAction* action = Frame().Commands().Action(command);
    ASSERT_TRUE(action->isEnabled()) << command;
    action->trigger();
    ASSERT_TRUE(WaitUntil([&] { return !Status().empty() || !shown.empty(); }));
  }
  std::string Status() { return Frame().StatusPanes().Message(); }
  bool StoppedAt(const CParamIndex& index) {
    return Status().rfind("Param " + std::to_string(index.GetIndex()) + ": ", 0) == 0;
  }
};

TEST_F(ValidationReplacedCustomisationTest, APassGoesOnOverTheNewCustomisationFromItsStart) {
  // The blank customisation with its folder named, failing at 8181 (A) or at 8192 (B).
  const std::string a = SaveValues({{kFolderName, "All Groups"}, {kPeiProfile, "250"}}, "A.cst");
  const std::string b = SaveValues({{kPeiProfile, "1"}, {kPmEnable, "250"}}, "B.cst");
  SaveValues({}, "B.ctt");
  // A fresh pass over B, for what a pass that checks it from its start does.
  Open(b);
  RunPass(cmd::Validate);
  ASSERT_TRUE(StoppedAt(kPmEnable)) << Status();
  const int stepsOverB = Frame().Validation().ValidationSteps();
  Frame().Commands().Action(cmd::StopValidation)->trigger();

  struct Case {
    const char* name;
    // Puts A's values in the document (it then fails at 8181 only).
    std::function<void()> openA;
    // Replaces them with B's (which fail at 8192 only).
    std::function<void()> replaceWithB;
  };
  const Case cases[] = {
      {"File Open", [&] { Open(a); }, [&] { Open(b); }},
      {"revert",
       [&] {
         Open(b);
         Doc().SetText(kPmEnable, "0");
         Doc().SetText(kPeiProfile, "250");
         Doc().SetModifiedFlag(true);
       },
       [&] {
         answer = IDYES;
         Open(b);
         answer = IDNO;
       }},
      {"File New", [&] { Open(a); },
       [&] {
         Choose("B.ctt");
         Run(cmd::FileNew);
       }},
      {"dropped file", [&] { Open(a); }, [&] { Files().OnDropFiles({b}); }},
      {"Find File", [&] { Open(a); },
       [&] {
         Choose(b);
         Run(cmd::FindFile);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.openA();
    RunPass(cmd::Validate);
    ASSERT_TRUE(StoppedAt(kPeiProfile)) << Status();

    c.replaceWithB();
    ASSERT_EQ(Doc().GetValueText(kPeiProfile), "1");
    RunPass(cmd::ValidateContinue);
    EXPECT_TRUE(shown.empty()) << shown.front().text;
    EXPECT_TRUE(StoppedAt(kPmEnable)) << Status();
    EXPECT_EQ(Frame().Validation().ValidationSteps(), stepsOverB);
    Frame().Commands().Action(cmd::StopValidation)->trigger();
  }
}

}  // namespace
