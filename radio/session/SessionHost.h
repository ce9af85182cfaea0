#pragma once
// What the session engine and the comms host need of the main window. The main frame
// implements it; engine tests use a fake.

#include "platform/Clock.h"

#include <functional>
#include <memory>
#include <string>

class SessionHost {
 public:
  enum class MessageKind { Info, Warning, Critical };

  virtual ~SessionHost() = default;

  // The progress dialog of the running operation; its existence makes the program busy.
  // OpenProgress creates it, or retitles the one that is open.
  virtual void OpenProgress(const std::string& text) = 0;
  virtual void SetProgressText(const std::string& text) = 0;
  virtual void SetProgressPercent(int percent) = 0;
  virtual bool HasProgress() const = 0;
  virtual void CloseProgress() = 0;

  // A message box; critical messages of radio operations are system-modal.
  virtual void ShowMessage(MessageKind kind, const std::string& text) = 0;
  virtual void SetStatusText(const std::string& text) = 0;
  virtual void Beep() = 0;

  // The registered messages "TrelmaCommsControl" and "TrelmaInitComms", posted to the frame.
  virtual void PostCommsControl() = 0;
  virtual void PostInitComms() = 0;
  // Runs `call` on the user-interface thread once the current message has been handled.
  virtual void Post(std::function<void()> call) = 0;
  // A one-shot timer whose expiry runs `onExpiry` on the user-interface thread.
  virtual std::unique_ptr<platform::OneShotTimer> CreateTimer(std::function<void()> onExpiry) = 0;

  // Shows tab 0 to 12, or 13 for none, without asking the page being left; empties the status.
  virtual void SelectTab(int tab) = 0;
  virtual int GetCurrentTab() const = 0;
  // The reading of the radio after its link came up found its hardware code: the window applies
  // it to the customisation it holds (CRulesError when that refuses it), and customisation files
  // opened from now on are checked against the radio's type and keep its code.
  virtual void ApplyRadioHardwareCode(const std::string& code) = 0;
  // Tells the user when the disabled-state reply reports the terminal disabled.
  virtual bool CheckTerminalDisabled(int event, const std::string& data) = 0;

  // Link state and port as the status bar shows them.
  virtual void SetLinkState(int state) = 0;
  virtual void SetPortText(const std::string& port) = 0;
  // The first link initialisation is complete (the command-line action may run).
  virtual void NoteCommsInitialised() = 0;
  // Every block from the radio restarts the two-second wait before the next poll.
  virtual void RestartPollTimer() = 0;
  // The link cannot be opened at start-up: tells the user and closes the program.
  virtual void ShowFatalCommsError(const std::string& text) = 0;
  // A fault of the link layers, shown in a system-modal box with its title.
  virtual void ShowCommsFault(const std::string& title, const std::string& text) = 0;
};
