#pragma once
// The blocks of the fake links of the tests: a request as they record it (the message code and
// the bytes that go with it, whether the caller gave them or they travel inline in the request
// code), and a reply as the comms thread hands it to the user-interface thread.

#include <cstdint>
#include <optional>
#include <utility>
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

// A reply block of `kind` to the request `code`; a reply of no bytes comes without a data
// block, as the comms thread sends it.
inline radio::CommsRequestBlock ReplyBlock(std::uint32_t kind, std::uint8_t code,
                                           std::vector<std::uint8_t> data) {
  const auto count = static_cast<std::uint32_t>(data.size());
  radio::CommsRequestBlock block{kind | static_cast<std::uint32_t>(code) << 12, count,
                                 std::nullopt};
  if (count > 0) block.data = std::move(data);
  return block;
}

}  // namespace link_test
