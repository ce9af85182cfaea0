// A customisation kept in memory and put back: every value the store held comes back, also
// those no file carries, without asking the user about the parameters the rules do not know, and
// what the connected radio's parameter list hid stays hidden.

#include "model/CustomisationSnapshot.h"

#include <gtest/gtest.h>

#include "CustomisationFileFixture.h"

namespace {

class CustomisationSnapshotTest : public CustomisationFileFixture {};

TEST_F(CustomisationSnapshotTest, RestoreGivesBackEveryValueTheStoreHeld) {
  auto store = FilledStore();
  store->SetHardwareCode("BK7TS0123456789", false);
  store->AddExtraParameter(7777, 3);
  Set(*store, CParamIndex(6120), std::string("1234"));
  Set(*store, CParamIndex(6140), std::uint8_t{2});
  Set(*store, CParamIndex(996), std::uint16_t{9});
  // A talk-group alias whose 16-bit copy holds a character its 8-bit text cannot.
  const std::vector<unsigned char> wide = {0x04, 0x1F, 0x4E, 0x2D, 0, 0};
  store->SetUnicode(CParamIndex(3300, 1, 2), wide.data(), static_cast<int>(wide.size()));
  for (int group = 0; group < 13; ++group) store->SetTabGroupValidated(group, group % 2);
  store->GetFileHeader().SetUserText("Fleet A");
  // Parameters the connected radio does not take: a single one, a list element, a table element.
  const CParamIndex hidden[] = {CParamIndex(1008), CParamIndex(1100, 2), CParamIndex(3300, 1, 2)};
  for (const CParamIndex& index : hidden) store->SetParameterVisible(index, false);
  const auto values = Snapshot(*store);

  const CustomisationSnapshot kept(*store);
  Set(*store, CParamIndex(1004), std::string("XY"));
  Set(*store, CParamIndex(6120), std::string("9999"));
  store->SetHardwareCode("AK5TN0000000000", false);
  store->SetDefaults();
  // The caller puts back the radio type and band in use first.
  host.radioType = "BK7";
  host.radioBand = "TS";
  kept.Restore(*store);

  EXPECT_EQ(Snapshot(*store), values);
  EXPECT_TRUE(host.questions.empty());
  EXPECT_EQ(Describe(ReadElementValue(*store, CParamIndex(7777))), "EXTRA \xFF\xFF\xFF");
  EXPECT_EQ(Describe(ReadElementValue(*store, CParamIndex(6120))), "\"1234\"");
  EXPECT_EQ(Describe(ReadElementValue(*store, CParamIndex(6140))), "2");
  EXPECT_EQ(Describe(ReadElementValue(*store, CParamIndex(996))), "9");
  const unsigned char* data = nullptr;
  int length = 0;
  store->GetUnicode(CParamIndex(3300, 1, 2), data, length);
  EXPECT_EQ(std::vector<unsigned char>(data, data + length), wide);
  EXPECT_EQ(store->GetHardwareCode(), "BK7TS0123456789");
  EXPECT_EQ(store->GetFileHeader().GetUserText(), "Fleet A");
  for (int group = 0; group < 13; ++group)
    EXPECT_EQ(store->GetTabGroupValidated(group), group % 2) << group;
  for (const CParamIndex& index : hidden)
    EXPECT_FALSE(store->CParamData::IsParameterVisible(index)) << index.GetIndex();
  for (const CParamIndex& index :
       {CParamIndex(1003), CParamIndex(1100, 1), CParamIndex(3300, 2, 2)})
    EXPECT_TRUE(store->CParamData::IsParameterVisible(index)) << index.GetIndex();
}

}  // namespace
