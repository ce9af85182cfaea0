#pragma once
// An alignment page whose state machine is still written in the page: the wizard phase pages
// and the parameter dialogs. The page runs one step per posted "TrelmaCommsControl" and takes
// the replies to its requests; underneath, a run (CAlignRun) owns the link, the tracking of the
// radio's test transmitter and receiver test, and their switch-off however the run or the page
// ends. A page moves off this class by putting its steps into a CAlignRun of its own and
// deriving from CAlignRunPage.

#include <cstdint>
#include <string>

#include "alignment/qt/AlignRunPage.h"

class CAlignCommsPage : public CAlignRunPage {
  Q_OBJECT
 public:
  // Makes the page's run the frame's secondary comms host of `hostType`.
  CAlignCommsPage(CAlignmentTool& tool, int hostType, const QString& title,
                  bool statusBarButton = false);
  ~CAlignCommsPage() override;

  bool IsTransmitterOn() const;
  bool IsRxTestOn() const;
  bool IsRunning() const;

  // A failure reply (code 1) to the page's request; non-zero when the page took it.
  virtual int OnUnspecifiedFailure(int event, int count, const std::uint8_t* data, int tag);

 protected:
  void PostCommsControl();
  // Starts a run: replies reach OnPageReply from now on.
  void BeginRun();
  // The run ended without a failure.
  void EndRun();
  // Ends the run and the page with `code`, closing the run's progress dialog if one is open.
  void FinishRun(int code);
  // A failure ends the run (OnRunAborted), then the tests are switched off.
  void AbortComms();
  // The client link state is 2 (link up and idle).
  bool IsLinkReady() const;
  // Stores the link state a sender returned as the frame's.
  void SetLinkState(int state);

  // The requests; each returns the link state it left.
  int SendCommand(std::uint8_t code);
  int SendCommandByte(std::uint8_t code, std::uint8_t value);
  int SendCommandBytes(std::uint8_t code, std::uint8_t first, std::uint8_t second);
  int SendCommandWord(std::uint8_t code, std::uint16_t value);
  int SendRequest(std::uint8_t code, std::uint32_t length, const std::uint8_t* data);
  // Writes one alignment parameter of the session's store into the radio with `request`.
  void SendParameterWrite(std::uint8_t request, int parameter);
  // The test transmitter and receiver test requests.
  void SendTransmitterOn();
  void SendTransmitterOff();
  void SendRxTestOn();
  void SendRxTestOff();

  // One step of the page's state machine.
  virtual void OnCommsControl() = 0;
  virtual void OnPageReply(int count, const std::uint8_t* data) = 0;
  // The page's part of an abort: buttons enabled again, or the page ended.
  virtual void OnRunAborted() = 0;

 private:
  class PageRun;
  int LinkState() const;

  PageRun* m_run;  // owned by CAlignRunPage
};
