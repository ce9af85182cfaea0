// Row commands and Set to Default read from the table of relations, reached by paths other than
// the talk group page's own buttons: what they write must pass the validation pass.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InstalledStoreFixture.h"
#include "model/CustomisationRows.h"
#include "model/LegacyConversion.h"
#include "model/ListRows.h"
#include "model/Relations.h"

using relations::ListId;

namespace {

class RowReferencesTest : public InstalledStoreFixture {
 protected:
  // Whether the pass takes the element as it stands: its rule and its cross rules.
  bool Passes(const CParamIndex& index, std::string* why) {
    why->clear();
    return store->ValidateParameter(index, *why) && store->CheckParameter(index, why);
  }
};

// A row kept in use by Set to Default holds a value the pass takes: Set to Default never leaves
// the pass stopped on the value it wrote.
TEST_F(RowReferencesTest, RowKeptInUseBySetToDefaultPasses) {
  for (const relations::RowList& list : relations::Lists()) {
    if (list.takesOutRows || list.shape != relations::Shape::InUseFromFirst) continue;
    MakeStore("BK1", "TS");
    CustomisationRows values(*store);
    CListRows rows(values);
    rows.RowBox(list.id, 0, 1);
    ASSERT_TRUE(relations::InUse(list, values, 0, 1));
    const CParamIndex key = list.Key(0, 1);
    rows.SetToDefault(key);
    std::string why;
    EXPECT_TRUE(Passes(key, &why))
        << ParamIndexText(key) << " = " << values.GetText(key) << ": " << why;
  }
}

// A status card whose target is 0 names the first status of the list (3125.2), which has no
// "none": the pass refuses it while that status is off, and a row command that takes the status
// away resets the card and says so.
TEST_F(RowReferencesTest, AStatusCardOnTheFirstStatusFollowsIt) {
  const CParamIndex type(3431, 1, 1), target(3431, 1, 2);
  SetRaw(CParamIndex(3420, 0), "20");  // a key opens card 1
  SetRaw(CParamIndex(3011, 0), "1");   // STATUS in the subject menu
  SetRaw(type, "1");
  SetRaw(target, "0");
  std::string why;
  EXPECT_FALSE(Passes(type, &why));
  EXPECT_NE(why.find("Status not enabled"), std::string::npos) << why;

  for (int entry = 2; entry <= 4; ++entry)
    SetRaw(CParamIndex(3125, entry), std::to_string(40000 + entry));
  EXPECT_TRUE(Passes(type, &why)) << why;

  CustomisationRows values(*store);
  CListRows rows(values);
  rows.RowBox(ListId::Statuses, 0, 0);
  EXPECT_EQ(Raw(type), values.GetDefault(type));
  const std::string told = CListRows::Joined(rows.Told(), "\n");
  EXPECT_NE(told.find("3431[1][2]"), std::string::npos) << told;
}

// Tools > Replacement to Legacy takes the subject menu as the radio reads it, up to its first
// NONE: an entry after the end does not come into the legacy menu.
TEST_F(RowReferencesTest, TheLegacySubjectMenuEndsWhereTheMenuEnds) {
  const char* const menu[] = {"0", "1", "255", "2"};
  for (int entry = 0; entry < 4; ++entry) SetRaw(CParamIndex(3011, entry), menu[entry]);
  LegacyConversion(*store).ToLegacy(0x2);
  std::vector<std::string> legacy;
  for (int entry = 1; entry <= 6; ++entry) legacy.push_back(Raw(CParamIndex(3010, entry)));
  EXPECT_EQ(legacy, std::vector<std::string>({"0", "1", "255", "255", "255", "255"}));
}

}  // namespace
