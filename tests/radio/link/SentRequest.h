#pragma once
// A request as the fake links of the tests record it: the message code and the bytes that go
// with it, whether the caller gave them or they travel inline in the request code.

#include <cstdint>
#include <vector>

#include "radio/link/CommsRequest.h"

namespace link_test {

struct SentRequest {
  std::uint8_t code = 0;
  std::vector<std::uint8_t> data;
  bool operator==(const SentRequest&) const = default;
};

// The request a posted block carries.
inline SentRequest RequestOf(const radio::CommsRequestBlock& block) {
  SentRequest request{static_cast<std::uint8_t>(block.code >> 16), {}};
  const std::uint8_t inlineBytes[] = {static_cast<std::uint8_t>(block.code),
                                      static_cast<std::uint8_t>(block.code >> 8)};
  if (block.data)
    request.data = *block.data;
  else
    request.data.assign(inlineBytes, inlineBytes + radio::InlineCount(block.code));
  return request;
}

}  // namespace link_test
