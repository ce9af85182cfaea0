/*
 * Holds the ordered rows of alignment parameters and converts between a row, a position within it
 * and a parameter index. A caller finds a row by number, adds AlignRowStart to an element's offset
 * to get its check-list byte, and uses AlignRowElement and AlignRowOffset as inverses of each
 * other. The rows are constant static data, so the pointers and spans handed out stay valid while
 * the program runs.
 */
#include "alignment/AlignParamTable.h"

#include <array>

namespace {

using Shape = AlignParamRow::Shape;

constexpr std::array<AlignParamRow, 27> kRows = {{
    {900, Shape::List, 0, 9},      {901, Shape::Elements, 1, 8}, {902, Shape::Single},
    {905, Shape::List, 0, 5},      {910, Shape::Single},         {920, Shape::Matrix, 0, 7, 7},
    {921, Shape::Matrix, 0, 7, 7}, {922, Shape::List, 0, 128},   {925, Shape::Single},
    {930, Shape::Matrix, 0, 3, 4}, {932, Shape::Single},         {933, Shape::Single},
    {934, Shape::Single},          {935, Shape::Single},         {936, Shape::Single},
    {937, Shape::Single},          {938, Shape::List, 0, 16},    {939, Shape::List, 0, 32},
    {940, Shape::Single},          {950, Shape::List, 0, 6},     {951, Shape::List, 0, 6},
    {952, Shape::List, 0, 9},      {953, Shape::Single},         {960, Shape::Single},
    {970, Shape::Single},          {980, Shape::Single},         {990, Shape::Single},
}};

constexpr std::size_t TotalElements() {
  std::size_t total = 0;
  // The product is written out because ElementCount() is not constexpr and could not be called in
  // a constant expression.
  for (const auto& row : kRows) total += static_cast<std::size_t>(row.count1 * row.count2);
  return total;
}
static_assert(TotalElements() == kAlignCheckListSize);

}  // namespace

std::span<const AlignParamRow> AlignParamRows() { return kRows; }

const AlignParamRow* FindAlignParamRow(int number) {
  for (const auto& row : kRows)
    if (row.number == number) return &row;
  return nullptr;
}

// Sums the elements of the rows above, so 905 starts at 9 + 8 + 1 = 18. The row is recognised by
// address: it must be a reference into the table, as a copy would match nothing and give the
// total, 344.
std::size_t AlignRowStart(const AlignParamRow& row) {
  std::size_t start = 0;
  for (const auto& above : kRows) {
    if (&above == &row) break;
    start += static_cast<std::size_t>(above.ElementCount());
  }
  return start;
}

CParamIndex AlignRowElement(const AlignParamRow& row, int offset) {
  switch (row.shape) {
    case Shape::Single:
      return CParamIndex(row.number);
    case Shape::Elements:
    case Shape::List:
      return CParamIndex(row.number, row.first + offset);
    case Shape::Matrix:
      // Row by row: in 930, with 4 columns, offset 7 gives 7 / 4 = 1 and 7 % 4 = 3, so 930.1.3.
      return CParamIndex(row.number, offset / row.count2, offset % row.count2);
  }
  return CParamIndex(row.number);
}

// Only the sub-indices are tested, not the number, so the row must already be the one for the
// index's number.
std::optional<int> AlignRowOffset(const AlignParamRow& row, const CParamIndex& index) {
  const int i = index.GetSubIndex1();
  const int j = index.GetSubIndex2();
  switch (row.shape) {
    case Shape::Single:
      if (index.IsSingle()) return 0;
      return std::nullopt;
    case Shape::Elements:
    case Shape::List:
      if (index.HasOneSubIndex() && i >= row.first && i < row.first + row.count1)
        return i - row.first;
      return std::nullopt;
    case Shape::Matrix:
      // Each sub-index within its own range: 920.0.7 is no element, though 0 * 7 + 7 would
      // still fall inside the row.
      if (index.HasTwoSubIndices() && i >= 0 && i < row.count1 && j >= 0 && j < row.count2)
        return i * row.count2 + j;
      return std::nullopt;
  }
  return std::nullopt;
}
