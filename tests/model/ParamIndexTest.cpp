/*
 * Checks CParamIndex, a parameter number with up to two sub-indices in which -1 means absent and
 * -2 means any. The tests cover its shapes, its packed key, its parsing from dotted text, and the
 * matching and comparison rules, along with MapListIndex, which folds long lists. Each test builds
 * its own literal values and depends on no other.
 */
#include "model/ParamIndex.h"

#include <gtest/gtest.h>

#include <ostream>

#include "ModelTestSupport.h"

TEST(ParamIndex, DefaultIsAllAbsentAndShapesFollowTheSubIndices) {
  const CParamIndex none;
  EXPECT_EQ(none, CParamIndex(-1, -1, -1));
  EXPECT_TRUE(CParamIndex(1400).IsSingle());
  EXPECT_TRUE(CParamIndex(3300, 5).HasOneSubIndex());
  EXPECT_FALSE(CParamIndex(3300, 5).HasTwoSubIndices());
  EXPECT_TRUE(CParamIndex(3300, 5, 1).HasTwoSubIndices());
  EXPECT_FALSE(CParamIndex(3300, 5, 1).IsSingle());
}

TEST(ParamIndex, KeysPackAbsentAsFFAndAnyAsFE) {
  // The number fills the upper 16 bits (3300 is 0x0CE4), and each sub-index takes one byte below
  // it.
  EXPECT_EQ(CParamIndex(3300, 1, -1).GetKey(), 0x0CE401FFu);
  EXPECT_EQ(CParamIndex(3300, -2, -1).GetKey(), 0x0CE4FEFFu);
  // 253 is 0xFD, the last sub-index value that does not collide with the bytes for any and absent.
  EXPECT_EQ(CParamIndex(65535, 253, 0).GetKey(), 0xFFFFFD00u);
  EXPECT_EQ(CParamIndex(-2).GetKey(), 0xFFFEFFFFu);
  // The key orders by number, then sub-index 1, then sub-index 2.
  EXPECT_LT(CParamIndex(3300, 1, 7).GetKey(), CParamIndex(3300, 1).GetKey());
  EXPECT_LT(CParamIndex(3300, 200, 10).GetKey(), CParamIndex(3301, 1, 1).GetKey());
}

// Each number carries 200 rows, counted from 1. Row 800 gives (800 - 1) / 200 = 3 numbers further
// and row 799 % 200 + 1 = 200, hence 3303.200; without taking 1 off first it would land on row 0
// of 3304. Absent and any pass through, and sub-index 2 is carried along unchanged.
TEST(ParamIndex, MapListIndexFoldsLongListsOntoFollowingNumbers) {
  struct Case {
    CParamIndex in, out;
  } cases[] = {
      {CParamIndex(3300, 200, 1), CParamIndex(3300, 200, 1)},
      {CParamIndex(3300, 201, 1), CParamIndex(3301, 1, 1)},
      {CParamIndex(3300, 800), CParamIndex(3303, 200)},
      {CParamIndex(3300, 2000, 5), CParamIndex(3309, 200, 5)},
      {CParamIndex(3300, 2000), CParamIndex(3309, 200)},
      {CParamIndex(3300, -1), CParamIndex(3300, -1)},
      {CParamIndex(3300, -2, 4), CParamIndex(3300, -2, 4)},
  };
  for (const auto& c : cases) EXPECT_EQ(MapListIndex(c.in), c.out);
}

TEST(ParamIndex, ParsesRuleIndexTexts) {
  struct Case {
    const char* text;
    CParamIndex expected;
  } cases[] = {
      {"3300.5", CParamIndex(3300, 5, -1)},
      {"3300.?.2", CParamIndex(3300, -2, 2)},
      {"?", CParamIndex(-2, -1, -1)},
      {"7", CParamIndex(7, -1, -1)},
      {"3300.34.7", CParamIndex(3300, 34, 7)},
      {"3300..5", CParamIndex(3300, 5, -1)},
      {"..3300...5.", CParamIndex(3300, 5, -1)},
      {"a.b", CParamIndex(0, 0, -1)},
      {" 12x.-3.+4", CParamIndex(12, -3, 4)},
      {"1.2.3.4.5", CParamIndex(1, 2, 3)},
      {"?.?.?", CParamIndex(-2, -2, -2)},
      {"??.1", CParamIndex(0, 1, -1)},
      {"99999999999", CParamIndex(2147483647, -1, -1)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CParamIndex(std::string_view(c.text)), c.expected) << c.text;
}

TEST(ParamIndex, RefusesTextsWithoutComponents) {
  for (const char* text : {"", ".", "....."}) {
    EXPECT_TRUE(ThrowsRulesError([&] { CParamIndex{std::string_view(text)}; },
                                 "CParamIndex::CParamIndex: Empty string passed", 0))
        << '"' << text << '"';
  }
}

TEST(ParamIndex, ParsingAViewStopsAtItsEnd) {
  const std::string buffer = "3300.5.7";
  // The view covers "3300.5" only, with ".7" following in the buffer. A parser that looked for a
  // terminating zero would return 7 as sub-index 2.
  EXPECT_EQ(CParamIndex(std::string_view(buffer).substr(0, 6)), CParamIndex(3300, 5, -1));
}

TEST(ParamIndex, MatchesTreatsAnyInTheArgumentAsAnyPresentSubIndex) {
  // An absent sub-index in the argument demands an absent one here; it is not a wildcard.
  EXPECT_FALSE(CParamIndex(1400, 1).Matches(CParamIndex(1400, -1, -1)));
  EXPECT_TRUE(CParamIndex(1400).Matches(CParamIndex(1400, -1, -1)));
  EXPECT_TRUE(CParamIndex(1400, 1).Matches(CParamIndex(1400, -2, -1)));
  EXPECT_FALSE(CParamIndex(1400).Matches(CParamIndex(1400, -2, -1)));
  EXPECT_FALSE(CParamIndex(996, 3).Matches(CParamIndex(996, -1, -1)));
  EXPECT_FALSE(CParamIndex(1401, 1).Matches(CParamIndex(1400, -2, -1)));
}

TEST(ParamIndex, MatchesPatternLetsAnyMatchAbsentToo) {
  // The roles are the reverse of Matches: the object is the pattern and the argument is the index
  // under test.
  const CParamIndex pattern(3300, -2, -2);
  EXPECT_TRUE(pattern.MatchesPattern(CParamIndex(3300, 4, 7)));
  EXPECT_TRUE(pattern.MatchesPattern(CParamIndex(3300)));
  EXPECT_FALSE(pattern.MatchesPattern(CParamIndex(3301, 4, 7)));
  EXPECT_TRUE(CParamIndex(-2).MatchesPattern(CParamIndex(12)));
  EXPECT_FALSE(CParamIndex(3300, 2).MatchesPattern(CParamIndex(3300, 2, 1)));
}

TEST(ParamIndex, ComparisonStopsAtAnAbsentRightHandComponent) {
  // Once the right side has no further component, the two count as equal. Both >= and <= then hold
  // for sub-elements of a bare number, so a range from 8200 to 8220 includes 8220.9.
  EXPECT_TRUE(CParamIndex(8200, 4, 2) >= CParamIndex(8200));
  EXPECT_TRUE(CParamIndex(8220, 9) <= CParamIndex(8220));
  EXPECT_FALSE(CParamIndex(8221) <= CParamIndex(8220));
  EXPECT_FALSE(CParamIndex(8199, 200) >= CParamIndex(8200));
  EXPECT_TRUE(CParamIndex(3301, 1) >= CParamIndex(3300, 5));
  EXPECT_TRUE(CParamIndex(3300, 5, 0) >= CParamIndex(3300, 5));
  EXPECT_FALSE(CParamIndex(3300, 4, 9) >= CParamIndex(3300, 5));
  EXPECT_TRUE(CParamIndex(3300, 4, 9) <= CParamIndex(3300, 4, 9));
  EXPECT_FALSE(CParamIndex(3300, 4, 9) <= CParamIndex(3300, 4, 8));
}
