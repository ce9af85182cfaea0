#pragma once
// The fixed table of alignment parameters (numbers 900 to 990). Its order is the order of the
// alignment store's check list, one byte per element: a parameter's elements take the bytes
// after those of the rows above it.

#include <cstddef>
#include <optional>
#include <span>

#include "model/ParamIndex.h"

struct AlignParamRow {
  enum class Shape {
    Single,    // n
    Elements,  // n.first ... n.(first + count1 - 1), separate elements (the hardware code 901)
    List,      // n.i, i = first ... first + count1 - 1, a list of the rule file
    Matrix,    // n.i.j, i = 0 ... count1 - 1, j = 0 ... count2 - 1, a table of the rule file
  };
  int number;
  Shape shape;
  int first = 0;
  int count1 = 1;
  int count2 = 1;

  int ElementCount() const { return count1 * count2; }
};

constexpr std::size_t kAlignCheckListSize = 344;

std::span<const AlignParamRow> AlignParamRows();
// The row of a parameter number; nullptr for a number the table does not hold.
const AlignParamRow* FindAlignParamRow(int number);
// The check-list byte of the row's first element.
std::size_t AlignRowStart(const AlignParamRow& row);
// The element at `offset` (0 ... ElementCount() - 1) within its row, and back: nothing when the
// index's sub-indices do not name an element of the row.
CParamIndex AlignRowElement(const AlignParamRow& row, int offset);
std::optional<int> AlignRowOffset(const AlignParamRow& row, const CParamIndex& index);

// Calls visit(index, checkListByte) for every element of the table, in check-list order.
template <class Visit>
void ForEachAlignElement(Visit&& visit) {
  std::size_t position = 0;
  for (const AlignParamRow& row : AlignParamRows())
    for (int offset = 0; offset < row.ElementCount(); ++offset)
      visit(AlignRowElement(row, offset), position++);
}
