#pragma once
// What the Environment dialog needs of the main frame: the link's state, the machine's serial
// devices, taking the radio's replies while the dialog is open, and opening the link again
// after the port or baud rate changed.

#include <string>
#include <vector>

class QWidget;

class CEnvironmentDialog;
class CustomisationStore;

class EnvironmentHost {
 public:
  virtual ~EnvironmentHost() = default;

  // True while a radio is connected (the link is idle or busy with a request): its type and
  // band are then the radio's own and cannot be configured.
  virtual bool IsRadioConnected() const = 0;
  // The machine's serial devices in port-number order (port 1 is the first).
  virtual std::vector<std::string> SerialDevices() const = 0;
  // The customisation the window holds, which follows a new radio type or band; none before
  // start-up has made it.
  virtual CustomisationStore* Document() const = 0;
  // The dialog while it is open, nullptr when it closes. While it is open every reply and link
  // event goes to it and is absorbed, and the frame starts no radio operation and no poll; its
  // status line shows the comms status texts.
  virtual void SetEnvironmentDialog(CEnvironmentDialog* dialog) = 0;
  // Replaces an open debug terminal by a new one owned by `owner` (the frame when null), so that
  // it follows who takes the replies and stays usable beside a modal dialog.
  virtual void RecreateDebugTerminal(QWidget* owner) = 0;
  // The settings' port or baud rate changed: forget the port in use, open the link with the
  // settings' device, port and baud rate, and identify the connected radio again.
  virtual void ReinitialiseComms() = 0;
};
