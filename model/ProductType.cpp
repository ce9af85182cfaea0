/*
 * Classifies a product-type code by exact lookup in short tables or by a single character, so that
 * the predicates answer false for an empty or unknown code.
 */
#include "model/ProductType.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<std::string_view, 7> kNewerPortables = {"AK5", "AK9", "AKA", "AKE",
                                                             "AKF", "AKG", "AKH"};
// Compared with the third character alone: "AK5" matches by its '5', "BK1" does not.
constexpr std::string_view kJackSocketTypes = "59AEFGH";
constexpr std::array<std::string_view, 5> kNewerMobiles = {"BK6", "BK7", "BK8", "BKC", "BKD"};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& codes, std::string_view type) {
  return std::find(codes.begin(), codes.end(), type) != codes.end();
}

}  // namespace

bool IsMobileType(std::string_view type) { return !type.empty() && type[0] == 'B'; }
bool IsNewerPortableType(std::string_view type) { return Contains(kNewerPortables, type); }
bool IsNewerMobileType(std::string_view type) { return Contains(kNewerMobiles, type); }
int ChannelStep(std::string_view type, std::string_view bandCode) {
  // In band "XB" a "BK1" gives 2 and an "AK5" gives 1; an empty type counts as not newer and gives
  // 2.
  return bandCode == "XB" && !IsNewerType(type) ? 2 : 1;
}
bool IsGatewayCapableType(std::string_view type) { return type == "BK7" || type == "BKD"; }
bool HasJackSocket(std::string_view type) {
  return type.size() > 2 && kJackSocketTypes.find(type[2]) != std::string_view::npos;
}
