// What Set to Default writes in a list whose rows run in order: the list stays whole, and the
// user is told what changed.

#include "editing/OrderedRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CParamIndex Row(int row) { return CParamIndex(500, row + 1); }

// Rows whose values are `values`; "-" is a free row of a gapless list and ends a packed one.
struct Rows {
  std::vector<std::string> values;

  COrderedRows Gapless() {
    return COrderedRows::Gapless(
        static_cast<int>(values.size()), Row, [this](int row) { return values[row] != "-"; }, "new",
        "a new row", "-", "row");
  }
  COrderedRows Packed() {
    return COrderedRows::Packed(
        static_cast<int>(values.size()), Row, [this](int row) { return values[row]; }, "-",
        [](const std::string& value) { return "<" + value + ">"; });
  }
  // The list after the writes.
  std::vector<std::string> After(const COrderedRows::Writes& writes) {
    std::vector<std::string> after = values;
    for (const auto& [index, text] : writes) after.at(index.GetSubIndex1() - 1) = text;
    return after;
  }
};

struct DefaultCase {
  const char* what;
  std::vector<std::string> values;
  int row;
  bool packed;
  std::vector<std::string> after;  // empty: the rule's default is written
  const char* told;
};

TEST(OrderedRowsTest, SetToDefaultKeepsTheListWhole) {
  const DefaultCase cases[] = {
      {"a gapless row in use stays in use",
       {"a", "b", "c", "-"},
       1,
       false,
       {"a", "new", "c", "-"},
       "Param 500[2]: Set to a new row to keep the row in use"},
      {"a free row before rows in use is a gap taken into use",
       {"a", "-", "c", "-"},
       1,
       false,
       {"a", "new", "c", "-"},
       "Param 500[2]: Set to a new row to keep the row in use"},
      {"a free row after the last in use keeps the rule's default",
       {"a", "-", "-"},
       2,
       false,
       {},
       ""},
      {"a packed entry is taken out and the later ones move up",
       {"a", "b", "b", "c", "-"},
       1,
       true,
       {"a", "b", "c", "-", "-"},
       "Param 500[2]: <b> taken out of the list; the entries after it moved up"},
      {"the last packed entry in use ends the list",
       {"a", "b", "-", "c"},
       1,
       true,
       {"a", "-", "-", "c"},
       "Param 500[2]: <b> taken out of the list"},
      {"a full packed list ends at its last row",
       {"a", "b", "c"},
       0,
       true,
       {"b", "c", "-"},
       "Param 500[1]: <a> taken out of the list; the entries after it moved up"},
      {"a packed entry after the end keeps the rule's default", {"a", "-", "c"}, 2, true, {}, ""},
  };
  for (const DefaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    Rows rows{c.values};
    const COrderedRows list = c.packed ? rows.Packed() : rows.Gapless();
    const auto kept = list.DefaultOf(Row(c.row));
    if (c.after.empty()) {
      EXPECT_FALSE(kept.has_value());
      continue;
    }
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(rows.After(kept->writes), c.after);
    EXPECT_EQ(kept->told, c.told);
  }
  Rows rows{{"a"}};
  EXPECT_FALSE(rows.Gapless().DefaultOf(CParamIndex(501, 1)).has_value()) << "no row of it";
}

// A check box switches a free row on with every free row above it, and a row in use off with
// every row below it; an edit that switched a row off switches off the rows below it.
TEST(OrderedRowsTest, TheCheckBoxesAndTheGapRuleKeepTheRowsWithoutAGap) {
  Rows rows{{"a", "-", "-", "d", "-"}};
  EXPECT_EQ(rows.After(rows.Gapless().Toggle(2)),
            std::vector<std::string>({"a", "new", "new", "d", "-"}));
  EXPECT_EQ(rows.After(rows.Gapless().Toggle(0)),
            std::vector<std::string>({"-", "-", "-", "-", "-"}));
  EXPECT_EQ(rows.After(rows.Gapless().CloseGapBelow(1)),
            std::vector<std::string>({"a", "-", "-", "-", "-"}));
  Rows packed{{"a", "-", "c", "-", "e"}};
  EXPECT_EQ(packed.After(packed.Packed().Pack()),
            std::vector<std::string>({"a", "-", "-", "-", "-"}));
}

}  // namespace
