// Which parameters are shown and which can be edited: by product type, by the values of other
// parameters, by the access level and by the View > Legacy setting.

#include <string_view>

#include "model/FreeDirectoryEntry.h"
#include "model/Level1Rules.h"
#include "model/ModelHost.h"
#include "model/ProductTypeVisibility.h"
#include "model/StoredNumber.h"

namespace {

// Decides from the parameter number, other stored values and the access level whether a parameter
// is shown and whether it can be edited. The visibility tests run in order and the first that
// applies decides, so moving one changes the result. Validate asks both questions and accepts the
// text of a hidden parameter unchecked.
constexpr int kEngineering = 3;

bool IsOneOf(int number, std::initializer_list<int> numbers) {
  for (int listed : numbers)
    if (number == listed) return true;
  return false;
}

}  // namespace

bool CLevel1Rules::IsParameterVisible(const CParamIndex& index) {
  const int number = index.GetIndex();
  // These come first so that neither the access level nor the product type can hide them.
  if (IsOneOf(number, {6115, 6120, 6125, 8301})) return true;
  if (number == 6140) return GetAccessLevel() == kEngineering;
  if (IsOneOf(number, {6000, 6001, 6010}) && GetAccessLevel() < kEngineering) return false;
  if (number == 3385 && index.GetSubIndex1() != 7) return false;
  if (number >= 7510 && number <= 7590 && StoredTextOrEmpty(CParamIndex(7500)) != "Intelligent")
    return false;
  if (IsHiddenForProductType(index, ProductType())) return false;
  // A read-only parameter is shown before the link and legacy tests are reached, so neither can
  // hide it.
  if (IsReadOnly(index)) return true;

  const ModelHost* host = ModelHost::Current();
  // Once the link was up, the access level decides alone and the legacy setting is not consulted.
  // Without a host, legacy parameters stay hidden.
  if (host && host->IsLinkWasUp()) return CAccessLevel::IsParameterVisible(index);
  if (host && host->IsShowLegacy()) return true;
  return !IsLegacy(index);
}

namespace {

// An even talk-group mode (field 5, a NUMERIC text) disables fields 6 and 7; a text that is not
// a byte number does not.
bool HasEvenMode(CParamData& store, const CParamIndex& modeIndex) {
  std::string text;
  store.CParamData::GetText(modeIndex, text);
  try {
    // "30" gives true, "31" false, and a placeholder such as "TBD" throws and gives false.
    return CParamData::StrToBYTE(text) % 2 == 0;
  } catch (const CRulesError&) {
    return false;
  }
}

}  // namespace

bool CLevel1Rules::IsParameterEnabled(const CParamIndex& index) {
  const int n = index.GetIndex();
  const int s1 = index.GetSubIndex1();
  bool disabled = false;

  if (IsOneOf(n, {6115, 6120, 6125, 6140})) return true;
  // All three follow 3747 at the same first sub-index and return here, without asking the access
  // level.
  if (IsOneOf(n, {3747, 3755, 3756})) return StoredNumber(*this, CParamIndex(3747, s1)) == 1;

  if (IsOneOf(n, {1100, 1110, 1120, 1140, 1150})) {
    std::string text;
    CParamData::GetText(CParamIndex(1100, s1), text);
    disabled = text == "1023";
  } else if (n == 1101) {
    const std::uint32_t identity = StoredNumber(*this, CParamIndex(1101, s1));
    // Both ends are included: the range is the top 16384 values of a 24-bit number.
    disabled = identity >= 16760832 && identity <= 16777215;
  } else if (IsOneOf(n, {1220, 3360, 3390})) {
    disabled = StoredNumber(*this, index) == 65535;
  } else if (IsOneOf(n, {3100, 3107})) {
    std::string text;
    CParamData::GetText(CParamIndex(3107, s1, 1), text);
    disabled = text == kFreeDirectoryEntry;
  } else if (IsOneOf(n, {3120, 3125, 3127, 8141})) {
    // Entry 1 stays enabled even when its 3125 value is 0.
    disabled = s1 != 1 && StoredNumber(*this, CParamIndex(3125, s1)) == 0;
  } else if (n == 3173) {
    const auto& tsi = *static_cast<typeTSI*>((*this)[CParamIndex(3173, s1)]);
    disabled = tsi.mcc == 1023 && tsi.mnc == 16383 && tsi.ssi == 16777215;
  } else if (n >= 3300 && n <= 3309) {
    const int s2 = index.GetSubIndex2();
    // A first element of 2047 or more disables the whole row, itself included. Below that, mode
    // "8" disables only fields 6 and 7.
    disabled = StoredNumber(*this, CParamIndex(n, s1, 1)) >= 2047 ||
               ((s2 == 6 || s2 == 7) && HasEvenMode(*this, CParamIndex(n, s1, 5)));
  }
  // The access level can only disable more; it cannot enable what the values above disabled.
  return !disabled && CAccessLevel::IsParameterEnabled(index);
}
