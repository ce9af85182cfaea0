/*
 * Checks the conversion of a customisation store between older parameters and those that replace
 * them, in both directions, with a bit mask choosing the groups. The table-driven tests write raw
 * values over the rule defaults, run one conversion and compare raw values afterwards. The
 * ConversionReportTest tests look at the side effects: which tab groups must be validated again,
 * whether the document is marked modified, which tab titles are refreshed, and what remains after
 * a refused value. They first mark the tab groups as validated, since a reset could not be seen
 * otherwise.
 */
#include <gtest/gtest.h>

#include <vector>

#include "InstalledStoreFixture.h"
#include "ModelTestSupport.h"

namespace {

struct Value {
  CParamIndex index;
  std::string text;
};

// One conversion: the values set before, the group mask, and the values expected after. Values
// are written and read as stored (numbers in plain decimal, texts as they stand).
struct ConversionCase {
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores
  // and must be unique within its table.
  const char* name;
  // One bit for each group, with the same meaning in both directions. Groups can feed each other:
  // Alerts (0x80) writes 3501, 3511 and 3513, which AlertTones (0x1000) reads on the way to the
  // replacement, so each case converts its group alone.
  int mask;
  // Written on top of the rule defaults. Some entries are stale target values, put there to prove
  // that the conversion overwrites them.
  std::vector<Value> before;
  std::vector<Value> after;
};

// GoogleTest finds this through the argument's namespace and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

// An omitted sub-index is passed as -1, so I(2982) names a parameter without sub-indices.
CParamIndex I(int n, int s1 = -1, int s2 = -1) { return CParamIndex(n, s1, s2); }

class LegacyConversionTest : public InstalledStoreFixture,
                             public ::testing::WithParamInterface<ConversionCase> {
 protected:
  // The member pointer lets both directions share one procedure. Mismatches do not end the loop,
  // so one run reports every wrong value, and the trace names the parameter, which the compared
  // texts alone would not show.
  void Check(const ConversionCase& c, void (CustomisationStore::*convert)(int)) {
    for (const Value& v : c.before) SetRaw(v.index, v.text);
    (store.get()->*convert)(c.mask);
    for (const Value& v : c.after) {
      SCOPED_TRACE(testing::Message() << v.index.GetIndex() << "." << v.index.GetSubIndex1() << "."
                                      << v.index.GetSubIndex2());
      EXPECT_EQ(Raw(v.index), v.text);
    }
  }
};

// Two fixtures without additions, because a parameterised suite is instantiated by its fixture's
// name and each direction has its own table.
class ToReplacementTest : public LegacyConversionTest {};
class ToLegacyTest : public LegacyConversionTest {};

TEST_P(ToReplacementTest, ConvertsTheGroup) {
  Check(GetParam(), &CustomisationStore::ConvertLegacyToReplacement);
}
TEST_P(ToLegacyTest, ConvertsTheGroup) {
  Check(GetParam(), &CustomisationStore::ConvertReplacementToLegacy);
}

// A network packs into one number as 262 * 16384 + 1 = 4292609; an unused one is 1023 * 16384 +
// 16383 = 16777215. Energy economy is raised to at least 5, so 3 becomes 5 and 9 stays. The
// subject menu moves from rows counted from 1 to rows counted from 0, and the rows left over get
// 255. A talk group's 10 in sub-index 5 becomes 0, with 3 in sub-index 10 and 1 in sub-index 9,
// whereas 8 stays. Replacement rows without a legacy source are reset, as 3431.7.1 is to 0.
const ConversionCase kToReplacement[] = {
    {"Networks",
     0x1,
     {{I(1100, 1), "262"}, {I(1110, 1), "1"}, {I(1120, 1), "D1 NET"}},
     {{I(1101, 1), "4292609"},
      {I(1121, 1), "D1 NET"},
      {I(1101, 2), "16777215"},
      {I(1101, 6), "16777215"},
      {I(1101, 30), "16777215"},
      {I(1121, 6), ""}}},
    {"EnergyEconomyBelowFive", 0x100, {{I(2982), "3"}}, {{I(2983), "5"}}},
    {"EnergyEconomy", 0x100, {{I(2982), "9"}}, {{I(2983), "9"}}},
    {"Alerts",
     0x80,
     {{I(3560), "1"}, {I(3510), "0"}, {I(3500), "1"}, {I(3511), "1"}},
     {{I(3513), "1"}, {I(3511), "0"}, {I(3501), "1"}}},
    {"SwitchTexts",
     0x400,
     {{I(8303, 2), "Hello"}, {I(8305, 0), "Bye"}, {I(8250, 5), "stale"}},
     {{I(8250, 2), "Hello"}, {I(8251, 0), "Bye"}, {I(8250, 5), ""}}},
    {"QuickStatusTexts", 0x800, {{I(3665, 4), "Red"}}, {{I(3667, 4), "Red"}}},
    {"AlertTones",
     0x1000,
     {{I(3501), "1"}, {I(3511), "1"}, {I(3513), "0"}, {I(3515), "1"}},
     {{I(3503), "1"},
      {I(3582), "1"},
      {I(3505), "1"},
      {I(3586), "1"},
      {I(3515), "0"},
      {I(3591), "0"}}},
    {"Authentication", 0x200, {{I(6200), "1"}}, {{I(6201, 1), "1"}}},
    {"NavigationCards",
     0x20,
     {{I(3430, 2, 1), "3"}, {I(3430, 2, 2), "1"}, {I(3431, 7, 1), "4"}},
     {{I(3431, 2, 1), "3"}, {I(3431, 2, 2), "1"}, {I(3431, 7, 1), "0"}}},
    {"QuickStatus",
     0x40,
     {{I(3151), "17"},
      {I(3656, 1, 1), "123"},
      {I(3656, 1, 2), "3"},
      {I(3660), "2"},
      {I(3152), "18"},
      {I(3160, 5), "9"}},
     {{I(3160, 1), "17"},
      {I(3161, 1, 1), "123"},
      {I(3161, 1, 2), "3"},
      {I(3162, 1), "2"},
      {I(3160, 2), "18"},
      {I(3160, 5), "0"}}},
    {"SubjectMenu",
     0x2,
     {{I(3010, 1), "4"}, {I(3010, 6), "2"}, {I(3011, 6), "1"}},
     {{I(3011, 0), "4"}, {I(3011, 5), "2"}, {I(3011, 6), "255"}}},
    {"Multigroups",
     0x4,
     {{I(3390, 1, 0), "100"},
      {I(3395, 1, 0), "5"},
      {I(3390, 1, 4), "200"},
      {I(3395, 1, 4), "6"},
      {I(3362, 1), "7"},
      {I(3360, 5, 0), "9"}},
     {{I(3360, 1, 0), "100"},
      {I(3361, 1, 0), "3"},
      {I(3360, 1, 4), "200"},
      {I(3361, 1, 4), "6"},
      {I(3362, 1), "0"},
      {I(3360, 5, 0), "65535"}}},
    {"TalkGroupUdsl",
     0x10,
     {{I(3300, 7, 5), "10"}, {I(3300, 8, 5), "8"}, {I(3302, 50, 5), "6"}},
     {{I(3300, 7, 10), "3"},
      {I(3300, 7, 5), "0"},
      {I(3300, 7, 9), "1"},
      {I(3300, 8, 5), "8"},
      {I(3300, 8, 9), "0"},
      {I(3302, 50, 10), "2"},
      {I(3302, 50, 9), "1"}}},
    {"CipherKeys",
     0x8,
     {{I(6000, 2), "0123456789ABCDEF0123"}},
     {{I(6001, 9, 1), "0123456789ABCDEF0123"},
      {I(6001, 1, 1), "0123456789ABCDEF0123"},
      {I(6001, 0, 1), "FFFFFFFFFFFFFFFFFFFF"}}},
    {"BandDefinitions",
     0x2000,
     {{I(1000), "1000"}, {I(1010), "3000"}, {I(1160, 3), "5"}},
     {{I(1160, 1), "1000"}, {I(1161, 1), "3000"}, {I(1160, 3), "65535"}}},
};

// A network unpacks by division: 4292609 / 16384 is 262, remainder 1. Energy economy is capped at
// 7, so 9 becomes 7. The ten menu entries 1, 7, 2, 8, 3, 4, 5, 0, 9, 1 lose 7 and 8, and the first
// six left, 1, 2, 3, 4, 5, 0, fill the legacy menu. Selection 2 moves member 102 to the front and
// keeps 100, 101, 103 in order behind it; selection 12 points at no member, so the order stays. An
// unused band start of 65535 turns into 800, not the old 1234.
const ConversionCase kToLegacy[] = {
    {"Networks",
     0x1,
     {{I(1101, 1), "4292609"}, {I(1121, 1), "HOME"}, {I(1100, 2), "5"}},
     {{I(1100, 1), "262"}, {I(1110, 1), "1"}, {I(1120, 1), "HOME"}, {I(1100, 2), "1023"}}},
    {"EnergyEconomyAboveSeven", 0x100, {{I(2983), "9"}}, {{I(2982), "7"}}},
    {"EnergyEconomy", 0x100, {{I(2983), "6"}}, {{I(2982), "6"}}},
    {"Alerts",
     0x80,
     {{I(3513), "1"}, {I(3511), "0"}, {I(3501), "1"}},
     {{I(3560), "1"}, {I(3510), "0"}, {I(3500), "1"}}},
    {"SwitchTexts",
     0x400,
     {{I(8250, 1), "Abc"}, {I(8251, 3), "Xyz"}},
     {{I(8303, 1), "Abc"}, {I(8305, 3), "Xyz"}}},
    {"QuickStatusTexts", 0x800, {{I(3667, 12), "Green"}}, {{I(3665, 12), "Green"}}},
    {"AlertTones",
     0x1000,
     {{I(3503), "1"}, {I(3505), "0"}, {I(3515), "1"}, {I(3511), "1"}},
     {{I(3501), "1"}, {I(3511), "0"}, {I(3513), "1"}}},
    {"Authentication", 0x200, {{I(6201, 1), "1"}}, {{I(6200), "1"}}},
    {"SubjectMenuSkipsWhatTheLegacyMenuLacks",
     0x2,
     {{I(3011, 0), "1"},
      {I(3011, 1), "7"},
      {I(3011, 2), "2"},
      {I(3011, 3), "8"},
      {I(3011, 4), "3"},
      {I(3011, 5), "4"},
      {I(3011, 6), "5"},
      {I(3011, 7), "0"},
      {I(3011, 8), "9"},
      {I(3011, 9), "1"}},
     {{I(3010, 1), "1"},
      {I(3010, 2), "2"},
      {I(3010, 3), "3"},
      {I(3010, 4), "4"},
      {I(3010, 5), "5"},
      {I(3010, 6), "0"}}},
    {"SubjectMenuFillsWithDefaults",
     0x2,
     {{I(3011, 0), "2"}, {I(3010, 2), "1"}},
     {{I(3010, 1), "2"}, {I(3010, 2), "255"}, {I(3010, 6), "255"}}},
    {"MultigroupsPutTheSelectedMemberFirst",
     0x4,
     {{I(3362, 0), "2"},
      {I(3360, 0, 0), "100"},
      {I(3360, 0, 1), "101"},
      {I(3360, 0, 2), "102"},
      {I(3360, 0, 3), "103"},
      {I(3361, 0, 0), "1"},
      {I(3361, 0, 1), "2"},
      {I(3361, 0, 3), "5"}},
     {{I(3390, 0, 0), "102"},
      {I(3395, 0, 0), "4"},
      {I(3390, 0, 1), "100"},
      {I(3395, 0, 1), "1"},
      {I(3390, 0, 2), "101"},
      {I(3395, 0, 2), "2"},
      {I(3390, 0, 3), "103"},
      {I(3395, 0, 3), "5"}}},
    {"MultigroupsWithAnUnusableSelection",
     0x4,
     {{I(3362, 1), "12"}, {I(3360, 1, 0), "300"}, {I(3360, 1, 1), "301"}},
     {{I(3390, 1, 0), "300"}, {I(3390, 1, 1), "301"}}},
    // A selection of a row out of use would begin the multigroup with an empty row.
    {"MultigroupsWithASelectionOfAnEmptyRow",
     0x4,
     {{I(3362, 2), "3"}, {I(3360, 2, 0), "300"}, {I(3360, 2, 1), "301"}},
     {{I(3390, 2, 0), "300"}, {I(3390, 2, 1), "301"}}},
    {"NavigationCards",
     0x20,
     {{I(3431, 3, 1), "4"}, {I(3431, 3, 2), "2"}},
     {{I(3430, 3, 1), "4"}, {I(3430, 3, 2), "2"}}},
    {"QuickStatus",
     0x40,
     {{I(3160, 2), "55"}, {I(3161, 2, 2), "4"}, {I(3162, 1), "3"}},
     {{I(3152), "55"}, {I(3657, 1, 2), "4"}, {I(3660), "3"}}},
    {"BandDefinitions",
     0x2000,
     {{I(1160, 1), "65535"}, {I(1000), "1234"}, {I(1161, 1), "2000"}},
     {{I(1000), "800"}, {I(1010), "2000"}}},
    {"NoWayBackForTalkGroupsAndCipherKeys",
     0x10 | 0x8,
     {{I(3300, 7, 9), "1"}, {I(6000, 1), "AAAA"}},
     {{I(3300, 7, 5), "0"}, {I(6000, 1), "AAAA"}}},
};

// Both tables may use a name such as Networks, since the suites differ.
INSTANTIATE_TEST_SUITE_P(Groups, ToReplacementTest, ::testing::ValuesIn(kToReplacement),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Groups, ToLegacyTest, ::testing::ValuesIn(kToLegacy),
                         [](const auto& info) { return std::string(info.param.name); });

class ConversionReportTest : public InstalledStoreFixture {
 protected:
  // Sets all 13 groups to 1, so that a 0 read later can only come from the conversion.
  void ValidateAllTabGroups() {
    for (int group = 0; group < 13; ++group) store->SetTabGroupValidated(group, 1);
  }
};

// 2983 goes from 5 to 6 and belongs to tab group 1; 6201.1 belongs to group 6. Group 3 stays
// validated although its title is among those refreshed: the list of titles is wider than the list
// of changed groups, and its order is checked too.
TEST_F(ConversionReportTest, ChangedGroupsNeedValidatingAgain) {
  ValidateAllTabGroups();
  SetRaw(I(2982), "6");
  SetRaw(I(6200), "1");
  store->ConvertLegacyToReplacement(0x100 | 0x200);
  EXPECT_EQ(store->GetTabGroupValidated(1), 0);
  EXPECT_EQ(store->GetTabGroupValidated(6), 0);
  EXPECT_EQ(store->GetTabGroupValidated(3), 1);
  EXPECT_TRUE(host.documentModified);
  EXPECT_EQ(host.updatedTabTitles, (std::vector<int>{1, 2, 3, 6, 4}));
}

// A group counts as changed by its values, not by having been run. The second call marks nothing
// because 0x10 and 0x8 have no conversion back to legacy.
TEST_F(ConversionReportTest, UnchangedGroupsMarkNothing) {
  ValidateAllTabGroups();
  store->ConvertLegacyToReplacement(0x100);  // 2982 holds 5 and 2983 already 5
  store->ConvertReplacementToLegacy(0x10 | 0x8);
  EXPECT_EQ(store->GetTabGroupValidated(1), 1);
  EXPECT_FALSE(host.documentModified);
  EXPECT_TRUE(host.updatedTabTitles.empty());
}

TEST_F(ConversionReportTest, UdslFlagsMarkTheTalkGroupTab) {
  ValidateAllTabGroups();
  SetRaw(I(3300, 1, 5), "2");
  store->ConvertLegacyToReplacement(0x10);
  EXPECT_EQ(store->GetTabGroupValidated(3), 0);
}

// Validation flags belong to each store, while the modified mark and the tab titles belong to the
// window. The host tells the document's store by its address, so converting another one resets
// that store's own group 1 and nothing of the window.
TEST_F(ConversionReportTest, AStoreOtherThanTheDocumentsLeavesTheDocumentAlone) {
  CustomisationStore other(0, 0, host.ruleFilePath.c_str(), 3);
  other.SetDefaults();
  ValidateAllTabGroups();
  other.SetTabGroupValidated(1, 1);
  SetRawText(other, I(2982), "6");
  other.ConvertLegacyToReplacement(0x100);
  EXPECT_EQ(RawText(other, I(2983)), "6");
  EXPECT_EQ(other.GetTabGroupValidated(1), 0);
  EXPECT_EQ(store->GetTabGroupValidated(1), 1);
  EXPECT_FALSE(host.documentModified);
  EXPECT_TRUE(host.updatedTabTitles.empty());
}

TEST_F(ConversionReportTest, TextsKeepTheirSixteenBitCopies) {
  // The closing zeros are part of the copy: sizeof counts them, and the converted parameter must
  // return the same length.
  const unsigned char cyrillic[] = {0x04, 0x14, 0x04, 0x30, 0x00, 0x00};
  SetRaw(I(8303, 0), "\xC4\xE0");
  store->SetUnicode(I(8303, 0), cyrillic, sizeof cyrillic);
  store->ConvertLegacyToReplacement(0x400);
  const unsigned char* bytes = nullptr;
  int length = 0;
  store->GetUnicode(I(8250, 0), bytes, length);
  // Must stop the test on a mismatch, because the comparison below reads that many bytes from the
  // returned pointer.
  ASSERT_EQ(length, static_cast<int>(sizeof cyrillic));
  EXPECT_TRUE(std::equal(cyrillic, cyrillic + sizeof cyrillic, bytes));
  EXPECT_EQ(Raw(I(8250, 0)), "\xC4\xE0");
}

// On an older radio in XB, whose frequency texts step by two channels, a band definition moves
// as its channel, odd or even, both ways.
TEST_F(ConversionReportTest, BandDefinitionsKeepOddChannels) {
  MakeStore("AK1", "XB");
  SetRaw(I(1000), "801");
  SetRaw(I(1010), "3999");
  store->ConvertLegacyToReplacement(0x2000);
  EXPECT_EQ(Raw(I(1160, 1)), "801");
  EXPECT_EQ(Raw(I(1161, 1)), "3999");
  // A new value, so that the way back has something to carry; 1010 checks that an untouched one
  // returns as it was.
  SetRaw(I(1160, 1), "803");
  store->ConvertReplacementToLegacy(0x2000);
  EXPECT_EQ(Raw(I(1000)), "803");
  EXPECT_EQ(Raw(I(1010)), "3999");
}

// The mask -1 selects every group. Energy economy is converted before the alert tones reach the
// bad 3503, so 2982 already holds 7 when the exception leaves. There is no roll-back: the groups
// are marked even though the call fails.
TEST_F(ConversionReportTest, AValueTheTargetRefusesStopsWithTheGroupMarked) {
  ValidateAllTabGroups();
  SetRaw(I(2983), "9");
  SetRaw(I(3503), "5");  // no BIT value for 3501
  EXPECT_THROW(store->ConvertReplacementToLegacy(-1), CRulesError);
  // Groups before it were converted; they and the failed one must be validated again.
  EXPECT_EQ(Raw(I(2982)), "7");
  EXPECT_EQ(store->GetTabGroupValidated(1), 0);
  EXPECT_EQ(store->GetTabGroupValidated(4), 0);
  EXPECT_EQ(store->GetTabGroupValidated(2), 1);
  EXPECT_TRUE(host.documentModified);
}

// The rule file defines 2982 alone, so a conversion of all groups meets parameters that do not
// exist. Both directions throw, and 2982 keeps its default of 5.
TEST_F(ConversionReportTest, AStoreWithoutTheGroupsParametersIsRefused) {
  CustomisationStore bare(0, 0, WriteRules("2982,TYPE_BYTE,0,7,5,Energy Economy Group\n").c_str(),
                          3);
  bare.SetDefaults();
  EXPECT_THROW(bare.ConvertLegacyToReplacement(-1), CRulesError);
  EXPECT_THROW(bare.ConvertReplacementToLegacy(-1), CRulesError);
  EXPECT_EQ(RawText(bare, I(2982)), "5");
}

// A text that is no number counts as 0, so the network garbage gives 1100.1 the value 0. The
// negative -2 ends as 0 in sub-index 5 with sub-index 9 set to 1.
TEST_F(ConversionReportTest, BrokenNumbersInTextsConvertWithoutFault) {
  SetRaw(I(1101, 1), "garbage");
  SetRaw(I(3300, 3, 5), "-2");
  store->ConvertReplacementToLegacy(0x1);
  EXPECT_EQ(Raw(I(1100, 1)), "0");
  store->ConvertLegacyToReplacement(0x10);
  EXPECT_EQ(Raw(I(3300, 3, 5)), "0");
  EXPECT_EQ(Raw(I(3300, 3, 9)), "1");
}

}  // namespace
