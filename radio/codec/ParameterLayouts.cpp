/*
 * Answers, for a parameter number, which layout it has on the link and which rows the store holds
 * for it. FindFixedTable and FindRecordList return pointers to constants that last as long as the
 * program, so callers never free them; null means the number has no such layout. ListRows asks the
 * store instead, because the rows depend on the customisation.
 */
#include "radio/codec/ParameterLayouts.h"

#include "model/ParamData.h"

namespace {

// Both ends of the number range are included: 3820 to 3829 share one layout of 20 by 75 elements,
// 3000 bytes at two bytes each.
struct NumberedTable {
  int firstNumber, lastNumber;
  FixedTableLayout layout;
};

constexpr NumberedTable kFixedTables[] = {
    {3390, 3390, {0, 3, 0, 9, 2, 2}},   {3395, 3395, {0, 3, 0, 9, 1, 1}},
    {3360, 3360, {0, 9, 0, 9, 2, 2}},   {3361, 3361, {0, 9, 0, 9, 1, 1}},
    {3364, 3364, {0, 9, 0, 9, 1, 1}},   {3430, 3430, {1, 4, 1, 2, 1, 1}},
    {3431, 3431, {1, 12, 1, 2, 1, 1}},  {3460, 3460, {1, 4, 1, 8, 1, 1}},
    {3461, 3461, {1, 4, 1, 8, 1, 4}},   {3820, 3829, {0, 19, 0, 74, 2, 2}},
    {3840, 3849, {0, 19, 0, 74, 1, 1}},
};

}  // namespace

const FixedTableLayout* FindFixedTable(int number) {
  for (const auto& table : kFixedTables)
    if (number >= table.firstNumber && number <= table.lastNumber) return &table.layout;
  return nullptr;
}

const RecordListLayout* FindRecordList(int number) {
  static constexpr RecordListLayout kNamed{RecordListGroup::NamedEntries, 2};
  static constexpr RecordListLayout k9000{RecordListGroup::Flags9000, 4};
  static constexpr RecordListLayout k9100{RecordListGroup::Entries9100, 3};
  static constexpr RecordListLayout k9200{RecordListGroup::Entries9200, 8};
  if (IsOneOf(number,
              {3107, 3133, 3161, 3653, 3656, 3657, 3676, 3731, 3737, 3739, 3742, 3745, 3748, 3750,
               5000, 5002, 5004, 5040, 5060, 5065, 5070, 6320, 6824, 6825, 6834, 7182, 8195, 8196}))
    return &kNamed;
  if (number == 9000) return &k9000;
  if (number == 9100) return &k9100;
  if (number == 9200) return &k9200;
  return nullptr;
}

RowRange ListRows(const CParamData& store, int number) {
  RowRange rows;
  // When both lookups fail, a fresh empty range is returned, whatever they left in rows.
  if (!store.GetListRange(CParamIndex(number, CParamIndex::kAny, 1), rows.first, rows.last) &&
      !store.GetListRange(CParamIndex(number, CParamIndex::kAny, CParamIndex::kAny), rows.first,
                          rows.last))
    return {};
  return rows;
}
