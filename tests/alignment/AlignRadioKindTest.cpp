// The one test of a portable radio: any hardware code but one of the mobile letter 'B'.

#include <gtest/gtest.h>

#include "alignment/AlignRadioKind.h"

TEST(AlignRadioKind, OnlyTheMobileLetterMakesAMobile) {
  struct Case {
    const char* code;
    bool portable;
  };
  const Case cases[] = {
      {"AK1TS0000000123", true},  {"AK5XB0000000123", true},  {"CN2TS0000000123", true},
      {"BK1TS0000000123", false}, {"BKDXB0000000123", false}, {"", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPortableHardwareCode(c.code), c.portable) << c.code;
}
