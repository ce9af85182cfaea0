#include "model/RawText.h"

#include <cstdint>

namespace {

bool HoldsText(int type) {
  return type == TYPE_STRING || type == TYPE_NUMERIC || type == TYPE_BINARY;
}

// Channels are stored as numbers; raw access sees the number, not the frequency in MHz.
bool HoldsChannel(int type) { return type == TYPE_FREQUENCY || type == TYPE_TETRACHAN; }

}  // namespace

std::string RawText(CParamData& store, const CParamIndex& index) {
  const int type = store.GetParameterType(index);
  if (HoldsText(type)) return *static_cast<std::string*>(store[index]);
  if (HoldsChannel(type)) return std::to_string(*static_cast<std::uint16_t*>(store[index]));
  std::string text;
  store.CParamData::GetText(index, text);
  return text;
}

void SetRawText(CParamData& store, const CParamIndex& index, const std::string& text) {
  const int type = store.GetParameterType(index);
  if (HoldsText(type)) {
    *static_cast<std::string*>(store[index]) = text;
  } else if (HoldsChannel(type)) {
    const std::uint16_t channel = CParamData::StrToWORD(text);
    *static_cast<std::uint16_t*>(store[index]) = channel;
  } else {
    store.CParamData::SetText(index, text);
  }
}
