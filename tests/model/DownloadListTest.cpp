/*
 * Checks the list of parameter numbers and sizes for a download, and how asking for its total size
 * can shorten it. GetDownloadListSize adds 4 to each entry's size; called with true, it also drops
 * the talk-group tables and the 3820 and 3840 blocks that the stored values show to be unneeded,
 * and they stay dropped. The trimming tests therefore set the values of 3300 to 3309, 3805 and
 * 3860 first, ask for the size next and walk the list last.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ModelTestSupport.h"
#include "model/ParamData.h"

namespace {

// A store with the talk-group tables, 3805 and 3860, and a download list naming every
// parameter that trimming can remove.
class DownloadListTrim : public ::testing::Test {
 protected:
  // The list takes numbers the store has not defined: 3820 to 3829, 3840 to 3849 and 1000 are
  // entries only, while the parameters added first are the ones trimming reads.
  DownloadListTrim() {
    for (int number = 3300; number <= 3309; ++number)
      store.AddTable(number, 1, 200, 1, 10, TYPE_WORD);
    store.AddList(3805, 1, 200, TYPE_BYTE);
    store.AddParameter(CParamIndex(3860), TYPE_BYTE);
    for (int number = 3300; number <= 3309; ++number) store.AddToDownloadList(number, 10);
    for (int number = 3820; number <= 3829; ++number) store.AddToDownloadList(number, 1);
    for (int number = 3840; number <= 3849; ++number) store.AddToDownloadList(number, 1);
    store.AddToDownloadList(1000, 2);
  }

  // Talk groups 1 to inUse get valid numbers, the next one the unused number.
  void UseTalkGroups(int inUse) {
    // t runs through ten tables of 200, and MapListIndex turns it into the table and row that hold
    // it. Valid numbers end at 2000, so none collides with 2047; with inUse at 2000 no unused
    // number is written.
    for (int t = 1; t <= 2000; ++t)
      *static_cast<std::uint16_t*>(store[MapListIndex(CParamIndex(3300, t, 1))]) =
          t <= inUse ? t : 2047;
  }

  void SetByte(const CParamIndex& index, std::uint8_t value) {
    *static_cast<std::uint8_t*>(store[index]) = value;
  }

  std::vector<int> Remaining() {
    std::vector<int> numbers;
    // The loop header has no step: reading the next number is what moves towards the end. The size
    // is read too, which keeps both cursors on the same entry.
    for (store.RewindDownloadList(); !store.IsDownloadListEnd();) {
      numbers.push_back(store.GetNextDownloadNumber());
      store.GetNextDownloadSize();
    }
    return numbers;
  }

  CParamData store{0, 0};
};

std::vector<int> Range(int first, int last) {
  std::vector<int> numbers;
  for (int n = first; n <= last; ++n) numbers.push_back(n);
  return numbers;
}

}  // namespace

TEST(DownloadList, EntriesKeepTheirOrderAndCursorsMoveApart) {
  CParamData store(0, 0);
  store.AddParameter(CParamIndex(3860), TYPE_BYTE);
  store.RewindDownloadList();
  EXPECT_TRUE(store.IsDownloadListEnd());
  store.AddToDownloadList(3300, 400);
  store.AddToDownloadList(1000, 0x10002);
  EXPECT_TRUE(store.IsInDownloadList(1000));
  EXPECT_FALSE(store.IsInDownloadList(1001));
  // The total uses the whole 0x10002, so it is 404 + 65542 = 65946.
  EXPECT_EQ(store.GetDownloadListSize(false), 400 + 4 + 0x10002 + 4);

  store.RewindDownloadList();
  EXPECT_EQ(store.GetNextDownloadNumber(), 3300);
  EXPECT_EQ(store.GetNextDownloadNumber(), 1000);
  // The end depends on the number cursor alone: no size has been read yet.
  EXPECT_TRUE(store.IsDownloadListEnd());
  EXPECT_EQ(store.GetNextDownloadSize(), 400);
  EXPECT_EQ(store.GetNextDownloadSize(), 2);  // the low 16 bits
  EXPECT_TRUE(ThrowsRulesError(
      [&] { store.GetNextDownloadNumber(); },
      "CParamData::GetNextDownloadNumber: No more entries in the download list", 0));

  store.ClearDownloadList();
  EXPECT_EQ(store.GetDownloadListSize(false), 0);
}

TEST(DownloadList, SizeWithoutTrimRemovesNothing) {
  CParamData store(0, 0);
  // 3860 is read even when nothing is trimmed, so the store must define it; 3300 can stay
  // undefined here.
  store.AddParameter(CParamIndex(3860), TYPE_BYTE);
  store.AddToDownloadList(3300, 400);
  store.AddToDownloadList(1000, 2);
  EXPECT_EQ(store.GetDownloadListSize(false), 410);
  EXPECT_EQ(store.GetDownloadListSize(false), 410);
}

TEST(DownloadList, SizeNeedsParameter3860) {
  CParamData store(0, 0);
  store.AddToDownloadList(1000, 2);
  EXPECT_TRUE(ThrowsRulesError([&] { store.GetDownloadListSize(false); },
                               "CParamData::operator[]: Parameter not defined", 0));
}

TEST_F(DownloadListTrim, TalkGroupTablesFollowTheTalkGroupsInUse) {
  struct Case {
    int inUse;
    int lastTableKept;
  } cases[] = {{850, 3304}, {800, 3303}, {801, 3304}, {1000, 3304}, {1001, 3305}, {2000, 3309}};
  for (const auto& c : cases) {
    store.ClearDownloadList();
    // The previous case has removed entries, so the tables are listed afresh. With the other
    // entries left out, the size depends on the tables alone: 850 talk groups need five tables of
    // 200, giving 5 * 14 = 70.
    for (int number = 3300; number <= 3309; ++number) store.AddToDownloadList(number, 10);
    UseTalkGroups(c.inUse);
    EXPECT_EQ(store.GetDownloadListSize(true), (c.lastTableKept - 3300 + 1) * 14) << c.inUse;
    EXPECT_EQ(Remaining(), Range(3300, c.lastTableKept)) << c.inUse;
  }
}

TEST_F(DownloadListTrim, BlocksOf3805StayWhenTheLastEntryOrAMarkedEntryIsInThem) {
  UseTalkGroups(2000);
  // A block covers 20 entries of 3805. Entry 25 falls in the second, 21 to 40, which keeps 3821
  // and 3841; the other blocks go, as they hold no marked entry.
  SetByte(CParamIndex(3860), 25);
  std::vector<int> expected = Range(3300, 3309);
  expected.push_back(3821);
  expected.push_back(3841);
  expected.push_back(1000);
  store.GetDownloadListSize(true);
  EXPECT_EQ(Remaining(), expected);

  // Removed entries are gone for good; a marked entry in a later block no longer brings them back.
  SetByte(CParamIndex(3805, 45), 1);
  store.GetDownloadListSize(true);
  EXPECT_EQ(Remaining(), expected);
}

TEST_F(DownloadListTrim, MarkedEntryKeepsItsBlock) {
  UseTalkGroups(2000);
  SetByte(CParamIndex(3860), 25);
  // Entry 45 lies in 41 to 60 and keeps 3822 and 3842; entry 200 lies in 181 to 200 and keeps 3829
  // and 3849.
  SetByte(CParamIndex(3805, 45), 1);
  SetByte(CParamIndex(3805, 200), 3);
  SetByte(CParamIndex(3805, 70), 2);  // bit 0 clear: no mark
  std::vector<int> expected = Range(3300, 3309);
  for (int number : {3821, 3822, 3829, 3841, 3842, 3849, 1000}) expected.push_back(number);
  // Ten tables of 10 + 4, six block entries of 1 + 4 and 1000 with 2 + 4 make 176.
  EXPECT_EQ(store.GetDownloadListSize(true), 10 * 14 + 6 * 5 + 6);
  EXPECT_EQ(Remaining(), expected);
}

TEST_F(DownloadListTrim, MissingParameterLeavesTheListAsItWas) {
  // Tables 3301 to 3309 and 3805 are undefined here, so trimming throws. Both entries are still
  // listed afterwards: 2 * (10 + 4) = 28.
  CParamData partial(0, 0);
  partial.AddParameter(CParamIndex(3860), TYPE_BYTE);
  partial.AddTable(3300, 1, 200, 1, 10, TYPE_WORD);
  partial.AddToDownloadList(3304, 10);
  partial.AddToDownloadList(3820, 10);
  EXPECT_TRUE(ThrowsRulesError([&] { partial.GetDownloadListSize(true); },
                               "CParamData::operator[]: Parameter not defined", 0));
  EXPECT_EQ(partial.GetDownloadListSize(false), 28);
}
