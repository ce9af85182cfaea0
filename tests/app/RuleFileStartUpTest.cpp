// Start-up on an installation whose rule file is damaged: one message that names the rule file
// and why it was refused, and the program ends in order, never by an abort.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "InstalledProgram.h"
#include "tests/app/core/DamagedRuleFiles.h"

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

class RuleFileStartUpTest : public InstalledProgram,
                            public ::testing::WithParamInterface<DamagedRuleFile> {
 protected:
  // The installation with the damaged rule file; each test starts the program itself.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    Install();
    if (HasFatalFailure()) return;
    std::ofstream(Installed("TestRule.dat"), std::ios::binary | std::ios::trunc) << GetParam().text;
  }
};

TEST_P(RuleFileStartUpTest, EndsWithTheReasonAndNeverAnAbort) {
  std::vector<std::string> fatal;
  Start([&](const std::string& text) { fatal.push_back(text); });
  ASSERT_EQ(fatal.size(), 1u);
  EXPECT_THAT(fatal[0], StartsWith("The rule file " + Installed("TestRule.dat") +
                                   " could not be read.\n" + GetParam().reason));
  EXPECT_THAT(fatal[0], EndsWith("\nThe Programmer will shut down."));
  EXPECT_EQ(editing, nullptr) << "no page was built on the rules";
  EXPECT_TRUE(TestApp().HasFailed());
  EXPECT_EQ(TestApp().Run(), 0);
}

// The start-up table of the rule files a site may find damaged; the reader's own table holds
// the rest.
INSTANTIATE_TEST_SUITE_P(RuleFiles, RuleFileStartUpTest, ::testing::ValuesIn([] {
                           std::vector<DamagedRuleFile> cases = DamagedRuleFiles();
                           // empty, comments only, no 901, cut mid-line, a bad line, a
                           // default its type refuses
                           cases.resize(6);
                           return cases;
                         }()),
                         [](const auto& info) { return std::string(info.param.name); });

// A model error in the making of the first page shown is shown by the last-resort handler; it
// never reaches an abort. Here the software versions' list has every rule the program needs but
// too few elements for the General page.
class FirstPageStartUpTest : public InstalledProgram {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    Install();
    if (HasFatalFailure()) return;
    std::string rules = InstalledRuleFileText();
    const std::string versions = "@1,21.?,0,3,";
    ASSERT_NE(rules.find(versions), std::string::npos);
    rules.replace(rules.find(versions), versions.size(), "@1,21.?,0,1,");
    std::ofstream(Installed("TestRule.dat"), std::ios::binary | std::ios::trunc) << rules;
  }
};

TEST_F(FirstPageStartUpTest, AModelErrorOfTheFirstPageEndsWithItsMessage) {
  std::vector<std::string> fatal;
  Start([&](const std::string& text) { fatal.push_back(text); });
  ASSERT_EQ(fatal.size(), 1u);
  EXPECT_THAT(fatal[0], HasSubstr("Parameter not defined"));
  EXPECT_THAT(fatal[0], EndsWith("\nThe Programmer will shut down."));
  EXPECT_EQ(TestApp().Run(), 0);
}

}  // namespace
