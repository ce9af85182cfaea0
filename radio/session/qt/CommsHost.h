#pragma once
// The main frame as comms host: it owns the comms thread and the caller-side link, opens the
// serial port, and routes every block that comes back to the right comms client (the debug
// terminal, a registered secondary host, or the frame's session engine).

#include "radio/link/CallerLink.h"
#include "radio/link/qt/CommsWinThread.h"
#include "radio/session/SessionComms.h"

#include <memory>
#include <string>
#include <vector>

class CAlignComms;
class QObject;
class SessionHost;

// [Communications] as the comms host reads it: the port number (1 is the first serial device),
// the baud rate, and a device path that, when given, is used instead of the port number.
struct CommsPortSettings {
  int port = 1;
  int baud = 19200;
  std::string device;
};

// The baud index the link expects for a configured rate; 19200 and unknown rates give 4.
int BaudIndexFor(int baudRate);

class CCommsHost final : public radio::CommsClient,
                         public radio::CommsFaultReporter,
                         public SessionComms {
 public:
  // `deviceList` gives the machine's serial devices in port-number order.
  CCommsHost(QObject* context, SessionHost& host, CAlignComms& frameClient,
             CommsPortSettings settings, std::function<std::vector<std::string>()> deviceList);
  ~CCommsHost() override;

  // Replaces the INI's port settings before the first initialisation.
  void SetPortSettings(CommsPortSettings settings) { m_settings = std::move(settings); }
  // Replaces where the machine's serial devices are listed (tests list pseudo-terminals).
  void SetDeviceList(std::function<std::vector<std::string>()> deviceList) {
    m_deviceList = std::move(deviceList);
  }
  // The machine's serial devices in port-number order (port 1 is the first).
  std::vector<std::string> SerialDevices() const;
  // The user changed the port or baud rate: the link is opened again with `settings` (a
  // changed port is looked for anew, not the one found before), and its link-up identifies
  // the connected radio as at start-up.
  void Reopen(CommsPortSettings settings);
  // Whether the program cannot work without a port from its start (an automatic download):
  // then a port that cannot be opened at start-up is fatal. Otherwise the program starts
  // without one, so that customisations can be edited, and tries the port every two seconds.
  void SetPortRequiredAtStart(bool required) { m_bPortRequiredAtStart = required; }
  // How long a request waits for its reply before the link gives it up (40 s); tests shorten it.
  // A request sent after the change waits that long.
  void SetReplyTimeout(int milliseconds);
  // How long a silent radio keeps its link (35 s); tests shorten it.
  void SetSilenceTimeout(int milliseconds);
  void StartCommsThread();
  // Ends the comms thread once; later calls do nothing.
  void StopComms();
  // "TrelmaInitComms": opens the port. A failure leaves the link closed and the two-second
  // timer tries again, unless the port is required at start-up.
  void DoInitComms();
  // The two-second timer's turn: retries a port that could not be opened. True when it did.
  bool RetryPortOpen() override;

  // While the frame's engine runs a step (an operation, the reconnection reads or the presence
  // check) every reply and link change is the engine's: it made the request. Otherwise a reply
  // goes to the debug terminal in the Programmer role, else to a registered client dialog, else
  // to the frame; a link change to the client dialog, else to the frame.
  void RouteCommsReply(int event, int count, const std::uint8_t* data, int tag, int* newState,
                       int* oldState);

  // A client dialog registers itself (type 1 environment, 2 to 20 alignment, 22 radio
  // information) while it exists; nullptr clears it.
  void SetSecondaryHost(CAlignComms* host, int type);
  CAlignComms* SecondaryHost() const { return m_secondaryHost; }
  // The debug terminal while it is open; with `emulatesRadio` it takes the frame's requests.
  void SetDebugTerminal(CAlignComms* terminal, bool emulatesRadio);
  CAlignComms* DebugTerminal() const override { return m_debugTerminal; }
  bool IsDebugTerminalEmulating() const override { return m_debugTerminal && m_bTerminalEmulates; }
  bool HasSecondaryHost() const override { return m_secondaryHost != nullptr; }

  radio::CallerLink& Link() { return m_link; }
  int LinkState() const override { return m_nLinkState; }
  void SetLinkState(int state) override;
  int ResetLink() override { return m_link.PsResetLink(); }
  int Port() const { return m_nPort; }
  const std::string& DeviceInUse() const { return m_device; }
  // Bytes of the running transfer, for the progress dialog.
  bool TransferProgress(std::uint64_t& total, std::uint64_t& done);
  void SetCurrentStepSource(std::function<int()> currentStep) {
    m_currentStep = std::move(currentStep);
  }

  // radio::CommsClient
  void OnCommsBlock(radio::CommsChannel* sender, const radio::CommsRequestBlock& block) override;
  void OnCommsFault(const std::string& title, const std::string& text) override;
  void OnPortOpenFailed(const std::string& reason) override;
  // radio::CommsFaultReporter
  void ShowCommsFault(const std::string& title, const std::string& text) override;

 private:
  std::string DeviceForPort(int port) const;
  int FindPort();
  void FailInit(const std::string& text, bool fatal);

  QObject* m_context;
  SessionHost& m_host;
  CAlignComms& m_frameClient;
  CommsPortSettings m_settings;
  std::function<std::vector<std::string>()> m_deviceList;
  radio::CallerLink m_link;
  std::unique_ptr<radio::CCommsWinThread> m_thread;
  std::function<int()> m_currentStep;
  int m_replyTimeoutMs = radio::kReplyTimeoutMs;
  int m_silenceTimeoutMs = 0;  // 0: the link's own

  int m_nLinkState = radio::LINK_CLOSED;
  int m_nPort = -1;
  std::string m_device;
  bool m_bFirstInit = true;
  // The port in use is to be looked for again at the next open (the user chose another).
  bool m_bFindPort = false;
  bool m_bStopped = false;
  bool m_bPortRequiredAtStart = false;
  // The open under way is the program's first: with the port required at start-up its
  // failure is fatal, later ones are not (the radio may never have answered before an adapter
  // is pulled out).
  bool m_bInitialOpen = true;
  // The port could not be opened on a re-initialisation: the timer tries again.
  bool m_bRetryPending = false;
  CAlignComms* m_secondaryHost = nullptr;
  int m_nSecondaryHostType = 0;
  CAlignComms* m_debugTerminal = nullptr;
  bool m_bTerminalEmulates = false;
};
