#pragma once
// The right to write to the radio on the link as it is now. An operation (or an alignment
// session) is issued one by the caller-side link once it has checked the radio it works on, and
// every request of it that writes carries it. The token ends when the operation ends it, and with
// every change of the link (the link gone, come back, closed, or a request ended without its
// reply), after which the radio connected may be another one: the link refuses, and never sends,
// a request that writes under a token that has ended, or under none. Reads need no token.
// A token also carries the link generation it was issued under, and so does every request made
// with it: the comms thread, which may see the link change before the caller hears of it, sends
// such a request only while that generation is the link's own.

#include <cstdint>

namespace radio {

class LinkToken {
 public:
  // No token: it carries no write.
  LinkToken() = default;

  bool IsIssued() const { return m_id != 0; }
  bool operator==(const LinkToken&) const = default;

 private:
  friend class CallerLink;
  LinkToken(std::uint64_t id, std::uint32_t linkGeneration)
      : m_id(id), m_linkGeneration(linkGeneration) {}

  std::uint64_t m_id = 0;
  std::uint32_t m_linkGeneration = 0;
};

}  // namespace radio
