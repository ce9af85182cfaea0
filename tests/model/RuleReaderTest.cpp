// Reading the rule file: grammar, band blocks, rule lookup, accessors and malformed lines.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "RuleFileFixture.h"
#include "tests/NamesOfNoFiles.h"

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

using RuleReaderTest = RuleFileFixture;

// The message of the CRulesError that `call` throws ("" when it throws none).
template <class Call>
std::string ErrorOf(Call&& call) {
  // Only CRulesError is caught, so an exception of another type leaves the helper and fails the
  // test by itself. A caller that compares the result with "" asserts that the call threw nothing.
  try {
    call();
  } catch (const CRulesError& error) {
    return error.GetMessage();
  }
  return {};
}

// The radio's band 03 does stand in the header, but behind XYZ. That word has three characters and
// ends the list of codes, so the block belongs to 01 and 0A only and this radio skips it.
TEST_F(RuleReaderTest, BandHeaderTakesTwoCharacterCodesUpToTheFirstOtherWord) {
  host.radioBand = "03";
  auto rules = Read(
      "BEGIN 01 0A XYZ 03\n"
      "10,TYPE_BYTE,0,9,1,In skipped block\n"
      "END\n"
      "10,TYPE_BYTE,0,9,2,After block\n");
  // The host receives the codes in header order. Had the reader passed over XYZ and gone on, 03
  // would be here as a third entry.
  EXPECT_EQ(host.bands, (std::vector<std::string>{"01", "0A"}));
  rules->AddParameter(CParamIndex(10), TYPE_BYTE);
  // The first matching rule in file order governs, so a block read by mistake would answer "In
  // skipped block" here.
  EXPECT_EQ(rules->GetName(CParamIndex(10)), "After block");
}

// The word EOF stands in both blocks. In TN, which band TS skips, it leaves the skipping on and
// rule 10 stays out; in TS, which is read, it is accepted in place of END. The BANNER line shares
// its first letter with BEGIN but opens no block and raises no error.
TEST_F(RuleReaderTest, OnlyAnExactEndWordEndsASkippedBlockButAnyELineEndsAnActiveOne) {
  host.radioBand = "TS";
  auto rules = Read(
      "BEGIN TN\n"
      "EOF\n"
      "10,TYPE_BYTE,0,9,1,Still skipped\n"
      "END\n"
      "BEGIN TS\n"
      "11,TYPE_BYTE,0,9,1,Active\n"
      "EOF\n"
      "BANNER line that is not a block\n"
      "12,TYPE_BYTE,0,9,1,Outside\n");
  rules->AddParameter(CParamIndex(10), TYPE_BYTE);
  rules->AddParameter(CParamIndex(11), TYPE_BYTE);
  rules->AddParameter(CParamIndex(12), TYPE_BYTE);
  // Adding an element needs no rule. The match is looked up when a rule property is asked for, so
  // a missing rule shows up as an exception from GetName, not from AddParameter.
  EXPECT_THAT(ErrorOf([&] { rules->GetName(CParamIndex(10)); }), HasSubstr("Can't match rule"));
  EXPECT_EQ(rules->GetName(CParamIndex(11)), "Active");
  EXPECT_EQ(rules->GetName(CParamIndex(12)), "Outside");
  EXPECT_EQ(host.bands, (std::vector<std::string>{"TN", "TS"}));
}

TEST_F(RuleReaderTest, PlainDefaultsDecodeEscapesAndListDefaultsStandAsWritten) {
  auto rules = Read(
      "10,TYPE_STRING,,,a\\cb\\\\c\\n,Plain\n"
      "11,TYPE_STRING,,,x\\y\\,Odd escapes\n"
      "@1,12.?,1,2,TYPE_STRING,,,a\\cb\\\\c\\n,Listed\n");
  rules->AddParameter(CParamIndex(10), TYPE_STRING);
  rules->AddParameter(CParamIndex(11), TYPE_STRING);
  rules->AddList(12, 1, 2, TYPE_STRING);
  EXPECT_EQ(rules->GetDefault(CParamIndex(10)), "a,b\\c\n");
  EXPECT_EQ(rules->GetDefault(CParamIndex(11)), "xy");
  // The list rule has the same default text as rule 10, yet its backslashes come back undecoded.
  EXPECT_EQ(rules->GetDefault(CParamIndex(12, 1)), "a\\cb\\\\c\\n");
}

TEST_F(RuleReaderTest, OptionsSetTheirFieldsAndFixedTypesTakeTheirOwnSize) {
  // The empty field between c=One and c=Two is passed over: it neither ends the options nor adds
  // an empty list text.
  auto rules = Read(
      "10,TYPE_BYTE,0,255,0,Byte,width=3,tab=2,page=7,base=16,unit=dB,list=TRUE,"
      "rdonly=true,legacy=true,c=One,,c=Two\n"
      "11,TYPE_STRING,,,,Text,size=8,true=On,false=Off\n"
      "12,TYPE_WORD,5,,7,Word without range\n"
      "13,TYPE_SWORD,,,0,Signed\n"
      "14,TYPE_TSI,,,0:0:0,Identity\n");
  const CParamIndex byte(10), text(11), word(12), sword(13), tsi(14);
  rules->AddParameter(byte, TYPE_BYTE);
  rules->AddParameter(text, TYPE_STRING);
  rules->AddParameter(word, TYPE_WORD);
  rules->AddParameter(sword, TYPE_SWORD);
  rules->AddParameter(tsi, TYPE_TSI);

  EXPECT_EQ(rules->GetWidth(byte), 3);
  EXPECT_EQ(rules->GetTab(byte), 2);
  EXPECT_EQ(rules->GetPage(byte), 7);
  EXPECT_EQ(rules->GetRuleBase(byte), 16);
  EXPECT_EQ(rules->GetUnit(byte), "dB");
  EXPECT_FALSE(rules->IsListed(byte));  // only the lower-case word sets a flag
  EXPECT_TRUE(rules->IsReadOnly(byte));
  EXPECT_TRUE(rules->IsLegacy(byte));
  EXPECT_EQ(rules->GetSize(byte), 1);
  EXPECT_EQ(rules->GetMaxByte(byte), 255);
  // The list texts are walked with a cursor that the rules keep between calls. GetFirstListText
  // rewinds it, GetNextListText moves it on and gives "" past the last text, so a caller must
  // start each walk with the first call.
  EXPECT_TRUE(rules->HasListTexts(byte));
  EXPECT_EQ(rules->GetFirstListText(byte), "One");
  EXPECT_EQ(rules->GetNextListText(byte), "Two");
  EXPECT_EQ(rules->GetNextListText(byte), "");
  EXPECT_EQ(rules->GetFirstListText(byte), "One");

  EXPECT_EQ(rules->GetSize(text), 8);
  EXPECT_EQ(rules->GetTrueText(text), "On");
  EXPECT_EQ(rules->GetFalseText(text), "Off");
  // Without a list= option a parameter counts as listed, so a rule has to opt out.
  EXPECT_TRUE(rules->IsListed(text));
  EXPECT_FALSE(rules->HasListTexts(text));
  EXPECT_EQ(rules->GetFirstListText(text), "");

  EXPECT_EQ(rules->GetSize(word), 2);
  EXPECT_EQ(rules->GetMin(word), "");  // no maximum: no range, the minimum is dropped too
  EXPECT_EQ(rules->GetMax(word), "");
  // A rule without true= falls back to the word TRUE.
  EXPECT_EQ(rules->GetTrueText(word), "TRUE");
  // The size comes from the type when the rule gives none: 2 for WORD and 6 for TSI, while SWORD
  // reports 0. Code that takes GetSize as a byte count must allow for that zero.
  EXPECT_EQ(rules->GetSize(sword), 0);
  EXPECT_EQ(rules->GetSize(tsi), 6);

  rules->SetName(word, "Renamed");
  EXPECT_EQ(rules->GetName(word), "Renamed");
}

// Rules A and B share number 1100 and form one run. 905 is not counted but still ends that run, so
// D opens a second one, and 6120 is left out: the count is 2. The types play no part, since A and
// B differ in theirs.
TEST_F(RuleReaderTest, CountsRunsOfParameterNumbersLeavingOutHardwareAndKeptNumbers) {
  auto rules = Read(
      "1100,TYPE_BYTE,,,0,A\n"
      "1100,TYPE_WORD,,,0,B\n"
      "905,TYPE_BYTE,,,0,C\n"
      "1100,TYPE_BYTE,,,0,D\n"
      "6120,TYPE_STRING,,,,PIN\n");
  EXPECT_EQ(rules->GetRuleParameterCount(), 2);
}

TEST_F(RuleReaderTest, TheFirstRuleInFileOrderGovernsAndTypesMustAgree) {
  auto rules = Read(
      "@1,20.?,1,10,TYPE_BYTE,,,0,List\n"
      "20.5,TYPE_BYTE,,,0,Plain after list\n"
      "@3,30.?.?,1,4,1,3,TYPE_BYTE,,,0,Table\n"
      "40,TYPE_NONE,,,0,Any type\n"
      "?.?.?,TYPE_WORD,,,0,Any word\n");
  // Elements 20.1 to 20.12 reach past the list rule's range of 1 to 10 on purpose, which leaves
  // 20.11 without a rule of its own.
  rules->AddList(20, 1, 12, TYPE_BYTE);
  rules->AddParameter(CParamIndex(21, 1), TYPE_WORD);
  rules->AddParameter(CParamIndex(30, 9, 2), TYPE_BYTE);
  rules->AddParameter(CParamIndex(30, 9, 4), TYPE_BYTE);
  rules->AddParameter(CParamIndex(40), TYPE_SSI);

  // The plain rule for 20.5 is the more exact one, but it stands later in the file. Moving rules
  // within a file can therefore change which one applies.
  EXPECT_EQ(rules->GetName(CParamIndex(20, 5)), "List");
  // No rule names 21, so the search falls through to the wildcard rule, which accepts the element
  // because both are TYPE_WORD.
  EXPECT_EQ(rules->GetName(CParamIndex(21, 1)), "Any word");
  // A table rule checks sub-index 1 only when sub-index 2 is absent.
  EXPECT_EQ(rules->GetName(CParamIndex(30, 9, 2)), "Table");
  // A TYPE_NONE rule leaves the type open, so it matches an element of TYPE_SSI.
  EXPECT_EQ(rules->GetName(CParamIndex(40)), "Any type");
  // The closing wildcard rule would fit both indices, but it is a TYPE_WORD rule and these
  // elements are TYPE_BYTE. 20.11 lies outside 1 to 10, and 30.9.4 fails on its second sub-index,
  // which must lie in 1 to 3.
  for (const CParamIndex& unmatched : {CParamIndex(20, 11), CParamIndex(30, 9, 4)})
    EXPECT_TRUE(ThrowsRulesError([&] { rules->MatchRule(unmatched); },
                                 "CLevel1Rules::MatchRule: Can't match rule to parameter", 0));
}

// GetName throws for an element that no rule matches. These two flags must answer false instead
// for an element added with AddExtraParameter.
TEST_F(RuleReaderTest, ExtraTypeElementsAreNeitherLegacyNorReadOnlyWithoutARule) {
  auto rules = Read("10,TYPE_BYTE,,,0,A\n");
  rules->AddExtraParameter(50, 4);
  EXPECT_FALSE(rules->IsLegacy(CParamIndex(50)));
  EXPECT_FALSE(rules->IsReadOnly(CParamIndex(50)));
}

// No element is added here: the walk goes over the rules, not over the store. The list rule for
// 11.1 to 11.3 therefore appears once, with kAny as its sub-index, and is not spread over its
// three elements.
TEST_F(RuleReaderTest, RuleWalkVisitsEveryRuleInFileOrder) {
  auto rules = Read("10,TYPE_BYTE,,,0,A\n@1,11.?,1,3,TYPE_BYTE,,,0,B\n12.4,TYPE_BIT,,,0,C\n");
  std::vector<CParamIndex> walked;
  std::size_t position = 0;
  // The caller holds the position, and both calls advance it. A null pointer marks the end.
  for (const CParamIndex* index = rules->GetFirstRuleIndex(position); index;
       index = rules->GetNextRuleIndex(position))
    walked.push_back(*index);
  EXPECT_EQ(walked, (std::vector<CParamIndex>{CParamIndex(10), CParamIndex(11, CParamIndex::kAny),
                                              CParamIndex(12, 4)}));
  // Asking again past the end keeps giving null, so a loop that calls once too often does no harm.
  EXPECT_EQ(rules->GetNextRuleIndex(position), nullptr);
}

TEST_F(RuleReaderTest, AK4ProductTypeChangesTheDefaultsOfThePlain3400And3410) {
  auto rules = Read(
      "901.1,TYPE_STRING,,,BK1,Product Type\n"
      "3400,TYPE_BYTE,0,255,3,Plain\n"
      "@1,3400.?,1,2,TYPE_BYTE,0,255,4,Listed\n"
      "3410,TYPE_BYTE,0,255,5,Plain\n");
  rules->AddParameter(CParamIndex(901, 1), TYPE_STRING);
  rules->AddParameter(CParamIndex(3400), TYPE_BYTE);
  rules->AddList(3400, 1, 2, TYPE_BYTE);
  rules->AddParameter(CParamIndex(3410), TYPE_BYTE);
  // SetDefaults was not called, so 901.1 does not hold AK4 yet and the file's own default stands.
  EXPECT_EQ(rules->GetDefault(CParamIndex(3400)), "3");
  // Only the stored product type changes, without a new read. The default is thus worked out at
  // each GetDefault call, and a result kept from before a change of type may be out of date.
  rules->SetText(CParamIndex(901, 1), "AK4");
  EXPECT_EQ(rules->GetDefault(CParamIndex(3400)), "7");
  EXPECT_EQ(rules->GetDefault(CParamIndex(3410)), "8");
  // The exception covers the parameter number without a sub-index; 3400.1 keeps the 4 of its list
  // rule.
  EXPECT_EQ(rules->GetDefault(CParamIndex(3400, 1)), "4");
}

// One bad rule line with the start of the message it must give. The place in the file is left out
// here, because the test appends it from the path it wrote.
struct MalformedLine {
  const char* line;
  const char* message;
};

class MalformedRuleLineTest : public RuleFileFixture,
                              public ::testing::WithParamInterface<MalformedLine> {};

TEST_P(MalformedRuleLineTest, FailsNamingTheLine) {
  // The comment line and the good rule put the bad line third, which also shows that comment lines
  // count in the reported line number.
  const std::string path =
      WriteRules(std::string("# header\n10,TYPE_BYTE,0,9,1,Good\n") + GetParam().line + "\n");
  // The constructor itself throws, so no rule object with only the good lines comes into being.
  const std::string message = ErrorOf([&] { CLevel1Rules rules(0, 0, 3, path); });
  EXPECT_THAT(message, StartsWith(GetParam().message));
  EXPECT_THAT(message, HasSubstr("(line 3 of " + path + ")"));
}

// Some limits lie close to accepted forms. An empty index is refused in a list rule, while a plain
// line with an empty index merely defines no rule. The two "Missing field" lines stop after the
// maximum: a default and a name must follow it, though the default may be empty. TYPE_EXTRA is
// refused in a rule just like an unknown type name.
INSTANTIATE_TEST_SUITE_P(
    Grammar, MalformedRuleLineTest,
    ::testing::Values(
        MalformedLine{"11,TYPE_BYTE,0,9,1,Name,colour=red",
                      "Level1Rules::Level1Rules: Invalid field"},
        MalformedLine{"11,TYPE_BYTE,0,9,1,Name,size=8",
                      "CLevel1Rules::CLevel1Rules: size not allowed with this type"},
        MalformedLine{"@2,11.?,1,2,TYPE_BYTE,0,9,1,Name",
                      "CLevel1Rules::CLevel1Rules: Invalid list definition type"},
        MalformedLine{"@1,,1,2,TYPE_BYTE,0,9,1,Name",
                      "CParamIndex::CParamIndex: Empty string passed"},
        MalformedLine{"11,TYPE_BYTES,0,9,1,Name",
                      "CParamStore::ConvertType: Can't convert string type to enumeration"},
        MalformedLine{"11,TYPE_EXTRA,0,9,1,Name",
                      "CParamStore::ConvertType: Can't convert string type to enumeration"},
        MalformedLine{"11,TYPE_BYTE,0,9", "CLevel1Rules::CLevel1Rules: Missing field"},
        MalformedLine{"@3,11.?.?,1,2,1,2,TYPE_BYTE,0,9",
                      "CLevel1Rules::CLevel1Rules: Missing field"},
        // The store holds sub-indices 0 to 253 only; a range beyond is refused before any
        // element of it is made.
        MalformedLine{"@1,11.?,1,254,TYPE_BYTE,0,9,1,Name",
                      "CLevel1Rules::CLevel1Rules: List range out of bounds"},
        MalformedLine{"@3,11.?.?,1,2,-1,2,TYPE_BYTE,0,9,1,Name",
                      "CLevel1Rules::CLevel1Rules: List range out of bounds"},
        MalformedLine{"@1,11.?,0,2000000000,TYPE_BYTE,0,9,1,Name",
                      "CLevel1Rules::CLevel1Rules: List range out of bounds"}));

// A default that its own type refuses is refused when the store is built from the rules, with
// a message that names the element, the rule's name and line, the default and the reason.
struct RefusedDefault {
  // Becomes the third line of the rule file, after a comment and a rule whose default is valid.
  const char* line;
  const char* message;  // up to " (line N of <path>)"
};

class RefusedDefaultTest : public RuleFileFixture,
                           public ::testing::WithParamInterface<RefusedDefault> {};

TEST_P(RefusedDefaultTest, NamesTheParameterTheLineAndTheReason) {
  const std::string path =
      WriteRules(std::string("# header\n10,TYPE_BYTE,0,9,1,Good\n") + GetParam().line + "\n");
  // Building the rules succeeds, because reading a line does not convert its default. The
  // conversion happens in SetDefaults, which is why the line number and path must still be known
  // at that point.
  CLevel1Rules rules(0, 0, 3, path);
  EXPECT_EQ(ErrorOf([&] { rules.SetDefaults(); }),
            std::string(GetParam().message) + " (line 3 of " + path + ")");
}

// Each default fails in the conversion to its type, before a range is looked at: 300 exceeds a
// byte's 255, -40000 lies below the -32768 of a signed word, and 12 lacks the separated parts of a
// TSI such as 0:0:0. For the table the message names 2462.1.1, the first element to receive the
// default.
INSTANTIATE_TEST_SUITE_P(
    Defaults, RefusedDefaultTest,
    ::testing::Values(
        RefusedDefault{"2460,TYPE_WORD,0,65535,zz,N251",
                       "The default \"zz\" of parameter 2460 \"N251\" is not a TYPE_WORD value: "
                       "CParamData::StrToWORD: Invalid character in string"},
        // The range is not the reason: the default does not fit the type at all.
        RefusedDefault{"2461,TYPE_BYTE,200,100,300,Reversed range",
                       "The default \"300\" of parameter 2461 \"Reversed range\" is not a "
                       "TYPE_BYTE value: CParamData::StrToBYTE: Byte overrange"},
        RefusedDefault{"@3,2462.?.?,1,4,1,2,TYPE_SWORD,0,9,-40000,Table",
                       "The default \"-40000\" of parameter 2462.1.1 \"Table\" is not a "
                       "TYPE_SWORD value: CParamData::StrToWORD: Word underrange"},
        RefusedDefault{"2463,TYPE_TETRACHAN,0,9,ch1,Channel",
                       "The default \"ch1\" of parameter 2463 \"Channel\" is not a "
                       "TYPE_TETRACHAN value: CParamData::StrToWORD: Invalid character in string"},
        RefusedDefault{"2464,TYPE_TSI,,,12,Identity",
                       "The default \"12\" of parameter 2464 \"Identity\" is not a TYPE_TSI "
                       "value: Error in TSI Can't seperate string"}));

// A file whose end comes in the middle of a rule line (a file cut short) is refused at that
// line, read or skipped; the other lines need no line end of their own.
TEST_F(RuleReaderTest, ARuleLineWithoutItsLineEndIsRefusedAsCutShort) {
  // With band TS the TN block of the third text is skipped, so the check for a missing line end is
  // tried inside a skipped block too.
  host.radioBand = "TS";
  // The first text would pass as a complete rule named "Twel"; only the missing line end shows
  // that the file was cut. The second stops within the type's name, and the message must still
  // speak of the cut and not of an unknown type.
  for (const std::string cut : {"12,TYPE_BYTE,0,9,1,Twel", "@1,12.?,1,20,TYPE_BY",
                                "BEGIN TN\n12,TYPE_BYTE,0,9,1,Skipped"}) {
    const std::string path =
        WriteRules("10,TYPE_BYTE,0,9,1,Ten\n11,TYPE_BYTE,0,9,1,Eleven\n" + cut);
    const std::string message = ErrorOf([&] { CLevel1Rules rules(0, 0, 3, path); });
    EXPECT_THAT(message,
                StartsWith("CLevel1Rules::CLevel1Rules: Rule line cut short (no line end)"))
        << cut;
    const int lastLine = 3 + static_cast<int>(std::count(cut.begin(), cut.end(), '\n'));
    EXPECT_THAT(message, HasSubstr("(line " + std::to_string(lastLine) + " of " + path + ")"));
  }
  // A comment or a closing END loses nothing by lacking a line end, so both files are read without
  // an error.
  for (const std::string ending : {"# comment", "BEGIN TN\n12,TYPE_BYTE,0,9,1,Skipped\nEND"})
    EXPECT_EQ(ErrorOf([&] { Read("10,TYPE_BYTE,0,9,1,Ten\n" + ending); }), "") << ending;
}

TEST_F(RuleReaderTest, AMissingFileCannotBeOpened) {
  // Writing the placeholder makes sure that the folder exists, so the missing file is the only
  // reason left for the failure.
  const std::string path = WriteRules("", "placeholder") + ".missing";
  EXPECT_TRUE(ThrowsRulesError([&] { CLevel1Rules rules(0, 0, 3, path); },
                               "CLevel1Rules::CLevel1Rules: Can't open " + path, 0));
}

// A rule file that is no file is refused at once, saying what stands there.
TEST_F(RuleReaderTest, ANameThatHoldsNoFileCannotBeOpened) {
  ForEachNameOfNoFile(Folder(), ".dat", [](const std::string& path) {
    try {
      CLevel1Rules rules(0, 0, 3, path);
      // Reached only when the constructor returned, that is, when the name was read as a rule
      // file.
      ADD_FAILURE() << "read";
    } catch (const CRulesError& error) {
      const std::string opening = "CLevel1Rules::CLevel1Rules: Can't open " + path + ": ";
      // With a start position of 0, rfind can match only at the very beginning, so this tests a
      // prefix. What follows the prefix is the reason, which the next check examines.
      EXPECT_EQ(error.GetMessage().rfind(opening, 0), 0u) << error.GetMessage();
      EXPECT_TRUE(SaysIsNoFile(error.GetMessage().substr(opening.size()), path));
    }
  });
}

TEST_F(RuleReaderTest, BlankLinesAndLinesWithAnEmptyIndexDefineNoRule) {
  // The second line has all its other fields in order, so the empty index alone makes it count as
  // nothing. The walk below must find rule 10 and no more.
  auto rules = Read("\n,TYPE_BYTE,0,9,1,No index\n10,TYPE_BYTE,0,9,1,Ten\n");
  std::size_t position = 0;
  ASSERT_NE(rules->GetFirstRuleIndex(position), nullptr);
  EXPECT_EQ(rules->GetNextRuleIndex(position), nullptr);
}

class ReplaceReadTest : public RuleFileFixture {
 protected:
  // Both band blocks define the same list with the same range and type and differ only in default
  // and name. A replace read needs this pairing, since a block rule without an existing
  // counterpart is refused.
  static constexpr const char* kRules =
      "10,TYPE_BYTE,0,9,1,Outside\n"
      "BEGIN TN\n"
      "@1,20.?,1,3,TYPE_WORD,0,100,10,Band TN\n"
      "END\n"
      "BEGIN TS\n"
      "@1,20.?,1,3,TYPE_WORD,0,100,20,Band TS\n"
      "END\n";
};

TEST_F(ReplaceReadTest, TakesTheBlocksOfTheNewBandAndWritesTheirDefaults) {
  host.radioBand = "TN";
  const std::string path = WriteRules(kRules);
  CLevel1Rules rules(0, 0, 3, path);
  rules.AddParameter(CParamIndex(10), TYPE_BYTE);
  rules.AddList(20, 1, 3, TYPE_WORD);
  EXPECT_EQ(rules.GetName(CParamIndex(20, 2)), "Band TN");
  const int count = rules.GetRuleParameterCount();

  host.radioBand = "TS";
  // The flag asks for a replacement in the existing object: rules of the new band take the place
  // of their counterparts, and the elements stay where they are.
  rules.ReadRules(path, true);
  // Since the first match governs, a rule merely appended after the old one would leave "Band TN"
  // in force.
  EXPECT_EQ(rules.GetName(CParamIndex(20, 2)), "Band TS");
  EXPECT_EQ(rules.GetName(CParamIndex(10)), "Outside");
  // SetDefaults is not called in this test, so the 20 was written by the replace read itself. A
  // caller that wants to keep the values of band-dependent elements must save them first.
  EXPECT_EQ(*static_cast<std::uint16_t*>(rules[CParamIndex(20, 3)]), 20);
  EXPECT_EQ(rules.GetRuleParameterCount(), count);
}

TEST_F(ReplaceReadTest, AFailingReplaceReadChangesNothing) {
  host.radioBand = "TN";
  const std::string path = WriteRules(kRules);
  CLevel1Rules rules(0, 0, 3, path);
  rules.AddList(20, 1, 3, TYPE_WORD);
  // 5 differs from both bands' defaults, 10 and 20, so the check at the end can tell a kept value
  // from one that was reset.
  rules.SetText(CParamIndex(20, 1), "5");

  // A block rule that no existing rule matches.
  const std::string unmatched =
      WriteRules("BEGIN TS\n@1,20.?,1,3,TYPE_WORD,0,100,20,Band TS\n30,TYPE_BYTE,0,9,1,New\nEND\n",
                 "unmatched.dat");
  host.radioBand = "TS";
  const std::string message = ErrorOf([&] { rules.ReadRules(unmatched, true); });
  // The file itself can be read; the failed match on its third line is reported under the same
  // opening as a file that cannot be opened.
  EXPECT_THAT(message, StartsWith("CLevel1Rules::CLevel1Rules: Can't open " + unmatched));
  EXPECT_THAT(message, HasSubstr("line 3"));

  // A default that the stored type refuses, found after the rules were swapped in.
  const std::string refused =
      WriteRules("BEGIN TS\n@1,20.?,1,3,TYPE_WORD,0,100,70000,Band TS\nEND\n", "refused.dat");
  // 70000 exceeds the 65535 of a word. This failure comes later than the first one, so the old
  // rules have to be put back, not just left alone.
  EXPECT_EQ(ErrorOf([&] { rules.ReadRules(refused, true); }),
            "The default \"70000\" of parameter 20.1 \"Band TS\" is not a TYPE_WORD value: "
            "CParamData::StrToWORD: Word overrange (line 2 of " +
                refused + ")");

  EXPECT_EQ(rules.GetName(CParamIndex(20, 2)), "Band TN");
  EXPECT_EQ(*static_cast<std::uint16_t*>(rules[CParamIndex(20, 1)]), 5);
  // The refused files name only TS, so the host still showing TN and TS means that its band list
  // survives a failed read as well.
  EXPECT_EQ(host.bands, (std::vector<std::string>{"TN", "TS"}));
}

TEST_F(RuleReaderTest, ReadsTheInstalledRuleFileWithItsFifteenBands) {
  host.radioBand = "TS";
  CLevel1Rules rules(0, 0, 3, InstalledRuleFile());
  // The host learns of each band in the file, in file order, although only the blocks of TS are
  // read for this radio.
  EXPECT_EQ(host.bands, (std::vector<std::string>{"TN", "TT", "TW", "TG", "TR", "TL", "TS", "TZ",
                                                  "U0", "UC", "UD", "W2", "WB", "TK", "XB"}));
  // The count assumes that the rules of one parameter number stand together: it must equal the
  // number of distinct counted parameter numbers of the file.
  std::ifstream file(InstalledRuleFile());
  // A set counts each number once wherever it stands, while GetRuleParameterCount counts runs. The
  // two agree only as long as the rules of one number are not scattered through the file.
  std::set<int> numbers;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#' || line[0] == 'B' || line[0] == 'E') continue;
    // A list rule starts with @, one digit and a comma, so its number begins at the fourth
    // character. atoi stops at the dot or comma behind the number.
    const int number = std::atoi(line.c_str() + (line[0] == '@' ? 3 : 0));
    if ((number < 900 || number > 999) && number != 6120 && number != 6125 && number != 6140)
      numbers.insert(number);
  }
  EXPECT_EQ(rules.GetRuleParameterCount(), static_cast<int>(numbers.size()));
  rules.AddParameter(CParamIndex(1000), TYPE_FREQUENCY);
  EXPECT_EQ(rules.GetName(CParamIndex(1000)), "Band Base Definition");
  // The default is given as the file writes it, a channel number, not as a frequency in megahertz.
  EXPECT_EQ(rules.GetDefault(CParamIndex(1000)), "800");
}

}  // namespace
