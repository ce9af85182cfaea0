#pragma once
// The frame of every alignment dialog that talks to the radio. While it exists the page is the
// main frame's secondary comms host, so every reply and link event reaches it; it runs its
// state machine one step per posted "TrelmaCommsControl", and ends with the button code the
// sequencer turns into the next step.
//
// The frame also keeps the radio safe: it tracks whether the page has switched on the test
// transmitter (107) or the receiver test (109), and however a run ends (a failure, an abort, a
// request that got no reply, the link lost and back) or the page is closed (Close, Esc, the
// close box), it switches them off again, the receiver test first, before the page goes.

#include <QDialog>

#include <cstdint>
#include <string>

#include "radio/session/AlignComms.h"

class CAlignmentTool;
class CStatusBarWithButton;
class QVBoxLayout;

class CAlignCommsPage : public QDialog, public CAlignComms {
  Q_OBJECT
 public:
  // Registers the page as the frame's secondary comms host of `hostType`.
  CAlignCommsPage(CAlignmentTool& tool, int hostType, const QString& title,
                  bool statusBarButton = false);
  ~CAlignCommsPage() override;

  CStatusBarWithButton* StatusBar() const { return m_statusBar; }
  bool IsTransmitterOn() const { return m_bTxOn; }
  bool IsRxTestOn() const { return m_bRxOn; }
  bool IsRunning() const { return m_bRunning; }

  // A page that still has a test on switches it off before it closes.
  void done(int code) override;
  // Esc and the close box end the page as its Close button does.
  void reject() override;

  // CAlignComms: the forwarders every page shares.
  void SendToSecondaryHost(std::uint8_t code, int, std::uint32_t length, const std::uint8_t* data,
                           int) override;
  bool IsSecondaryHostActive() override;
  void ContinueComms() override { PostCommsControl(); }
  void InitComms() override;
  void SetStatusText(const std::string& text) override;
  // A failure or lost link ends the run (OnRunAborted), then the tests are switched off.
  void AbortComms() final;
  // Good replies go to OnPageReply while a run is on; those of the switch-off to the frame.
  int OnCommsReply(int event, int count, const std::uint8_t* data, int tag) final;
  // The request ended without a reply: the standard status text, and the run is abandoned.
  int OnRequestRejected() override;
  // The link is back: tests left on are switched off now.
  void OnLinkUp() override;
  int OnCommsReinitialised() override;

 protected:
  CAlignmentTool& Tool() const { return m_tool; }
  // The page's own controls go here, above the status bar.
  QVBoxLayout* Body() const { return m_body; }

  void PostCommsControl();
  // Starts a run: replies reach OnPageReply from now on.
  void BeginRun() { m_bRunning = true; }
  // The run ended without a failure.
  void EndRun() { m_bRunning = false; }
  // Ends the run and the page with `code`, closing the run's progress dialog if one is open.
  void FinishRun(int code);
  // The client link state is 2 (link up and idle).
  bool IsLinkReady() const;
  // Stores the link state a sender returned as the frame's.
  void SetLinkState(int state);

  // Writes one alignment parameter of the session's store into the radio with `request`; the
  // general parameter write (156) carries the parameter's number before its value.
  void SendParameterWrite(std::uint8_t request, int parameter);

  // The test transmitter and receiver test requests, tracked.
  void SendTransmitterOn();
  void SendTransmitterOff();
  void SendRxTestOn();
  void SendRxTestOff();
  // A request that keys the transmitter by itself: it is switched off (108) however the run
  // ends.
  void MarkTransmitterOn() { m_bTxOn = true; }

  // One step of the page's state machine.
  virtual void OnCommsControl() = 0;
  virtual void OnPageReply(int count, const std::uint8_t* data) = 0;
  // The page's part of an abort: buttons enabled again, or the page ended.
  virtual void OnRunAborted() = 0;

 private:
  void OnCommsControlMessage();
  void SendTestRequest(std::uint8_t code);
  // Sends the next switch-off the radio needs; false when none is needed or the link cannot
  // carry it now.
  bool SwitchNextTestOff();
  void FinishSwitchingOff();

  CAlignmentTool& m_tool;
  CStatusBarWithButton* m_statusBar;
  QVBoxLayout* m_body;
  bool m_bRunning = false;
  bool m_bTxOn = false;
  bool m_bRxOn = false;
  bool m_bSwitchingOff = false;
  bool m_bOffOutstanding = false;   // a switch-off request awaits its reply
  std::uint8_t m_nTestRequest = 0;  // the test request awaiting its reply, 0 for none
  bool m_bClosePending = false;
  int m_nCloseCode = 0;
};
