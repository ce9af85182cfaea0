// A .csa or .csu file whose start is no customisation's (a file of one byte) is told as what it
// is not: a level that opens no text does not send the user to a level that would refuse it too,
// while a whole text file is still told to be opened at the levels that open text.

#include <gtest/gtest.h>

#include "CustomisationFileFixture.h"
#include "model/RulesError.h"

namespace {

class CustomisationFileShort : public CustomisationFileFixture {
 protected:
  // The message of the load of `bytes` as `name` at `level`; empty when it opens.
  std::string Refusal(int level, const std::string& name, const std::string& bytes) {
    auto store = FilledStore(level);
    try {
      Load(*store, name, bytes);
    } catch (const CRulesError& error) {
      return error.GetMessage();
    }
    return {};
  }
};

constexpr const char* kTextLevelsOnly = "opened at Field/Dealer and Engineering levels only";

TEST_F(CustomisationFileShort, AOneByteFileIsNotSentToAnotherLevel) {
  for (const int level : {0, 1, 2, 3})
    for (const char* name : {"one.csa", "one.csu"})
      for (const std::string& byte :
           {std::string("A"), std::string(1, '\0'), std::string("\xFF")}) {
        SCOPED_TRACE(std::string(name) + " at level " + std::to_string(level));
        const std::string refusal = Refusal(level, name, byte);
        ASSERT_FALSE(refusal.empty());
        EXPECT_EQ(refusal.find(kTextLevelsOnly), std::string::npos) << refusal;
        if (level == 0 || level == 2) {
          EXPECT_EQ(refusal.find("Unknown customisation file found"), 0u) << refusal;
        }
      }
}

TEST_F(CustomisationFileShort, AWholeTextFileIsStillSentToTheLevelsThatOpenIt) {
  for (const char* name : {"t.csa", "t.csu"}) {
    SCOPED_TRACE(name);
    const std::string text = Save(*FilledStore(3), name);
    for (const int level : {0, 2})
      EXPECT_NE(Refusal(level, name, text).find(kTextLevelsOnly), std::string::npos);
    EXPECT_EQ(Refusal(3, name, text), "");
  }
}

}  // namespace
