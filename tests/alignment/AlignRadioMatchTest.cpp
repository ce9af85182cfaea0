// Whether the radio read after a relink is the session's radio, when a read of either gave less
// than the other: a part one read withheld does not make the same radio another, and what the
// radios without a TEI share does not make another radio the same.

#include <gtest/gtest.h>

#include "alignment/AlignSessionRadio.h"

namespace {

struct MatchCase {
  const char* name;
  AlignRadioIdentity session;
  AlignRadioIdentity connected;
  bool same;
};

class AlignRadioMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(AlignRadioMatch, TellsTheSessionsRadioFromAnother) {
  EXPECT_EQ(GetParam().session.IsSameRadio(GetParam().connected), GetParam().same);
}

const char* const kCode = "BK1TS0000000000";
const char* const kTei = "123456789012345";

INSTANTIATE_TEST_SUITE_P(
    Reads, AlignRadioMatch,
    ::testing::Values(
        MatchCase{"SerialWithheldThenGiven", {kCode, kTei, ""}, {kCode, kTei, "SN1"}, true},
        MatchCase{"TeiWithheldThenGiven", {kCode, "", "SN1"}, {kCode, kTei, "SN1"}, true},
        MatchCase{"HardwareCodeWithheld", {kCode, kTei, "SN1"}, {"", kTei, "SN1"}, true},
        MatchCase{"OtherSerialSameTei", {kCode, kTei, "SN1"}, {kCode, kTei, "SN2"}, false},
        MatchCase{
            "OtherHardwareCode", {kCode, kTei, "SN1"}, {"BK2TS0000000000", kTei, "SN1"}, false},
        MatchCase{"NoTeiEitherSerialWithheld", {kCode, "0", ""}, {kCode, "0", "SN2"}, false},
        MatchCase{"ZeroTeisSerialWithheld",
                  {kCode, "000000000000000", "SN1"},
                  {kCode, "000000000000000", ""},
                  false},
        MatchCase{"TeiOnlyThenSerialOnly", {kCode, kTei, ""}, {kCode, "", "SN1"}, false},
        MatchCase{"HardwareCodeAloneBoth", {kCode, "", ""}, {kCode, "", ""}, true},
        MatchCase{"HardwareCodeAloneThenTei", {kCode, "", ""}, {kCode, kTei, ""}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
