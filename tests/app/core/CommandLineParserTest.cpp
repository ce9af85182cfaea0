/*
 * Feeds argument lists to CCommandLineParser and compares the flags, the full file name and the
 * warning that come out. Parse reports problems through a callback and leaves its results in the
 * parser, where the getters read them. A table covers single parses; two further tests cover a
 * parser used twice and the joining of folder and name.
 */
#include "app/core/CommandLineParser.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// One argument list and what it must give. A rejected line leaves both flags false and the name
// empty, but downloadRequested can still be true: "/d" with "a.cst" gives an invalid flag and a
// requested download.
struct ParseCase {
  std::vector<std::string> arguments;
  bool align;
  bool download;
  const char* fileName;
  const char* warning;  // "" when none
  bool downloadRequested = false;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ParseCase; failures then show the arguments instead of raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << testing::PrintToString(c.arguments); }

class CommandLineParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineParse, RecordsFlagsFileAndWarnings) {
  const ParseCase& c = GetParam();
  // Relative names are joined to this folder: "sub/a.cst" becomes "/work/run/sub/a.cst", while
  // "/data/x/a.cst" stays as it is.
  CCommandLineParser parser("/work/run");
  std::vector<std::string> warnings;
  parser.Parse(c.arguments, [&](const std::string& text) { warnings.push_back(text); });

  EXPECT_EQ(parser.IsAlignFlagSet(), c.align);
  EXPECT_EQ(parser.IsDownloadFlagSet(), c.download);
  EXPECT_EQ(parser.GetFileName(), c.fileName);
  EXPECT_EQ(parser.IsDownloadRequested(), c.downloadRequested);
  // Tests the first character, so a row without a warning must hold "" and not a null pointer.
  if (*c.warning) {
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], std::string("Invalid command line:\n") + c.warning);
  } else {
    EXPECT_TRUE(warnings.empty());
  }
}

// Flags are case-sensitive. A single wrong letter, as in "/a", gives "Invalid flag."; a bare "/"
// or several characters, as in "/AD", give "Invalid flag(s)."
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineParse,
    ::testing::Values(
        ParseCase{{}, false, false, "", ""}, ParseCase{{""}, false, false, "", ""},
        ParseCase{{"/A", "/data/x/a.cst"}, true, false, "/data/x/a.cst", ""},
        ParseCase{{"/D", "a.cst"}, false, true, "/work/run/a.cst", "", true},
        ParseCase{{"a.cst"}, false, false, "/work/run/a.cst", ""},
        ParseCase{{"sub/a.cst"}, false, false, "/work/run/sub/a.cst", ""},
        // An argument is one name, blanks and all, wherever it stands.
        ParseCase{{"/my files/a b.cst"}, false, false, "/my files/a b.cst", ""},
        ParseCase{{"/D", "/my files/a b.cst"}, false, true, "/my files/a b.cst", "", true},
        ParseCase{{"/A", "my files/a.cst"}, true, false, "/work/run/my files/a.cst", ""},
        // A file in the root folder is named by "/" and its name: only letters make a flag.
        ParseCase{{"/x.cst"}, false, false, "/x.cst", ""},
        ParseCase{{"/D", "/x.cst"}, false, true, "/x.cst", "", true},
        ParseCase{{"/A", "/my radio.cst"}, true, false, "/my radio.cst", ""},
        ParseCase{{"/x.cst", "/A"}, false, false, "", "Flags must precede filename."},
        ParseCase{{"/a", "a.cst"}, false, false, "", "Invalid flag."},
        ParseCase{{"/d", "a.cst"}, false, false, "", "Invalid flag.", true},
        ParseCase{{"/AD", "a.cst"}, false, false, "", "Invalid flag(s)."},
        ParseCase{{"/D a.cst"}, false, false, "", "Invalid flag(s).", true},
        ParseCase{{"/", "a.cst"}, false, false, "", "Invalid flag(s)."},
        ParseCase{{"/A", "/D", "a.cst"}, false, false, "", "Multiple flags are disallowed.", true},
        ParseCase{{"a.cst", "/A"}, false, false, "", "Flags must precede filename."},
        ParseCase{{"a.cst", "b.cst"}, false, false, "", "Multiple filenames are disallowed."},
        ParseCase{
            {"/D", "a.cst", "b.cst"}, false, false, "", "Multiple filenames are disallowed.", true},
        ParseCase{{"/D"}, false, false, "", "Flags must be accompanied by a filename.", true},
        ParseCase{{"/data/work/"}, false, false, "", "Invalid filename parameter."},
        ParseCase{{"/A", "sub/"}, false, false, "", "Invalid filename parameter."}));

TEST(CommandLineParser, ParsingAgainForgetsThePreviousResult) {
  CCommandLineParser parser("/w");
  parser.Parse({"/D", "a.cst"}, [](const std::string&) {});
  // Without a flag set here, the checks after the second Parse would prove nothing.
  ASSERT_TRUE(parser.IsDownloadFlagSet());
  parser.Parse({}, [](const std::string&) {});
  EXPECT_FALSE(parser.IsDownloadFlagSet());
  EXPECT_FALSE(parser.IsDownloadRequested());
  EXPECT_EQ(parser.GetFileName(), "");
}

TEST(CommandLineParser, BuildFullPathJoinsWithOneSeparator) {
  std::string full;
  EXPECT_TRUE(CCommandLineParser("/w/").BuildFullPath("a.cst", full));
  EXPECT_EQ(full, "/w/a.cst");
  EXPECT_TRUE(CCommandLineParser("/w/").BuildFullPath("s/a.cst", full));
  EXPECT_EQ(full, "/w/s/a.cst");
  // The string still holds "/w/s/a.cst" from the call before, so the check below shows that a
  // failure clears it.
  EXPECT_FALSE(CCommandLineParser("/w").BuildFullPath("", full));
  EXPECT_EQ(full, "");
}

}  // namespace
