/*
 * Reads and writes text types directly in their storage and sends other types through the base
 * container's conversion.
 */
#include "model/RawText.h"

namespace {

bool HoldsText(int type) {
  return type == TYPE_STRING || type == TYPE_NUMERIC || type == TYPE_BINARY;
}

}  // namespace

std::string RawText(CParamData& store, const CParamIndex& index) {
  // The cast is valid because the types HoldsText() accepts are the ones stored as std::string.
  if (HoldsText(store.GetParameterType(index))) return *static_cast<std::string*>(store[index]);
  std::string text;
  store.CParamData::GetText(index, text);
  return text;
}

void SetRawText(CParamData& store, const CParamIndex& index, const std::string& text) {
  if (HoldsText(store.GetParameterType(index))) {
    *static_cast<std::string*>(store[index]) = text;
    return;
  }
  store.CParamData::SetText(index, text);
}
