#pragma once
// The main frame's side of the link as the comms host reports it: the link state with the
// status pane and the page rebuild it brings, the port in use and the first initialisation.

#include <string>

#include "app/LinkStateAccess.h"

class FrameLink : public LinkStateAccess {
 public:
  // A change between a connected and a disconnected radio rebuilds the shown page once.
  virtual void SetLinkState(int state) = 0;
  virtual void SetPortText(const std::string& port) = 0;
  // The link's first initialisation is complete: the command-line action may run once the
  // window has been shown.
  virtual void NoteCommsInitialised() = 0;
};
