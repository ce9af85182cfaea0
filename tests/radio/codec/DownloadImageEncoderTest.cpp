#include "radio/codec/DownloadImageEncoder.h"

#include <gtest/gtest.h>

#include "CodecTestSupport.h"
#include "model/ElementValue.h"
#include "model/InstalledStoreFixture.h"
#include "model/ModelTestSupport.h"
#include "radio/codec/CustomisationDecoder.h"
#include "radio/codec/ParameterLayouts.h"
#include "radio/codec/ParameterListCheck.h"
#include "tests/sim/TalkGroupValues.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class EncoderTest : public LayoutStoreFixture {
 protected:
  Bytes Encode(std::initializer_list<std::pair<int, int>> entries, bool replacement = false) {
    store->ClearDownloadList();
    for (const auto& [number, size] : entries) store->AddToDownloadList(number, size);
    return BuildDownloadImage(*store, replacement, mapping);
  }
};

struct LayoutCase {
  int number;
  std::string text;
  Bytes value;
};

TEST_F(EncoderTest, WritesEachValueLayout) {
  const LayoutCase cases[] = {
      {104, "262:1:1193046", {0x41, 0x80, 0x01, 0x12, 0x34, 0x56}},
      {105, "1 2 3", {'0', '0', '0', '1', '0', '0', '2', '0', '0', '0', '0', '3'}},
      {110, "ABC", {0x0A, 0xBC}},
      {110, "1", {0x00, 0x01}},
      {110, "abcd", {0xAB, 0xCD}},
      {102, "291", {0x01, 0x23}},
      {111, "255", {0xFF}},
      {112, "1234", {0x12, 0x34}},
      {100, "12345", {0x12, 0x34, 0x5F}},
      // Fewer digits than the size: the digits as they stand, leading zeros too, then fillers.
      {112, "2", {0x2F, 0xFF}},
      {112, "042", {0x04, 0x2F}},
      {106, "ABC", {'A', 'B', 'C', 0, 0, 0, 0, 0, 0}},
      {103, "1193046", {0x12, 0x34, 0x56}},
      {108, "05 07", {5, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    SetRawText(*store, CParamIndex(c.number), c.text);
    Bytes expected;
    AppendHeader(expected, c.number, static_cast<int>(c.value.size()));
    expected.insert(expected.end(), c.value.begin(), c.value.end());
    EXPECT_EQ(Encode({{c.number, static_cast<int>(c.value.size())}}), expected);
  }
}

TEST_F(EncoderTest, EmptyListWritesNothing) { EXPECT_TRUE(Encode({}).empty()); }

TEST_F(EncoderTest, LanguageListedTwiceGoesUnderBothNumbers) {
  SetRawText(*store, CParamIndex(8301), "26");
  EXPECT_EQ(Encode({{8301, 1}, {8301, 1}}, true),
            (Bytes{0x20, 0x6D, 0, 1, 1, 0x1F, 0xC7, 0, 1, 26}));
}

TEST_F(EncoderTest, RefusesAnImageThatWouldReachTheRadioIncomplete) {
  struct BadCase {
    std::pair<int, int> entry;
    std::string message;
  };
  SetRawText(*store, CParamIndex(8301), "3");
  const BadCase cases[] = {
      {{109, 3},
       "Parameter 109 fills 2 bytes of the customisation image where the radio expects 3"},
      {{107, 1}, "Param 107: CMainFrame::FillDownloadBuffer: unrecognised base"},
      {{121, 10},
       "Parameter 8301 holds the text mode 3, in which the radio cannot take 16-bit texts"},
  };
  store->AddToDownloadList(0, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry.first);
    // 121 goes as 16-bit text only under the replacement numbering; the test mapping maps it not,
    // so it is sent through a mapping that maps every number.
    struct MapAll : TestMapping {
      bool ToRadioIndex(std::uint16_t&) const override { return true; }
    } mapAll;
    store->ClearDownloadList();
    store->AddToDownloadList(c.entry.first, c.entry.second);
    Bytes image(static_cast<std::size_t>(store->GetDownloadListSize(true)), 0xFF);
    EXPECT_TRUE(ThrowsRulesError(
        [&] {
          FillDownloadBuffer(*store, image.data(), image.size(), c.entry.first == 121, mapAll);
        },
        c.message, 0));
  }
}

TEST_F(EncoderTest, RefusesAListWhoseSizesDoNotCoverTheBuffer) {
  store->AddToDownloadList(109, 2);
  Bytes image(10, 0xFF);
  EXPECT_TRUE(ThrowsRulesError(
      [&] { FillDownloadBuffer(*store, image.data(), image.size(), false, mapping); },
      "The customisation image holds 6 bytes where the download list gives 10", 0));
}

// A value its layout cannot carry whole is refused with its element named, rather than written
// as another value. No rule admits such a value, but a file or a radio may give one to a value
// whose page is disabled, which validation passes over.
TEST_F(EncoderTest, RefusesAValueItsLayoutCannotCarryNamingIt) {
  struct BadValue {
    CParamIndex index;
    int size;
    ElementValue value;
    std::string message;
  };
  type12NC longCode;
  longCode.first = 12345;
  typeTSI wideIdentity;
  wideIdentity.mcc = 1024;
  const BadValue cases[] = {
      {CParamIndex(102), 2, std::string("x"),
       "Param 102: Decimal value \"x\" is not a number of decimal digits"},
      {CParamIndex(102), 2, std::string("4096"),
       "Param 102: Decimal value 4096 does not fit the 12 bits"},
      {CParamIndex(111), 1, std::string("300"),
       "Param 111: Decimal value 300 does not fit the 8 bits"},
      {CParamIndex(110), 2, std::string("12345"),
       "Param 110: Hexadecimal value \"12345\" has more digits than its size"},
      {CParamIndex(110), 2, std::string(""), "Param 110: Hexadecimal value holds no digit"},
      {CParamIndex(100), 3, std::string("123456"),
       "Param 100: Numeric value \"123456\" has more digits than its size"},
      {CParamIndex(122, 2), 6, std::string("1234"),
       "Param 122[2]: Numeric value \"1234\" has more digits than its size"},
      {CParamIndex(103), 3, std::uint32_t{0x1000000},
       "Param 103: The value 16777216 does not fit the 24 bits the radio keeps for it"},
      {CParamIndex(104), 6, wideIdentity,
       "Param 104: The identity 1024 0 0 does not fit the radio's 48 bits: an MCC of at most "
       "1023, an MNC of at most 16383 and an SSI of at most 16777215"},
      {CParamIndex(105), 12, longCode,
       "Param 105: The 12NC 12345 0 0 has more digits than the 4, 3 and 5 the radio keeps"},
      {CParamIndex(106), 9, std::string("ABCDEFGHI"),
       "Param 106: The text of 9 characters is longer than the 8 the radio keeps"},
  };
  for (const BadValue& c : cases) {
    SCOPED_TRACE(c.message);
    store->SetDefaults();
    WriteElementValue(*store, c.index, c.value);
    EXPECT_TRUE(ThrowsRulesError([&] { Encode({{c.index.GetIndex(), c.size}}); }, c.message, 0));
  }
}

class TalkGroupEncoderTest : public InstalledStoreFixture {
 protected:
  TalkGroupEncoderTest() {
    // The installation's rules do not define the language; the image reads its text mode.
    store->AddParameter(CParamIndex(8301), TYPE_BYTE);
    *static_cast<std::uint8_t*>((*store)[CParamIndex(8301)]) = 1;
  }
  TestMapping mapping;
};

TEST_F(TalkGroupEncoderTest, PackedTableDeclaresItsRecordsAndEndsWithItsTextRecord) {
  SetRaw(CParamIndex(3300, 1, 1), "5");
  SetRaw(CParamIndex(3300, 1, 2), "AB");
  store->AddToDownloadList(3300, kTalkGroupTextRecordAllowance + 21 * 200);
  const Bytes image = BuildDownloadImage(*store, true, mapping);
  ASSERT_EQ(image.size(), 4u + 4200 + 4 + 6800);
  EXPECT_EQ(Bytes(image.begin(), image.begin() + 6), (Bytes{0x0F, 0xA0, 0x10, 0x68, 0x00, 0x05}));
  // Talk group 2 is not in use: 2047 goes as 0xFFFF.
  EXPECT_EQ(image[4 + 21], 0xFF);
  EXPECT_EQ(image[4 + 22], 0xFF);
  const std::size_t text = 4 + 4200;
  EXPECT_EQ(Bytes(image.begin() + text, image.begin() + text + 8),
            (Bytes{0x10, 0x2C, 0x1A, 0x90, 0, 'A', 0, 'B'}));
}

// A store from the installation's rules with changed values of every layout goes to the image
// and back into a fresh store unchanged.
TEST_F(TalkGroupEncoderTest, ImageDecodesBackToTheSameValues) {
  const std::pair<CParamIndex, std::string> changes[] = {
      {CParamIndex(1400), "00123456"},    {CParamIndex(3501), "1"},
      {CParamIndex(1101, 3), "12345678"}, {CParamIndex(1), "1234 567 89012"},
      {CParamIndex(23), "SERIAL"},        {CParamIndex(3360, 2, 3), "77"},
      {CParamIndex(3107, 5, 1), "Name"},  {CParamIndex(3107, 5, 2), "3"},
      {CParamIndex(7590), "12 24"},       {CParamIndex(3300, 1, 1), "5"},
      {CParamIndex(3300, 1, 2), "ALPHA"}, {CParamIndex(3300, 1, 3), "262:1:1193046"},
      {CParamIndex(3300, 1, 5), "1"},     {CParamIndex(3300, 1, 7), "5"},
      {CParamIndex(3300, 1, 8), "6"},     {CParamIndex(3300, 1, 9), "1"},
      {CParamIndex(3300, 1, 10), "2"},    {CParamIndex(3300, 200, 1), "2046"},
  };
  for (const auto& [index, text] : changes) SetRaw(index, text);
  // A directory row is its 24-character number with a zero byte, then its dialling-mode byte.
  const std::pair<int, int> list[] = {{1400, 3},
                                      {3501, 1},
                                      {1101, 4 * 30},
                                      {1, 12},
                                      {23, 20},
                                      {3360, 200},
                                      {3107, (25 + 1) * 99},
                                      {7590, 2},
                                      {3300, kTalkGroupTextRecordAllowance + 21 * 200}};
  for (const auto& [number, size] : list) store->AddToDownloadList(number, size);
  const Bytes image = BuildDownloadImage(*store, true, mapping);

  CustomisationStore fresh(0, 0, host.ruleFilePath.c_str(), 3);
  fresh.SetDefaults();
  const auto result =
      DecodeCustomisationData(fresh, image.data(), image.size(), mapping, {true, false});
  ASSERT_TRUE(result.succeeded) << result.failureMessage;
  for (const auto& [index, text] : changes) {
    SCOPED_TRACE(index.GetIndex());
    EXPECT_EQ(RawText(fresh, index), RawText(*store, index));
  }
  EXPECT_EQ(RawText(fresh, CParamIndex(3300, 1, 6)), RawText(*store, CParamIndex(3300, 1, 6)));
}

// Every talk group in use with every field set goes to the image in the typed layout of a radio
// without the replacement numbering (at the size the parameter list check expects) and back
// into a fresh store unchanged: the blanks that pad a name to its field stay on the radio.
TEST_F(TalkGroupEncoderTest, TypedTablesCarryEveryFieldOfTheTalkGroupsInUse) {
  ASSERT_TRUE(store->IsParameterVisible(CParamIndex(3360, 0, 0)));
  const auto values = sim::TalkGroupsInUse(1, 2000);
  for (const auto& [index, text] : values) SetRaw(index, text);
  // Per talk group: number 2, name 16 + 1, identity 6, cipher key and mode 1, channel 2,
  // static key and class of usage 1.
  constexpr int kTypedTableBytes = 200 * (2 + 17 + 6 + 1 + 2 + 1);
  for (int table = 3300; table <= 3309; ++table) {
    ASSERT_EQ(ExpectedParameterSize(*store, table, TYPE_WORD), kTypedTableBytes) << table;
    store->AddToDownloadList(table, kTypedTableBytes);
  }
  const Bytes image = BuildDownloadImage(*store, false, mapping);
  ASSERT_EQ(image.size(), 10u * (4 + kTypedTableBytes));
  // Talk group 1: number 1, then its name blank-padded to 16 characters and a zero byte.
  EXPECT_EQ(Bytes(image.begin(), image.begin() + 8),
            (Bytes{0x0C, 0xE4, 0x16, 0xA8, 0x00, 0x01, 'G', 'R'}));
  EXPECT_EQ(image[4 + 2 + 7], ' ');
  EXPECT_EQ(image[4 + 2 + 16], 0);

  CustomisationStore fresh(0, 0, host.ruleFilePath.c_str(), 3);
  fresh.SetDefaults();
  const auto result =
      DecodeCustomisationData(fresh, image.data(), image.size(), mapping, {false, false});
  ASSERT_TRUE(result.succeeded) << result.failureMessage;
  int differences = 0;
  for (const auto& [index, text] : values) {
    if (RawText(fresh, index) == text) continue;
    if (++differences <= 20)
      ADD_FAILURE() << index.GetIndex() << "." << index.GetSubIndex1() << "."
                    << index.GetSubIndex2() << ": " << text << " -> " << RawText(fresh, index);
  }
  EXPECT_EQ(differences, 0);
}

// The same talk groups in the packed layout of a radio with the replacement numbering: the
// records of a table, then its text record at the end of the image.
TEST_F(TalkGroupEncoderTest, PackedTablesCarryEveryFieldOfTheTalkGroupsInUse) {
  const auto values = sim::TalkGroupsInUse(1, 200);
  for (const auto& [index, text] : values) SetRaw(index, text);
  store->AddToDownloadList(3300, kTalkGroupTextRecordAllowance + kPackedTalkGroupBytes * 200);
  const Bytes image = BuildDownloadImage(*store, true, mapping);
  // Talk group 1: key 1 in the top bits of the last byte.
  EXPECT_EQ(image[4 + 20], 1 << 5);

  CustomisationStore fresh(0, 0, host.ruleFilePath.c_str(), 3);
  fresh.SetDefaults();
  const auto result =
      DecodeCustomisationData(fresh, image.data(), image.size(), mapping, {true, false});
  ASSERT_TRUE(result.succeeded) << result.failureMessage;
  for (const auto& [index, text] : values) {
    SCOPED_TRACE(std::to_string(index.GetSubIndex1()) + "." + std::to_string(index.GetSubIndex2()));
    EXPECT_EQ(RawText(fresh, index), text);
  }
}

// A talk group not in use goes as 0xFFFF and comes back with its fields 2 to 8 at their
// defaults; its name included.
TEST_F(TalkGroupEncoderTest, TypedTalkGroupNotInUseComesBackAtItsDefaults) {
  for (const auto& [index, text] : sim::TalkGroupsInUse(1, 1)) SetRaw(index, text);
  SetRaw(CParamIndex(3300, 1, 1), "2047");
  SetRaw(CParamIndex(3300, 1, 9), "0");
  store->AddToDownloadList(3300, ExpectedParameterSize(*store, 3300, TYPE_WORD));
  const Bytes image = BuildDownloadImage(*store, false, mapping);
  EXPECT_EQ(Bytes(image.begin() + 4, image.begin() + 6), (Bytes{0xFF, 0xFF}));

  CustomisationStore fresh(0, 0, host.ruleFilePath.c_str(), 3);
  fresh.SetDefaults();
  ASSERT_TRUE(DecodeCustomisationData(fresh, image.data(), image.size(), mapping, {false, false})
                  .succeeded);
  EXPECT_EQ(RawText(fresh, CParamIndex(3300, 1, 1)), "2047");
  for (int field = 2; field <= 8; ++field)
    EXPECT_EQ(RawText(fresh, CParamIndex(3300, 1, field)),
              fresh.GetDefault(CParamIndex(3300, 1, field)))
        << field;
  // The five top bits of 0xFFFF are field 10's.
  EXPECT_EQ(RawText(fresh, CParamIndex(3300, 1, 10)), "31");
}

// A talk group's field that its layouts keep in fewer bits, or that is no number, is refused
// with its element named, in both layouts: the mode "x" of a talk group out of use too.
TEST_F(TalkGroupEncoderTest, RefusesAFieldItsLayoutsCannotCarryNamingIt) {
  const std::string keeps = " does not fit the ";
  const std::pair<CParamIndex, std::string> cases[] = {
      {CParamIndex(3300, 9, 5), "x"},
      {CParamIndex(3300, 1, 4), "9"},
      {CParamIndex(3300, 1, 10), "40"},
      {CParamIndex(3300, 1, 1), "3000"},
      {CParamIndex(3300, 1, 2), std::string(17, 'N')},
      {CParamIndex(3300, 1, 3), "1024:1:1"},
  };
  const std::string messages[] = {
      "Param 3300[9][5]: CParamData::StrToBYTE: Invalid character in string",
      "Param 3300[1][4]: The value 9" + keeps + "3 bits the radio keeps for it",
      "Param 3300[1][10]: The value 40" + keeps + "5 bits the radio keeps for it",
      "Param 3300[1][1]: The value 3000" + keeps + "11 bits the radio keeps for it",
      "Param 3300[1][2]: The text of 17 characters is longer than the 16 the radio keeps",
      "Param 3300[1][3]: The identity 1024 1 1 does not fit the radio's 48 bits: an MCC of at "
      "most 1023, an MNC of at most 16383 and an SSI of at most 16777215",
  };
  // Talk group 1 is in use, a UDSL talk group.
  SetRaw(CParamIndex(3300, 1, 1), "5");
  SetRaw(CParamIndex(3300, 1, 9), "1");
  for (const bool packed : {false, true}) {
    store->ClearDownloadList();
    store->AddToDownloadList(3300, packed ? kTalkGroupTextRecordAllowance + 21 * 200
                                          : ExpectedParameterSize(*store, 3300, TYPE_WORD));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      const auto& [index, text] = cases[i];
      SCOPED_TRACE(std::string(packed ? "packed: " : "typed: ") + messages[i]);
      const std::string before = Raw(index);
      SetRaw(index, text);
      // A conversion's failure keeps its own code.
      const int code = i == 0 ? RULES_ERROR_NUMBER_TEXT : 0;
      EXPECT_TRUE(ThrowsRulesError([&] { BuildDownloadImage(*store, packed, mapping); },
                                   messages[i], code));
      SetRaw(index, before);
    }
  }
}

}  // namespace
