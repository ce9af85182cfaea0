// Every file format gives back the store that was saved, over the installed rule file: the
// blank customisation, a customisation as an earlier version's load of a .cst left it, and
// stores drawn from the rules for each product type the rules distinguish (each with a seed of
// its own and a character set), saved in each format and opened again into a blank store of
// the same radio, hold the same values and 16-bit copies, give the radio the same download
// image and meet the same level-1 and level-2 verdicts.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string_view>
#include <tuple>
#include <vector>

#include "ArchiveInMemory.h"
#include "InstalledStoreFixture.h"
#include "StoreComparison.h"
#include "StoreSnapshot.h"
#include "model/CharacterSet.h"
#include "model/Level2Rules.h"
#include "model/RuleDrawnStore.h"
#include "radio/codec/DownloadImageEncoder.h"
#include "radio/codec/ParameterListCheck.h"
#include "tests/sim/SimCustomisation.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The formats: binary images, the template (binary typed records, the form of every other
// binary file) and both text forms.
constexpr const char* kFileNames[] = {"drawn.cst", "drawn.ctt", "drawn.csa", "drawn.csu"};

struct DrawnCase {
  RuleProductType type;
  unsigned seed;
  int characterSet;
};

void PrintTo(const DrawnCase& drawn, std::ostream* os) {
  PrintTo(drawn.type, os);
  *os << ", seed " << drawn.seed << ", character set " << drawn.characterSet;
}

// Each product type with a seed of its own and one of the character sets in turn, so that the
// types together cover several seeds and every set a few product types.
std::vector<DrawnCase> DrawnCases() {
  std::vector<DrawnCase> cases;
  unsigned seed = 0;
  for (const RuleProductType& type : RuleProductTypes()) {
    const int characterSet = character_set::kListed[seed % std::size(character_set::kListed)];
    cases.push_back({type, ++seed, characterSet});
  }
  return cases;
}

// The elements a template leaves out: they keep what the store opening it holds.
bool IsLeftOutOfTemplates(const CParamIndex& index) {
  const int n = index.GetIndex();
  if ((n == 1000 || n == 1010) && index.IsSingle()) return true;
  if (n == 1220 || n == 1160 || n == 1161) return true;
  return n >= 3300 && n <= 3309 && index.GetSubIndex2() == 6;
}

class RoundTrip : public InstalledStoreFixture {
 protected:
  // A save date the text formats read back.
  RoundTrip() {
    host.now.tm_year = 2006 - 1900;
    host.now.tm_mday = 4;
  }

  std::vector<std::string> Verdicts(CustomisationStore& validated) {
    return ::Verdicts(validated, host);
  }
};

const CParamIndex kFirstFolderName(3800, 0);

// The blank customisation with a folder named (the one thing it lacks to validate), saved as a
// .cst and opened again: its numbers keep their texts, and it still passes validation.
TEST_F(RoundTrip, TheBlankCustomisationOpensAsSavedAndStillValidates) {
  MakeStore("BK1", "TS");
  store->SetText(kFirstFolderName, "All Groups");
  const auto values = Snapshot(*store);
  ASSERT_EQ(Verdicts(*store), std::vector<std::string>{});
  const std::string bytes = SaveToBytes(*store, "blank.cst");

  MakeStore("BK1", "TS");
  ASSERT_NO_THROW(LoadFromBytes(*store, "blank.cst", bytes));
  EXPECT_EQ(Differences(values, Snapshot(*store)), "");
  EXPECT_EQ(Raw(CParamIndex(3226, 4)), "0");
  EXPECT_EQ(Raw(CParamIndex(3229)), "0");
  EXPECT_EQ(Raw(CParamIndex(7180, 9)), "0");
  EXPECT_EQ(Raw(CParamIndex(6001, 31, 2)), "0000");
  EXPECT_EQ(Verdicts(*store), std::vector<std::string>{});
}

// An earlier version read the numbers of a .cst with the image's zero fill ("00" for 0, the key
// version "0" for "0000") and saved them so, in any format. Such a file opens: a .cst gives the
// numbers in their own form again, a text file the texts it holds; either way they validate as
// the numbers they are.
TEST_F(RoundTrip, AFileSavedWithZeroFilledNumbersOpensAndValidatesAsItsNumbers) {
  MakeStore("BK1", "TS");
  store->SetText(kFirstFolderName, "All Groups");
  for (int quickGroup = 0; quickGroup <= 4; ++quickGroup)
    SetRaw(CParamIndex(3226, quickGroup), "00");
  SetRaw(CParamIndex(3229), "00");
  for (int entry = 0; entry <= 9; ++entry) {
    SetRaw(CParamIndex(3363, entry), "00");
    SetRaw(CParamIndex(7180, entry), "000000");
  }
  for (int key = 0; key <= 31; ++key) SetRaw(CParamIndex(6001, key, 2), "0");
  const auto saved = std::move(store);

  for (const std::string name : {"earlier.cst", "earlier.csa"}) {
    SCOPED_TRACE(name);
    const std::string bytes = SaveToBytes(*saved, name);
    MakeStore("BK1", "TS");
    ASSERT_NO_THROW(LoadFromBytes(*store, name, bytes));
    const bool text = name.ends_with(".csa");
    EXPECT_EQ(Raw(CParamIndex(3226, 0)), text ? "00" : "0");
    EXPECT_EQ(Raw(CParamIndex(3229)), text ? "00" : "0");
    EXPECT_EQ(Raw(CParamIndex(7180, 0)), text ? "000000" : "0");
    EXPECT_EQ(Raw(CParamIndex(6001, 0, 2)), text ? "0" : "0000");
    EXPECT_EQ(Verdicts(*store), std::vector<std::string>{});
  }
}

const CParamIndex kWideText(3120, 1);  // an emergency status text, 16-bit on the radio

// The 16-bit copy of `index` as its bytes.
std::string WideCopy(CustomisationStore& store, const CParamIndex& index) {
  const unsigned char* data = nullptr;
  int length = 0;
  store.GetUnicode(index, data, length);
  return std::string(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
}

// A Cyrillic text typed in a customisation of a 16-bit character set keeps, through a save and
// an open, the 16-bit copy its typing gave it: the Cyrillic characters, not the units of its
// Windows-1251 bytes. The file's own set decides, not the one the opening store holds (Latin
// 1), though the text stands before the set in every file.
class TypedTextRoundTrip : public RoundTrip, public ::testing::WithParamInterface<const char*> {};

TEST_P(TypedTextRoundTrip, ACyrillicTextKeepsItsSixteenBitCopy) {
  const std::string name = GetParam();
  const std::string privet = "\xCF\xF0\xE8\xE2\xE5\xF2";  // "Привет" in Windows-1251
  const std::string copy = "\x04\x1F\x04\x40\x04\x38\x04\x32\x04\x35\x04\x42";
  MakeStore("BK1", "TS");
  store->SetText(CParamIndex(character_set::kParameter), std::to_string(character_set::kUcs2));
  store->SetText(kWideText, privet);
  ASSERT_EQ(WideCopy(*store, kWideText), copy + std::string(2, '\0'));
  const std::string bytes = SaveToBytes(*store, name);

  MakeStore("BK1", "TS");
  ASSERT_EQ(Raw(CParamIndex(character_set::kParameter)), "1");
  ASSERT_NO_THROW(LoadFromBytes(*store, name, bytes));
  EXPECT_EQ(Raw(kWideText), privet);
  // A .csu keeps the units it holds, without the closing zero unit.
  EXPECT_EQ(WideCopy(*store, kWideText),
            name.ends_with(".csu") ? copy : copy + std::string(2, '\0'));
}

INSTANTIATE_TEST_SUITE_P(Formats, TypedTextRoundTrip, ::testing::ValuesIn(kFileNames),
                         [](const auto& info) {
                           const std::string name = info.param;
                           return name.substr(name.find('.') + 1);
                         });

// A .csu that an earlier version saved after opening an 8-bit file holds each character of a
// text as the unit of its byte ("Ïðèâåò" for "Привет"). It opens with the letters it holds: a
// 16-bit set keeps them (the window, the files and the radio show "Ïðèâåò" alike), a Cyrillic
// set reads each as "?" and the user is told.
TEST_F(RoundTrip, ASixteenBitFileOfByteWideCopiesOpens) {
  const std::string byteWide = platform::Ucs2ToBytes(u"Ïðèâåò", platform::ByteOrder::LittleEndian);
  for (const int set : {character_set::kUcs2, character_set::kCyrillic}) {
    SCOPED_TRACE(set);
    MakeStore("BK1", "TS");
    store->SetText(CParamIndex(character_set::kParameter), std::to_string(set));
    store->SetText(kWideText, "\xCF\xF0\xE8\xE2\xE5\xF2");
    std::string bytes = SaveToBytes(*store, "earlier.csu");
    const std::string privet = platform::Ucs2ToBytes(u"Привет", platform::ByteOrder::LittleEndian);
    ASSERT_NE(bytes.find(privet), std::string::npos);
    bytes.replace(bytes.find(privet), privet.size(), byteWide);

    MakeStore("BK1", "TS");
    host.warnings.clear();
    ASSERT_NO_THROW(LoadFromBytes(*store, "earlier.csu", bytes));
    const bool kept = set == character_set::kUcs2;
    EXPECT_EQ(character_set::LettersOf(*store, kWideText), kept ? u"Ïðèâåò" : u"??????");
    EXPECT_EQ(Raw(kWideText), "??????");
    ASSERT_EQ(host.warnings.size(), kept ? 0u : 1u);
    if (!kept) {
      EXPECT_NE(host.warnings[0].find(ParamMessagePrefix(kWideText) +
                                      "U+00CF, U+00F0, U+00E8, U+00E2, U+00E5, U+00F2\n"),
                std::string::npos)
          << host.warnings[0];
    }
  }
}

// Answers the check of the radio's parameter list as no test should need: every question
// fails the test.
class UnaskedQuestions : public ParameterListQuestions {
 public:
  UnknownParameterAnswer AskCarryUnknown(const std::string& text) override {
    ADD_FAILURE() << text;
    return UnknownParameterAnswer::Cancel;
  }
  bool AskIgnoreMismatch(const std::string& text) override {
    ADD_FAILURE() << text;
    return false;
  }
  void Warning(const std::string& text) override { ADD_FAILURE() << text; }
  void Critical(const std::string& text) override { ADD_FAILURE() << text; }
};

using DrawnFormatCase = std::tuple<DrawnCase, const char*>;

class RuleDrawnRoundTrip : public RoundTrip, public ::testing::WithParamInterface<DrawnFormatCase> {
 protected:
  // Gives the elements a template leaves out the values `drawn` holds.
  void TakeLeftOutElements(CustomisationStore& drawn) {
    for (const CParamIndex& index : StoredElements(*store))
      if (IsLeftOutOfTemplates(index))
        WriteElementValue(*store, index, ReadElementValue(drawn, index));
  }

  // The image a download to a radio of the replacement numbering (whose texts travel as 16-bit
  // characters) sends: the download list as the check of that radio's parameter list builds it.
  // The check hides the parameters the radio lacks, so it comes after the verdicts.
  Bytes DownloadImage(CustomisationStore& from, const Bytes& parameterList) {
    from.ClearDownloadList();
    UnaskedQuestions questions;
    const sim::ReplacementNumbering mapping;
    const auto check =
        CheckParameterList(from, ParseParameterList(parameterList.data(), parameterList.size()),
                           false, mapping, questions);
    EXPECT_EQ(check.outcome, ParameterListOutcome::Completed);
    Bytes image;
    EXPECT_NO_THROW(image = BuildDownloadImage(from, true, mapping));
    from.ClearDownloadList();
    return image;
  }
};

TEST_P(RuleDrawnRoundTrip, TheFormatGivesBackTheStoreItsImageAndItsVerdicts) {
  const auto& [drawnCase, name] = GetParam();
  const RuleProductType& type = drawnCase.type;
  MakeStore(type.code, type.band);
  const Bytes parameterList =
      sim::SimCustomisation(host.ruleFilePath, sim::Numbering::Replacement).ParameterListReply();
  FillFromRules(*store, drawnCase.seed, drawnCase.characterSet);
  // What every load gives the elements no file carries (the PINs, 6140 and 996).
  store->RestoreKeptParameters();
  const std::unique_ptr<CustomisationStore> drawn = std::move(store);
  const auto values = Snapshot(*drawn);
  const auto copies = WideCopies(*drawn);
  const auto verdicts = Verdicts(*drawn);
  const Bytes image = DownloadImage(*drawn, parameterList);
  ASSERT_FALSE(image.empty());

  const std::string bytes = SaveToBytes(*drawn, name);
  MakeStore(type.code, type.band);
  ASSERT_NO_THROW(LoadFromBytes(*store, name, bytes));
  if (std::string_view(name).ends_with(".ctt")) TakeLeftOutElements(*drawn);
  EXPECT_EQ(Differences(values, Snapshot(*store)), "");
  EXPECT_EQ(Differences(copies, WideCopies(*store)), "");
  EXPECT_EQ(Verdicts(*store), verdicts);
  EXPECT_TRUE(DownloadImage(*store, parameterList) == image);
}

// Names the case for ctest: product type, band, character set and format, "AK1TS_Set26_csu".
std::string DrawnCaseName(const ::testing::TestParamInfo<DrawnFormatCase>& info) {
  const DrawnCase& drawn = std::get<0>(info.param);
  const std::string name = std::get<1>(info.param);
  return drawn.type.code + drawn.type.band + "_Set" + std::to_string(drawn.characterSet) + "_" +
         name.substr(name.find('.') + 1);
}

INSTANTIATE_TEST_SUITE_P(RuleProductTypes, RuleDrawnRoundTrip,
                         ::testing::Combine(::testing::ValuesIn(DrawnCases()),
                                            ::testing::ValuesIn(kFileNames)),
                         DrawnCaseName);

}  // namespace
