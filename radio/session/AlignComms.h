#pragma once
// The comms-client interface of every window that talks to the radio. OnComsReply turns
// failure replies and link changes into the standard messages and recovery actions; each hook
// lets a client take a case over (a non-zero result skips the standard action). The senders
// keep the last request so that it can be sent again when the link comes back.
//
// A request that writes carries the token of the client's operation (RequestToken): the link
// refuses it once that token has ended (radio/link/LinkToken.h), and the client ends its
// operation (OnRequestRefused). A request kept for a resend keeps the token it was sent under, so
// that a write is never sent again to a link that has changed since.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "radio/link/LinkToken.h"

namespace radio {
class CallerLink;
}

// First byte of an error reply's data; the second byte is a detail.
enum CommsFailure : std::uint8_t {
  COMMS_FAIL_UNSPECIFIED = 1,
  COMMS_FAIL_BUSY = 2,
  COMMS_FAIL_UNKNOWN_SUBTYPE = 3,
  COMMS_FAIL_WRONG_MODE = 4,
  COMMS_FAIL_SOFTWARE_INCOMPLETE = 5,
};

enum RadioMode : std::uint8_t {
  RADIO_MODE_NORMAL = 0,
  RADIO_MODE_ENGINEERING = 1,
  RADIO_MODE_CODE_DOWNLOAD = 2,
  RADIO_MODE_DATA_DOWNLOAD = 3,
  RADIO_MODE_TI_TEST = 4,
  RADIO_MODE_DISABLED = 5,
};

class CAlignComms {
 public:
  // Shows a comms warning; with `retryCancel` it offers Retry and Cancel and returns true for
  // Retry. The application installs one that shows a warning box.
  using WarningPresenter = std::function<bool(const std::string& text, bool retryCancel)>;
  // The standard warning of an unspecified failure reply.
  static constexpr char kUnspecifiedFailureText[] =
      "Unspecified failure received from radio. The process will be aborted.";

  CAlignComms() = default;
  // A client that goes takes its saved request with it: it is never sent again for another.
  virtual ~CAlignComms() { DropSavedRequest(); }
  CAlignComms(const CAlignComms&) = delete;
  CAlignComms& operator=(const CAlignComms&) = delete;

  virtual void SendToSecondaryHost(std::uint8_t code, int unused1, std::uint32_t length,
                                   const std::uint8_t* data, int unused2) = 0;
  virtual bool IsSecondaryHostActive() = 0;
  virtual void AbortComms() = 0;
  virtual int OnCommsReply(int event, int count, const std::uint8_t* data, int tag) = 0;
  virtual void ContinueComms() = 0;
  virtual void InitComms() = 0;
  virtual void SetStatusText(const std::string& text) = 0;
  virtual int OnComsReply(int event, int count, const std::uint8_t* data, int tag, int* oldState,
                          int* newState);
  virtual int OnErrorReply(int, int, const std::uint8_t*, int) { return 0; }
  virtual int OnSoftwareIncomplete() { return 0; }
  virtual int OnUnknownSubType() { return 0; }
  virtual int OnUnspecifiedFailure(int, int, const std::uint8_t*, int) { return 0; }
  virtual int OnWrongMode(int, int, int, const std::uint8_t*, int) { return 0; }
  virtual int OnModeNotReturned(int) { return 0; }
  virtual void OnLinkUp() {}
  virtual int OnConnectionLost() { return 0; }
  virtual int OnLinkDown() { return 0; }
  virtual int OnCommsReinitialised() { return 0; }
  virtual int OnRequestRejected() { return 0; }
  virtual int OnCannotTalk() { return 0; }
  virtual int PreComsReply(int, int, const std::uint8_t*, int, int*, int*) { return 0; }
  // The token the client's requests that write carry now; none by default, so that a client
  // that holds none writes nothing.
  virtual radio::LinkToken RequestToken() const { return {}; }
  // The link refused a request of the client's that writes: its token has ended. Nothing was
  // sent; the client ends what it was doing and tells the user.
  virtual void OnRequestRefused() {}
  // Shows the standard warning of a failure reply (Warn); a client whose boxes wait for the user
  // in a way of its own shows it so.
  virtual bool WarnUser(const std::string& text, bool retryCancel = false);

  // Each returns the client link state of the caller-side layer, 2 when the request went to the
  // secondary host, or radio::kRequestRefused when the link refused it (OnRequestRefused has
  // run).
  int SendRequest(std::uint8_t code, std::uint32_t length, const std::uint8_t* data);
  int SendCommand(std::uint8_t code);
  int SendCommandByte(std::uint8_t code, std::uint8_t byte);
  int SendCommandBytes(std::uint8_t code, std::uint8_t first, std::uint8_t second);
  int SendCommandWord(std::uint8_t code, std::uint16_t value);
  void ReinitialiseComms();

  // Class-wide state, one copy for all clients (they all run on the user-interface thread).
  static void SetCallerLink(radio::CallerLink* link);
  static void SetWarningPresenter(WarningPresenter presenter);
  static bool HasSavedRequest();
  static void DropSavedRequest();
  static bool IsReinitialising();
  static void SetReinitialising(bool reinitialising);
  // The caller-side link's state now (radio::LinkState), which a request sent now meets; closed
  // without a link. Inside the handling of a block the frame still shows the state before it.
  static int LinkState();
  // How many times the link has gone or come back (radio::CallerLink::LinkChanges), however
  // each client took the notice: a radio read before a change may not be the one connected now.
  static std::uint32_t LinkChanges();
  // The tokens of the caller-side link (radio::CallerLink); without a link none is live.
  static radio::LinkToken IssueToken();
  static void EndToken(const radio::LinkToken& token);
  static bool IsTokenLive(const radio::LinkToken& token);

 protected:
  // Keeps the request, sent under `token`, for a resend after the link comes back; each new
  // request replaces the one kept before.
  static void SaveRequest(std::uint8_t code, std::uint32_t length, const std::uint8_t* data,
                          const radio::LinkToken& token);

 private:
  int Send(std::uint8_t code, std::uint32_t length, const std::uint8_t* data,
           const radio::LinkToken& token,
           const std::function<int(radio::CallerLink&, const radio::LinkToken&)>& send);
  // Sends again the request kept, under the token it was kept with.
  void Resend();
  static bool Warn(const std::string& text, bool retryCancel = false);
  // The failure-code part of OnComsReply; returns whether the reply passes on to OnCommsReply,
  // with `result` set when the reply is finished here.
  bool OnFailure(int event, int count, const std::uint8_t* data, int tag, int& result);
  int OnLinkChange(int oldState, int newState);
};
