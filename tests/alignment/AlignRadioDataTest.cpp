// Reading the radio's alignment data (the reply to request 1) into the alignment store:
// records of every shape, the size checks and data cut short.

#include <gtest/gtest.h>

#include "model/ParamTypes.h"
#include "tests/alignment/FakeAlignHost.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The radio sends words high byte first, so 0x1234 is appended as 0x12, 0x34.
void AddWord(Bytes& bytes, unsigned value) {
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
  bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

// One record: number and size high byte first, then the values.
Bytes Record(int number, const Bytes& values) {
  Bytes record;
  AddWord(record, static_cast<unsigned>(number));
  // The size counts bytes, not elements: the nine words of 900 give 18. A whole record for 925
  // with the value 77 is 03 9D 00 01 4D.
  AddWord(record, static_cast<unsigned>(values.size()));
  record.insert(record.end(), values.begin(), values.end());
  return record;
}

Bytes Words(std::initializer_list<unsigned> words) {
  Bytes bytes;
  for (unsigned word : words) AddWord(bytes, word);
  return bytes;
}

// Records follow each other with no separator or end mark, so the size in each header is the only
// way to find the next one.
Bytes Join(std::initializer_list<Bytes> records) {
  Bytes all;
  for (const Bytes& record : records) all.insert(all.end(), record.begin(), record.end());
  return all;
}

// 49 coefficient records of 10 bytes; record k carries k in every byte.
Bytes CoefficientMatrix(std::size_t records) {
  // Passing 48 instead of 49 builds a matrix that is one record short. Both counts fit in a byte,
  // so each record keeps a distinct value.
  Bytes bytes;
  for (std::size_t k = 0; k < records; ++k)
    bytes.insert(bytes.end(), 10, static_cast<std::uint8_t>(k));
  return bytes;
}

// Each test feeds hand-built reply bytes to a new store through Read, then checks three things:
// the stored values, the missing marks and the warnings the host collected. The host comes before
// the store because the store's initialiser takes it.
class AlignRadioDataTest : public ::testing::Test {
 protected:
  FakeAlignHost host;
  CAlignParamStore store{0, 0, AlignRuleFile(), host};

  void Read(const Bytes& data) {
    // For an empty reply data() may be null, so the length of 0 alone must keep the store from
    // reading.
    store.GetRadioData(data.data(), static_cast<unsigned>(data.size()));
  }
  std::string Text(const CParamIndex& index) {
    std::string text;
    store.GetText(index, text);
    return text;
  }
  std::uint16_t Word(const CParamIndex& index) {
    return *static_cast<std::uint16_t*>(store[index]);
  }
  std::uint8_t Byte(const CParamIndex& index) { return *static_cast<std::uint8_t*>(store[index]); }
  RawBytes10& Coefficients(const CParamIndex& index) {
    return *static_cast<RawBytes10*>(store[index]);
  }
};

TEST_F(AlignRadioDataTest, AnEmptyReplyDefaultsEverythingButTheHardwareCode) {
  store.SetText(CParamIndex(901, 1), "AK5");
  *static_cast<std::uint8_t*>(store[CParamIndex(925)]) = 9;
  // With everything marked present first, any missing mark found later was set by the read itself.
  store.SetCheckList(false);
  Read({});
  EXPECT_EQ(Text(CParamIndex(901, 1)), "AK5");
  EXPECT_FALSE(store.IsMissing(CParamIndex(901, 1)));
  EXPECT_EQ(Byte(CParamIndex(925)), 120);
  EXPECT_TRUE(store.IsMissing(CParamIndex(925)));
  EXPECT_TRUE(store.IsMissing(CParamIndex(920, 6, 6)));
  EXPECT_TRUE(host.warnings.empty());
}

TEST_F(AlignRadioDataTest, ReadsRecordsOfEveryShape) {
  Bytes hardwareCode;
  for (char c : std::string("AK5TN1234567890"))
    hardwareCode.push_back(static_cast<std::uint8_t>(c));
  Bytes tuning;
  for (std::uint8_t v = 0; v < 12; ++v) tuning.push_back(v);
  Read(Join({Record(901, hardwareCode),
             Record(900, Words({800, 1200, 1600, 2000, 2400, 2800, 3200, 3600, 4000})),
             Record(922, Bytes(256, 0xFF)),  // -1 in every signed word
             Record(930, tuning), Record(925, {77}), Record(990, {5}),
             Record(960, {'1', '2', '3', 0, 0, 0})}));

  // The 15 characters are cut into parts of 3, 2, 1, 2, 1, 1, 1 and 4, numbered from 1.
  const std::string parts[] = {"AK5", "TN", "1", "23", "4", "5", "6", "7890"};
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(Text(CParamIndex(901, i)), parts[i - 1]);
    EXPECT_FALSE(store.IsMissing(CParamIndex(901, i)));
  }
  EXPECT_EQ(Word(CParamIndex(900, 8)), 4000);
  EXPECT_FALSE(store.IsMissing(CParamIndex(900, 8)));
  // 256 bytes make 128 words, so 127 is the last element.
  EXPECT_EQ(*static_cast<std::int16_t*>(store[CParamIndex(922, 127)]), -1);
  // 930 arrives row by row with four values to a row: 2.3 is value 2 * 4 + 3 = 11, and 1.0 is
  // value 4.
  EXPECT_EQ(Byte(CParamIndex(930, 2, 3)), 11);
  EXPECT_EQ(Byte(CParamIndex(930, 1, 0)), 4);
  EXPECT_EQ(Byte(CParamIndex(925)), 77);
  // 990 travels as one byte but is stored as a 32-bit flag, so the 5 that was sent reads back as
  // 1.
  EXPECT_EQ(*static_cast<std::int32_t*>(store[CParamIndex(990)]), 1);
  EXPECT_EQ(Text(CParamIndex(960)), "123");
  EXPECT_FALSE(store.IsMissing(CParamIndex(960)));
  // 905 was not in the reply, so it stays missing although its neighbours were read.
  EXPECT_TRUE(store.IsMissing(CParamIndex(905, 0)));
  EXPECT_TRUE(host.warnings.empty());
}

TEST_F(AlignRadioDataTest, CoefficientRecordsArriveWithTheSecondSubIndexSlowest) {
  Bytes matrix = CoefficientMatrix(49);
  matrix[0] = 0x12;  // first word of the first record, high byte first
  matrix[1] = 0x34;
  Read(Record(920, matrix));
  // The word is turned round on its way in: it arrives as 12 34 and is stored low byte first. The
  // other records repeat one byte throughout and could not show this.
  EXPECT_EQ(Coefficients(CParamIndex(920, 0, 0))[0], 0x34);
  EXPECT_EQ(Coefficients(CParamIndex(920, 0, 0))[1], 0x12);
  EXPECT_EQ(Coefficients(CParamIndex(920, 1, 0))[0], 1);
  EXPECT_EQ(Coefficients(CParamIndex(920, 6, 0))[0], 6);
  // Record k belongs to the sub-indices i and j with k = j * 7 + i. So 6.0 is record 6, 0.1 is
  // record 7 and 6.6 is record 48. Reading i as the slow index would put record 1 here.
  EXPECT_EQ(Coefficients(CParamIndex(920, 0, 1))[0], 7);
  EXPECT_EQ(Coefficients(CParamIndex(920, 6, 6))[9], 48);
  EXPECT_FALSE(store.IsMissing(CParamIndex(920, 6, 6)));
  EXPECT_TRUE(store.IsMissing(CParamIndex(921, 0, 0)));
}

TEST_F(AlignRadioDataTest, RecordsOfTheWrongSizeAreSkippedWithAWarning) {
  struct Case {
    Bytes record;
    std::string warning;
  };
  // The sizes miss by little: 16 bytes are 8 words where 900 has 9, 48 records are 480 bytes
  // instead of 490, and 930, 910 and 901 are each one byte too long. 912 is not a known number at
  // all. The warning for 900 counts elements, while the others give the size in bytes.
  const Case cases[] = {
      {Record(900, Bytes(16, 0)),
       "The programmer is set to accept parameter 900 as a list of 9 elements. The radio is "
       "sending 8. This parameter will be defaulted"},
      {Record(920, CoefficientMatrix(48)),
       "The programmer is set to accept parameter 920 as a list of 7 * 7 elements. The radio is "
       "sending a size of 480. This parameter will be defaulted."},
      {Record(930, Bytes(13, 0)),
       "The programmer is set to accept parameter 930 as a list of 3 * 4 elements. The radio is "
       "sending a size of 13. This parameter will be defaulted."},
      {Record(910, {1, 2}),
       "The programmer is set to accept parameter 910 with a size of 1. The radio is sending a "
       "size of 2. This parameter will be defaulted."},
      {Record(901, Bytes(16, 'A')),
       "The programmer is set to accept parameter 901 with a size of 15. The radio is sending a "
       "size of 16. This parameter will be ignored"},
      {Record(912, {1}),
       "The programmer does not recognise 912 as an alignment parameter. This parameter will be "
       "ignored"},
  };
  for (const Case& c : cases) {
    // The host collects warnings across reads, and the comparison below expects exactly one per
    // case.
    host.warnings.clear();
    // The record after the skipped one is read normally.
    Read(Join({c.record, Record(925, {42})}));
    EXPECT_EQ(host.warnings, std::vector<std::string>{c.warning});
    EXPECT_EQ(Byte(CParamIndex(925)), 42);
    EXPECT_FALSE(store.IsMissing(CParamIndex(925)));
  }
  // The wrongly sized matrix left nothing behind, not even the 48 records that did arrive.
  EXPECT_EQ(Coefficients(CParamIndex(920, 0, 0)), RawBytes10{});
  EXPECT_TRUE(store.IsMissing(CParamIndex(920, 0, 0)));
  // A hardware code of the wrong size is ignored, so the value from before the read stays.
  EXPECT_EQ(Text(CParamIndex(901, 1)), "BK1");
}

TEST_F(AlignRadioDataTest, ValuesOutsideTheirRulesAreDefaultedAndMarkedMissing) {
  // 953 takes 0 to 15; 900.0 lies below channel 800; the 16-character text is too long.
  Read(Join({Record(953, {16}), Record(900, Words({100, 900, 900, 900, 900, 900, 900, 900, 900})),
             Record(970, Bytes(16, '7'))}));
  EXPECT_EQ(Byte(CParamIndex(953)), 5);
  EXPECT_TRUE(store.IsMissing(CParamIndex(953)));
  EXPECT_EQ(Word(CParamIndex(900, 0)), 2400);
  EXPECT_TRUE(store.IsMissing(CParamIndex(900, 0)));
  // Each element of a list is judged alone: 900.0 falls back to its default while 900.1 keeps the
  // value sent.
  EXPECT_EQ(Word(CParamIndex(900, 1)), 900);
  EXPECT_FALSE(store.IsMissing(CParamIndex(900, 1)));
  EXPECT_EQ(Text(CParamIndex(970)), "");
  EXPECT_TRUE(store.IsMissing(CParamIndex(970)));
}

TEST_F(AlignRadioDataTest, FrequenciesOfAnUnknownBandAreNotAccepted) {
  Bytes hardwareCode(15, '0');
  // Characters 3 and 4 are the band, right after the three characters of 901.1, and QQ names no
  // band.
  hardwareCode[3] = 'Q';
  hardwareCode[4] = 'Q';
  Read(Join({Record(901, hardwareCode), Record(905, Words({900, 900, 900, 900, 900}))}));
  EXPECT_TRUE(store.IsMissing(CParamIndex(905, 0)));
  // 2400 is the default, not the 900 that was sent.
  EXPECT_EQ(Word(CParamIndex(905, 0)), 2400);
}

TEST_F(AlignRadioDataTest, DataCutShortIsRefusedBeforeTheStoreChanges) {
  const Bytes complete = Join({Record(925, {42}), Record(910, {17})});
  Bytes matrixCutShort = Join({Record(925, {42}), Record(920, CoefficientMatrix(49))});
  // The header still promises 490 bytes, but only 480 follow. That is different from a header that
  // declares 480, which costs only a warning and the loss of that one parameter.
  matrixCutShort.resize(matrixCutShort.size() - 10);
  // Each complete record here is 5 bytes long, so cutting at 7 leaves the first one whole and two
  // bytes of the next header. The cut at 1 does not even hold a record number.
  const Bytes cases[] = {
      Bytes(complete.begin(), complete.end() - 1),    // the last value missing
      Bytes(complete.begin(), complete.begin() + 7),  // a header cut in two
      Bytes(complete.begin(), complete.begin() + 1),
      matrixCutShort,
  };
  *static_cast<std::uint8_t*>(store[CParamIndex(925)]) = 3;
  // All elements are marked present, so resetting even one to its default would show up in the
  // check list.
  store.SetCheckList(false);
  for (const Bytes& data : cases) {
    try {
      Read(data);
      ADD_FAILURE() << "data of " << data.size() << " bytes accepted";
    } catch (const std::string& text) {
      EXPECT_EQ(text, "CAlignParamStore::GetRadioData: out of data");
    }
    // The value is neither the 42 from the intact first record nor the default 120. So the lengths
    // of the whole reply are checked before the reset and before the first value is stored. The
    // cases can share one store for the same reason.
    EXPECT_EQ(Byte(CParamIndex(925)), 3);
    EXPECT_TRUE(store.IsCheckListAll(CAlignParamStore::kPresent));
  }
}

}  // namespace
