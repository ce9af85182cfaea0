#include "model/CharacterSet.h"

#include "model/ParamData.h"

namespace character_set {

int Of(CParamData& store) {
  const CParamIndex characterSet(kParameter);
  if (!store.HoldsParameter(characterSet)) return 0;
  try {
    if (store.GetParameterType(characterSet) != TYPE_BYTE) return 0;
    return *static_cast<const std::uint8_t*>(store[characterSet]);
  } catch (const CRulesError&) {
    return 0;  // a list template or an element without a value
  }
}

platform::CodePage TextCodePageOf(CParamData& store) { return TextCodePage(Of(store)); }

std::vector<unsigned char> WideCopyOf(CParamData& store, const std::string& text, bool terminated) {
  std::string bytes = platform::Ucs2ToBytes(platform::ToUcs2(text, TextCodePageOf(store)),
                                            platform::ByteOrder::BigEndian);
  if (terminated) bytes.append(2, '\0');
  return {bytes.begin(), bytes.end()};
}

}  // namespace character_set
