// The radio's hardware code in a customisation, and the resets a change of product type or
// frequency band brings.

#include "model/CustomisationStore.h"
#include "model/HardwareCode.h"
#include "model/ModelHost.h"
#include "model/ProductTypeVisibility.h"
#include "model/RawText.h"
#include "model/TabIndex.h"

namespace {

constexpr int kHardwareCodeNumber = 901;

CParamIndex HardwareCodeElement(const HardwareCodePart& part) {
  return CParamIndex(kHardwareCodeNumber, part.subIndex);
}

// The store the hardware code acts on: the open document's, else the one asked.
CustomisationStore& ActiveStoreOr(CustomisationStore& store) {
  ModelHost* host = ModelHost::Current();
  CustomisationStore* active = host ? host->GetActiveStore() : nullptr;
  return active ? *active : store;
}

}  // namespace

void CustomisationStore::SetHardwareCode(const std::string& code, bool warn) {
  m_hardwareCode = code;
  m_productType = ProductTypeOfCode(code);
  ModelHost* host = ModelHost::Current();
  CustomisationStore& target = ActiveStoreOr(*this);
  // Every element must be there before any is written, so that a broken customisation is
  // refused whole.
  for (const HardwareCodePart& part : kHardwareCodeParts)
    target.GetParameterType(HardwareCodeElement(part));

  if (host) host->SelectTab(kNoTab);
  HardwareCodeChange change;
  if (warn && host) {
    change = AssessHardwareCodeChange(code, host->GetRadioType(), host->GetRadioBand(),
                                      target.StoredTextOrEmpty(CParamIndex(901, 2)),
                                      host->HasBand(BandOfCode(code)));
    for (const std::string& message : change.messages) host->Info(message);
  }

  for (const HardwareCodePart& part : kHardwareCodeParts)
    SetRawText(target, HardwareCodeElement(part), PartOfCode(code, part));
  if (host) {
    host->SetCurrentRadioType(ProductTypeOfCode(code));
    host->SetCurrentRadioBand(BandOfCode(code));
  }

  if (change.bandChanged) target.ReadRules(host->GetRuleFilePath(), true);
  if (change.typeChanged) target.ResetParametersHiddenForProductType();
  if (host) host->SelectTab(kGeneralTab);
}

std::string CustomisationStore::GetHardwareCode() {
  if (m_hardwareCode.empty()) {
    CustomisationStore& target = ActiveStoreOr(*this);
    if (ModelHost* host = ModelHost::Current()) {
      SetRawText(target, CParamIndex(901, 1), host->GetRadioType());
      SetRawText(target, CParamIndex(901, 2), host->GetRadioBand());
    }
    std::string code;
    for (const HardwareCodePart& part : kHardwareCodeParts)
      code += RawText(target, HardwareCodeElement(part));
    SetHardwareCode(code, true);
  }
  return m_hardwareCode;
}

// Only the product-type rules decide here: the rest of visibility also depends on the user's
// access level, View > Legacy and other values, and would reset parameters the type does have.
void CustomisationStore::ResetParametersHiddenForProductType() {
  const std::string productType = ProductType();
  for (const CParamIndex& index : StoredIndices()) {
    if (!index.IsSingle() || GetParameterType(index) == TYPE_EXTRA) continue;
    if (IsHiddenForProductType(index, productType)) SetDefaultValue(index);
  }
}
