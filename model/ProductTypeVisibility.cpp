/*
 * Decides whether a product type hides a parameter by mapping the parameter number to one
 * predicate over the type code. A table groups number ranges under their predicate; the first
 * lookup that needs it expands the table into a hash map, which later lookups share. Subindices
 * play no part except for one case tested ahead of the map, and a number without a rule is hidden
 * for no type.
 */
#include "model/ProductTypeVisibility.h"

#include <initializer_list>
#include <unordered_map>

#include "model/ProductType.h"

namespace {

using HiddenFor = bool (*)(std::string_view type);

// The '\0' of a short code equals no digit, so the rule that asks for '2' leaves its parameters
// shown and the one that asks for anything but '1' hides them.
char ThirdCharacter(std::string_view type) { return type.size() > 2 ? type[2] : '\0'; }

struct NumberRange {
  // Both ends are included, so a single number is written as a range from itself to itself.
  int first, last;
};

// Parameters hidden for some product types.
struct ProductTypeRule {
  // An initializer_list does not own its elements; these stay valid because their arrays live as
  // long as the static table they initialise.
  std::initializer_list<NumberRange> numbers;
  HiddenFor hidden;
};

const ProductTypeRule kProductTypeRules[] = {
    {{{27, 27}, {6035, 6035}, {7075, 7075}, {7126, 7127}},
     [](std::string_view t) { return !IsNewerMobileType(t); }},
    {{{3127, 3127},
      {3275, 3275},
      {3301, 3309},
      {3450, 3453},
      {3566, 3566},
      {3646, 3646},
      {3654, 3654},
      {3679, 3679},
      {5002, 5002},
      {5010, 5010},
      {5015, 5015},
      {5020, 5020},
      {5030, 5030},
      {6882, 6882},
      {6884, 6884},
      {8141, 8141},
      {8735, 8735},
      {8769, 8769},
      {8891, 8891}},
     [](std::string_view t) { return !IsNewerType(t); }},
    {{{3297, 3297}, {3440, 3440}, {3720, 3720}},
     [](std::string_view t) { return !IsNewerType(t) && ThirdCharacter(t) == '2'; }},
    {{{5000, 5000}, {5035, 5035}, {5080, 5080}},
     [](std::string_view t) { return !IsNewerType(t) && ThirdCharacter(t) != '1'; }},
    {{{3648, 3648}, {5004, 5004}, {5025, 5025}},
     [](std::string_view t) { return !IsNewerPortableType(t); }},
    {{{3797, 3797}}, [](std::string_view t) { return t != "AKE" && t != "AKF"; }},
    {{{1200, 1200},
      {1330, 1330},
      {2160, 2160},
      {3250, 3250},
      {3270, 3270},
      {3280, 3280},
      {3400, 3400},
      {3410, 3410},
      {3685, 3685},
      {6810, 6810},
      {7120, 7120}},
     [](std::string_view t) { return IsNewerType(t); }},
    {{{29, 29}, {3211, 3211}, {3601, 3601}, {3615, 3615}},
     [](std::string_view t) { return t == "AK5" || IsNewerMobileType(t); }},
    {{{3793, 3793}}, [](std::string_view t) { return IsNewerMobileType(t); }},
    {{{6815, 6815}},
     [](std::string_view t) {
       // The newer portables except AKE and AKF, the two types for which 3797 is shown.
       return t == "AK5" || t == "AK9" || t == "AKA" || t == "AKG" || t == "AKH";
     }},
    {{{3205, 3205},
      {7000, 7000},
      {7100, 7100},
      {7110, 7110},
      {7540, 7540},
      {7570, 7570},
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
    // Each number of a range gets its own entry: 7126 to 7127 makes two. A number listed in two
    // rows would keep the later predicate alone, so all conditions on one number have to stand in
    // one predicate.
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

}  // namespace

bool IsHiddenForProductType(const CParamIndex& index, std::string_view productType) {
  const HiddenFor hidden = ProductTypeRuleOf(index);
  // No rule means not hidden. With a rule, 3530 is hidden for "BK1", a mobile, and shown for
  // "AK5"; 7160 is the other way round for these two.
  return hidden && hidden(productType);
}
