/*
 * Checks how the access level narrows what a parameter's own visible and enabled flags allow.
 * Level 0 refuses everything, level 1 takes away certain number ranges, levels 2 and 3 leave the
 * flags as they are, and the other levels tried throw when a parameter is queried. The flag tests
 * run once with all flags false and once with all true, which shows that a level can withhold a
 * right but not grant one.
 */
#include "model/AccessLevel.h"

#include <gtest/gtest.h>

#include <string>

#include "FakeModelHost.h"
#include "model/CustomisationStore.h"

namespace {

// Every element the level rules distinguish, with its visible and enabled flags set to `flag`.
class AccessLevelFlags : public ::testing::TestWithParam<bool> {
 protected:
  void Fill(CAccessLevel& store) {
    for (const auto& index : kIndices) {
      store.AddParameter(index, TYPE_BYTE);
      store.SetParameterVisible(index, GetParam());
      store.SetParameterEnabled(index, GetParam());
    }
  }

  // The numbers sit on both sides of each border: 8199 and 8200, 8220 and 8221, 899 and 900, 999
  // and 1000. 996 appears with and without an element because level 1 treats the two differently.
  static inline const CParamIndex kIndices[] = {
      CParamIndex(8199),    CParamIndex(8200),       CParamIndex(8200, 2), CParamIndex(8210),
      CParamIndex(8215, 3), CParamIndex(8220, 1, 1), CParamIndex(8221),    CParamIndex(899),
      CParamIndex(900),     CParamIndex(996),        CParamIndex(996, 1),  CParamIndex(999, 4),
      CParamIndex(1000)};
};

}  // namespace

TEST_P(AccessLevelFlags, QuickAccessSeesAndEditsNothing) {
  CAccessLevel store(0, 0, 0);
  Fill(store);
  for (const auto& index : kIndices) {
    EXPECT_FALSE(store.IsParameterVisible(index));
    EXPECT_FALSE(store.IsParameterEnabled(index));
  }
}

TEST_P(AccessLevelFlags, DealerLosesFactoryNumbersAndTexts) {
  CAccessLevel store(0, 0, 1);
  Fill(store);
  const bool flag = GetParam();
  // False here means refused whatever the flag says; true means the flag decides. So 8210 with its
  // flags set is hidden but still enabled, and with them cleared it is neither.
  struct Case {
    CParamIndex index;
    bool visibleByFlag, enabledByFlag;
  } cases[] = {
      {CParamIndex(8199), true, true},     {CParamIndex(8200), false, false},
      {CParamIndex(8200, 2), false, true}, {CParamIndex(8210), false, true},
      {CParamIndex(8215, 3), false, true}, {CParamIndex(8220, 1, 1), false, true},
      {CParamIndex(8221), true, true},     {CParamIndex(899), true, true},
      {CParamIndex(900), false, false},    {CParamIndex(996), true, true},
      {CParamIndex(996, 1), false, false}, {CParamIndex(999, 4), false, false},
      {CParamIndex(1000), true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(store.IsParameterVisible(c.index), c.visibleByFlag && flag) << c.index.GetIndex();
    EXPECT_EQ(store.IsParameterEnabled(c.index), c.enabledByFlag && flag) << c.index.GetIndex();
  }
}

TEST_P(AccessLevelFlags, ServiceAndEngineeringFollowTheFlagsAlone) {
  for (int level : {2, 3}) {
    CAccessLevel store(0, 0, level);
    Fill(store);
    for (const auto& index : kIndices) {
      EXPECT_EQ(store.IsParameterVisible(index), GetParam());
      EXPECT_EQ(store.IsParameterEnabled(index), GetParam());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Flags, AccessLevelFlags, ::testing::Bool());

TEST(AccessLevel, UnknownLevelThrowsPlainText) {
  for (int level : {4, -1}) {
    // The constructor accepts the unknown level; only the queries below throw, and they throw a
    // std::string, which a handler for std::exception would not catch.
    CAccessLevel store(0, 0, level);
    store.AddParameter(CParamIndex(1000), TYPE_BYTE);
    try {
      store.IsParameterVisible(CParamIndex(1000));
      ADD_FAILURE() << "no exception at level " << level;
    } catch (const std::string& text) {
      EXPECT_EQ(text, "CAccessLevel::IsParameterVisible: Unknown access level");
    }
    try {
      store.IsParameterEnabled(CParamIndex(1000));
      ADD_FAILURE() << "no exception at level " << level;
    } catch (const std::string& text) {
      EXPECT_EQ(text, "CAccessLevel::IsParameterEnabled: Unknown access level");
    }
  }
}

TEST(AccessLevel, TheChainAppliesTheLevelThroughTheVirtualOperations) {
  FakeModelHost host;
  host.linkWasUp = true;  // while a radio link is up the access level alone decides
  CustomisationStore store(0, 0, QV_SOURCE_DIR "/data/TestRule.dat", 1);
  store.AddParameter(CParamIndex(925), TYPE_BYTE);
  // Asking through the base reference proves that the level is applied by virtual dispatch. 925
  // lies in the range level 1 hides, and raising the level to 3 shows it without adding it again.
  CParamData& base = store;
  EXPECT_FALSE(base.IsParameterVisible(CParamIndex(925)));
  store.SetAccessLevel(3);
  EXPECT_EQ(store.GetAccessLevel(), 3);
  EXPECT_TRUE(base.IsParameterVisible(CParamIndex(925)));
}
