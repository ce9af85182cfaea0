/*
 * Checks the texts that identify a radio or report it disabled, and the paths that start-up
 * derives from the program's own file name. The functions under test are called with plain values,
 * so no test needs a host or a file on disk.
 */
#include "app/core/RadioIdentity.h"

#include <gtest/gtest.h>

#include "app/core/StartupPaths.h"

namespace {

TEST(RadioIdentity, ModelNameByFirstAndThirdCharacter) {
  const std::pair<const char*, const char*> cases[] = {
      {"BK8", "NXB6000G"}, {"BK7", "NXD6000"},  {"BKC", "NXB7000"}, {"BKD", "NXD7000"},
      {"BK1", "NXB5000"},  {"BK0", "NXB6000"},  {"AKE", "NXF7300"}, {"AKF", "NXF7300W"},
      {"AKG", "NXE7500W"}, {"AKH", "NXE7800W"}, {"AKA", "NXE7500"}, {"AK9", "NXE7800"},
      {"AKB", "NXE7800"},  {"AK0", "NXA5000"},  {"AK4", "NXA5000"}, {"AK5", "NXA6000"},
      {"AK8", "NXA6000"},  {"CK1", "???"},      {"", "???"},        {"A", "NXA5000"},
  };
  for (const auto& [type, model] : cases) EXPECT_EQ(RadioModelName(type), model) << type;
}

// The first flag stands for ITSI and the second for TEI; with neither set there is no text at all.
TEST(RadioIdentity, TerminalDisabledText) {
  EXPECT_FALSE(TerminalDisabledText(false, false, 3).has_value());
  EXPECT_EQ(*TerminalDisabledText(true, true, 1),
            "                  THIS TERMINAL IS DISABLED                  \n\n"
            " Disabled on TEI and ITSI (Subscriber and Equipment Disabled)\n\n"
            " Please return to a Service Centre for re-customisation.\n\n");
  EXPECT_EQ(*TerminalDisabledText(true, false, 2),
            "                  THIS TERMINAL IS DISABLED                  \n\n"
            " Disabled on ITSI (Subscriber Disabled)\n\n"
            " Radio needs to be re-customised.\n\n");
  EXPECT_NE(TerminalDisabledText(false, true, 0)->find(" Disabled on TEI (Equipment Disabled)"),
            std::string::npos);
}

// The suffix is matched in either case, but another one such as ".bin" stays. A name that is empty
// once ".exe" is dropped gives no INI file name.
TEST(StartupPaths, IniFileNameKeepsTheCaseAndDropsExe) {
  EXPECT_EQ(IniFileNameFor("/opt/Varnok/qmvprog"), "/opt/Varnok/qmvprog.ini");
  EXPECT_EQ(IniFileNameFor("/opt/QMVPROG.EXE"), "/opt/QMVPROG.ini");
  EXPECT_EQ(IniFileNameFor("qmvprog.bin"), "qmvprog.bin.ini");
  EXPECT_EQ(IniFileNameFor(""), "");
  EXPECT_EQ(IniFileNameFor(".exe"), "");
  EXPECT_EQ(DirectoryOf("/opt/v/qmvprog"), "/opt/v");
  EXPECT_EQ(RuleFilePathFor("/opt/v/"), "/opt/v/TestRule.dat");
}

}  // namespace
