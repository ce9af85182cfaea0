#pragma once
// What the session engine needs of the comms host: the client link state, the debug terminal
// that may take the frame's requests, a registered client dialog that stops the presence check,
// the retry of a port that could not be opened and the restart of the link after a reboot.
// The main frame's comms host implements it; engine tests use a fake.

class CAlignComms;

class SessionComms {
 public:
  virtual ~SessionComms() = default;

  virtual int LinkState() const = 0;
  virtual void SetLinkState(int state) = 0;
  // The debug terminal while it is open, and whether it emulates the radio (then it takes
  // the frame's requests).
  virtual CAlignComms* DebugTerminal() const = 0;
  virtual bool IsDebugTerminalEmulating() const = 0;
  virtual bool HasSecondaryHost() const = 0;
  // Tries again a port that could not be opened; true when a retry was due.
  virtual bool RetryPortOpen() = 0;
  // Restarts the link (the radio restarts after a reboot request); returns the link state.
  virtual int ResetLink() = 0;
};
