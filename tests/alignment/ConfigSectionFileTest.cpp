// The alignment configuration file reader: its grammar and malformed files.

#include <gtest/gtest.h>

#include "alignment/ConfigSectionFile.h"
#include "model/RuleFileFixture.h"
#include "tests/NamesOfNoFiles.h"

namespace {

// Feeds small configuration texts to CConfigSectionFile and checks the values it keeps or the
// error it raises. A text goes to a file in the fixture's folder, Load parses it, and Find returns
// a value by its CParamIndex, made of the section number and up to two numbers from the
// assignment's name. Failures arrive as CRulesError with a message and a code, and the reader
// keeps the number of the line it stopped at.
class ConfigSectionFileTest : public RuleFileFixture {
 protected:
  // Writes `content` byte for byte and loads it.
  void Load(const std::string& content) {
    WriteRules(content, "test.cfg");
    file.Load(path.c_str());
  }
  // The marker keeps an index that was not found apart from one with an empty text.
  std::string Value(const CParamIndex& index) {
    std::string text;
    return file.Find(index, text) ? text : "<none>";
  }

  // Must name the same file that Load passes to WriteRules.
  std::string path = Folder() + "test.cfg";
  CConfigSectionFile file;
};

TEST_F(ConfigSectionFileTest, ReadsSectionsAndAssignments) {
  Load(
      "// comment\n"
      "  ; another comment\n"
      "\n"
      "[905] Rx calibration frequencies\n"
      "Value0 = 800\n"
      "\tvalue1=1200 trailing words\n"
      "[+920]\n"
      "Value3.4=1,2,3\n"
      "Value.2=9\n"
      "[925]\n"
      "Value=7\n"
      "Value=8\n");
  EXPECT_EQ(Value(CParamIndex(905, 0)), "800");
  EXPECT_EQ(Value(CParamIndex(905, 1)), "1200");
  // "Value3.4" gives both numbers of the index; in "Value.2" the missing first one counts as 0.
  EXPECT_EQ(Value(CParamIndex(920, 3, 4)), "1,2,3");
  EXPECT_EQ(Value(CParamIndex(920, 0, 2)), "9");
  // The section assigns Value twice, and the later one wins.
  EXPECT_EQ(Value(CParamIndex(925)), "8");
  EXPECT_EQ(Value(CParamIndex(905, 2)), "<none>");
}

// A signed or over-long section number is a section like any other; no parameter has its number,
// so its assignments are checked and kept nowhere, and the next section is read as usual.
TEST_F(ConfigSectionFileTest, ASectionNoParameterHasIsReadAndLeftOut) {
  Load(
      "[-5]\nValue=1\n"
      "[65536]\nValue=2\n"
      "[99999999999]\nValue=3\n"
      "[-0]\nValue=4\n"
      "[925]\nValue=7\n");
  EXPECT_EQ(Value(CParamIndex(925)), "7");
  EXPECT_EQ(Value(CParamIndex(0)), "4");
  // Only sections 0 and 925 leave a record. Had -5 been squeezed into 16 bits as 65531, there
  // would be a third.
  EXPECT_EQ(file.GetRecordCount(), 2u);
}

TEST_F(ConfigSectionFileTest, AnErrorNamesItsLine) {
  WriteRules("; comment\n\n[900]\nValue0=800\nValue1\n[901]\n", "test.cfg");
  EXPECT_THROW(file.Load(path.c_str()), CRulesError);
  // Comments and blank lines count: "Value1", which has no equals sign, is the fifth line. The
  // number can still be read after the exception.
  EXPECT_EQ(file.LineNumber(), 5);
}

TEST_F(ConfigSectionFileTest, ReadsWindowsLineEndsAndLinesOfAnyLength) {
  const std::string longComment = "; " + std::string(2000, 'x');
  // The exact comparison below would show a value cut short, or a carriage return left at its end.
  const std::string longValue(1500, '5');
  Load("[960]\r\n" + longComment + "\r\nValue=" + longValue + "\r\n[970]\r\nValue=12\r\n");
  EXPECT_EQ(Value(CParamIndex(960)), longValue);
  EXPECT_EQ(Value(CParamIndex(970)), "12");
}

TEST_F(ConfigSectionFileTest, MalformedFilesFailWithTheirLineError) {
  struct Case {
    const char* content;
    const char* message;
    int code;
  };
  // A sign needs digits and may appear only once, so "[-]" and "[+-5]" fail. Lines under "[-5]"
  // are still checked although no parameter has that number, which is why "Value1" there gives
  // code 17 just as under "[900]".
  const Case cases[] = {
      {"Value=1\n", "Unexpected character in line", 15},
      {"[900]\nX=1\n", "Unexpected character in line", 15},
      {"[900x]\n", "Invalid characters in section name", 16},
      {"[-]\n", "Invalid characters in section name", 16},
      {"[+-5]\n", "Invalid characters in section name", 16},
      {"[]\n", "Invalid characters in section name", 16},
      {"[-5]\nValue1\n", "No = in expresion", 17},
      {"[900]\nValue1\n", "No = in expresion", 17},
      {"[900]\nValue99999999999=1\n", "Invalid characters in sub-parameter name", 18},
      {"[900]\nValue254=1\n", "Invalid characters in sub-parameter name", 18},
      {"[900]\nValue1.99999999999=1\n", "Invalid characters in sub-parameter name", 18},
      {"[900]\nVolume=1\n", "Invalid characters in sub-parameter name", 18},
      {"[900]\nValue1x=1\n", "Invalid characters in sub-parameter name", 18},
      {"[900]\nValue1.2.3=1\n", "Invalid characters in sub-parameter name", 18},
      {"[900]\nValue1 =\n", "No value to assign", 19},
  };
  for (const Case& c : cases) {
    // A reader of its own for each row, so nothing left from the previous failure can affect the
    // next.
    CConfigSectionFile fresh;
    WriteRules(c.content, "test.cfg");
    try {
      fresh.Load(path.c_str());
      // Reached only when Load did not throw; without it an accepted file would pass unnoticed.
      ADD_FAILURE() << "accepted: " << c.content;
    } catch (const CRulesError& error) {
      EXPECT_EQ(error.GetMessage(), c.message) << c.content;
      EXPECT_EQ(error.GetCode(), c.code) << c.content;
    }
  }
}

TEST_F(ConfigSectionFileTest, AMissingFileIsNotFound) {
  try {
    // Nothing writes a file of this name, so opening it must fail.
    file.Load((path + ".none").c_str());
    ADD_FAILURE() << "a missing file was read";
  } catch (const CRulesError& error) {
    EXPECT_EQ(error.GetCode(), CConfigSectionFile::kCannotOpen);
    EXPECT_EQ(error.GetMessage(), "Can't open file");
  }
}

// A name that holds no file is refused at once, saying what stands there.
TEST_F(ConfigSectionFileTest, ANameThatHoldsNoFileIsRefusedAsSuch) {
  // The lambda's path is the name under test and hides the fixture's member of the same name.
  ForEachNameOfNoFile(Folder(), ".cfg", [&](const std::string& path) {
    try {
      file.Load(path.c_str());
      ADD_FAILURE() << "read";
    } catch (const CRulesError& error) {
      // A different code from the missing file's kCannotOpen, so a caller can tell the two cases
      // apart.
      EXPECT_EQ(error.GetCode(), CConfigSectionFile::kNotAFile);
      EXPECT_TRUE(SaysIsNoFile(error.GetMessage(), path)) << error.GetMessage();
    }
  });
}

}  // namespace
