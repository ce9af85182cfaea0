// Which level opens a .csa or .csu saved at which level. A user of level 0 or 2 writes the
// binary form under these names, one of level 1 or 3 the text forms; every level reads the
// binary form, only levels 1 and 3 the text forms. File > Open's first look at the file (its
// hardware code) and the load itself agree: the file opens, or both refuse it for what it is.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/core/FileHardwareCode.h"
#include "model/CustomisationFileFixture.h"
#include "model/RawText.h"

namespace {

enum Outcome { Opens, Refused };

constexpr const char* kRefusal = "Text customisation file found \n";

class FileFormsByLevel : public CustomisationFileFixture {};

TEST_F(FileFormsByLevel, EachLevelOpensTheFormsItReads) {
  // Rows: the level the file was saved at; columns: the level opening it.
  const Outcome table[4][4] = {
      {Opens, Opens, Opens, Opens},      // 0: binary
      {Refused, Opens, Refused, Opens},  // 1: text
      {Opens, Opens, Opens, Opens},      // 2: binary
      {Refused, Opens, Refused, Opens},  // 3: text
  };
  for (const char* extension : {".csa", ".csu"}) {
    for (int saved = 0; saved < 4; ++saved) {
      auto saving = FilledStore(saved);
      SetRawText(*saving, CParamIndex(1003), "42");
      const std::string path = Folder() + "saved" + std::to_string(saved) + extension;
      const std::string bytes = Save(*saving, path);
      std::ofstream(path, std::ios::binary) << bytes;
      const std::string code = saving->GetHardwareCode();
      ASSERT_EQ(code.substr(0, 5), "BK7TS");

      for (int opened = 0; opened < 4; ++opened) {
        SCOPED_TRACE(std::string(extension) + " saved at level " + std::to_string(saved) +
                     ", opened at level " + std::to_string(opened));
        auto opening = FilledStore(opened);
        if (table[saved][opened] == Opens) {
          EXPECT_EQ(ReadFileHardwareCode(path, opened), code);
          ASSERT_NO_THROW(Load(*opening, path, bytes));
          EXPECT_EQ(RawText(*opening, CParamIndex(1003)), "42");
          continue;
        }
        try {
          ReadFileHardwareCode(path, opened);
          ADD_FAILURE() << "File > Open takes it";
        } catch (const CRulesError& error) {
          EXPECT_EQ(error.GetMessage(),
                    kRefusal + path +
                        " will not be loaded: text customisation files are opened at "
                        "Field/Dealer and Engineering levels only");
        }
        try {
          Load(*opening, path, bytes);
          ADD_FAILURE() << "the load takes it";
        } catch (const CRulesError& error) {
          EXPECT_EQ(error.GetMessage().rfind(kRefusal, 0), 0u) << error.GetMessage();
        }
        EXPECT_EQ(RawText(*opening, CParamIndex(1003)), "12");
      }
    }
  }
}

}  // namespace
