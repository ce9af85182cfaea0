#pragma once
// The run machine of an alignment page that talks to the radio: the comms client (CAlignComms)
// that the main frame routes every reply and link event to while it exists. It runs the page's
// state machine one step per posted "TrelmaCommsControl", sends its requests and takes their
// replies; the page only shows what the run tells its view and forwards the user's buttons.
//
// The base keeps the radio safe: it notes every request that switches the test transmitter, the
// receiver test or the bias adjustment on or off (CAlignRadioTests), and however a run ends (a
// failure, an abort, a request that got no reply, the link lost and back) or the page closes,
// it switches them off again. A page that closes while the link is usable waits for the
// switch-off; one that closes without a link leaves it to a keeper, which switches the tests
// off at the next link-up.
//
// A run belongs to the radio of its session. When the link is lost while it runs (a request
// that got no reply, the link down or closed), it ends there and tells the user what it leaves
// in the radio; nothing the link lost is sent again, for the radio that comes back may be
// another. Once the link has gone or come back, by whatever way, a run of the session first reads
// the radio connected (hardware code, TEI, serial number) and goes on only if it is the session's
// radio; another radio ends the session, and nothing of it is written to that radio.
//
// The link holds to it as well: a run's writes carry the session's token
// (CAlignSessionRadio::Token), which every change of the link ends and only the confirmed radio
// renews, so a write that would go to a radio not confirmed is refused there, and the run ends. A
// run of a session that has ended writes nothing and ends. The boxes a run shows in its steps and
// replies belong to its token. The switch-offs of the radio's tests are the session's writes too:
// once the link has changed they wait for the radio connected to be read, go to the session's
// radio, and are dropped on another radio, which ends the session.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "alignment/AlignSessionRadio.h"
#include "radio/session/AlignComms.h"
#include "radio/session/CutOff.h"

class AlignRunHost;
class CAlignRadioTests;

// The page that shows a run. A run's own view interface derives from it virtually, so that
// the page's window base supplies these for every run.
class AlignRunView {
 public:
  virtual ~AlignRunView() = default;
  virtual void SetStatusText(const std::string& text) = 0;
  // The page ends with `code` (IDOK, IDCANCEL or a wizard code).
  virtual void EndPage(int code) = 0;
};

class CAlignRun : public CAlignComms {
 public:
  // Registers the run as the frame's comms client of `hostType`; a switch-off that an earlier
  // page left is taken over and done first. `view` may be null (a run that no page shows).
  CAlignRun(AlignRunHost& host, int hostType, AlignRunView* view);
  // Gives the frame its replies back, unless another run has them; tests still on are left to a
  // keeper.
  ~CAlignRun() override;

  bool IsRunning() const { return m_bRunning; }
  // The page is closing with `code` (its Close button, Esc, the close box, or a page-specific
  // end): the run stops; tests still on are switched off first while the link can carry it,
  // and the view ends afterwards.
  void Close(int code);

  // CAlignComms: what every run shares.
  void SendToSecondaryHost(std::uint8_t code, int, std::uint32_t length, const std::uint8_t* data,
                           int) override;
  bool IsSecondaryHostActive() override;
  void ContinueComms() override { PostStep(); }
  void InitComms() override;
  void SetStatusText(const std::string& text) override;
  // A failure or lost link ends the run (OnRunAborted), then the tests are switched off.
  void AbortComms() final;
  // Good replies go to OnReply while a run is on; those of a switch-off, and those of the reads
  // that confirm the radio, to the base.
  int OnCommsReply(int event, int count, const std::uint8_t* data, int tag) final;
  // A radio that withholds a part of its identity (radio_identity::IsWithheld) from a read of
  // it leaves that part empty: the reply reaches OnReply without data, and the radio is
  // compared as it is.
  int PreComsReply(int event, int count, const std::uint8_t* data, int tag, int*, int*) final;
  // The request ended without a reply: the standard status text, and the run is cut off.
  int OnRequestRejected() override;
  // The link went down or closed: the run is cut off.
  int OnLinkDown() override;
  int OnConnectionLost() override;
  int OnCannotTalk() override;
  // The link is back: a run still on is cut off, tests left on are switched off now, and the
  // frame reads the radio once the run has gone (it may have restarted, or be another).
  void OnLinkUp() override;
  // The link was opened again: as OnLinkUp.
  int OnCommsReinitialised() override;
  // A reply is the run's work: the boxes it shows belong to the run's token.
  int OnComsReply(int event, int count, const std::uint8_t* data, int tag, int* oldState,
                  int* newState) override;
  radio::LinkToken RequestToken() const override;
  // A write of the run was refused at the link: the run ends, and the user is told.
  void OnRequestRefused() override;
  // Retry after a busy answer is a question of the run's: it closes with the run's token, or with
  // the link while the run reads its radio to confirm it. A failure's warning belongs to no one.
  bool WarnUser(const std::string& text, bool retryCancel) override;

 protected:
  AlignRunHost& Host() const { return m_host; }

  // Starts a run: steps and replies reach the derived machine from now on, once the radio
  // connected is known to be the session's.
  void BeginRun();
  // The run ended without a failure; replies are no longer the machine's.
  void EndRun() { m_bRunning = false; }
  // Ends the run and the page with `code`, closing the run's progress dialog.
  void FinishRun(int code);
  // Posts "TrelmaCommsControl": the next step runs once the current message is handled. One
  // step at most waits at a time.
  void PostStep();
  // The state of the machine, which its steps and replies go by.
  int State() const { return m_nState; }
  void SetState(int state) { m_nState = state; }
  // On to `state`: its step runs next.
  void Next(int state) {
    m_nState = state;
    PostStep();
  }
  // Posts `call`, dropped when the run has gone by then.
  void PostGuarded(std::function<void()> call);
  // The client link state is 2 (link up and idle).
  bool IsLinkReady() const;

  // The requests, each noted for the test tracking and sent through the CAlignComms senders,
  // the link state they return stored as the frame's.
  void Request(std::uint8_t code);
  void RequestByte(std::uint8_t code, std::uint8_t value);
  void RequestBytes(std::uint8_t code, std::uint8_t first, std::uint8_t second);
  void RequestWord(std::uint8_t code, std::uint16_t value);
  void RequestData(std::uint8_t code, const std::vector<std::uint8_t>& data);
  // Writes one alignment parameter of the session's store into the radio with `request`; the
  // general parameter write (156) carries the parameter's number before its value.
  void RequestParameterWrite(std::uint8_t request, int parameter);

  // One step of the machine (a posted "TrelmaCommsControl" while the run is on).
  virtual void OnStep() = 0;
  // A good reply to the machine's request.
  virtual void OnReply(int count, const std::uint8_t* data) = 0;
  // The run failed or the link took it: the page's part of an abort (buttons enabled again, or
  // the page closed).
  virtual void OnRunAborted() = 0;
  // Every test the run left on is off (or the radio would not switch it off).
  virtual void OnSwitchedOff() {}
  // What the run leaves in the radio when the link is lost at its current state: what was under
  // way and what the radio may hold now. No activity: nothing to tell.
  virtual session::StepCutOff CutOff() const { return {}; }
  // The link was lost while the run's own steps were under way: tells the user CutOff's text.
  virtual void TellCutOff();
  // A run of the session: it confirms the radio connected before it sends anything. The
  // preparation, which opens a session on the radio connected, is not.
  virtual bool BelongsToSession() const { return true; }
  // The machine's request outstanding reads a part of the radio's identity that it can go
  // without: a radio that withholds it is answered to OnReply without data.
  virtual bool ReadsIdentity() const { return false; }
  // The token the run's writes carry: the session's.
  virtual radio::LinkToken RunToken() const;

 private:
  template <typename Send>
  void Send(std::uint8_t code, const std::vector<std::uint8_t>& data, Send send);
  void OnStepMessage();
  // The next read of the radio's identity, else the machine's own step.
  void TakeStep();
  void ReadIdentity();
  // What the boxes of the run's work belong to: alive while its token is.
  session::BoxOwner RunOwner() const;
  // A run of a session that has ended writes nothing: it ends, saying so.
  bool EndsWithoutSession();
  void TakeIdentity(int count, const std::uint8_t* data);
  // The run ends on a failure, or `cutOff` by a lost link, which the user is told of first.
  void EndAborted(bool cutOff);
  // A link lost while the run is on cuts it off.
  int CutOffIfRunning();
  // Sends the next switch-off the radio needs, or the read that must come first; false when none
  // is needed or the link cannot carry it now.
  bool SwitchNextTestOff();
  // No switch-off can go out until the link comes back (it is down, or the radio left the last
  // one unanswered).
  bool SwitchOffWaitsForLink() const;
  void StartSwitchingOff();
  void FinishSwitchingOff();
  void EndView(int code);
  // The run stops with no failure of its own (the link went, or a switch-off it waited behind
  // went unanswered): the page's part of an abort.
  void AbandonRun();

  friend class CAlignRadioTests;  // makes keepers

  AlignRunHost& m_host;
  CAlignRadioTests& m_tests;
  AlignRunView* m_view;
  int m_nHostType;
  int m_nState = 0;
  bool m_bRunning = false;
  bool m_bAborted = false;  // the run since its start has been aborted
  bool m_bSwitchingOff = false;
  bool m_bStepPosted = false;
  bool m_bClosePending = false;
  int m_nCloseCode = 0;
  bool m_bKeeper = false;  // stands in for a page that went with tests on
  // The radio connected is being read before the switch-offs or the run's own steps (the index of
  // the read of AlignRadioIdentity::kReads), or -1; what the reads have found.
  int m_nIdentityRead = -1;
  AlignRadioIdentity m_connected;
  // The run's first step reads the radio if the session's radio is to be confirmed by then (the
  // switch-offs before it may have confirmed it).
  bool m_bConfirmFirst = false;
  bool m_bStepsBegun = false;  // the run's own steps have begun
  // Posted steps of a run that has gone are dropped.
  std::shared_ptr<CAlignRun*> m_alive;
};
