#pragma once
// The product-type code of a radio (parameter 901.1, three characters): a code beginning with
// "B" is a mobile, any other a portable; a few codes are the newer portables and mobiles.

#include <string_view>

bool IsMobileType(std::string_view type);
bool IsNewerPortableType(std::string_view type);
bool IsNewerMobileType(std::string_view type);
inline bool IsNewerType(std::string_view type) {
  return IsNewerPortableType(type) || IsNewerMobileType(type);
}
// The newer portables after the first of them, the AK5.
inline bool IsLaterNewerPortableType(std::string_view type) {
  return type != "AK5" && IsNewerPortableType(type);
}
// The channel values between neighbouring channels of the band `bandCode` (901.2): two in the
// 800 MHz band ("XB") of a radio that is not one of the newer ones, whose channels there are
// even; one everywhere else.
int ChannelStep(std::string_view type, std::string_view bandCode);
// The mobiles that can serve as a gateway.
bool IsGatewayCapableType(std::string_view type);
// The radios with a jack socket, known by the code's third character.
bool HasJackSocket(std::string_view type);
