// Level-1 validation: the check of each value type, its messages and the fixed per-parameter
// limits.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "RuleFileFixture.h"

namespace {

// Fields are parameter, type, minimum, maximum, default, name and options. A line starting with @
// describes several parameters at once: each ? takes the values of one first-last pair after the
// pattern, so 3431.?.? with 1,3,1,2 gives rows 1 to 3 with columns 1 and 2. Frequency limits are
// channel numbers: 800 is 400 MHz and 4000 is 3200 steps of 6.25 kHz higher, 420 MHz. Some
// defaults, such as 65535 for 3390, lie outside their range on purpose, for they mean out of use.
constexpr const char* kRules =
    "10,TYPE_BIT,,,0,Bit\n"
    "9000,TYPE_BIT,OFF,ON,0,Own Bit Texts\n"
    "11,TYPE_NUMERIC,0,255,0,Numeric\n"
    "12,TYPE_NUMERIC,19,255,20,Numeric From 19\n"
    "13,TYPE_BINARY,0,FF,0,Hex,base=16\n"
    "14,TYPE_NUMERIC,,,0,Unbounded\n"
    "15,TYPE_STRING,,,,Free Text\n"
    "16,TYPE_STRING,,,,Short Text,width=4\n"
    "17,TYPE_TSI,,,0:0:0,Identity\n"
    "18,TYPE_12NC,,,0000 000 00000,Part Number\n"
    "19,TYPE_SSI,100,200,150,Subscriber\n"
    "20,TYPE_WORD,0,500,0,Word\n"
    "21,TYPE_PACKDATE,,,01 00,Pack Date\n"
    "22,TYPE_SWORD,-10,10,0,Signed\n"
    "26,TYPE_BYTE,0,100,0,Byte\n"
    "24,TYPE_FREQUENCY,800,4000,800,Frequency\n"
    "25,TYPE_920,,,,Raw\n"
    "901.1,TYPE_STRING,,,BK1,Product Type\n"
    "901.2,TYPE_STRING,,,TG,Frequency Band\n"
    "925,TYPE_BYTE,0,255,0,Programming Count\n"
    "@1,1100.?,1,6,TYPE_WORD,0,1023,1000,Mobile Country Code\n"
    "@1,1220.?,1,32,TYPE_TETRACHAN,800,4000,65535,Control Channel Carrier\n"
    "@1,1320.?,1,2,TYPE_SSI,,,0,ISSI Range Start\n"
    "2775,TYPE_WORD,0,600,6,Multiple Of Six\n"
    "@1,3300.?.1,1,3,TYPE_WORD,0,2047,8,Talk Group Number\n"
    "@1,3300.?.5,1,3,TYPE_NUMERIC,0,7,0,Talk Group Mode\n"
    "@1,3125.?,1,99,TYPE_WORD,32768,65535,0,Status Number\n"
    "3362,TYPE_BYTE,1,20,255,Byte Off At 255\n"
    "3390,TYPE_WORD,0,2047,65535,Multigroup Member\n"
    "@3,3431.?.?,1,3,1,2,TYPE_BYTE,0,100,0,Gain\n"
    "3649,TYPE_WORD,0,500,0,Offset\n"
    "@3,6001.?.?,0,1,1,4,TYPE_STRING,,,,Key Material,width=30\n";

class Level1ValidationTest : public RuleFileFixture {
 protected:
  // The defaults go in first and the entries in use are set over them. The text for 1220.1 is in
  // MHz, as a user would type it, not a channel number.
  void SetUp() override {
    rules = Read(kRules);
    rules->SetDefaults();
    // Entries out of use are disabled, not checked: these are in use.
    rules->SetText(CParamIndex(3390), "5");
    rules->SetText(CParamIndex(1220, 1), "400");
    rules->SetText(CParamIndex(3125, 2), "32768");
  }

  // The message of a refused text; "valid" when the text passes.
  std::string Check(const CParamIndex& index, const std::string& text) {
    // A refusal that forgot to write its message would return this word and fail the comparison.
    std::string message = "untouched";
    return rules->Validate(index, text, message) ? "valid" : message;
  }

  // Built anew for each test, so changed texts and flags do not carry over.
  std::unique_ptr<CLevel1Rules> rules;
};

struct ValidationCase {
  CParamIndex index;
  std::string text;
  // Compared as text, character by character, so a change of wording or punctuation in a message
  // fails the case.
  const char* result;  // "valid" or the exact message
};

// Every case runs against the same store, and checking a text does not store it, so the order of
// the rows does not matter. A limit can fail in different words by type: 256 is too large for the
// numeric 11, but out of range for the byte 26.
TEST_F(Level1ValidationTest, ChecksEachTypeWithItsExactMessages) {
  // Several parameters have limits beside their rule. 1100 stops at 5 entries though its rule line
  // makes 6. 2775 takes 12 but not 13. 3300.2.5 takes up to 31 although the rule says 7. 3649
  // accepts its range with either sign, so 501 is refused as outside -500 to 500. For 3390 on a
  // BK1 the rule is tried first: 2048 fails against 2047, while 201 passes the rule and then fails
  // the tighter 1 to 200. 65535 still passes there, being the value for out of use.
  const ValidationCase cases[] = {
      {CParamIndex(10), "1", "valid"},
      {CParamIndex(10), "2", "Param 10: Value out of Range (Range:0 to 1, Default:0)"},
      {CParamIndex(9000), "ON", "valid"},
      {CParamIndex(9000), "1", "Param 9000: Value out of Range (Range:OFF to ON, Default:0)"},
      {CParamIndex(11), "256", "Param 11: Value too large (Range:0 to 255, Default:0)"},
      {CParamIndex(11), "0255", "valid"},
      {CParamIndex(11), "1000", "Param 11: Value too large (Range:0 to 255, Default:0)"},
      {CParamIndex(11), "", "Param 11: No value entered"},
      {CParamIndex(11), "12a", "Param 11: Invalid characters in parameter"},
      {CParamIndex(11), "XXXX", "valid"},
      {CParamIndex(12), "20", "valid"},
      {CParamIndex(12), "18", "Param 12: Value too small (Range:19 to 255, Default:20)"},
      {CParamIndex(12), "9", "Param 12: Value too small (Range:19 to 255, Default:20)"},
      {CParamIndex(13), "fe", "valid"},
      {CParamIndex(13), "G1", "Param 13: Invalid characters in parameter"},
      {CParamIndex(13), "100", "Param 13: Value too large (Range:0 to FF, Default:0)"},
      {CParamIndex(14), "99999999999999999999", "valid"},
      {CParamIndex(15), std::string(300, 'x'), "valid"},
      {CParamIndex(16), "abcde", "Param 16: String Too Long"},
      {CParamIndex(17), "262 1 12345", "valid"},
      {CParamIndex(17), "262:1", "Param 17: Error in TSI, MNC value"},
      {CParamIndex(17), "UNUSED", "Param 17: Error in TSI - contains invalid characters"},
      {CParamIndex(17), "1024:1:1", "Param 17: Error in TSI, MCC value too high"},
      {CParamIndex(17), "1:1:16777216", "Param 17: Error in TSI, SSI value too high"},
      {CParamIndex(18), "1234 567 89012", "valid"},
      {CParamIndex(18), "12345 567 89012", "Param 18: Error in 12NC, left value too high"},
      {CParamIndex(18), "1234567", "Param 18: Error in 12NC - contains invalid characters"},
      {CParamIndex(18), "1 1000 1", "Param 18: Error in 12NC, mid value too high"},
      {CParamIndex(19), "NONE", "valid"},
      {CParamIndex(19), "", "Param 19: Error in SSI - Value Empty"},
      {CParamIndex(19), "99", "Param 19: Value out of Range (Range:100 to 200, Default:150)"},
      {CParamIndex(19), "16777216", "Param 19: Error in SSI - Value to high"},
      {CParamIndex(20), "501", "Param 20: Value out of Range (Range:0 to 500, Default:0)"},
      {CParamIndex(20), "x", "Param 20: Value out of Range (Range:0 to 500, Default:0)"},
      {CParamIndex(20), "---", "valid"},
      {CParamIndex(21), "54 10", "Param 21: PackDate out of range."},
      {CParamIndex(21), "5", "Param 21: Error in PackDate"},
      {CParamIndex(22), "-11", "Param 22: Value out of Range (Range:-10 to 10, Default:0)"},
      {CParamIndex(22), "a", "Param 22: Invalid characters in parameter"},
      {CParamIndex(26), "101", "Param 26: Value out of Range (Range:0 to 100, Default:0)"},
      {CParamIndex(26), "256", "Param 26: Value out of Range (Range:0 to 100, Default:0)"},
      {CParamIndex(26), "1x", "Param 26: Invalid characters in parameter"},
      {CParamIndex(24), "400", "valid"},
      {CParamIndex(24), "420.01",
       "Param 24: Value out of Range (Range:400.0000MHz to 420.0000MHz, Default:400.0000MHz)"},
      {CParamIndex(24), "399.99",
       "Param 24: Value out of Range (Range:400.0000MHz to 420.0000MHz, Default:400.0000MHz)"},
      {CParamIndex(24), "4OO", "Param 24: Invalid characters in parameter"},
      // A default outside the range is the value that takes the entry out of use.
      {CParamIndex(1220, 1), "420.01",
       "Param 1220[1]: Value out of Range (Range:400.0000MHz to 420.0000MHz, Default:off)"},
      {CParamIndex(1220, 1), "0xFFFF", "valid"},
      {CParamIndex(3125, 2), "32767",
       "Param 3125[2]: Value out of Range (Range:32768 to 65535, Default:off)"},
      {CParamIndex(3390), "2048", "Param 3390: Value out of Range (Range:0 to 2047, Default:off)"},
      {CParamIndex(3362), "21", "Param 3362: Value out of Range (Range:1 to 20, Default:off)"},
      {CParamIndex(1100, 6), "1", "Parameter 1100 has a maximum of 5 entries"},
      {CParamIndex(1320, 1), "NONE", "Param 1320[1]: NONE is not valid for this parameter"},
      {CParamIndex(2775), "13", "Parameter 2775 must be a multiple of 6"},
      {CParamIndex(2775), "12", "valid"},
      {CParamIndex(3300, 2, 5), "31", "valid"},
      {CParamIndex(3300, 2, 5), "031", "valid"},
      {CParamIndex(3300, 2, 5), "32",
       "Param 3300[2][5]: Value too large (Range:0 to 7, Default:0)"},
      {CParamIndex(3300, 1, 1), "7", "valid"},
      {CParamIndex(3300, 1, 1), "4097", "valid"},  // odd values are not range-checked
      {CParamIndex(3300, 1, 1), "4096",
       "Param 3300[1][1]: Value out of Range (Range:0 to 2047, Default:8)"},
      {CParamIndex(3390), "65535", "valid"},
      {CParamIndex(3390), "200", "valid"},
      {CParamIndex(3390), "0", "Param 3390: Value out of range (Range:1 to 200)"},
      {CParamIndex(3390), "201", "Param 3390: Value out of range (Range:1 to 200)"},
      {CParamIndex(3649), "501", "Param 3649: Value out of Range (Range:-500 to 500, Default:0)"},
      {CParamIndex(6001, 1, 1), "0123456789abcdefABCDEF", "valid"},
      {CParamIndex(6001, 1, 1), "12G4",
       "Param 6001[1][1]: Key material must be hexadecimal digits"},
      {CParamIndex(6001, 0, 3), "FF FF",
       "Param 6001[0][3]: Key material must be hexadecimal digits"},
      {CParamIndex(6001, 0, 2), "12G4", "valid"},  // the version number's rule is its own
  };
  // Failures do not stop the loop; the index and text are printed because the message alone may
  // not tell which row failed.
  for (const auto& c : cases)
    EXPECT_EQ(Check(c.index, c.text), c.result)
        << c.index.GetIndex() << "." << c.index.GetSubIndex1() << "." << c.index.GetSubIndex2()
        << " \"" << c.text << "\"";
}

// The prefix is written before the check, so a caller must go by the returned bool: a message that
// is not empty does not mean a refusal.
TEST_F(Level1ValidationTest, APassingCheckLeavesThePrefixAsTheMessage) {
  std::string message;
  EXPECT_TRUE(rules->Validate(CParamIndex(3300, 2, 1), "100", message));
  EXPECT_EQ(message, "Param 3300[2][1]: ");
}

// With 8 in the row's first gain the second may go up to 204, beyond the 100 of its rule, and the
// refusal is worded without the Param prefix. With 7 the rule's 0 to 100 applies again, so 204 is
// refused, while 255 is accepted.
TEST_F(Level1ValidationTest, GainLimitDependsOnTheFirstGainOfTheRow) {
  rules->SetText(CParamIndex(3431, 3, 1), "8");
  EXPECT_EQ(Check(CParamIndex(3431, 3, 2), "205"), "Value out of Range (Range:0 to 204, Default:0");
  EXPECT_EQ(Check(CParamIndex(3431, 3, 2), "204"), "valid");
  rules->SetText(CParamIndex(3431, 3, 1), "7");
  EXPECT_EQ(Check(CParamIndex(3431, 3, 2), "255"), "valid");
  EXPECT_EQ(Check(CParamIndex(3431, 3, 2), "204"),
            "Param 3431[3][2]: Value out of Range (Range:0 to 100, Default:0)");
}

// The limit of 1 to 200 depends on the product type in 901.1. The default there is BK1; with AK5
// just the rule's 0 to 2047 counts, and 1000 passes.
TEST_F(Level1ValidationTest, NewerRadiosTakeAnyMultigroupMemberInRange) {
  rules->SetText(CParamIndex(901, 1), "AK5");
  EXPECT_EQ(Check(CParamIndex(3390), "1000"), "valid");
}

// The variable is global and outlives a test, hence the reset at the start. It receives the
// number, not the text: 0200 leaves 200, and 400 MHz leaves channel 800. A base-16 check and a
// refused value both leave it alone, so 800 is still there after fe and after 101.
TEST_F(Level1ValidationTest, LastValidatedValueFollowsNumericChecksOutsideBase16) {
  g_lastValidatedValue = 0;
  Check(CParamIndex(26), "42");
  EXPECT_EQ(g_lastValidatedValue, 42u);
  Check(CParamIndex(11), "0200");
  EXPECT_EQ(g_lastValidatedValue, 200u);
  Check(CParamIndex(24), "400");
  EXPECT_EQ(g_lastValidatedValue, 800u);
  Check(CParamIndex(13), "fe");
  EXPECT_EQ(g_lastValidatedValue, 800u);
  Check(CParamIndex(26), "101");
  EXPECT_EQ(g_lastValidatedValue, 800u);
}

// A check that is skipped counts as passed: 999 is far above the limits of 26 and 20, yet both
// return valid. 925 is the exception, being checked even when disabled.
TEST_F(Level1ValidationTest, HiddenAndDisabledParametersAreNotChecked) {
  rules->SetParameterEnabled(CParamIndex(26), false);
  rules->SetParameterEnabled(CParamIndex(925), false);
  host.linkWasUp = true;  // the stored flags decide through the access level
  EXPECT_EQ(Check(CParamIndex(26), "999"), "valid");
  EXPECT_EQ(Check(CParamIndex(925), "999"),
            "Param 925: Value out of Range (Range:0 to 255, Default:0)");
  rules->SetParameterVisible(CParamIndex(20), false);
  EXPECT_EQ(Check(CParamIndex(20), "999"), "valid");
}

// A false return means that the value is bad. Trouble with the parameter itself, such as a type
// without a check or a missing rule, raises an exception instead, so callers need to handle both.
TEST_F(Level1ValidationTest, FailuresOutsideTheValueAreThrown) {
  EXPECT_TRUE(ThrowsRulesError([&] { Check(CParamIndex(25), "x"); },
                               "CLevel1Rules::Validate: Unknown Type", 0));
  // Adds the parameter to the store without a rule, which gets the call past the store and makes
  // the search for the rule fail.
  rules->AddParameter(CParamIndex(30), TYPE_BYTE);
  EXPECT_TRUE(ThrowsRulesError([&] { Check(CParamIndex(30), "1"); },
                               "CLevel1Rules::MatchRule: Can't match rule to parameter", 0));
}

// Both flags start as false, so a true one shows that the validator set it.
class RecordingControl : public ValidatedControl {
 public:
  // The argument hides the member of the same name, so this-> is needed for the assignment to
  // reach the member.
  void SetControlEnabled(bool enabled) override { this->enabled = enabled; }
  void SetControlVisible(bool visible) override { this->visible = visible; }
  bool enabled = false;
  bool visible = false;
};

// Each control is paired with a parameter and takes over that parameter's visible and enabled
// state, not that of the value being checked. Here 26 is validated, while the controls follow 22,
// which is shown, and 20, which is hidden.
TEST_F(Level1ValidationTest, RelatedControlsFollowTheirParametersAfterAPass) {
  RecordingControl shown, hidden;
  rules->SetParameterVisible(CParamIndex(20), false);
  host.linkWasUp = true;
  std::string message;
  EXPECT_TRUE(rules->Validate(CParamIndex(26), "5", message,
                              {{&shown, CParamIndex(22)}, {&hidden, CParamIndex(20)}}));
  EXPECT_TRUE(shown.visible && shown.enabled);
  EXPECT_FALSE(hidden.visible);

  // 500 is above the limit of 100, so the check fails and the controls are left alone. 22 is
  // visible, so an update would have turned the flag to true.
  RecordingControl untouched;
  EXPECT_FALSE(rules->Validate(CParamIndex(26), "500", message, {{&untouched, CParamIndex(22)}}));
  EXPECT_FALSE(untouched.visible);
}

// SetText of the rules class takes MHz, so 405 is stored as channel 800 + 5 / 0.00625 = 1600,
// inside 800 to 4000. The qualified call to CParamData goes round that conversion and stores 5000
// as it stands. Read back as text that is 426.25 MHz, above the limit of 420, and it is refused.
TEST_F(Level1ValidationTest, ValidatesTheStoredValueThroughItsText) {
  std::string message;
  rules->SetText(CParamIndex(24), "405");
  EXPECT_TRUE(rules->ValidateParameter(CParamIndex(24), message));
  rules->CParamData::SetText(CParamIndex(24), "5000");
  EXPECT_FALSE(rules->ValidateParameter(CParamIndex(24), message));
}

}  // namespace
