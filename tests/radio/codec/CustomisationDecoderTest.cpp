/*
 * Builds radio replies byte by byte, decodes them into a customisation store and compares the
 * stored values as text. A reply is a run of records, each headed by a two-byte number and a
 * two-byte size, high byte first. Single values and lists go into a store of the small layout
 * rules; talk groups and special numbers need the tables of the installed rules. The tests pin
 * down that a reply counts as a whole: a bad record leaves even the good ones before it unstored,
 * and the wide-string pass of the mapping runs once, after a reply that succeeds.
 */
#include "radio/codec/CustomisationDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "CodecTestSupport.h"
#include "model/InstalledStoreFixture.h"
#include "radio/codec/ParameterLayouts.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each test gets a fresh store at its defaults and a fresh mapping, so the pass counter starts at
// zero and an unchanged default shows that nothing was stored.
class DecoderTest : public LayoutStoreFixture {
 protected:
  // The replacement flag defaults to false here, so only a test that asks for it is decoded with
  // the replacement numbering.
  CustomisationDecodeResult Decode(const Bytes& data, bool replacement = false) {
    return DecodeCustomisationData(*store, data.data(), data.size(), mapping, {replacement, false});
  }
};

struct ValueCase {
  int number;
  Bytes value;
  std::string text;
};

// Numeric texts hold one digit per half byte and an F is passed over wherever it stands: 12 F4 5F
// gives 1245. A TSI packs 10, 14 and 24 bits, so 41 80 01 splits into 262 and 1. A string record
// has one byte more than its size of 8; the text ends at the first zero or, without one, after 8
// characters.
TEST_F(DecoderTest, DecodesEachValueLayout) {
  const ValueCase cases[] = {
      {100, {0x12, 0x34, 0x5F}, "12345"},
      {100, {0x12, 0xF4, 0x5F}, "1245"},
      {112, {0x2F, 0xFF}, "2"},
      {112, {0x04, 0x2F}, "042"},
      {101, {0xAB, 0xC0}, "ABC0"},
      {102, {0xF1, 0x23}, "291"},  // the first byte reduced to the width's 4 bits
      {103, {0x12, 0x34, 0x56}, "01193046"},
      {104, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "1023:16383:16777215"},
      {104, {0x41, 0x80, 0x01, 0x12, 0x34, 0x56}, "262:1:1193046"},
      {105, {'0', '0', '0', '1', '0', '0', '2', '0', '0', '0', '0', '3'}, "1 2 3"},
      {106, {'A', 'B', 'C', 0, 'X', 'X', 'X', 'X', 'X'}, "ABC"},
      {106, {'1', '2', '3', '4', '5', '6', '7', '8', '9'}, "12345678"},
      {108, {5, 7}, "05 07"},
      {109, {0x12, 0x34}, "4660"},
  };
  // The cases share one store, so a number that appears twice is overwritten by its later case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    const auto result = Decode(Record(c.number, c.value));
    ASSERT_TRUE(result.succeeded) << result.failureMessage;
    EXPECT_EQ(Raw(CParamIndex(c.number)), c.text);
  }
}

TEST_F(DecoderTest, DecodesListElementsInTurnAndTellsTheWideStringPass) {
  // A list has one header for all its elements. The texts have size 4 and take 5 bytes each with
  // their zero, so the second starts at the sixth byte of the value.
  const auto result = Decode(
      Concat({Record(120, {0, 1, 0, 2, 0, 3}), Record(121, {'a', 0, 0, 0, 0, 'b', 'c', 0, 0, 0})}));
  ASSERT_TRUE(result.succeeded) << result.failureMessage;
  EXPECT_EQ(Raw(CParamIndex(120, 1)), "1");
  EXPECT_EQ(Raw(CParamIndex(120, 3)), "3");
  EXPECT_EQ(Raw(CParamIndex(121, 1)), "a");
  EXPECT_EQ(Raw(CParamIndex(121, 2)), "bc");
  // The pass belongs to the reply, not to the record: two records still count one.
  EXPECT_EQ(mapping.wideStringPasses, 1);
}

// The mapping turns 8135 into 8301, so both records aim at the same parameter. Plain last-one-wins
// order would leave 1 after the first reply.
TEST_F(DecoderTest, ReplacementLanguageNumberWinsInEitherOrder) {
  ASSERT_TRUE(Decode(Concat({Record(8135, {26}), Record(8301, {1})}), true).succeeded);
  EXPECT_EQ(Raw(CParamIndex(8301)), "26");
  // The store still holds 26 from the first reply, so 60 can only come from this one.
  ASSERT_TRUE(Decode(Concat({Record(8301, {1}), Record(8135, {60})}), true).succeeded);
  EXPECT_EQ(Raw(CParamIndex(8301)), "60");
}

// One value has too few digits before its zeros, the other a letter among twelve characters.
// Neither stops the decoding: the result succeeds and carries one warning.
TEST_F(DecoderTest, ShortOrGarbled12ncBecomesZerosWithAWarning) {
  for (const Bytes& value : {Bytes{'1', '2', '3', '4', '5', '6', '7', '8', 0, 0, 0, 0},
                             Bytes{'1', '2', 'X', '4', '5', '6', '7', '8', '9', '0', '1', '2'}}) {
    // The rule's default also reads as zeros, so another code is set first to show that the
    // decoder really writes them.
    SetRawText(*store, CParamIndex(105), "1 1 1");
    const auto result = Decode(Record(105, value));
    ASSERT_TRUE(result.succeeded);
    EXPECT_EQ(Raw(CParamIndex(105)), "0 0 0");
    ASSERT_EQ(result.warnings.size(), 1u);
    // Finding the text at position 0 is a prefix test; whatever follows the first line of the
    // warning is left open.
    EXPECT_EQ(result.warnings[0].rfind("Parameter [105] contains an invalid 12NC\n", 0), 0u);
  }
}

TEST_F(DecoderTest, IgnoredParametersAreSkippedBySizeField) {
  // Skipping 106 must step over its 4 header bytes, the 3 bytes its size gives and the extra zero,
  // 8 in all. One byte less and the header of 109 would be read out of step.
  store->SetIgnoreForComms(CParamIndex(106));
  // A STRING's size field leaves out its terminating zero.
  const auto result = Decode(Concat({Record(106, {'Z', 'Z', 'Z'}), Bytes{0}, Record(109, {0, 9})}));
  ASSERT_TRUE(result.succeeded) << result.failureMessage;
  EXPECT_EQ(Raw(CParamIndex(106)), "OLD");
  EXPECT_EQ(Raw(CParamIndex(109)), "9");
}

// A radio that lists its hardware code (901) sends its record with the data: it is passed over
// by its size field, whether or not the rules know the number, and the records after it count.
TEST_F(DecoderTest, HardwareCodeBlockRecordsAreSkippedBySizeField) {
  // Fifteen characters and two zero bytes, 17 in all. The layout rules have no entry for 901, so
  // its length can come only from the size field.
  const Bytes code = {'B', 'K', '1', 'T', 'S', '0', '0', '0', '0',
                      '0', '0', '0', '1', '2', '3', 0,   0};
  const auto result = Decode(Concat({Record(901, code), Record(925, {7}), Record(109, {0, 9})}));
  ASSERT_TRUE(result.succeeded) << result.failureMessage;
  // The rules do define 925 and would take the 7, so the default 0 shows that this record was
  // passed over as well.
  EXPECT_EQ(Raw(CParamIndex(925)), "0");
  EXPECT_EQ(Raw(CParamIndex(109)), "9");
}

// Each reply opens with a good record that sets 109 to 9, followed by one that fails: a value cut
// short, a header cut short, a binary in base 8, and a number the rules do not know.
TEST_F(DecoderTest, BadRepliesLeaveTheStoreAsItWas) {
  struct BadCase {
    Bytes data;
    std::string message;
  };
  const BadCase cases[] = {
      {Concat({Record(109, {0, 9}), Bytes{0, 103, 0, 3, 0x12}}),
       "Corrupt Data Received From Radio On Index 103.\nThis Process Will Now Abort."},
      {Concat({Record(109, {0, 9}), Bytes{0, 109, 0}}),
       "Corrupt Data Received From Radio On Index 109.\nThis Process Will Now Abort."},
      {Concat({Record(109, {0, 9}), Record(107, {1})}),
       "Read Customisation Data Failed on Index 107 .\nCMainFrame::OnCommsReply: unrecognised "
       "base"},
      {Concat({Record(109, {0, 9}), Record(1998, {1})}),
       "Read Customisation Data Failed on Index 1998 .\n"},
  };
  for (const auto& c : cases) {
    const auto result = Decode(c.data);
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.failureMessage.rfind(c.message, 0), 0u) << result.failureMessage;
    // The good record must not show either, so the 9 may not reach the store before the whole
    // reply has been read.
    EXPECT_EQ(Raw(CParamIndex(109)), "0");
  }
  EXPECT_EQ(mapping.wideStringPasses, 0);
}

TEST_F(DecoderTest, EmptyReplyStillRunsTheEndOfDataPass) {
  // The vector is empty, so its data pointer may be null; with a size of zero there is nothing to
  // read through it.
  EXPECT_TRUE(Decode({}).succeeded);
  EXPECT_EQ(mapping.wideStringPasses, 1);
}

class TalkGroupDecoderTest : public InstalledStoreFixture {
 protected:
  // The replacement flag is set for all these tests, so a record's own number decides its layout:
  // 4000 maps to 3300 and is packed, while 3300 itself is not mapped and is typed.
  CustomisationDecodeResult Decode(const Bytes& data) {
    return DecodeCustomisationData(*store, data.data(), data.size(), mapping, {true, false});
  }
  TestMapping mapping;
};

// Puts the given record first and fills the table up to the count with zeroed ones. The first must
// be a full packed record, or all those after it would be shifted.
Bytes PackedTalkGroups(int count, const Bytes& first) {
  Bytes records(first);
  for (int t = 2; t <= count; ++t) {
    const Bytes unused(kPackedTalkGroupBytes, 0);
    records.insert(records.end(), unused.begin(), unused.end());
  }
  return records;
}

TEST_F(TalkGroupDecoderTest, PackedRecordFillsTheFieldsOfTheChosenIdentity) {
  // W 0x0123, flags B-identity + field 9, A, B, X=2<<3, G=0x0960, -, Z=(5<<3|6), V=3<<5.
  const Bytes first = {0x01, 0x23, 0x09, 0,    0,    0,    0,    0, 0,    0x41, 0x80,
                       0x01, 0x12, 0x34, 0x56, 0x10, 0x09, 0x60, 0, 0x2E, 0x60};
  const auto result = Decode(Record(4000, PackedTalkGroups(200, first)));
  ASSERT_TRUE(result.succeeded) << result.failureMessage;
  EXPECT_EQ(Raw(CParamIndex(3300, 1, 1)), "291");
  EXPECT_EQ(Raw(CParamIndex(3300, 1, 5)), "1");
  EXPECT_EQ(Raw(CParamIndex(3300, 1, 9)), "1");
  // The flags choose the second identity, bytes 9 to 14 of the record counted from 0; the first
  // one, in bytes 3 to 8, is all zeros.
  EXPECT_EQ(Raw(CParamIndex(3300, 1, 3)), "262:1:1193046");
  EXPECT_EQ(Raw(CParamIndex(3300, 1, 10)), "2");
  EXPECT_EQ(Raw(CParamIndex(3300, 1, 6)), "2400");
  EXPECT_EQ(Raw(CParamIndex(3300, 1, 7)), "5");
  EXPECT_EQ(Raw(CParamIndex(3300, 1, 8)), "6");
  EXPECT_EQ(Raw(CParamIndex(3300, 1, 4)), "3");
  EXPECT_TRUE(host.documentModified);
}

// The number's low 11 bits are all set, which reads as 2047, not in use. The identity and the 0x2E
// byte still carry values, and these must give way to the defaults; only fields 9 and 10 are kept,
// the latter from 0x18 as 3.
TEST_F(TalkGroupDecoderTest, UnusedPackedTalkGroupTakesItsDefaultsButKeepsFlags) {
  // The packed record holds no name, so an old one would survive unless the decoder clears it.
  SetRaw(CParamIndex(3300, 1, 2), "NAME");
  const Bytes first = {0xFF, 0xFF, 0x08, 0x41, 0x80, 0x01, 0x12, 0x34, 0x56, 0,   0,
                       0,    0,    0,    0,    0x18, 0,    5,    0,    0x2E, 0x60};
  ASSERT_TRUE(Decode(Record(4000, PackedTalkGroups(200, first))).succeeded);
  EXPECT_EQ(Raw(CParamIndex(3300, 1, 1)), "2047");
  EXPECT_EQ(Raw(CParamIndex(3300, 1, 2)), "");
  EXPECT_EQ(Raw(CParamIndex(3300, 1, 3)), "1023:16383:16777215");
  EXPECT_EQ(Raw(CParamIndex(3300, 1, 7)), "0");
  EXPECT_EQ(Raw(CParamIndex(3300, 1, 9)), "1");
  EXPECT_EQ(Raw(CParamIndex(3300, 1, 10)), "3");
}

// An older radio pads a name with blanks to its 16 characters; the name comes back without them,
// and its 16-bit copy holds the name's letters.
TEST_F(TalkGroupDecoderTest, TextRecordBecomesTheAliasAndItsWideCopy) {
  // An entry takes 34 bytes: 16 two-byte characters, high byte first, and a two-byte zero. Talk
  // groups 2 and 3 therefore start at offsets 34 and 68, and a letter sits on the odd byte of its
  // pair.
  Bytes texts(kTalkGroupTextRecordBytes, 0);
  texts[1] = 'A';
  texts[3] = 'B';
  texts[34 + 1] = 'Z';
  texts[68 + 1] = 'C';
  for (int i = 1; i < 16; ++i) texts[68 + 2 * i + 1] = ' ';
  texts[68 + 5] = 'D';  // "C D" and 13 blanks
  // 4141 less 840 is 3301, the table whose names are filled.
  ASSERT_TRUE(Decode(Record(4141, texts)).succeeded);
  EXPECT_EQ(Raw(CParamIndex(3301, 1, 2)), "AB");
  EXPECT_EQ(Raw(CParamIndex(3301, 2, 2)), "Z");
  EXPECT_EQ(Raw(CParamIndex(3301, 3, 2)), "C D");
  const unsigned char* wide = nullptr;
  int length = 0;
  store->GetUnicode(CParamIndex(3301, 1, 2), wide, length);
  EXPECT_EQ(Bytes(wide, wide + length), (Bytes{0, 'A', 0, 'B'}));
  store->GetUnicode(CParamIndex(3301, 3, 2), wide, length);
  // Only the blanks at the end are dropped; the one between the letters stays, and the length of 6
  // bytes counts no terminator.
  EXPECT_EQ(Bytes(wide, wide + length), (Bytes{0, 'C', 0, ' ', 0, 'D'}));
}

TEST_F(TalkGroupDecoderTest, TypedRecordsFillTheirFieldsAndResetTheGroupsNotInUse) {
  // Talk group 1: number 0x1123 (UDSL number 2 on top of 291), name, identity, field-4 byte
  // (field 9, mode 1, key 3), channel 2400, field-7 byte (class 6, key 5). Talk group 2 is
  // not in use: 0x1FFF.
  Bytes first = {0x11, 0x23};
  const std::string name = "ALPHA           ";
  first.insert(first.end(), name.begin(), name.end());
  first.insert(first.end(), {0, 0x41, 0x80, 0x01, 0x12, 0x34, 0x56, 0x8B, 0x09, 0x60, 0xC5});
  Bytes records = first;
  records.insert(records.end(), {0x1F, 0xFF});
  // A typed record is 29 bytes long. The zeros complete talk group 2 after its number and fill the
  // rest of the 200.
  records.resize(200 * first.size(), 0);
  // Names typed before, each with the 16-bit copy of what was typed.
  store->SetText(CParamIndex(3300, 1, 2), "OLD");
  store->SetText(CParamIndex(3300, 2, 2), "NAME");
  const auto result = Decode(Record(3300, records));
  ASSERT_TRUE(result.succeeded) << result.failureMessage;
  // The name's blanks pad it to its field: they stay on the radio.
  const std::pair<int, std::string> fields[] = {{1, "291"}, {2, "ALPHA"}, {3, "262:1:1193046"},
                                                {4, "3"},   {5, "1"},     {6, "2400"},
                                                {7, "5"},   {8, "6"},     {9, "1"},
                                                {10, "2"}};
  for (const auto& [field, text] : fields)
    EXPECT_EQ(Raw(CParamIndex(3300, 1, field)), text) << field;
  // 0x1FFF splits into the low 11 bits, 2047, and the top five, 3. Field 10 keeps that 3 although
  // the group is reset.
  EXPECT_EQ(Raw(CParamIndex(3300, 2, 1)), "2047");
  EXPECT_EQ(Raw(CParamIndex(3300, 2, 2)), "");
  EXPECT_EQ(Raw(CParamIndex(3300, 2, 10)), "3");
  // The names' 16-bit copies are those of the names read, not of the names typed before.
  const auto copy = [&](const CParamIndex& index) {
    const unsigned char* wide = nullptr;
    int length = 0;
    store->GetUnicode(index, wide, length);
    std::string units;
    // Stops at a zero unit or at the length, whichever comes first, so it works with or without a
    // terminator. A unit whose high byte is not zero becomes a question mark and fails the
    // comparison.
    for (int i = 0; i + 1 < length && (wide[i] || wide[i + 1]); i += 2)
      units += wide[i] == 0 ? static_cast<char>(wide[i + 1]) : '?';
    return units;
  };
  EXPECT_EQ(copy(CParamIndex(3300, 1, 2)), "ALPHA");
  EXPECT_EQ(copy(CParamIndex(3300, 2, 2)), "");
}

TEST_F(TalkGroupDecoderTest, TypedTalkGroupFieldOfAnotherTypeIsRefused) {
  // This store has rules of its own, with field 2 a byte where the installed table has the name.
  CustomisationStore bytes(0, 0,
                           WriteRules("@1,3300.?.1,1,200,TYPE_WORD,0,2047,2047,Number\n"
                                      "@1,3300.?.2,1,200,TYPE_BYTE,0,255,0,Byte\n"
                                      "@1,3300.?.10,1,200,TYPE_BINARY,0,10,0,Udsl,size=4,base=10\n")
                               .c_str(),
                           3);
  bytes.SetDefaults();
  // Two bytes for the number and one for field 2 make 3 per talk group, 600 for 200, so the reply
  // is long enough for these rules and the type is what gets refused.
  const Bytes data = Record(3300, Bytes(600, 0));
  const auto result =
      DecodeCustomisationData(bytes, data.data(), data.size(), mapping, {false, false});
  EXPECT_FALSE(result.succeeded);
  EXPECT_EQ(
      result.failureMessage,
      "Read Customisation Data Failed on Index 3300 .\nCMainFrame::OnCommsReply: unsupported type");
}

// The special numbers' texts travel blank-padded to their 25 characters: the blanks stay on the
// radio. A text longer than its rule takes comes back as the radio holds it, for its page to
// refuse.
using RecordListDecoderTest = InstalledStoreFixture;

TEST_F(RecordListDecoderTest, SpecialNumberTextsComeBackWithoutTheirPadding) {
  Bytes entries;
  // Pads a text with zeros to 26 bytes. It must not be longer than that, since the copy does not
  // check; at 25 characters one zero is still left to end it.
  auto field = [&entries](const std::string& text) {
    Bytes bytes(26, 0);
    std::copy(text.begin(), text.end(), bytes.begin());
    entries.insert(entries.end(), bytes.begin(), bytes.end());
  };
  field("123" + std::string(22, ' '));
  field(std::string(25, '7'));
  entries.push_back(2);
  // Rows 2 to 10 complete the table of ten entries, 53 bytes each: two texts of 26 and one byte.
  for (int row = 2; row <= 10; ++row) {
    field(std::string(25, ' '));
    field("");
    entries.push_back(1);
  }
  TestMapping mapping;
  const Bytes data = Record(9100, entries);
  ASSERT_TRUE(DecodeCustomisationData(*store, data.data(), data.size(), mapping, {}).succeeded);
  EXPECT_EQ(Raw(CParamIndex(9100, 1, 1)), "123");
  EXPECT_EQ(Raw(CParamIndex(9100, 1, 2)), std::string(25, '7'));
  EXPECT_EQ(Raw(CParamIndex(9100, 1, 3)), "2");
  // A text of nothing but blanks comes back empty.
  EXPECT_EQ(Raw(CParamIndex(9100, 2, 1)), "");
}

}  // namespace
