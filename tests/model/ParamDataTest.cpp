/*
 * Builds small parameter stores and checks how they create, find, flag, walk and empty their
 * elements. The Add calls create the elements of a list and, beside them, a template whose running
 * index is -2; the template carries the type and the key for range lookups, but has no value
 * storage and is left out of a walk. Lookups go by the full index, while some operations take just
 * the parameter number. The tests share no store, and many pin exact error texts, since a caller
 * can tell the end of a walk from a failure only by the code of the exception.
 */
#include "model/ParamData.h"

#include <gtest/gtest.h>

#include <vector>

#include "ModelTestSupport.h"

namespace {

// Collects the elements in walk order. The index is the cursor: FirstParameter sets it and
// NextParameter moves on from it. The end comes as a CRulesError with code 27, thrown before the
// push_back, so an empty store gives an empty vector. Another code fails the test but still
// returns what was visited.
std::vector<CParamIndex> Walk(CParamData& store) {
  std::vector<CParamIndex> visited;
  CParamIndex index;
  try {
    // The loop has no condition because the exception is its way out.
    for (visited.push_back(store.FirstParameter(index));;
         visited.push_back(store.NextParameter(index)))
      ;
  } catch (const CRulesError& error) {
    EXPECT_EQ(error.GetCode(), 27);
  }
  return visited;
}

}  // namespace

// The list makes three elements and the template (3000, -2), four records with a type. The walk
// still counts three, since it passes over the template.
TEST(ParamData, AddListCreatesElementsTemplateAndRange) {
  CParamData store(0, 0);
  store.AddList(3000, 1, 3, TYPE_BYTE);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(store.GetParameterType(CParamIndex(3000, i)), TYPE_BYTE);
  EXPECT_EQ(store.GetParameterType(CParamIndex(3000, -2)), TYPE_BYTE);

  int first = 0, last = 0;
  ASSERT_TRUE(store.GetListRange(CParamIndex(3000, -2), first, last));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 3);
  // A template answers for type and range but has no value, so asking for its storage is refused.
  EXPECT_TRUE(ThrowsRulesError(
      [&] { store[CParamIndex(3000, -2)]; },
      "CParamData::operator[]: Attempt to access parameter storage without all indices", 0));
  EXPECT_EQ(Walk(store).size(), 3u);
  EXPECT_TRUE(store.IsListParameter(3000));
  EXPECT_TRUE(store.IsOneDimensionalList(3000));
  EXPECT_FALSE(store.IsListParameter(3001));
}

// The four ways to define a list differ in which index runs: the second for a sub-list, the first
// for AddListAtSubIndex2, and both for a table. The running index is the one set to -2 when the
// range is looked up.
TEST(ParamData, ListShapesAndTheirDefinitions) {
  CParamData store(0, 0);
  store.AddSubList(3100, 1, 0, 4, TYPE_WORD);
  store.AddSubList(3100, 2, 5, 9, TYPE_WORD);
  store.AddListAtSubIndex2(3200, 1, 16, 3, TYPE_BIT);
  store.AddTable(3300, 1, 200, 1, 10, TYPE_WORD);

  // Starting values that no range here contains, so that a lookup which leaves them unwritten
  // shows.
  int first = -7, last = -7;
  // All sub-lists of one number share the key (n, -2): the last one keeps its definition.
  ASSERT_TRUE(store.GetListRange2(CParamIndex(3100, -2), first, last));
  // The range 5 to 9 and the first index 2 are those of the second sub-list.
  EXPECT_EQ(first, 5);
  EXPECT_EQ(last, 9);
  EXPECT_EQ(store.GetListFirst(CParamIndex(3100, -2)), 2);
  // Replacing the shared definition doesn't remove elements: those of the first sub-list are still
  // there with their type.
  EXPECT_EQ(store.GetParameterType(CParamIndex(3100, 1, 4)), TYPE_WORD);
  EXPECT_EQ(store.GetParameterType(CParamIndex(3100, 2, -2)), TYPE_WORD);

  ASSERT_TRUE(store.GetListRange(CParamIndex(3200, -2, 3), first, last));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 16);
  EXPECT_FALSE(store.IsOneDimensionalList(3200));
  EXPECT_FALSE(store.IsOneDimensionalList(3100));

  ASSERT_TRUE(store.GetListRange(CParamIndex(3300, -2, -2), first, last));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 200);
  ASSERT_TRUE(store.GetListRange2(CParamIndex(3300, -2, -2), first, last));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 10);
  EXPECT_EQ(store.GetListLast(CParamIndex(3300, -2, -2)), 200);

  // A table is defined under (3300, -2, -2), so the key (3300, -2) finds nothing, and the failed
  // lookup must leave the caller's variables as they were.
  first = last = 42;
  EXPECT_FALSE(store.GetListRange(CParamIndex(3300, -2), first, last));
  EXPECT_EQ(first, 42);
  EXPECT_EQ(last, 42);
  // Two sub-lists of 5, the 16 elements at second index 3, and 200 times 10 from the table.
  EXPECT_EQ(Walk(store).size(), 10u + 16u + 2000u);
}

// Adding a list fills in the missing elements and leaves an existing one alone. An element that
// needs a type of its own can therefore be added before its list.
TEST(ParamData, ExistingElementsKeepTheirType) {
  CParamData store(0, 0);
  store.AddParameter(CParamIndex(3000, 2), TYPE_STRING);
  store.AddList(3000, 1, 3, TYPE_BYTE);
  EXPECT_EQ(store.GetParameterType(CParamIndex(3000, 2)), TYPE_STRING);
  EXPECT_EQ(store.GetParameterType(CParamIndex(3000, 3)), TYPE_BYTE);
}

// The refusal comes before the record is entered, so the number stays unknown afterwards.
// TYPE_NO_STORAGE is a valid type, but its storage is a null pointer and not an error; code that
// uses operator[] has to check for it.
TEST(ParamData, InvalidTypesAreRefusedAndAddNothing) {
  CParamData store(0, 0);
  for (int type : {9, 12, 17, 25, -1}) {
    EXPECT_TRUE(
        ThrowsRulesError([&] { store.AddParameter(CParamIndex(100), type); },
                         "CParamData::CParameterData::CParameterData: Invalid Parameter Type", 0))
        << type;
  }
  EXPECT_FALSE(store.HasParameterNumber(100));
  store.AddParameter(CParamIndex(101), TYPE_NO_STORAGE);
  EXPECT_EQ(store.GetParameterType(CParamIndex(101)), TYPE_NO_STORAGE);
  EXPECT_EQ(store[CParamIndex(101)], nullptr);
}

// The storage comes back untyped, so the caller must cast to the type that belongs to the element,
// such as std::uint16_t for TYPE_WORD. A wrong cast is not noticed by the compiler.
TEST(ParamData, ValueStorageStartsAsSpecifiedPerType) {
  CParamData store(0, 0);
  store.AddParameter(CParamIndex(1), TYPE_STRING);
  store.AddParameter(CParamIndex(2), TYPE_12NC);
  store.AddParameter(CParamIndex(3), TYPE_TSI);
  store.AddParameter(CParamIndex(4), TYPE_WORD);
  EXPECT_EQ(*static_cast<std::string*>(store[CParamIndex(1)]), "");
  const auto& nc = *static_cast<type12NC*>(store[CParamIndex(2)]);
  EXPECT_EQ(nc.first + nc.second + nc.third, 0u);
  EXPECT_EQ(static_cast<typeTSI*>(store[CParamIndex(3)])->text, "");
  *static_cast<std::uint16_t*>(store[CParamIndex(4)]) = 0xBEEF;
  EXPECT_EQ(*static_cast<std::uint16_t*>(store[CParamIndex(4)]), 0xBEEF);
}

// A second AddExtraParameter for the same number is ignored, length included: 3 stays although 9
// is asked for, and the byte already changed keeps its value.
TEST(ParamData, ExtraParameterHoldsFFBytesAndIsCreatedOnce) {
  CParamData store(0, 0);
  store.AddParameter(CParamIndex(6000), TYPE_BYTE);
  store.AddExtraParameter(5000, 3);
  auto& bytes = *static_cast<ExtraBytes*>(store[CParamIndex(5000)]);
  EXPECT_EQ(bytes, (ExtraBytes{0xFF, 0xFF, 0xFF}));
  bytes[0] = 1;
  store.AddExtraParameter(5000, 9);
  EXPECT_EQ(store.GetExtraTypeDatabaseLength(5000), 3);
  // The number is compared in 16 bits: 70536 less 65536 is 5000 again.
  EXPECT_EQ(store.GetExtraTypeDatabaseLength(5000 + 65536), 3);
  EXPECT_EQ(bytes[0], 1);
  // An element of another type (6000) and a number not in the store (7000) get the same refusal,
  // so the error doesn't tell them apart.
  for (int number : {6000, 7000}) {
    EXPECT_TRUE(ThrowsRulesError([&] { store.GetExtraTypeDatabaseLength(number); },
                                 "CParamData::GetExtraTypeDatabaseLength: Not Extra Type", 0));
  }
}

// The texts are pinned as they are thrown, and some carry another method's name: IsIgnored reports
// SetIgnore, GetUnicode reports SetUnicode, and GetText reports GetParameterType, so the text
// alone doesn't identify the call.
TEST(ParamData, LookupsOfAbsentElementsNameTheirOperation) {
  CParamData store(0, 0);
  const CParamIndex absent(42);
  struct Case {
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {[&] { store.GetParameterType(absent); },
       "CParamData::GetParameterType: Parameter not defined"},
      {[&] { store.GetParameter(absent.GetKey()); },
       "CParamData::GetParameter: Parameter not defined"},
      {[&] { store.IsParameterVisible(absent); },
       "CParamData::IsParameterVisible: Parameter not defined"},
      {[&] { store.SetParameterVisible(absent, true); },
       "CParamData::SetParameterVisible: Parameter not defined"},
      {[&] { store.IsParameterEnabled(absent); },
       "CParamData::IsParameterEnabled: Parameter not defined"},
      {[&] { store.SetParameterEnabled(absent, true); },
       "CParamData::SetParameterEnabled: Parameter not defined"},
      {[&] { store[absent]; }, "CParamData::operator[]: Parameter not defined"},
      {[&] { store.SetIgnore(absent); }, "CParamData::SetIgnore: Parameter not defined"},
      {[&] { store.IsIgnored(absent); }, "CParamData::SetIgnore: Parameter not defined"},
      {[&] { store.SetIgnoreForComms(absent); },
       "CParamData::SetIgnoreForComms: Parameter not defined"},
      {[&] { store.GetIgnoreForComms(absent); },
       "CParamData::SetIgnoreForComms: Parameter not defined"},
      {[&] { store.SetUnicode(absent, nullptr, 0); },
       "CParamData::SetUnicode: Parameter not defined"},
      {[&] {
         const unsigned char* d;
         int n;
         store.GetUnicode(absent, d, n);
       },
       "CParamData::SetUnicode: Parameter not defined"},
      {[&] {
         std::string t;
         store.GetText(absent, t);
       },
       "CParamData::GetParameterType: Parameter not defined"},
  };
  for (const auto& c : cases) EXPECT_TRUE(ThrowsRulesError(c.call, c.message, 0)) << c.message;
}

// An element of TYPE_NONE exists, so the lookup succeeds, but visibility, enabling and storage are
// refused with "not initialized" in place of "not defined".
TEST(ParamData, UninitializedElementsRefuseFlagsAndStorage) {
  CParamData store(0, 0);
  const CParamIndex none(42);
  store.AddParameter(none, TYPE_NONE);
  struct Case {
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {[&] { store.IsParameterVisible(none); },
       "CParamData::IsParameterVisible: Parameter not initialized"},
      {[&] { store.SetParameterVisible(none, true); },
       "CParamData::SetParameterVisible: Parameter not initialized"},
      {[&] { store.IsParameterEnabled(none); },
       "CParamData::IsParameterEnabled: Parameter not initialized"},
      {[&] { store.SetParameterEnabled(none, true); },
       "CParamData::SetParameterEnabled: Parameter not initialized"},
      {[&] { store[none]; }, "CParamData::operator[]: Parameter not initialized"},
  };
  for (const auto& c : cases) EXPECT_TRUE(ThrowsRulesError(c.call, c.message, 0)) << c.message;
  // The ignore flag is the exception: it can be set and read on such an element.
  store.SetIgnore(none);
  EXPECT_TRUE(store.IsIgnored(none));
}

// The store-wide flag goes up with the first ignored element, and ClearAllIgnores takes down both
// it and the element's own flag.
TEST(ParamData, IgnoreFlagsAndTheAnyIgnoredFlag) {
  CParamData store(0, 0);
  store.AddList(10, 1, 3, TYPE_BIT);
  EXPECT_FALSE(store.IsAnyIgnored());
  store.SetIgnore(CParamIndex(10, 2));
  EXPECT_TRUE(store.IsAnyIgnored());
  store.ClearAllIgnores();
  EXPECT_FALSE(store.IsAnyIgnored());
  EXPECT_FALSE(store.IsIgnored(CParamIndex(10, 2)));

  // The flag for communication belongs to the single element: its neighbour in the list keeps its
  // own.
  store.SetIgnoreForComms(CParamIndex(10, 1));
  EXPECT_TRUE(store.GetIgnoreForComms(CParamIndex(10, 1)));
  EXPECT_FALSE(store.GetIgnoreForComms(CParamIndex(10, 3)));
}

// The second argument decides what happens to the other numbers. With false, 10 is disabled and 11
// left alone; with true, 11 is disabled and 10, disabled before, is enabled again.
TEST(ParamData, VisibilityAndEnablingByNumber) {
  CParamData store(0, 0);
  store.AddList(10, 1, 2, TYPE_BIT);
  store.AddParameter(CParamIndex(11), TYPE_BIT);
  EXPECT_TRUE(store.IsParameterVisible(CParamIndex(11)));

  store.DisableParameterNumber(10, false);
  EXPECT_FALSE(store.IsParameterEnabled(CParamIndex(10, 1)));
  EXPECT_FALSE(store.IsParameterEnabled(CParamIndex(10, 2)));
  EXPECT_TRUE(store.IsParameterEnabled(CParamIndex(11)));
  store.DisableParameterNumber(11, true);
  EXPECT_TRUE(store.IsParameterEnabled(CParamIndex(10, 1)));
  EXPECT_FALSE(store.IsParameterEnabled(CParamIndex(11)));

  store.HideParameterNumber(11, true);
  EXPECT_FALSE(store.IsParameterVisible(CParamIndex(11)));
  EXPECT_TRUE(store.IsParameterVisible(CParamIndex(10, 2)));
  // Setting the visibility of the whole store overrides what was hidden by number.
  store.SetAllParametersVisible(true);
  EXPECT_TRUE(store.IsParameterVisible(CParamIndex(11)));
  store.SetAllParametersVisible(false);
  EXPECT_FALSE(store.IsParameterVisible(CParamIndex(10, 1)));
}

// 65543 is 7 in its low 16 bits and so finds parameter 7. The number matches whatever the
// sub-indices are, here (7, 1).
TEST(ParamData, HasParameterNumberComparesIn16Bits) {
  CParamData store(0, 0);
  store.AddParameter(CParamIndex(7, 1), TYPE_BIT);
  EXPECT_TRUE(store.HasParameterNumber(7));
  EXPECT_TRUE(store.HasParameterNumber(7 + 65536));
  EXPECT_FALSE(store.HasParameterNumber(8));
  EXPECT_EQ(store.GetParameter(CParamIndex(7, 1).GetKey()), CParamIndex(7, 1));
}

TEST(ParamData, WalkFollowsBucketOrderNewestFirstWithinABucket) {
  CParamData store(0, 0);
  // Buckets, (key >> 4) % 1001: 1000 -> 1000, 2 -> 275, 1001 -> 91, 3300.1.x -> 313,
  // 1 and 1002 -> 183, 7 -> 735.
  const CParamIndex added[] = {CParamIndex(1000),       CParamIndex(2),          CParamIndex(1001),
                               CParamIndex(3300, 1, 1), CParamIndex(3300, 1, 2), CParamIndex(1),
                               CParamIndex(1002),       CParamIndex(7)};
  for (const auto& index : added) store.AddParameter(index, TYPE_BYTE);
  const std::vector<CParamIndex> expected = {
      CParamIndex(1001),       CParamIndex(1002),       CParamIndex(1), CParamIndex(2),
      CParamIndex(3300, 1, 2), CParamIndex(3300, 1, 1), CParamIndex(7), CParamIndex(1000)};
  EXPECT_EQ(Walk(store), expected);
  // A second walk starts again from the beginning.
  EXPECT_EQ(Walk(store), expected);
}

// Code 27 covers two cases with different texts: a store without records, and a walk that finds no
// further element.
TEST(ParamData, EndOfWalkIsCode27WithItsOwnTexts) {
  CParamData store(0, 0);
  CParamIndex index;
  EXPECT_TRUE(ThrowsRulesError([&] { store.FirstParameter(index); },
                               "CParamData::FirstParameter: No parameters in CParamData", 27));
  store.AddList(3000, 1, 2, TYPE_BYTE);
  store.RemoveAll();
  store.Reset();
  EXPECT_TRUE(ThrowsRulesError([&] { store.FirstParameter(index); },
                               "CParamData::FirstParameter: No parameters in CParamData", 27));

  // Templates alone count as records but not as elements, so the first step already reports the
  // end and not an empty store.
  store.AddParameter(CParamIndex(5, -2), TYPE_BYTE);
  store.AddParameter(CParamIndex(6, 1, -2), TYPE_BYTE);
  EXPECT_TRUE(ThrowsRulesError([&] { store.FirstParameter(index); },
                               "CParamIndex::NextParameter: No more parameters in CParamData", 27));

  store.AddParameter(CParamIndex(5, 1), TYPE_BYTE);
  EXPECT_EQ(store.FirstParameter(index), CParamIndex(5, 1));
  EXPECT_EQ(index, CParamIndex(5, 1));
  // Asking again past the end gives the same error, so a caller may repeat the call.
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(ThrowsRulesError([&] { store.NextParameter(index); },
                                 "CParamIndex::NextParameter: No more parameters in CParamData",
                                 27));
  }
}

// A sub-list takes the place of a list of its number under their shared key, and the other way
// round: the shape is the last one's.
TEST(ParamData, AListReplacedUnderItsKeyTakesTheShapeOfTheLastDefinition) {
  // Both definitions lie under (3400, -2), so the later one replaces the earlier. The second pair
  // runs in the opposite order, and a number without a list is not one-dimensional either.
  CParamData store(0, 0);
  store.AddList(3400, 1, 3, TYPE_BYTE);
  store.AddSubList(3400, 1, 1, 3, TYPE_BYTE);
  EXPECT_FALSE(store.IsOneDimensionalList(3400));
  store.AddSubList(3500, 1, 1, 3, TYPE_BYTE);
  store.AddList(3500, 1, 3, TYPE_BYTE);
  EXPECT_TRUE(store.IsOneDimensionalList(3500));
  EXPECT_TRUE(store.IsListParameter(3500));
  EXPECT_FALSE(store.IsOneDimensionalList(3600));
}

// Lists and the download list are kept apart from the records, so each is checked by itself.
TEST(ParamData, RemoveAllEmptiesRecordsListsAndTheDownloadList) {
  CParamData store(0, 0);
  store.AddList(3000, 1, 3, TYPE_BYTE);
  store.AddToDownloadList(3000, 3);
  store.RemoveAll();
  EXPECT_FALSE(store.HasParameterNumber(3000));
  EXPECT_FALSE(store.IsListParameter(3000));
  // After the rewind, standing at the end means that the list is empty and not merely read
  // through.
  store.RewindDownloadList();
  EXPECT_TRUE(store.IsDownloadListEnd());
}
