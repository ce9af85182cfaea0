/*
 * Checks the order in which CParamIterator walks a store and which parameter numbers it leaves
 * out. Each test fills a CParamData, then steps with First and Next until the end marker appears.
 */
#include "model/ParamIterator.h"

#include <gtest/gtest.h>

#include <vector>

#include "ModelTestSupport.h"
#include "model/ParamData.h"

namespace {

// The index 65535.0.0 marks the end and is not an element, so the loop stops before storing it. A
// store without visible elements gives an empty vector.
std::vector<CParamIndex> Iterate(CParamData& store) {
  CParamIterator iterator(&store);
  std::vector<CParamIndex> order;
  CParamIndex index;
  for (iterator.First(index); index != CParamIndex(65535, 0, 0); iterator.Next(index))
    order.push_back(index);
  return order;
}

}  // namespace

TEST(ParamIterator, AscendingKeysWithoutTheNumbersThatNeverReachAFile) {
  CParamData store(0, 0);
  store.AddParameter(CParamIndex(901, 1), TYPE_STRING);
  store.AddParameter(CParamIndex(3300, 1, 1), TYPE_WORD);
  store.AddParameter(CParamIndex(1000), TYPE_BYTE);
  EXPECT_EQ(Iterate(store), (std::vector{CParamIndex(1000), CParamIndex(3300, 1, 1)}));
}

TEST(ParamIterator, SkipsPinsHardwareCodeAndTemplatesInAnyShape) {
  CParamData store(0, 0);
  // 6120 and 6125 are skipped, but 6121, added below, must appear, so the exclusion is by single
  // numbers and not by the range between them.
  for (int number : {6120, 6125, 6140, 996}) store.AddParameter(CParamIndex(number), TYPE_BYTE);
  store.AddList(901, 1, 8, TYPE_STRING);
  store.AddList(996, 1, 2, TYPE_BYTE);
  store.AddTable(5, 1, 2, 1, 2, TYPE_BYTE);
  store.AddParameter(CParamIndex(5, 1), TYPE_BYTE);
  store.AddParameter(CParamIndex(6121), TYPE_BYTE);
  // An element without sub-index 2 sorts after those of its sub-index 1 that have one.
  EXPECT_EQ(Iterate(store),
            (std::vector{CParamIndex(5, 1, 1), CParamIndex(5, 1, 2), CParamIndex(5, 1),
                         CParamIndex(5, 2, 1), CParamIndex(5, 2, 2), CParamIndex(6121)}));
}

TEST(ParamIterator, EmptyStoreEndsAtOnceAndTheEndRepeats) {
  CParamData store(0, 0);
  CParamIterator iterator(&store);
  CParamIndex index;
  iterator.First(index);
  EXPECT_EQ(index, CParamIndex(65535, 0, 0));
  // Stepping on from the end must give the end again and not wrap round to the first element.
  iterator.Next(index);
  EXPECT_EQ(index, CParamIndex(65535, 0, 0));
}

TEST(ParamIterator, SortsALargeStore) {
  CParamData store(0, 0);
  // Tables are added from the highest number down, so insertion order cannot pass for sorted
  // order.
  for (int number = 3309; number >= 3300; --number)
    store.AddTable(number, 1, 200, 1, 10, TYPE_WORD);
  store.AddList(12, 1, 250, TYPE_BYTE);
  const auto order = Iterate(store);
  // Ten tables of 200 by 10 give 20000 elements, and the list adds 250. The strict comparison
  // below also rules out duplicates.
  ASSERT_EQ(order.size(), 20250u);
  for (std::size_t i = 1; i < order.size(); ++i)
    ASSERT_LT(order[i - 1].GetKey(), order[i].GetKey()) << i;
  EXPECT_EQ(order.front(), CParamIndex(12, 1));
  EXPECT_EQ(order.back(), CParamIndex(3309, 200, 10));
}
