/*
 * Sends the clients' requests to the radio and turns what comes back into messages, hook calls and
 * recovery. The public senders all go through Send, which keeps a copy of the request before the
 * link gets it; OnComsReply then sorts incoming blocks into replies, failures and link changes. A
 * link that closes leads to ReinitialiseComms, and one that comes back from down leads to Resend.
 * The link, the saved request and the re-initialisation flag are shared by all clients without a
 * lock, so a request of one client replaces the one kept for another.
 */
#include "radio/session/AlignComms.h"

#include "radio/link/CallerLink.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/BoxPresenter.h"

#include <optional>

namespace {

struct SavedRequest {
  std::uint8_t code = 0;
  std::vector<std::uint8_t> data;
  radio::LinkToken token;
};

struct SharedCommsState {
  radio::CallerLink* link = nullptr;
  CAlignComms::WarningPresenter presenter;
  std::optional<SavedRequest> saved;
  // Initially set, so that the first link-up after start-up counts as a re-initialisation.
  bool reinitialising = true;
};

SharedCommsState& Shared() {
  static SharedCommsState state;
  return state;
}

// Indexed by the mode byte of a wrong-mode reply, so the order must follow RadioMode: byte 5 gives
// "Disabled Mode", and 6 or more is reported as not recognized.
const char* const kModeNames[] = {
    "Normal mode",
    "Engineering mode",
    "Programming mode (code download)",
    "Programming mode (data download)",
    "TI Test Mode",
    "Disabled Mode",
};

}  // namespace

// The boxes of an operation whose token ends with a change of the link close with it.
void CAlignComms::SetCallerLink(radio::CallerLink* link) {
  Shared().link = link;
  if (link) link->SetTokenEndObserver([] { session::CBoxPresenter::Instance().CloseEnded(); });
}
void CAlignComms::SetWarningPresenter(WarningPresenter presenter) {
  Shared().presenter = std::move(presenter);
}
bool CAlignComms::HasSavedRequest() { return Shared().saved.has_value(); }
void CAlignComms::DropSavedRequest() { Shared().saved.reset(); }
bool CAlignComms::IsReinitialising() { return Shared().reinitialising; }
void CAlignComms::SetReinitialising(bool reinitialising) {
  Shared().reinitialising = reinitialising;
}
int CAlignComms::LinkState() { return Shared().link ? Shared().link->State() : radio::LINK_CLOSED; }

std::uint32_t CAlignComms::LinkChanges() {
  return Shared().link ? Shared().link->LinkChanges() : 0;
}

radio::LinkToken CAlignComms::IssueToken() {
  return Shared().link ? Shared().link->IssueToken() : radio::LinkToken();
}

void CAlignComms::EndToken(const radio::LinkToken& token) {
  if (Shared().link) Shared().link->EndToken(token);
}

bool CAlignComms::IsTokenLive(const radio::LinkToken& token) {
  return Shared().link && Shared().link->IsLive(token);
}

void CAlignComms::SaveRequest(std::uint8_t code, std::uint32_t length, const std::uint8_t* data,
                              const radio::LinkToken& token) {
  SavedRequest request{code, {}, token};
  // The bytes are copied because callers pass buffers of their own, some of them on the stack,
  // that are gone by the time of a resend.
  if (length > 0 && data) request.data.assign(data, data + length);
  Shared().saved = std::move(request);
}

bool CAlignComms::Warn(const std::string& text, bool retryCancel) {
  // Without a presenter the answer is false, which a busy reply takes as Cancel: the process is
  // then aborted, not continued.
  return Shared().presenter ? Shared().presenter(text, retryCancel) : false;
}

bool CAlignComms::WarnUser(const std::string& text, bool retryCancel) {
  return Warn(text, retryCancel);
}

// The debug terminal standing in for the radio takes the request: nothing reaches a radio.
int CAlignComms::Send(std::uint8_t code, std::uint32_t length, const std::uint8_t* data,
                      const radio::LinkToken& token,
                      const std::function<int(radio::CallerLink&, const radio::LinkToken&)>& send) {
  // Kept before the link is tried, so a request that meets no link or loses it on the way is still
  // there for Resend at the next link-up. Only a refusal drops it again here.
  SaveRequest(code, length, data, token);
  if (IsSecondaryHostActive()) {
    SendToSecondaryHost(code, 0, length, data, 0);
    return radio::LINK_IDLE;
  }
  radio::CallerLink* link = Shared().link;
  if (!link) return radio::LINK_CLOSED;
  const int state = send(*link, token);
  if (state != radio::kRequestRefused) return state;
  DropSavedRequest();  // nothing was sent, and nothing is to be sent again
  OnRequestRefused();
  return state;
}

int CAlignComms::SendRequest(std::uint8_t code, std::uint32_t length, const std::uint8_t* data) {
  return Send(code, length, data, RequestToken(),
              [&](radio::CallerLink& link, const radio::LinkToken& token) {
                return link.PsSendData(code, length, data, token);
              });
}

int CAlignComms::SendCommand(std::uint8_t code) {
  return Send(code, 0, nullptr, RequestToken(),
              [&](radio::CallerLink& link, const radio::LinkToken& token) {
                return link.PsSend(code, token);
              });
}

int CAlignComms::SendCommandByte(std::uint8_t code, std::uint8_t byte) {
  return Send(code, 1, &byte, RequestToken(),
              [&](radio::CallerLink& link, const radio::LinkToken& token) {
                return link.PsSendByte(code, byte, token);
              });
}

int CAlignComms::SendCommandBytes(std::uint8_t code, std::uint8_t first, std::uint8_t second) {
  const std::uint8_t bytes[] = {first, second};
  return Send(code, 2, bytes, RequestToken(),
              [&](radio::CallerLink& link, const radio::LinkToken& token) {
                return link.PsSendBytes(code, first, second, token);
              });
}

int CAlignComms::SendCommandWord(std::uint8_t code, std::uint16_t value) {
  // High byte first: 0x1234 is kept as 0x12, 0x34. Resend passes the kept bytes to PsSendData
  // whichever sender made the request, so they must be in the order the radio expects.
  const std::uint8_t bytes[] = {static_cast<std::uint8_t>(value >> 8),
                                static_cast<std::uint8_t>(value)};
  return Send(code, 2, bytes, RequestToken(),
              [&](radio::CallerLink& link, const radio::LinkToken& token) {
                return link.PsSendWord(code, value, token);
              });
}

// A write is never sent again under a token that has ended (the link changed since): it is
// dropped, and the client whose request it was goes on from its own reads, or ends.
void CAlignComms::Resend() {
  // A copy, not a reference: Send saves the request anew, which replaces the stored buffer while
  // data must still point to valid bytes for PsSendData.
  const SavedRequest request = *Shared().saved;
  if (!radio::IsReadRequest(request.code) && !IsTokenLive(request.token)) {
    DropSavedRequest();
    return;
  }
  const auto length = static_cast<std::uint32_t>(request.data.size());
  const std::uint8_t* data = request.data.empty() ? nullptr : request.data.data();
  Send(request.code, length, data, request.token,
       [&](radio::CallerLink& link, const radio::LinkToken& token) {
         return link.PsSendData(request.code, length, data, token);
       });
}

// The flag is set before InitComms so that the link-up that follows ends in OnCommsReinitialised.
// The saved request goes first, as it belongs to the exchange that was given up.
void CAlignComms::ReinitialiseComms() {
  SetReinitialising(true);
  DropSavedRequest();
  InitComms();
}

// PreComsReply sees every block first and ends the handling with a non-zero result. Null data
// marks a link change, and only then are the two state pointers read here. Otherwise event tells
// the kind: 0 is a reply, -1 a failure, above 0 a radio event.
int CAlignComms::OnComsReply(int event, int count, const std::uint8_t* data, int tag, int* oldState,
                             int* newState) {
  if (const int r = PreComsReply(event, count, data, tag, oldState, newState)) return r;
  if (!data) return OnLinkChange(*oldState, *newState);
  if (event < -1) throw "CAlignComms::OnComsReply: Invalid event";
  if (event > 0) return 0;  // a radio event: clients that want it take it in PreComsReply
  if (event == -1) {
    int result = 0;
    if (!OnFailure(event, count, data, tag, result)) return result;
  }
  // Reached by a reply and by a failure that OnFailure passes on: the request is answered and must
  // not go out again at a link-up. A failure finished in OnFailure returns before this drop.
  DropSavedRequest();
  return OnCommsReply(event, count, data, tag);
}

bool CAlignComms::OnFailure(int event, int count, const std::uint8_t* data, int tag, int& result) {
  // The hook's result is stored and tested at once: non-zero ends the handling and becomes the
  // return value of OnComsReply. The hooks below work the same way, except OnSoftwareIncomplete.
  if ((result = OnErrorReply(event, count, data, tag))) return false;
  if (count < 1) return false;  // no failure code to act on
  switch (data[0]) {
    case COMMS_FAIL_UNSPECIFIED:
      if ((result = OnUnspecifiedFailure(event, count, data, tag))) return false;
      WarnUser(kUnspecifiedFailureText);
      AbortComms();
      return false;
    case COMMS_FAIL_BUSY:
      if (WarnUser("A communications request was rejected by the radio whilst it was processing an "
                   "earlier request.",
                   true))
        ContinueComms();
      else
        AbortComms();
      return false;
    case COMMS_FAIL_UNKNOWN_SUBTYPE: {
      // For this one request the failure is an answer the client has to interpret, so it goes on
      // to OnCommsReply with event -1 and no warning. The request is known by the tag or, failing
      // that, by the saved code.
      const bool disabledStateRead =
          tag == radio::MSG_READ_DISABLED_STATE ||
          (HasSavedRequest() && Shared().saved->code == radio::MSG_READ_DISABLED_STATE);
      if (disabledStateRead) return true;
      if ((result = OnUnknownSubType())) return false;
      WarnUser(
          "The radio has reported an unknown request sub-type.\n\nPress F8 to check the radio is "
          "not in its "
          "disabled mode\n\nThis process will be aborted.");
      AbortComms();
      return false;
    }
    case COMMS_FAIL_WRONG_MODE:
      // Only a reply of exactly two bytes carries the mode, in the second; with any other count
      // data[1] is not read and OnModeNotReturned gets -1.
      if (count == 2) {
        const int mode = data[1];
        if ((result = OnWrongMode(mode, event, count, data, tag))) return false;
        if (mode < static_cast<int>(std::size(kModeNames)))
          WarnUser(
              std::string(
                  "A specific communications request was not acceptable because the radio is in ") +
              kModeNames[mode] + ". The current process will terminate.");
        else
          WarnUser(
              "A specific communications request was not acceptable because of the radio's current "
              "mode. "
              "The mode was not recognized.");
      } else {
        if ((result = OnModeNotReturned(-1))) return false;
        WarnUser(
            "A specific communications request was not acceptable because of the radio's current "
            "mode. The "
            "mode was not returned.");
      }
      AbortComms();
      return false;
    case COMMS_FAIL_SOFTWARE_INCOMPLETE:
      // Non-zero here does not finish the reply but passes it on to OnCommsReply, and the hook's
      // value itself is not returned.
      if (OnSoftwareIncomplete()) return true;
      WarnUser("Software incomplete. Software download required. The process will be aborted.");
      AbortComms();
      return false;
    default:
      return false;
  }
}

// The first matching case wins, so the order matters. The re-initialisation cases come first: a
// link that goes from down to idle during one ends in OnCommsReinitialised and not in a resend,
// and one that closes again just starts the next attempt without a new message.
int CAlignComms::OnLinkChange(int oldState, int newState) {
  if (IsReinitialising() && newState == radio::LINK_CLOSED) {
    ReinitialiseComms();
    return 0;
  }
  // Only a link that comes up completes a re-initialisation: a request that ends without its
  // reply meanwhile (the link lost it) is no link-up.
  if (IsReinitialising() && newState == radio::LINK_IDLE && oldState != radio::LINK_BUSY) {
    SetStatusText("");
    SetReinitialising(false);
    return OnCommsReinitialised();
  }
  if (oldState == radio::LINK_DOWN && newState == radio::LINK_IDLE) {
    SetStatusText("");
    // The hook runs before the saved request is looked at, so a client that drops the request in
    // OnLinkUp prevents the resend.
    OnLinkUp();
    if (HasSavedRequest()) Resend();
    return 0;
  }
  if (oldState == radio::LINK_DOWN && newState == radio::LINK_CLOSED) {
    // A non-zero result skips the abort and the re-initialisation as well, so a client that takes
    // this case over has to bring the link back itself.
    if (const int r = OnConnectionLost()) return r;
    AbortComms();
    SetStatusText("Connection lost. Trying to re-initialize communications.");
    ReinitialiseComms();
    return 0;
  }
  if (oldState == radio::LINK_IDLE && newState == radio::LINK_DOWN) return OnLinkDown();
  // The request ended without reply data, as when the transaction was aborted while the link
  // stayed up. This also holds during a re-initialisation, which goes on.
  if (oldState == radio::LINK_BUSY && newState == radio::LINK_IDLE) {
    if (const int r = OnRequestRejected()) return r;
    SetStatusText("Communications request rejected.");
    return 0;
  }
  if (newState == radio::LINK_CLOSED && oldState != radio::LINK_CLOSED) {
    if (const int r = OnCannotTalk()) return r;
    SetStatusText("Can't talk to radio. Trying to re-initialize communications.");
    ReinitialiseComms();
  }
  // Changes without a case of their own need no action. On busy to down, for example, the saved
  // request simply waits for the link to come back.
  return 0;
}
