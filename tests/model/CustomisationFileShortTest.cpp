// A .csa or .csu file whose start is no customisation's (a file of no byte or of one) is told as
// what it is not, at every level: a level that opens no text does not send the user to a level
// that would refuse it too, while a whole text file is still told to be opened at the levels that
// open text.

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

TEST_F(CustomisationFileShort, AFileOfNoByteOrOneIsToldWhatItIsNotAtEveryLevel) {
  for (const int level : {0, 1, 2, 3})
    for (const char* name : {"one.csa", "one.csu"})
      for (const std::string& bytes :
           {std::string(), std::string("A"), std::string(1, '\0'), std::string("\xFF")}) {
        SCOPED_TRACE(std::string(name) + " of " + std::to_string(bytes.size()) +
                     " bytes at level " + std::to_string(level));
        const std::string refusal = Refusal(level, name, bytes);
        EXPECT_EQ(refusal, std::string("Unknown customisation file found \n") + name +
                               " will not be loaded: it is neither a binary customisation file "
                               "nor 8-bit or 16-bit (UTF-16) text");
        EXPECT_TRUE(host.criticals.empty());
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
