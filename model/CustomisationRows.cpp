/*
 * Passes the row commands' reads and writes on to the customisation store, choosing the path by
 * the element's type. Whole-number types are written straight into the element, while a number for
 * any other type goes through SetText as decimal text. A stored value is taken and put back
 * together with its 16-bit copy.
 */
#include "model/CustomisationRows.h"

#include <cstdint>
#include <string>

#include "model/CustomisationStore.h"
#include "model/ParamTypes.h"
#include "model/RulesError.h"
#include "model/StoredNumber.h"

namespace {

// A text whose 16-bit copy the store keeps.
bool KeepsWideCopy(CustomisationStore& store, const CParamIndex& index) {
  return store.GetParameterType(index) == TYPE_STRING && CParamData::IsUnicodeTextParameter(index);
}

// The types whose stored value is a number read whole.
bool IsWholeNumber(int type) {
  return type == TYPE_BIT || type == TYPE_BYTE || type == TYPE_WORD || type == TYPE_TETRACHAN ||
         type == TYPE_FREQUENCY;
}

}  // namespace

std::string CustomisationRows::GetText(const CParamIndex& index) {
  return m_store.GetValueText(index);
}

long CustomisationRows::GetStoredNumber(const CParamIndex& index) {
  const int type = m_store.GetParameterType(index);
  // A result of 0 can therefore mean a stored 0 as well as a type that has no number.
  if (!IsWholeNumber(type) && type != TYPE_BINARY && type != TYPE_NUMERIC) return 0;
  // Signed, as a flag or a text's decimal number may be negative; bytes and words fit.
  return static_cast<std::int32_t>(StoredNumber(m_store, index));
}

bool CustomisationRows::SetText(const CParamIndex& index, const std::string& text) {
  return m_store.SetText(index, text);
}

bool CustomisationRows::SetStoredNumber(const CParamIndex& index, long number) {
  const int type = m_store.GetParameterType(index);
  // BINARY and NUMERIC come this way too although GetStoredNumber reads them, as their storage is
  // text: 12 is handed on as "12".
  if (!IsWholeNumber(type)) return SetText(index, std::to_string(number));
  const long before = GetStoredNumber(index);
  WriteElementValue(m_store, index, IntegerElementValue(type, static_cast<std::uint32_t>(number)));
  // Comparing what is stored before and after, not the argument, makes writing the number already
  // held return false.
  return GetStoredNumber(index) != before;
}

RowStore::StoredValue CustomisationRows::GetStoredValue(const CParamIndex& index) {
  StoredValue stored{ReadElementValue(m_store, index), {}};
  if (KeepsWideCopy(m_store, index)) stored.wideCopy = m_store.GetPresentUnicode(index);
  return stored;
}

void CustomisationRows::SetStoredValue(const CParamIndex& index, const StoredValue& stored) {
  // Checked before anything is written, so a mismatch throws with the element untouched.
  if (!ValueFitsType(stored.value, m_store.GetParameterType(index)))
    throw CRulesError(ParamMessagePrefix(index) + "Value of another type", 0);
  WriteElementValue(m_store, index, stored.value);
  // The element's own type decides here, so a copy handed to an element that keeps none is
  // ignored.
  if (KeepsWideCopy(m_store, index)) m_store.RestorePresentUnicode(index, stored.wideCopy);
}

std::string CustomisationRows::GetDefault(const CParamIndex& index) {
  return m_store.GetDefault(index);
}

bool CustomisationRows::SetDefault(const CParamIndex& index) {
  return m_store.SetCheckedDefault(index);
}
