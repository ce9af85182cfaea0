// A bit field of a decimal value: what an edit shows of it and what it commits.

#include "editing/PackedField.h"

#include <gtest/gtest.h>

namespace {

constexpr PackedField kCountry{14, 10, 24};
constexpr PackedField kNetwork{0, 14, 24};

struct FieldCase {
  PackedField field;
  const char* stored;
  const char* typed;
  const char* committed;
};

TEST(PackedField, TheTypedFieldReplacesOnlyItsBits) {
  const FieldCase cases[] = {
      {kCountry, "4292609", "0262", "4292609"},   // 262 << 14 | 1, typed with leading zeros
      {kCountry, "4292609", "1023", "16760833"},  // switched off, the network code kept
      {kNetwork, "4292609", "5", "4292613"},
      {kNetwork, "16777215", "0", "16760832"},
      {kNetwork, "0", "16384", "16777216"},  // beyond the field: out of every rule's range
      {kCountry, "1", "1024", "16777216"},
      {kCountry, "4292609", "", ""},  // no number: the rule names the fault
      {kCountry, "4292609", "12a", "12a"},
      {kNetwork, "not a number", "7", "7"},  // an unreadable stored value counts as 0
      // A stored value past the whole (a file's 2^24): what is typed replaces the parts shown.
      {kCountry, "16777216", "262", "4292608"},
      {kNetwork, "16777217", "5", "5"},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " <- " + c.typed);
    EXPECT_EQ(c.field.With(c.stored, c.typed), c.committed);
  }
}

TEST(PackedField, ShowsAndStepsWithinTheField) {
  EXPECT_EQ(kCountry.Of("16777215"), 1023u);
  EXPECT_EQ(kNetwork.Of("16777215"), 16383u);
  EXPECT_EQ(kNetwork.Of(""), 0u);
  EXPECT_EQ(kCountry.Stepped("16777215", 1), "16777215");  // stays at the top
  EXPECT_EQ(kNetwork.Stepped("16384", -1), "16384");       // stays at 0, the country kept
  EXPECT_EQ(kNetwork.Stepped("16384", 3), "16387");
  EXPECT_EQ(kCountry.Stepped("16777216", 1), "16384");  // from the 0 shown, the bit past dropped
}

}  // namespace
