#pragma once
// An alignment page whose state machine is still written in the page: the parameter dialogs.
// The page runs one step per posted "TrelmaCommsControl" and takes the replies to its requests;
// underneath, a run (CAlignRun) owns the link and whatever the radio must be left with,
// however the run or the page ends. A page moves off this class by putting its steps into a
// CAlignRun of its own and deriving from CAlignRunPage.

#include <cstdint>

#include "alignment/qt/AlignRunPage.h"

class CAlignCommsPage : public CAlignRunPage {
  Q_OBJECT
 public:
  // Makes the page's run the frame's secondary comms host of `hostType`.
  CAlignCommsPage(CAlignmentTool& tool, int hostType, const QString& title,
                  bool statusBarButton = false);
  ~CAlignCommsPage() override;

 protected:
  void PostCommsControl();
  // Starts a run: replies reach OnPageReply from now on.
  void BeginRun();
  // The run ended without a failure.
  void EndRun();
  // Ends the run and the page with `code`, closing the run's progress dialog if one is open.
  void FinishRun(int code);
  // The client link state is 2 (link up and idle).
  bool IsLinkReady() const;
  // Writes one alignment parameter of the session's store into the radio with `request`.
  void SendParameterWrite(std::uint8_t request, int parameter);

  // One step of the page's state machine.
  virtual void OnCommsControl() = 0;
  virtual void OnPageReply(int count, const std::uint8_t* data) = 0;
  // The page's part of an abort: buttons enabled again, or the page ended.
  virtual void OnRunAborted() = 0;

 private:
  class PageRun;

  PageRun* m_run;  // owned by CAlignRunPage
};
