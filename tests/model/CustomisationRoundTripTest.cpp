// Every file format gives back the store that was saved, over the installed rule file: the
// blank customisation, a customisation as an earlier version's load of a .cst left it, and
// stores drawn from the rules for each product type the rules distinguish (each with a seed of
// its own), saved and opened again into a blank store of the same radio, hold the same values
// and meet the same level-1 and level-2 verdicts.

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "ArchiveInMemory.h"
#include "InstalledStoreFixture.h"
#include "StoreComparison.h"
#include "StoreSnapshot.h"
#include "model/RuleDrawnStore.h"

namespace {

// The formats: binary images, the template (binary typed records, the form of every other
// binary file) and both text forms.
constexpr const char* kFileNames[] = {"drawn.cst", "drawn.ctt", "drawn.csa", "drawn.csu"};

struct DrawnCase {
  RuleProductType type;
  unsigned seed;
};

void PrintTo(const DrawnCase& drawn, std::ostream* os) {
  PrintTo(drawn.type, os);
  *os << ", seed " << drawn.seed;
}

// Each product type with a seed of its own, so that the types together cover several seeds.
std::vector<DrawnCase> DrawnCases() {
  std::vector<DrawnCase> cases;
  unsigned seed = 0;
  for (const RuleProductType& type : RuleProductTypes()) cases.push_back({type, ++seed});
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

class RuleDrawnRoundTrip : public RoundTrip, public ::testing::WithParamInterface<DrawnCase> {
 protected:
  // Gives the elements a template leaves out the values `drawn` holds.
  void TakeLeftOutElements(CustomisationStore& drawn) {
    for (const CParamIndex& index : StoredElements(*store))
      if (IsLeftOutOfTemplates(index))
        WriteElementValue(*store, index, ReadElementValue(drawn, index));
  }
};

TEST_P(RuleDrawnRoundTrip, EveryFormatGivesBackTheStoreAndItsVerdicts) {
  const RuleProductType& type = GetParam().type;
  MakeStore(type.code, type.band);
  FillFromRules(*store, GetParam().seed);
  // What every load gives the elements no file carries (the PINs, 6140 and 996).
  store->RestoreKeptParameters();
  const std::unique_ptr<CustomisationStore> drawn = std::move(store);
  const auto values = Snapshot(*drawn);
  const auto verdicts = Verdicts(*drawn);

  for (const std::string name : kFileNames) {
    SCOPED_TRACE(name);
    const std::string bytes = SaveToBytes(*drawn, name);
    MakeStore(type.code, type.band);
    ASSERT_NO_THROW(LoadFromBytes(*store, name, bytes));
    if (name.ends_with(".ctt")) TakeLeftOutElements(*drawn);
    EXPECT_EQ(Differences(values, Snapshot(*store)), "");
    EXPECT_EQ(Verdicts(*store), verdicts);
  }
}

INSTANTIATE_TEST_SUITE_P(RuleProductTypes, RuleDrawnRoundTrip, ::testing::ValuesIn(DrawnCases()),
                         [](const auto& info) {
                           return info.param.type.code + info.param.type.band;
                         });

}  // namespace
