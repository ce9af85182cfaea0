/*
 * Turns calls into request blocks for the comms thread and its blocks back into replies, keeping
 * one link state on the way. An ordinary request goes out only in LINK_IDLE and moves the state to
 * LINK_BUSY; decoded replies move it back or mark the link down or closed. Opening, resetting,
 * detaching and each reported link change end the live tokens, so a write must hold a token issued
 * since. The handshake has to be decoded before anything can be sent.
 */
#include "radio/link/CallerLink.h"

#include <new>

namespace radio {
namespace {

// A word value 0x1234 with code 0x9C arrives here as first 0x12 and second 0x34 and gives
// 0x429C3412: the first byte lies lowest.
std::uint32_t SendCode(std::uint8_t code, std::uint32_t inlineCount, std::uint8_t first = 0,
                       std::uint8_t second = 0) {
  return REQ_SEND | inlineCount << 24 | static_cast<std::uint32_t>(code) << 16 |
         static_cast<std::uint32_t>(second) << 8 | first;
}

}  // namespace

int CallerLink::PsDecodeReply(CommsChannel* sender, const CommsRequestBlock& block,
                              PsReply& reply) {
  reply = PsReply{};
  if (block.code == 0) {
    if (!block.data && block.value == 0) {
      // A comms thread that has just started: its link generations start anew.
      m_comms = sender;
      // With the baseline moved up to the current count, LinkGeneration() starts again at 0, while
      // LinkChanges() keeps its running total.
      m_linkChangesAtHandshake = m_linkChanges;
      EndAllTokens();
    }
    return m_state;
  }
  // A word with nothing but bit 31 set would otherwise pass as REPLY_LINK_UP, whose kind is 0.
  if ((block.code & 0x7FFFFFFF) == 0) return m_state;

  const std::uint32_t kind = block.code & kCommsKindMask;
  reply.tag = static_cast<std::uint8_t>(block.code >> 12);
  reply.count = static_cast<int>(block.value);
  reply.data = block.data ? block.data->data() : nullptr;
  if (kind == REPLY_DATA) {
    reply.event = (block.code & kReplyErrorBit) ? -1 : 0;
    if (!block.data) {
      reply.count = static_cast<int>(InlineCount(block.code));
      reply.inlineBytes = {static_cast<std::uint8_t>(block.code),
                           static_cast<std::uint8_t>(block.code >> 8),
                           static_cast<std::uint8_t>(block.code >> 16)};
      reply.data = reply.inlineBytes.data();
    }
  } else {
    reply.event = static_cast<int>(block.code & 0xFFFF);
  }

  const bool linkChanged = IsLinkChange(block.code);
  // Counted before the tokens end, so a token issued from the observer already carries the new
  // generation.
  if (linkChanged) ++m_linkChanges;
  switch (kind) {
    case REPLY_LINK_UP:
    case REPLY_EVENT:
    case REPLY_DATA:
    case REPLY_ABORTED:
      m_state = LINK_IDLE;
      break;
    case REPLY_CLOSED:
      m_state = LINK_CLOSED;
      break;
    case REPLY_LINK_DOWN:
      m_state = LINK_DOWN;
      break;
    default:
      break;
  }
  // The radio connected from now on may be another one.
  if (linkChanged) EndAllTokens();
  return m_state;
}

LinkToken CallerLink::IssueToken() {
  // Ids only count up, so an ended token does not become live again when later ones are issued.
  const LinkToken token(++m_lastTokenId, LinkGeneration());
  m_liveTokens.insert(m_lastTokenId);
  return token;
}

void CallerLink::EndToken(const LinkToken& token) {
  if (m_liveTokens.erase(token.m_id) > 0 && m_tokenEndObserver) m_tokenEndObserver();
}

bool CallerLink::IsLive(const LinkToken& token) const { return m_liveTokens.count(token.m_id) > 0; }

void CallerLink::EndAllTokens() {
  if (m_liveTokens.empty()) return;
  // Emptied before the observer runs, which therefore finds no old token live and is told once for
  // the whole set.
  m_liveTokens.clear();
  if (m_tokenEndObserver) m_tokenEndObserver();
}

void CallerLink::Detach() {
  m_comms = nullptr;
  m_state = LINK_CLOSED;
  EndAllTokens();
}

int CallerLink::PsOpen(int port, int baudIndex, int retries) {
  // Port 3, baud index 7 and 10 retries pack to 0x000A0703; larger values lose the bits above
  // their byte.
  const std::uint32_t code = REQ_OPEN | static_cast<std::uint32_t>(retries & 0xFF) << 16 |
                             static_cast<std::uint32_t>(baudIndex & 0xFF) << 8 |
                             static_cast<std::uint32_t>(port & 0xFF);
  return SendControl(code, LINK_DOWN);
}

int CallerLink::PsResetLink() { return SendControl(REQ_RESET, LINK_DOWN); }

// The link is opened or restarted: the radio on it from now on may be another one.
int CallerLink::SendControl(std::uint32_t code, int acceptedState) {
  if (!m_comms) return m_state;
  EndAllTokens();
  const int result = PsRequest(code, 0, nullptr, LinkGeneration());
  if (result == 1)
    m_state = acceptedState;
  else if (result == 0)
    m_state = LINK_CLOSED;
  return m_state;
}

int CallerLink::SendRequest(std::uint8_t request, std::uint32_t code, std::uint32_t value,
                            const std::uint8_t* data, const LinkToken& token) {
  // Tested before the link state, so a write with an ended token is refused even while the link is
  // busy or closed.
  if (!IsReadRequest(request) && !IsLive(token)) return kRequestRefused;
  if (!m_comms || m_state != LINK_IDLE) return m_state;
  const int result = PsRequest(code, value, data, token.m_linkGeneration);
  // A result of -1 matches neither branch: the link stays idle and the request can be tried again.
  if (result == 1)
    m_state = LINK_BUSY;
  else if (result == 0)
    m_state = LINK_CLOSED;
  return m_state;
}

int CallerLink::PsSendData(std::uint8_t code, std::uint32_t length, const std::uint8_t* data,
                           const LinkToken& token) {
  return SendRequest(code, SendCode(code, 0), length, data, token);
}

int CallerLink::PsSend(std::uint8_t code, const LinkToken& token) {
  return SendRequest(code, SendCode(code, 0), 0, nullptr, token);
}

int CallerLink::PsSendByte(std::uint8_t code, std::uint8_t byte, const LinkToken& token) {
  return SendRequest(code, SendCode(code, 1, byte), 0, nullptr, token);
}

int CallerLink::PsSendBytes(std::uint8_t code, std::uint8_t first, std::uint8_t second,
                            const LinkToken& token) {
  return SendRequest(code, SendCode(code, 2, first, second), 0, nullptr, token);
}

int CallerLink::PsSendWord(std::uint8_t code, std::uint16_t value, const LinkToken& token) {
  return PsSendBytes(code, static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value),
                     token);
}

int CallerLink::PsRequest(std::uint32_t code, std::uint32_t value, const std::uint8_t* data,
                          std::uint32_t linkGeneration) {
  if (!m_comms) return 0;
  CommsRequestBlock block{code, data ? value : 0, std::nullopt, linkGeneration};
  try {
    // The bytes are copied, so the caller may reuse its buffer as soon as this returns.
    if (data) block.data.emplace(data, data + value);
  } catch (const std::bad_alloc&) {
    if (m_faults) m_faults->ShowCommsFault(kPsFaultTitle, "PS layer: Memory Fault");
    return -1;
  }
  return m_comms->PostRequest(std::move(block)) ? 1 : 0;
}

}  // namespace radio
