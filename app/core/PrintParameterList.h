#pragma once
// The customisation report's fixed order: the parameter numbers in the order they are printed,
// grouped by the form view's tabs, and how each number is walked (a single value, a list, a
// table printed group by group, or a table printed record by record).

#include <array>
#include <cstddef>

// 462 entries; 8650 stands twice in a row (see CustomisationReport, which prints it once).
constexpr std::size_t kPrintListSize = 462;
extern const std::array<int, kPrintListSize> PrintParameterList;

// The print-list indexes [begin, end) of one tab (0 General .. 12 Dial.).
struct PrintListRange {
  int begin;
  int end;
};
PrintListRange PrintListRangeOfTab(int tab);

enum class PrintKind {
  Single,        // one value
  PlainList,     // 21: sub-index 1 from first to last, no heading, no indent
  List,          // a one-dimensional list: heading, then each element
  GroupedTable,  // for each sub-index 2 a heading, then sub-index 1 from first to last
  NestedTable,   // for each sub-index 1 a sub-heading, then sub-index 2 from first to last
};
// `oneDimensionalList`: the store holds the number as a one-dimensional list.
PrintKind PrintKindOf(int number, bool oneDimensionalList);

// The sub-index 2 groups a grouped table prints (1 to this); 0 for other numbers.
int GroupedTableGroups(int number);
// 9000 always prints five elements a group; 9100 and 9200 print to the list's last, 10 and 21
// when the store has no range for them (9000: 5). -1 for the other numbers.
int GroupedTableFixedLast(int number);
int GroupedTableDefaultLast(int number);
// 9000, 9100 and 9200 start their first group at sub-index 1 whatever the list's first.
bool GroupedTableStartsAtOne(int number);
