// The system and network rules: each with a passing and a failing customisation.

#include <utility>
#include <vector>

#include "Level2Fixture.h"

namespace {

// One row of the table below: the values to store, the one element to check and the exact message
// expected. The name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct SystemCase {
  const char* name;
  std::vector<std::pair<CParamIndex, std::string>> values;
  CParamIndex checked;
  std::string expected;  // "" = passes
};

// Each row runs as a test with a fixture of its own, so values set for one row do not reach the
// next.
class SystemCrossRulesTest : public Level2Fixture,
                             public ::testing::WithParamInterface<SystemCase> {};

// All values go in before the single check, because a rule compares several elements and a
// half-written set could fail for the wrong reason.
TEST_P(SystemCrossRulesTest, ChecksItsRule) {
  for (const auto& [index, text] : GetParam().values) Set(index, text);
  EXPECT_EQ(Check(GetParam().checked), GetParam().expected);
}

const CParamIndex P(int number, int sub1 = -1) { return CParamIndex(number, sub1); }

// Rows sit on either side of a limit where they can. With T209 at 2 the limit for T211 is 2 x 18 =
// 36, so 36 passes and 37 fails. Equal frequencies pass, but equal ISSI limits fail, and that rule
// answers for sub-index 7 as well as for the two limits. 2915 selects the unit of 2917: with 1, 2
// minutes make 120 seconds and cover a DT264 of 120; with 0, 119 seconds fall short; with 3 there
// is no limit, so 0 passes; with the unknown 5, even 200 against 1 fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, SystemCrossRulesTest,
    ::testing::Values(
        SystemCase{"UpperFrequencyAbove", {{P(1000), "800"}, {P(1010), "800"}}, P(1010), ""},
        SystemCase{"UpperFrequencyBelow",
                   {{P(1000), "800"}, {P(1010), "799"}},
                   P(1010),
                   "Upper Frequency is less than base frequency"},
        SystemCase{"IssiRangeOrdered", {{P(1320, 1), "10"}, {P(1320, 2), "11"}}, P(1320, 7), ""},
        SystemCase{"IssiRangeEqualFailsForAnyElement",
                   {{P(1320, 1), "10"}, {P(1320, 2), "10"}},
                   P(1320, 7),
                   "Upper ISSI is not greater than Lower ISSI"},
        SystemCase{"GssiRangeReversed",
                   {{P(1330, 1), "11"}, {P(1330, 2), "10"}},
                   P(1330, 1),
                   "Upper GSSI is not greater than Lower GSSI"},
        SystemCase{"ThroughputBelowMinimum",
                   {{P(2025), "3"}, {P(2030), "4"}},
                   P(2025),
                   "Requested throughput is less than minimum [2030]"},
        SystemCase{"N271ThroughputBelowMinimum",
                   {{P(2035), "3"}, {P(2040), "4"}},
                   P(2035),
                   "N271 Requested throughput is less than minimum [2040]"},
        SystemCase{"T202AboveT206",
                   {{P(2110), "5"}, {P(2130), "4"}},
                   P(2110),
                   "T202 is greater than T206"},
        SystemCase{"T211AtT209Times18", {{P(2150), "2"}, {P(2170), "36"}}, P(2170), ""},
        SystemCase{"T211AboveT209Times18",
                   {{P(2150), "2"}, {P(2170), "37"}},
                   P(2170),
                   "T211 is greater than T209 x 18"},
        SystemCase{"T212AboveT209Times18",
                   {{P(2150), "1"}, {P(2180), "19"}},
                   P(2180),
                   "T212 is greater than T209 x 18"},
        SystemCase{"N211AboveN208",
                   {{P(2220), "1"}, {P(2240), "2"}},
                   P(2240),
                   "N211 is greater than N208"},
        SystemCase{"N212AboveN208",
                   {{P(2220), "1"}, {P(2250), "2"}},
                   P(2250),
                   "N212 is greater than N208"},
        SystemCase{"T304AboveT302",
                   {{P(2310), "1"}, {P(2325), "2"}},
                   P(2325),
                   "T304 is greater than T302"},
        SystemCase{"Dt264BelowDt263On2911",
                   {{P(2911), "5"}, {P(2912), "4"}},
                   P(2911),
                   "DT264 [2912] is less than DT263 [2911]"},
        SystemCase{"Dt264BelowDt263On2912",
                   {{P(2911), "5"}, {P(2912), "4"}},
                   P(2912),
                   "DT264 [2912] is less than DT263 [2911]"},
        SystemCase{"RetriggerPeriod17", {{P(2913), "17"}}, P(2913), ""},
        SystemCase{"RetriggerPeriod3",
                   {{P(2913), "3"}},
                   P(2913),
                   "Gateway Res timer retrig period must be 2,7 or 17"},
        SystemCase{"GatewayType11", {{P(2921), "11"}}, P(2921), ""},
        SystemCase{
            "GatewayType1", {{P(2921), "1"}}, P(2921), "Gateway type (URT) must be 0,2,3,10 or 11"},
        SystemCase{"ValidityInMinutesCoversDt264",
                   {{P(2915), "1"}, {P(2917), "2"}, {P(2912), "120"}},
                   P(2917),
                   ""},
        SystemCase{"ValidityInSecondsBelowDt264",
                   {{P(2915), "0"}, {P(2917), "119"}, {P(2912), "120"}},
                   P(2917),
                   "Gateway Validity Time for URT [2917] is less than DT264 [2912]"},
        SystemCase{"ValidityWithoutLimit",
                   {{P(2915), "3"}, {P(2917), "0"}, {P(2912), "200"}},
                   P(2917),
                   ""},
        SystemCase{"ValidityInUnknownUnit",
                   {{P(2915), "5"}, {P(2917), "200"}, {P(2912), "1"}},
                   P(2917),
                   "Gateway Validity Time for URT [2917] is less than DT264 [2912]"}),
    [](const auto& info) { return std::string(info.param.name); });

// Hiding an element takes it out of the level-2 check, so a test of a cross rule needs an access
// level at which the checked element is visible, or it passes without testing anything.
TEST_F(Level2Fixture, HiddenParameterPassesWhateverItsValues) {
  Set(CParamIndex(1010), "1");
  host.linkWasUp = true;     // the access level alone decides
  store->SetAccessLevel(0);  // Quick Access sees nothing
  EXPECT_EQ(Check(CParamIndex(1010)), "");
}

TEST_F(Level2Fixture, ViolationIsAppendedToTheLevelOnePrefix) {
  Set(CParamIndex(2913), "0");
  // The caller's text must survive: the rule adds its own words behind it. A caller that wants the
  // bare message has to pass an empty string.
  std::string message = "Param 2913: ";
  EXPECT_FALSE(store->CheckParameter(CParamIndex(2913), &message));
  EXPECT_EQ(message, "Param 2913: Gateway Res timer retrig period must be 2,7 or 17");
}

// 2030 is the minimum that 2025 is compared with, but the comparison belongs to 2025. Checking
// 2030 itself finds nothing to report.
TEST_F(Level2Fixture, NumberWithoutRulesPasses) { EXPECT_EQ(Check(CParamIndex(2030)), ""); }

}  // namespace
