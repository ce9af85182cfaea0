#pragma once
// The main frame as the alignment tool sees it: the window its pages open over and whose
// commands and menus it drives, the link state its runs share with the frame, the frame's
// progress dialog, the values the tool keeps between its dialogs, and what a run takes over of
// the radio session: the secondary comms host, the debug terminal and the alignment save.

#include <cstdint>
#include <functional>

#include "radio/link/LinkToken.h"

class CAlignComms;
class CAlignmentValues;
class CFrameProgress;
class FrameLink;
class FrameWindow;
class QWidget;

class FrameAlignment {
 public:
  virtual ~FrameAlignment() = default;

  // The parent of the tool's pages and the context of its queued calls, the commands and menu
  // sets with the alignment commands' enabling, the open customisation and the status text.
  virtual FrameWindow& Window() = 0;
  // The client link state as the frame shows it.
  virtual FrameLink& Link() = 0;
  // A run stores the state its sender returned, where the comms host keeps the state of every
  // request (the frame is told).
  virtual void SetLinkState(int state) = 0;
  // The progress dialog of a run that no page shows.
  virtual CFrameProgress& Progress() = 0;
  // What the tool keeps between its dialogs while the window lives.
  virtual CAlignmentValues& Values() = 0;

  // "TrelmaInitComms": the link is opened again.
  virtual void InitComms() = 0;
  // The link came up re-initialised while a page had it: the radio is read again once no page
  // has the link.
  virtual void CommsReinitialised() = 0;
  // Makes `client` the comms host's secondary host of `hostType`: every reply and link event
  // reaches it from now on. nullptr gives them back to the frame.
  virtual void SetSecondaryHost(CAlignComms* client, int hostType) = 0;
  virtual CAlignComms* SecondaryHost() const = 0;
  // The debug terminal stands in for the radio: it takes the requests.
  virtual bool IsSecondaryHostActive() = 0;
  virtual void SendToSecondaryHost(std::uint8_t code, std::uint32_t length,
                                   const std::uint8_t* data) = 0;
  // An open debug terminal belongs to `owner` (a modal page) so that it stays usable; null
  // gives it back to the frame.
  virtual void SetDebugTerminalOwner(QWidget* owner) = 0;
  // Starts the service steps that save the alignment data in the radio of the session, which
  // writes under the session's `token`; `onEnd` runs once the save has ended, the user told what
  // the radio holds when it was cut off.
  virtual void StartAlignmentSave(const radio::LinkToken& token, std::function<void()> onEnd) = 0;
  // `observer` is called after every change of the radio session: a step of an operation, a
  // change of the link, a page that has given the replies back.
  virtual void SetRadioObserver(std::function<void()> observer) = 0;
  // Nothing else talks to the radio or is about to (no operation, reading of the radio or
  // presence check, no page), and the link is up and idle.
  virtual bool RadioRests() const = 0;
};
