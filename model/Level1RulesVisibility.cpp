// Which parameters are shown and which can be edited: by product type, by the values of other
// parameters, by the access level and by the View > Legacy setting.

#include <string_view>
#include <unordered_map>

#include "model/Level1Rules.h"
#include "model/ModelHost.h"
#include "model/ProductType.h"
#include "platform/DecimalText.h"

namespace {

constexpr int kEngineering = 3;

using HiddenFor = bool (*)(std::string_view type);

char ThirdCharacter(std::string_view type) { return type.size() > 2 ? type[2] : '\0'; }

struct NumberRange {
  int first, last;
};

// Parameters hidden for some product types.
struct ProductTypeRule {
  std::initializer_list<NumberRange> numbers;
  HiddenFor hidden;
};

const ProductTypeRule kProductTypeRules[] = {
    {{{27, 27}, {6035, 6035}, {7075, 7075}, {7126, 7127}},
     [](std::string_view t) { return !IsNewerMobileType(t); }},
    {{{3127, 3127}, {3275, 3275}, {3301, 3309}, {3450, 3453}, {3566, 3566}, {3646, 3646},
      {3654, 3654}, {3679, 3679}, {5002, 5002}, {5010, 5010}, {5015, 5015}, {5020, 5020},
      {5030, 5030}, {6882, 6882}, {6884, 6884}, {8141, 8141}, {8735, 8735}, {8769, 8769},
      {8891, 8891}},
     [](std::string_view t) { return !IsNewerType(t); }},
    {{{3297, 3297}, {3440, 3440}, {3720, 3720}},
     [](std::string_view t) { return !IsNewerType(t) && ThirdCharacter(t) == '2'; }},
    {{{5000, 5000}, {5035, 5035}, {5080, 5080}},
     [](std::string_view t) { return !IsNewerType(t) && ThirdCharacter(t) != '1'; }},
    {{{3648, 3648}, {5004, 5004}, {5025, 5025}},
     [](std::string_view t) { return !IsNewerPortableType(t); }},
    {{{3797, 3797}}, [](std::string_view t) { return t != "AKE" && t != "AKF"; }},
    {{{1200, 1200}, {1330, 1330}, {2160, 2160}, {3250, 3250}, {3270, 3270}, {3280, 3280},
      {3400, 3400}, {3410, 3410}, {3685, 3685}, {6810, 6810}, {7120, 7120}},
     [](std::string_view t) { return IsNewerType(t); }},
    {{{29, 29}, {3211, 3211}, {3601, 3601}, {3615, 3615}},
     [](std::string_view t) { return t == "AK5" || IsNewerMobileType(t); }},
    {{{3793, 3793}}, [](std::string_view t) { return IsNewerMobileType(t); }},
    {{{6815, 6815}},
     [](std::string_view t) {
       return t == "AK5" || t == "AK9" || t == "AKA" || t == "AKG" || t == "AKH";
     }},
    {{{3205, 3205}, {7000, 7000}, {7100, 7100}, {7110, 7110}, {7540, 7540}, {7570, 7570},
      {7590, 7590}},
     [](std::string_view t) { return IsNewerType(t) || IsMobileType(t); }},
    {{{3530, 3530}, {3580, 3580}, {3610, 3612}, {3659, 3659}, {3670, 3670}, {3680, 3680},
      {7010, 7010}, {7020, 7020}, {7030, 7030}, {7040, 7040}, {7050, 7050}, {7060, 7060},
      {7065, 7065}, {7080, 7080}, {7200, 7200}, {7210, 7210}, {7220, 7220}, {7500, 7500},
      {7510, 7510}, {7520, 7520}, {7530, 7530}, {7550, 7550}, {7560, 7560}, {7580, 7580}},
     [](std::string_view t) { return IsMobileType(t); }},
    {{{3210, 3210}, {7230, 7230}}, [](std::string_view t) { return t == "BK1"; }},
    {{{7160, 7160}}, [](std::string_view t) { return !IsMobileType(t) || IsNewerMobileType(t); }},
    {{{3420, 3420}}, [](std::string_view t) { return !IsMobileType(t); }},
};

// The product-type rule of each parameter number, built once from the table.
HiddenFor ProductTypeRuleOf(const CParamIndex& index) {
  static const auto byNumber = [] {
    std::unordered_map<int, HiddenFor> map;
    for (const auto& rule : kProductTypeRules)
      for (const auto& range : rule.numbers)
        for (int number = range.first; number <= range.last; ++number) map[number] = rule.hidden;
    return map;
  }();
  // 21.3 (the third software version) is hidden on portables like 3420.
  if (index.GetIndex() == 21 && index.GetSubIndex1() == 3)
    return [](std::string_view t) { return !IsMobileType(t); };
  const auto found = byNumber.find(index.GetIndex());
  return found == byNumber.end() ? nullptr : found->second;
}

bool IsOneOf(int number, std::initializer_list<int> numbers) {
  for (int listed : numbers)
    if (number == listed) return true;
  return false;
}

}  // namespace

bool CLevel1Rules::IsParameterVisible(const CParamIndex& index) {
  const int number = index.GetIndex();
  if (IsOneOf(number, {6115, 6120, 6125, 8301})) return true;
  if (number == 6140) return GetAccessLevel() == kEngineering;
  if (IsOneOf(number, {6000, 6001, 6010}) && GetAccessLevel() < kEngineering) return false;
  if (number == 3385 && index.GetSubIndex1() != 7) return false;
  if (number >= 7510 && number <= 7590 && StoredTextOrEmpty(CParamIndex(7500)) != "Intelligent")
    return false;
  if (const HiddenFor hidden = ProductTypeRuleOf(index); hidden && hidden(ProductType()))
    return false;
  if (IsReadOnly(index)) return true;

  const ModelHost* host = ModelHost::Current();
  if (host && host->IsLinkWasUp()) return CAccessLevel::IsParameterVisible(index);
  if (host && host->IsShowLegacy()) return true;
  return !IsLegacy(index);
}

namespace {

// The stored value of a numeric element as an unsigned number; texts by their decimal prefix.
std::uint32_t StoredNumber(CParamData& store, const CParamIndex& index) {
  void* value = store[index];
  switch (store.GetParameterType(index)) {
    case TYPE_BIT: return static_cast<std::uint32_t>(*static_cast<std::int32_t*>(value));
    case TYPE_BYTE: return *static_cast<std::uint8_t*>(value);
    case TYPE_WORD:
    case TYPE_TETRACHAN:
    case TYPE_FREQUENCY: return *static_cast<std::uint16_t*>(value);
    case TYPE_SWORD: return static_cast<std::uint32_t>(*static_cast<std::int16_t*>(value));
    case TYPE_SSI: return *static_cast<std::uint32_t*>(value);
    case TYPE_BINARY:
    case TYPE_NUMERIC:
    case TYPE_STRING:
      return static_cast<std::uint32_t>(
          platform::ReadDecimalLong32(*static_cast<std::string*>(value)).value);
    default: throw CRulesError("CLevel1Rules::IsParameterEnabled: Parameter holds no number", 0);
  }
}

// An even talk-group mode (field 5, a NUMERIC text) disables fields 6 and 7; a text that is not
// a byte number does not.
bool HasEvenMode(CParamData& store, const CParamIndex& modeIndex) {
  std::string text;
  store.CParamData::GetText(modeIndex, text);
  try {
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
  if (IsOneOf(n, {3747, 3755, 3756})) return StoredNumber(*this, CParamIndex(3747, s1)) == 1;

  if (IsOneOf(n, {1100, 1110, 1120, 1140, 1150})) {
    std::string text;
    CParamData::GetText(CParamIndex(1100, s1), text);
    disabled = text == "1023";
  } else if (n == 1101) {
    const std::uint32_t identity = StoredNumber(*this, CParamIndex(1101, s1));
    disabled = identity >= 16760832 && identity <= 16777215;
  } else if (IsOneOf(n, {1220, 3360, 3390})) {
    disabled = StoredNumber(*this, index) == 65535;
  } else if (IsOneOf(n, {3100, 3107})) {
    std::string text;
    CParamData::GetText(CParamIndex(3107, s1, 1), text);
    disabled = text == std::string(24, '\xFF');
  } else if (IsOneOf(n, {3120, 3125, 3127, 8141})) {
    disabled = s1 != 1 && StoredNumber(*this, CParamIndex(3125, s1)) == 0;
  } else if (n == 3173) {
    const auto& tsi = *static_cast<typeTSI*>((*this)[CParamIndex(3173, s1)]);
    disabled = tsi.mcc == 1023 && tsi.mnc == 16383 && tsi.ssi == 16777215;
  } else if (n >= 3300 && n <= 3309) {
    const int s2 = index.GetSubIndex2();
    disabled = StoredNumber(*this, CParamIndex(n, s1, 1)) >= 2047 ||
               ((s2 == 6 || s2 == 7) && HasEvenMode(*this, CParamIndex(n, s1, 5)));
  }
  return !disabled && CAccessLevel::IsParameterEnabled(index);
}
