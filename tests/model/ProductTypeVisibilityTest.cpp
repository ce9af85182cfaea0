/*
 * Checks IsHiddenForProductType, which decides from a parameter index and a product type text
 * whether the parameter is hidden for that type.
 */
#include "model/ProductTypeVisibility.h"

#include <gtest/gtest.h>

namespace {

TEST(ProductTypeVisibilityTest, WhatEachTypeLacks) {
  struct Case {
    const char* type;
    CParamIndex index;
    bool hidden;
  };
  // Numbers are mostly paired with one type that hides them and one that does not, so a rule
  // applied too widely fails as well. Sub-indices can matter: for AK1, 21.3 is hidden while 21.2
  // is not. An empty type is expected to hide neither number tried.
  const Case cases[] = {
      {"BK6", CParamIndex(3205), true},       {"BK6", CParamIndex(7530), true},
      {"BK6", CParamIndex(7160), true},       {"BK6", CParamIndex(27), false},
      {"BK1", CParamIndex(27), true},         {"BK1", CParamIndex(7160), false},
      {"BK1", CParamIndex(3210), true},       {"BK2", CParamIndex(3210), false},
      {"AK1", CParamIndex(3297), false},      {"AK2", CParamIndex(3297), true},
      {"AK5", CParamIndex(3297), false},      {"AK3", CParamIndex(5000), true},
      {"AK1", CParamIndex(5000), false},      {"AKE", CParamIndex(3797), false},
      {"AK5", CParamIndex(3797), true},       {"AK5", CParamIndex(29), true},
      {"AK1", CParamIndex(3420), true},       {"BK1", CParamIndex(3420), false},
      {"AK1", CParamIndex(21, 3), true},      {"AK1", CParamIndex(21, 2), false},
      {"BK1", CParamIndex(3305, 4, 1), true}, {"AKH", CParamIndex(3305, 4, 1), false},
      {"", CParamIndex(1200), false},         {"", CParamIndex(2982), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsHiddenForProductType(c.index, c.type), c.hidden)
        << c.type << " " << c.index.GetIndex() << "." << c.index.GetSubIndex1();
}

}  // namespace
