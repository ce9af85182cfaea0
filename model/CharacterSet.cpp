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

}  // namespace character_set
