/*
 * A parameter store that works on a fixed list of parameter numbers and copies them, element by
 * element, from another store into itself or back. The list is checked once at construction, and
 * the copying relies on that.
 */
#include "alignment/AlignTempStore.h"

#include <cstdint>
#include <string>

#include "alignment/AlignParamTable.h"
#include "model/ParamTypes.h"

namespace {

// The stores hand out untyped pointers, so the type reported by the source selects the cast for
// both sides. A new type in the alignment table needs a case here, or the copy throws.
void CopyElement(CAlignParamStore& from, CAlignParamStore& to, const CParamIndex& index) {
  const int type = from.GetParameterType(index);
  void* target = to[index];
  const void* source = from[index];
  switch (type) {
    case TYPE_BINARY:
    case TYPE_NUMERIC:
    case TYPE_STRING:
      *static_cast<std::string*>(target) = *static_cast<const std::string*>(source);
      return;
    case TYPE_920:
    case TYPE_921:
      *static_cast<RawBytes10*>(target) = *static_cast<const RawBytes10*>(source);
      return;
    case TYPE_BIT:
      *static_cast<std::int32_t*>(target) = *static_cast<const std::int32_t*>(source);
      return;
    case TYPE_BYTE:
      *static_cast<std::uint8_t*>(target) = *static_cast<const std::uint8_t*>(source);
      return;
    case TYPE_WORD:
    case TYPE_FREQUENCY:
    case TYPE_SWORD:
      *static_cast<std::uint16_t*>(target) = *static_cast<const std::uint16_t*>(source);
      return;
    default:
      throw std::string("CAlignTempStore: parameter " + std::to_string(index.GetIndex()) +
                        " has a type the alignment table does not use");
  }
}

}  // namespace

CAlignTempStore::CAlignTempStore(const std::string& ruleFile, AlignHost& host,
                                 std::vector<int> parameters)
    : CAlignParamStore(0, 0, ruleFile, host), m_parameters(std::move(parameters)) {
  // Checks the member because the argument has been moved from. CopyParameter dereferences the row
  // without a null test, so an unknown number must be stopped here.
  for (int number : m_parameters)
    if (!FindAlignParamRow(number))
      throw std::string("CAlignTempStore: unknown parameter " + std::to_string(number));
}

void CAlignTempStore::CopyParameter(CAlignParamStore& from, CAlignParamStore& to, int number) {
  const AlignParamRow& row = *FindAlignParamRow(number);
  for (int offset = 0; offset < row.ElementCount(); ++offset)
    CopyElement(from, to, AlignRowElement(row, offset));
}

void CAlignTempStore::CopyFromStore(CAlignParamStore& main) {
  for (int number : m_parameters) CopyParameter(main, *this, number);
}

// Writes only the listed parameters; the main store's others keep their values. If an element
// throws, those copied before it stay written.
void CAlignTempStore::CopyToStore(CAlignParamStore& main) {
  for (int number : m_parameters) CopyParameter(*this, main, number);
}
