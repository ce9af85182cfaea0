// The SCK material's key and RSO must fit the sealing type of their entry (SckMaterial.h), so
// that a loaded customisation with a key the radio would take cut or padded is refused at the
// key, as the page refuses it.

#include "model/CrossRuleFamilies.h"
#include "model/Level2Rules.h"
#include "model/SckMaterial.h"

namespace {

using namespace sck_material;

bool CheckSckMaterial(CrossRuleContext& context, const CParamIndex& parameter) {
  if (!IsKeyMaterial(parameter)) return true;
  const std::string fault =
      Fault(ReadEntry(context.Store(), parameter.GetSubIndex1()), parameter.GetSubIndex2());
  return fault.empty() || context.Fail(fault);
}

constexpr CrossRule kRules[] = {
    {kParameter, kParameter, CheckSckMaterial},
};

}  // namespace

std::span<const CrossRule> SckMaterialCrossRules() { return kRules; }
