// A blank customisation built from the installation's rule file passes level-2 validation,
// except for the one rule that asks for a named talk-group folder: the user must create one.

#include <gtest/gtest.h>

#include <string>

#include "FakeModelHost.h"
#include "model/Level2Rules.h"

namespace {

TEST(Level2BlankCustomisationTest, OnlyTheMissingFolderFailsAndOnlyOnce) {
  FakeModelHost host;
  host.radioBand = "TN";
  const std::string ruleFile = std::string(QV_SOURCE_DIR) + "/data/TestRule.dat";
  CLevel2Rules store(0, 0, 3, ruleFile);
  store.SetDefaults();

  CParamIndex failed;
  std::string message;
  store.Validate(CLevel2Rules::ACTION_START, &failed, &message);
  int violations = 0;
  int steps = 0;
  for (int result = 0; result != CLevel2Rules::RESULT_PASS_ENDED; ++steps) {
    result = store.Validate(CLevel2Rules::ACTION_STEP, &failed, &message);
    if (result != CLevel2Rules::RESULT_VIOLATION) continue;
    ++violations;
    EXPECT_EQ(failed, CParamIndex(3800, 0));
    EXPECT_EQ(message,
              "Param 3800[0]: A single Talk Group Folder is required for the customisation to "
              "be valid");
    store.Validate(CLevel2Rules::ACTION_IGNORE, &failed, &message);
  }
  EXPECT_EQ(violations, 1);
  EXPECT_GT(steps, 40000);  // every element of the template was visited
  EXPECT_EQ(store.IsFullyValidated(), 0);

  // With a folder named, the template is valid.
  store.CParamData::SetText(CParamIndex(3800, 0), "All Groups");
  store.Validate(CLevel2Rules::ACTION_STOP, &failed, &message);
  store.Validate(CLevel2Rules::ACTION_START, &failed, &message);
  int result = CLevel2Rules::RESULT_STARTED;
  while (result != CLevel2Rules::RESULT_PASS_ENDED && result != CLevel2Rules::RESULT_VIOLATION)
    result = store.Validate(CLevel2Rules::ACTION_STEP, &failed, &message);
  EXPECT_EQ(result, CLevel2Rules::RESULT_PASS_ENDED) << message;
  EXPECT_EQ(store.IsFullyValidated(), 1);
  EXPECT_TRUE(host.validationWarnings.empty());
}

}  // namespace
