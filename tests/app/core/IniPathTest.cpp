/*
 * Checks that a program path gets .ini appended, or in place of .EXE, and that an empty or bare
 * .exe path gives none.
 */
#include "app/core/IniPath.h"

#include <gtest/gtest.h>

TEST(IniPath, ProgramPathWithIniAppended) {
  struct Case {
    const char* program;
    const char* ini;
  } cases[] = {
      {"qmvprog", "qmvprog.ini"},
      {"/opt/Varnok/qmvprog", "/opt/Varnok/qmvprog.ini"},
      {"C:/Tools/QMVPROG.EXE", "C:/Tools/QMVPROG.ini"},
      {".exe", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(IniPathForProgram(c.program), c.ini) << c.program;
}
