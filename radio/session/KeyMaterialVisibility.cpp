/*
 * Applies one visibility flag to all 128 key material elements, 32 entries of 4 fields, in the
 * given store.
 */
#include "radio/session/KeyMaterialVisibility.h"

#include "model/CustomisationStore.h"
#include "model/RulesError.h"

namespace {

constexpr int kKeyMaterialParameter = 6001;
constexpr int kKeyMaterialEntries = 32;
constexpr int kKeyMaterialFields = 4;

}  // namespace

void SetKeyMaterialVisible(CustomisationStore& store, bool visible) {
  for (int entry = 0; entry < kKeyMaterialEntries; ++entry)
    for (int field = 1; field <= kKeyMaterialFields; ++field) {
      // Caught per element, so one the rules lack does not stop the rest.
      try {
        store.SetParameterVisible(CParamIndex(kKeyMaterialParameter, entry, field), visible);
      } catch (const CRulesError&) {
        // rules without this element have nothing to show
      }
    }
}
