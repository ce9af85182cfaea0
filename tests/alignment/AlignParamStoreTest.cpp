// The alignment store on the installed alignment rule file: its shapes, the check list, the
// coefficient records and the missing-parameter report.

#include <gtest/gtest.h>

#include <fstream>

#include "model/FakeModelHost.h"
#include "model/ParamTypes.h"
#include "model/RuleFileFixture.h"
#include "tests/alignment/FakeAlignHost.h"

namespace {

// Each test gets its own host and a new store built from the installed rule file, so values and
// check list marks never carry over from one test to the next. The helpers reach into the store's
// own memory, which lets a test plant a raw value and then look at what the store's text, check
// list and reset methods make of it.
class AlignParamStoreTest : public ::testing::Test {
 protected:
  // The host has to be declared before the store: members are constructed in declaration order,
  // and the store's initialiser takes the host.
  FakeAlignHost host;
  CAlignParamStore store{0, 0, AlignRuleFile(), host};

  // The store hands out an untyped pointer, so the caller must pick an index whose element really
  // is 16 bits wide, such as those of 900 and 905.
  std::uint16_t Word(const CParamIndex& index) {
    return *static_cast<std::uint16_t*>(store[index]);
  }
  // The reference points into the store, so filling the record changes the stored coefficients
  // themselves.
  RawBytes10& Record(const CParamIndex& index) { return *static_cast<RawBytes10*>(store[index]); }
};

TEST_F(AlignParamStoreTest, StartsWithEveryElementDefaultedAndMissing) {
  EXPECT_TRUE(store.IsCheckListAll(CAlignParamStore::kMissing));
  // 900 counts its elements from 0, so 8 is the last of nine.
  EXPECT_EQ(Word(CParamIndex(900, 8)), 2400);
  EXPECT_EQ(store.GetParameterType(CParamIndex(920, 6, 6)), TYPE_920);
  std::string text;
  store.GetText(CParamIndex(901, 2), text);
  EXPECT_EQ(text, "TS");
  // The hardware code is eight separate elements, not a list.
  EXPECT_FALSE(store.IsListParameter(901));
  EXPECT_TRUE(store.IsOneDimensionalList(922));
}

TEST_F(AlignParamStoreTest, TestFrequenciesShowInTheBandOfTheHardwareCode) {
  *static_cast<std::uint16_t*>(store[CParamIndex(900, 0)]) = 800;
  *static_cast<std::uint16_t*>(store[CParamIndex(905, 4)]) = 4000;
  // The elements hold channel numbers, and the band is applied only when a frequency is formatted.
  // That is why the band can change here after the channels were set.
  store.SetText(CParamIndex(901, 2), "TN");
  // Band TN: channel 0 lies at 375 MHz (see the frequency band table), 6.25 kHz per channel.
  EXPECT_EQ(store.FormatTxTestFreq(0), "380.0000");
  // Channel 4000 lies 4000 * 6.25 kHz = 25 MHz above 375 MHz. Channel 800 in the check before lies
  // 5 MHz above it.
  EXPECT_EQ(store.FormatRxTestFreq(4), "400.0000");
}

// The store is not given modelHost. It is built while that host holds two bands, and the list must
// come out with the same entries in the same order.
TEST(AlignParamStoreBands, LeavesTheCustomisationBandListAlone) {
  FakeModelHost modelHost;
  modelHost.bands = {"TN", "TS"};
  FakeAlignHost host;
  CAlignParamStore store(0, 0, AlignRuleFile(), host);
  EXPECT_EQ(modelHost.bands, (std::vector<std::string>{"TN", "TS"}));
}

using AlignParamStoreRules = RuleFileFixture;

TEST_F(AlignParamStoreRules, RefusesARuleFileThatGivesAParameterAnotherShape) {
  std::ifstream in(AlignRuleFile());
  std::string rules;
  // The search with position 0 is a starts-with test. The prefix is 13 characters long, so
  // substr(13) keeps the rest of the rule while the last sub-index drops from 4 to 3. If no line
  // matched, the rules would stay valid and the ADD_FAILURE below would report it.
  for (std::string line; std::getline(in, line);)
    rules +=
        (line.rfind("@1,905.?,0,4,", 0) == 0 ? "@1,905.?,0,3," + line.substr(13) : line) + "\n";
  FakeAlignHost alignHost;
  try {
    CAlignParamStore store(0, 0, WriteRules(rules), alignHost);
    ADD_FAILURE() << "a four-element 905 was accepted";
  } catch (const CRulesError& error) {
    EXPECT_NE(error.GetMessage().find("parameter 905"), std::string::npos) << error.GetMessage();
  }
}

TEST_F(AlignParamStoreTest, SetWritesTheCheckListByteOfTheElement) {
  store.Set(CParamIndex(920, 3, 4), CAlignParamStore::kPresent);
  store.Set(CParamIndex(901, 8), CAlignParamStore::kPresent);
  EXPECT_FALSE(store.IsMissing(CParamIndex(920, 3, 4)));
  EXPECT_FALSE(store.IsMissing(CParamIndex(901, 8)));
  // The swapped subscripts catch a transposed offset: 3 * 7 + 4 is 25, while 4 * 7 + 3 is 31.
  EXPECT_TRUE(store.IsMissing(CParamIndex(920, 4, 3)));
  EXPECT_TRUE(store.IsMissing(CParamIndex(901, 7)));
  // The argument says whether the elements are missing, so false marks the whole list present.
  store.SetCheckList(false);
  EXPECT_TRUE(store.IsCheckListAll(CAlignParamStore::kPresent));
  store.Set(CParamIndex(990), CAlignParamStore::kMissing);
  EXPECT_FALSE(store.IsCheckListAll(CAlignParamStore::kPresent));
}

TEST_F(AlignParamStoreTest, SetRefusesIndicesOutsideTheTable) {
  struct Case {
    CParamIndex index;
    const char* error;
  };
  const char* kSubscripts = "CAlignParamStore::Set: Error in parameter subscripts.";
  // Each index is just past an edge or has the wrong number of subscripts. 930 is 3 by 4, so 2.4
  // is one column too far; 901 counts from 1 and 900 ends at 8; 925 is a single value and takes no
  // subscript, while the list 922 needs one.
  const Case cases[] = {
      {CParamIndex(999), "CAlignParamStore::Set: Parameter not found."},
      {CParamIndex(920, 7, 0), kSubscripts},
      {CParamIndex(920, 0, 7), kSubscripts},  // would still land inside the row by i * 7 + j
      {CParamIndex(930, 2, 4), kSubscripts},
      {CParamIndex(901, 0), kSubscripts},
      {CParamIndex(900, 9), kSubscripts},
      {CParamIndex(925, 0), kSubscripts},
      {CParamIndex(922), kSubscripts},
  };
  for (const Case& c : cases) {
    try {
      store.Set(c.index, CAlignParamStore::kPresent);
      ADD_FAILURE() << c.index.GetIndex() << "." << c.index.GetSubIndex1() << " accepted";
    } catch (const std::string& text) {
      EXPECT_EQ(text, c.error);
    }
  }
  // A refused Set must not have written any byte before it threw.
  EXPECT_TRUE(store.IsCheckListAll(CAlignParamStore::kMissing));
}

TEST_F(AlignParamStoreTest, SetAllToDefaultKeepsTheHardwareCode) {
  store.SetText(CParamIndex(901, 1), "AK5");
  store.Set(CParamIndex(901, 1), CAlignParamStore::kPresent);
  *static_cast<std::uint8_t*>(store[CParamIndex(910)]) = 7;
  // The pattern differs from the all-zero default, so the reset is visible.
  Record(CParamIndex(921, 1, 2)).fill(0x55);
  store.SetCheckList(false);
  // This comes after SetCheckList, which would mark it present again. With 901.1 present and 901.2
  // missing, the test shows that the reset keeps each mark of the hardware code instead of forcing
  // one state.
  store.Set(CParamIndex(901, 2), CAlignParamStore::kMissing);

  store.SetAllToDefault();

  std::string text;
  store.GetText(CParamIndex(901, 1), text);
  EXPECT_EQ(text, "AK5");
  EXPECT_FALSE(store.IsMissing(CParamIndex(901, 1)));
  EXPECT_TRUE(store.IsMissing(CParamIndex(901, 2)));
  EXPECT_EQ(*static_cast<std::uint8_t*>(store[CParamIndex(910)]), 128);
  EXPECT_EQ(Record(CParamIndex(921, 1, 2)), RawBytes10{});
  EXPECT_TRUE(store.IsMissing(CParamIndex(910)));
  EXPECT_TRUE(store.IsMissing(CParamIndex(952, 8)));
}

TEST(AlignCoefficients, FieldsSitWhereTheRadioWordsPutThem) {
  RawBytes10 record{};
  CAlignParamStore::Set920Coef(0, record.data(), 0xFFFF);
  CAlignParamStore::Set920Coef(2, record.data(), 0xBEEF);
  CAlignParamStore::Set920Coef(3, record.data(), 0x1234);
  CAlignParamStore::Set921Coef(6, record.data(), 0x00AB);
  // Type 0 fills bytes 0 and 1, and type 2 fills bytes 4 and 5 low byte first, so 0xBEEF becomes
  // EF BE. Type 3 has only byte 7, so 0x1234 loses its high byte. Type 6 starts at byte 8.
  EXPECT_EQ(record, (RawBytes10{0xFF, 0xFF, 0, 0, 0xEF, 0xBE, 0, 0x34, 0xAB, 0}));
  // Types 0 and 1 read back their low 10 bits only.
  EXPECT_EQ(CAlignParamStore::Get920Coef(0, record.data()), 0x3FF);
  // This field was written through the 920 setter, so reading it through the 921 getter shows that
  // both share one layout.
  EXPECT_EQ(CAlignParamStore::Get921Coef(2, record.data()), 0xBEEF);
  EXPECT_EQ(CAlignParamStore::Get920Coef(3, record.data()), 0x34);
  EXPECT_EQ(CAlignParamStore::Get921Coef(6, record.data()), 0xAB);

  // The valid types run from 0 to 6, and these two lie just outside.
  for (int type : {-1, 7}) {
    EXPECT_THROW(CAlignParamStore::Get920Coef(type, record.data()), std::string);
    EXPECT_THROW(CAlignParamStore::Set921Coef(type, record.data(), 1), std::string);
  }
  try {
    CAlignParamStore::Get921Coef(7, record.data());
  } catch (const std::string& text) {
    EXPECT_EQ(text, "CAlignParamStore::Get921Coef: unexpected coef type");
  }
}

TEST_F(AlignParamStoreTest, OnlyTheAdjustableParametersAreEditable) {
  for (const CParamIndex& index :
       {CParamIndex(901, 1), CParamIndex(902), CParamIndex(920, 0, 0), CParamIndex(921, 6, 6),
        CParamIndex(932), CParamIndex(937), CParamIndex(940)})
    EXPECT_FALSE(store.IsEditable(index)) << index.GetIndex();
  for (const CParamIndex& index : {CParamIndex(900, 0), CParamIndex(910), CParamIndex(925),
                                   CParamIndex(930, 2, 3), CParamIndex(953)})
    EXPECT_TRUE(store.IsEditable(index)) << index.GetIndex();
}

TEST_F(AlignParamStoreTest, ReportMissingNamesFiveElementsThenDots) {
  store.SetCheckList(false);
  for (const CParamIndex& index :
       {CParamIndex(902), CParamIndex(905, 0), CParamIndex(910), CParamIndex(925), CParamIndex(932),
        CParamIndex(933), CParamIndex(990)})
    store.Set(index, CAlignParamStore::kMissing);
  host.answers = {false};
  EXPECT_FALSE(store.ReportMissing("Intro", "Go on?"));
  ASSERT_EQ(host.questions.size(), 1u);
  // Seven elements are missing, but only the first five are named; 933 and 990 are covered by the
  // dots. An element of a list shows its sub-index, as in 905.0.
  EXPECT_EQ(host.questions[0],
            "Intro\n\nAlignment Data Version [902]\nRx Calibration Frequency [905.0]\n"
            "TCXO Frequency [910]\nTx Bias [925]\nFirst Attenuator Calibration [932]\n...\n\n"
            "Go on?");
}

}  // namespace
