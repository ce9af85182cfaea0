#include "model/ProductTypeVisibility.h"

#include <initializer_list>
#include <unordered_map>

namespace {

// A code beginning with "B" is a mobile, any other a portable.
bool IsMobile(std::string_view t) { return !t.empty() && t[0] == 'B'; }
bool IsOneOf(std::string_view t, std::initializer_list<std::string_view> types) {
  for (std::string_view listed : types)
    if (t == listed) return true;
  return false;
}
bool IsNewerPortable(std::string_view t) {
  return IsOneOf(t, {"AK5", "AK9", "AKA", "AKE", "AKF", "AKG", "AKH"});
}
bool IsNewerMobile(std::string_view t) { return IsOneOf(t, {"BK6", "BK7", "BK8", "BKC", "BKD"}); }
bool IsNewer(std::string_view t) { return IsNewerPortable(t) || IsNewerMobile(t); }
char Third(std::string_view t) { return t.size() > 2 ? t[2] : '\0'; }

using HiddenFor = bool (*)(std::string_view type);

struct ProductTypeRule {
  std::initializer_list<int> numbers;
  HiddenFor hidden;
};

const ProductTypeRule kRules[] = {
    {{27, 6035, 7075, 7126, 7127}, [](std::string_view t) { return !IsNewerMobile(t); }},
    {{3127, 3275, 3301, 3302, 3303, 3304, 3305, 3306, 3307, 3308, 3309, 3450, 3451, 3452, 3453,
      3566, 3646, 3654, 3679, 5002, 5010, 5015, 5020, 5030, 6882, 6884, 8141, 8735, 8769, 8891},
     [](std::string_view t) { return !IsNewer(t); }},
    {{3297, 3440, 3720}, [](std::string_view t) { return !IsNewer(t) && Third(t) == '2'; }},
    {{5000, 5035, 5080}, [](std::string_view t) { return !IsNewer(t) && Third(t) != '1'; }},
    {{3648, 5004, 5025}, [](std::string_view t) { return !IsNewerPortable(t); }},
    {{3797}, [](std::string_view t) { return !IsOneOf(t, {"AKE", "AKF"}); }},
    {{1200, 1330, 2160, 3250, 3270, 3280, 3400, 3410, 3685, 6810, 7120},
     [](std::string_view t) { return IsNewer(t); }},
    {{29, 3211, 3601, 3615}, [](std::string_view t) { return t == "AK5" || IsNewerMobile(t); }},
    {{3793}, [](std::string_view t) { return IsNewerMobile(t); }},
    {{6815}, [](std::string_view t) { return IsOneOf(t, {"AK5", "AK9", "AKA", "AKG", "AKH"}); }},
    {{3205, 7000, 7100, 7110, 7540, 7570, 7590},
     [](std::string_view t) { return IsNewer(t) || IsMobile(t); }},
    {{3530, 3580, 3610, 3611, 3612, 3659, 3670, 3680, 7010, 7020, 7030, 7040, 7050, 7060, 7065,
      7080, 7200, 7210, 7220, 7500, 7510, 7520, 7530, 7550, 7560, 7580},
     [](std::string_view t) { return IsMobile(t); }},
    {{3210, 7230}, [](std::string_view t) { return t == "BK1"; }},
    {{7160}, [](std::string_view t) { return !IsMobile(t) || IsNewerMobile(t); }},
    {{3420}, [](std::string_view t) { return !IsMobile(t); }},
};

// The third software version (21.3) is hidden on portables, like 3420.
constexpr int kSoftwareVersions = 21;
constexpr int kThirdSoftwareVersion = 3;

}  // namespace

bool IsHiddenForProductType(const CParamIndex& index, std::string_view productType) {
  static const auto byNumber = [] {
    std::unordered_map<int, HiddenFor> map;
    for (const ProductTypeRule& rule : kRules)
      for (int number : rule.numbers) map.emplace(number, rule.hidden);
    return map;
  }();
  if (index.GetIndex() == kSoftwareVersions && index.GetSubIndex1() == kThirdSoftwareVersion)
    return !IsMobile(productType);
  const auto found = byNumber.find(index.GetIndex());
  return found != byNumber.end() && found->second(productType);
}
