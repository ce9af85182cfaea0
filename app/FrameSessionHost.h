#pragma once
// The main frame as the session engine and comms host see it: its progress dialog, message
// boxes, status bar, registered messages, link state, form view, and the radio's hardware code
// applied to the customisation the window holds.

#include "app/OperationQuestionBoxes.h"
#include "radio/session/SessionHost.h"

#include <functional>

class CFrameProgress;
class FrameLink;
class FrameMessages;
class FrameWindow;

class CFrameSessionHost final : public SessionHost {
 public:
  using TransferProgress = std::function<bool(std::uint64_t& total, std::uint64_t& done)>;

  // `restartPoll` restarts the wait of the session engine's presence check.
  CFrameSessionHost(FrameWindow& window, FrameMessages& messages, FrameLink& link,
                    CFrameProgress& progress, TransferProgress transferProgress,
                    std::function<void()> restartPoll);

  void OpenProgress(const std::string& text) override;
  void SetProgressText(const std::string& text) override;
  void SetProgressPercent(int percent) override;
  bool HasProgress() const override;
  void CloseProgress() override;
  void ShowMessage(MessageKind kind, const std::string& text) override;
  void SetStatusText(const std::string& text) override;
  void Beep() override;
  void PostCommsControl() override;
  void PostInitComms() override;
  void Post(std::function<void()> call) override;
  std::unique_ptr<platform::OneShotTimer> CreateTimer(std::function<void()> onExpiry) override;
  void SelectTab(int tab) override;
  int GetCurrentTab() const override;
  void ApplyRadioHardwareCode(const std::string& code) override;
  bool CheckTerminalDisabled(int event, const std::string& data) override;
  void SetLinkState(int state) override;
  void SetPortText(const std::string& port) override;
  void NoteCommsInitialised() override;
  void RestartPollTimer() override;
  void ShowFatalCommsError(const std::string& text) override;
  void ShowCommsFault(const std::string& title, const std::string& text) override;

  // Told after every link state the comms host reports (each reply ends with one).
  void SetLinkStateObserver(std::function<void()> observer) {
    m_linkStateObserver = std::move(observer);
  }
  // Told the text of a comms error that ends the program, before the user is.
  void SetFatalErrorObserver(std::function<void(const std::string&)> observer) {
    m_fatalErrorObserver = std::move(observer);
  }

 private:
  FrameWindow& m_window;
  FrameMessages& m_messages;
  FrameLink& m_link;
  CFrameProgress& m_progress;
  TransferProgress m_transferProgress;
  std::function<void()> m_restartPoll;
  std::function<void()> m_linkStateObserver;
  std::function<void(const std::string&)> m_fatalErrorObserver;
  COperationQuestionBoxes m_questions;
};
