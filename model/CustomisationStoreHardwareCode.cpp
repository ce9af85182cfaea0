// The radio's hardware code in a customisation, and the resets a change of product type or
// frequency band brings.

#include "model/CustomisationRows.h"
#include "model/CustomisationStore.h"
#include "model/HardwareCode.h"
#include "model/ListRows.h"
#include "model/ModelHost.h"
#include "model/ProductTypeVisibility.h"
#include "model/RawText.h"
#include "model/TabIndex.h"

namespace {

constexpr int kHardwareCodeNumber = 901;

CParamIndex HardwareCodeElement(const HardwareCodePart& part) {
  return CParamIndex(kHardwareCodeNumber, part.subIndex);
}

// A radio that takes fewer rows of a list (200 talk groups) loses the rows beyond them, and every
// value that named one of them names nothing; the user is told what changed.
void FitListsToProductType(CustomisationStore& store, ModelHost& host) {
  CustomisationRows values(store);
  CListRows lists(values);
  lists.FitToSize();
  if (!lists.Told().empty()) host.Info(CListRows::Joined(lists.Told(), "\n"));
}

}  // namespace

// The code, its elements, a new band's rules and a new type's resets are this customisation's,
// whichever the window holds: a file loaded for a download takes the radio's code itself.
void CustomisationStore::SetHardwareCode(const std::string& code, bool warn) {
  m_hardwareCode = code;
  m_productType = ProductTypeOfCode(code);
  ModelHost* host = ModelHost::Current();
  // Every element must be there before any is written, so that a broken customisation is
  // refused whole.
  for (const HardwareCodePart& part : kHardwareCodeParts)
    GetParameterType(HardwareCodeElement(part));

  if (host) host->SelectTab(*this, kNoTab);
  HardwareCodeChange change;
  if (warn && host) {
    change = AssessHardwareCodeChange(code, host->GetRadioType(), host->GetRadioBand(),
                                      StoredTextOrEmpty(CParamIndex(901, 2)),
                                      host->HasBand(BandOfCode(code)));
    for (const std::string& message : change.messages) host->Info(message);
  }

  for (const HardwareCodePart& part : kHardwareCodeParts)
    SetRawText(*this, HardwareCodeElement(part), PartOfCode(code, part));
  if (host) {
    host->SetCurrentRadioType(ProductTypeOfCode(code));
    host->SetCurrentRadioBand(BandOfCode(code));
  }

  if (change.bandChanged) ReadRules(host->GetRuleFilePath(), true);
  if (change.typeChanged) {
    ResetParametersHiddenForProductType();
    FitListsToProductType(*this, *host);
  }
  if (host) host->SelectTab(*this, kGeneralTab);
}

std::string CustomisationStore::GetHardwareCode() {
  if (m_hardwareCode.empty()) {
    if (ModelHost* host = ModelHost::Current()) {
      SetRawText(*this, CParamIndex(901, 1), host->GetRadioType());
      SetRawText(*this, CParamIndex(901, 2), host->GetRadioBand());
    }
    std::string code;
    for (const HardwareCodePart& part : kHardwareCodeParts)
      code += RawText(*this, HardwareCodeElement(part));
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
