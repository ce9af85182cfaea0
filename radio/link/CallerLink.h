#pragma once
// The caller-side link layer used by radio clients on the user-interface thread: packs
// requests into blocks for the comms thread, decodes the blocks that come back and keeps the
// client link state. Requests are queued; the comms thread answers refusals with a closed or
// aborted notification. It issues the tokens that requests which write must carry, and refuses
// such a request whose token has ended (LinkToken.h).

#include "radio/link/CommsRequest.h"
#include "radio/link/LinkToken.h"

#include <array>
#include <cstdint>
#include <functional>
#include <set>

namespace radio {

// The comms thread's request entry, learned from the handshake. Post must return at once.
class CommsChannel {
 public:
  virtual ~CommsChannel() = default;
  // Queues one request; false when the comms thread cannot take requests.
  virtual bool PostRequest(CommsRequestBlock block) = 0;
};

// A decoded reply: what the comms clients' reply handler receives.
struct PsReply {
  int event = 0;  // 0 good reply, -1 error reply, else capacity, reason or 0x78
  int count = 0;
  const std::uint8_t* data = nullptr;  // valid while the block and this record live
  std::uint8_t tag = 0;
  std::array<std::uint8_t, 3> inlineBytes{};
};

constexpr char kPsFaultTitle[] = "KVG_WL Program";

class CallerLink {
 public:
  explicit CallerLink(CommsFaultReporter* faults = nullptr) : m_faults(faults) {}

  // Decodes a block from the comms thread and returns the new client link state. The
  // handshake (an all-zero block) records `sender` as the comms thread's entry.
  int PsDecodeReply(CommsChannel* sender, const CommsRequestBlock& block, PsReply& reply);

  int PsOpen(int port, int baudIndex, int retries);
  int PsResetLink();
  // Each returns the client link state, or kRequestRefused for a request that writes (any but
  // IsReadRequest) whose `token` is not live.
  int PsSendData(std::uint8_t code, std::uint32_t length, const std::uint8_t* data,
                 const LinkToken& token = {});
  int PsSend(std::uint8_t code, const LinkToken& token = {});
  int PsSendByte(std::uint8_t code, std::uint8_t byte, const LinkToken& token = {});
  int PsSendBytes(std::uint8_t code, std::uint8_t first, std::uint8_t second,
                  const LinkToken& token = {});
  int PsSendWord(std::uint8_t code, std::uint16_t value, const LinkToken& token = {});

  // A token for the link as it is now: live until EndToken or the next change of the link.
  LinkToken IssueToken();
  void EndToken(const LinkToken& token);
  bool IsLive(const LinkToken& token) const;
  // Told after tokens have ended, by a change of the link or by EndToken.
  void SetTokenEndObserver(std::function<void()> observer) {
    m_tokenEndObserver = std::move(observer);
  }

  // Sends one block, stamped with `linkGeneration`: 1 queued, 0 not sent (no comms thread known,
  // or it refused), -1 no memory.
  int PsRequest(std::uint32_t code, std::uint32_t value, const std::uint8_t* data,
                std::uint32_t linkGeneration);

  int State() const { return m_state; }
  // How many times the comms thread has told of the link going or coming back (up, down,
  // closed, or a request ended without its reply): whatever client took the notice, the radio
  // connected since may be another one.
  std::uint32_t LinkChanges() const { return m_linkChanges; }
  // The comms thread has gone: nothing may be sent to it any more, and no token is live.
  void Detach();

 private:
  int SendControl(std::uint32_t code, int acceptedState);
  int SendRequest(std::uint8_t request, std::uint32_t code, std::uint32_t value,
                  const std::uint8_t* data, const LinkToken& token);
  void EndAllTokens();
  // The link changes told since the comms thread's handshake: the comms thread counts the same.
  std::uint32_t LinkGeneration() const { return m_linkChanges - m_linkChangesAtHandshake; }

  CommsFaultReporter* m_faults;
  CommsChannel* m_comms = nullptr;
  int m_state = LINK_CLOSED;
  std::uint32_t m_linkChanges = 0;
  std::uint32_t m_linkChangesAtHandshake = 0;
  std::uint64_t m_lastTokenId = 0;
  std::set<std::uint64_t> m_liveTokens;
  std::function<void()> m_tokenEndObserver;
};

}  // namespace radio
