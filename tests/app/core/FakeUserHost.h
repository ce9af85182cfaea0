/*
 * Each call from the code under test appends to one shared events list before anything else
 * happens, so a test can check the order of calls as well as their texts. Dialog answers are taken
 * from a queue per dialog, and plain yes/no outcomes come from flags that start out true. Log-on
 * alone runs real logic: the scripted names and passwords go through a LogOnChecker, which works
 * on the password file and user the test passes in.
 */
#pragma once
// A scripted stand-in for the main window: it records what the user would see and answers the
// dialogs from queues. A dialog asked for beyond its script throws, so a loop cannot run away.

#include "app/core/LogOn.h"
#include "app/core/UserHost.h"

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class FakeUserHost : public UserHost {
 public:
  struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("dialog asked beyond its script") {}
  };

  // The checker's waits are recorded in pauses instead of being slept. The callback holds this, so
  // a copy of the host would still write to the original's pauses. The user is kept by reference
  // and must outlive the host.
  FakeUserHost(CPasswordFile& file, CLogonInfo& user)
      : m_checker(file, [this](std::chrono::milliseconds wait) { pauses.push_back(wait); }),
        m_user(user) {}

  void Info(const std::string& text) override { events.push_back("Info:" + text); }
  void Warning(const std::string& text) override { events.push_back("Warning:" + text); }
  void Critical(const std::string& text) override { events.push_back("Critical:" + text); }
  bool AskOkCancel(const std::string& text) override {
    events.push_back("Ask:" + text);
    return Next(okCancelAnswers);
  }

  // Tries the scripted log-ons in turn, as a user would retype them; Exit when none is left.
  bool ShowLogOn() override {
    // One event stands for the whole dialog, however many attempts follow: a wrong entry and then
    // a right one give "LogOn", one "Info:" event and true.
    events.push_back("LogOn");
    while (!logOns.empty()) {
      auto [name, password] = logOns.front();
      logOns.pop_front();
      const LogOnOutcome outcome = m_checker.Attempt(name, password, m_user);
      if (outcome.result == LogOnResult::Success) return true;
      // A file error ends the dialog at once, as success does; entries not yet tried stay queued
      // for the next ShowLogOn.
      if (outcome.result == LogOnResult::FileError) {
        Critical(outcome.criticalText);
        return false;
      }
      Info(LogOnChecker::kInvalidLogOnText);
    }
    return false;
  }
  void ShutDown() override { events.push_back("ShutDown"); }
  void ApplyAccessLevel() override { events.push_back("Apply"); }
  bool RunAutomaticDownload() override {
    events.push_back("AutoDownload");
    return automaticDownloadAvailable;
  }
  bool OpenAlignmentSession() override {
    events.push_back("Alignment");
    return alignmentAvailable;
  }
  void OpenCommandLineFile(const std::string& fileName) override {
    events.push_back("Open:" + fileName);
  }
  void EndAutomaticDownload(const std::string& report) override {
    events.push_back("Report:" + report);
  }
  bool PrepareLogOff() override {
    events.push_back("PrepareLogOff");
    return mayLogOff;
  }
  void ShowNoTab() override { events.push_back("NoTab"); }
  void ReloadAfterLogOn() override { events.push_back("Reload"); }

  std::optional<NewUserEntry> ShowCreateUser(int currentLevel, bool fixedLevel) override {
    // A fixed level 2 is recorded as "CreateUser(fixed)2", a free one as "CreateUser2".
    events.push_back(std::string("CreateUser") + (fixedLevel ? "(fixed)" : "") +
                     std::to_string(currentLevel));
    return Next(createUserAnswers);
  }
  std::optional<std::string> ShowConfirmPassword(const std::string& kind) override {
    events.push_back("Confirm " + kind + " Password");
    return Next(confirmAnswers);
  }
  std::optional<PasswordChangeEntry> ShowChangePassword() override {
    events.push_back("ChangePassword");
    return Next(changeAnswers);
  }
  std::optional<std::string> ShowDeleteUser(const std::vector<std::string>& names,
                                            const std::string&) override {
    events.push_back("DeleteUser");
    // Stored before the answer is fetched, so the names can be checked even when the script has
    // run out.
    offeredNames = names;
    return Next(deleteAnswers);
  }
  void StartSaveAsUser() override { events.push_back("SaveAsUser"); }

  std::vector<std::string> events;
  std::vector<std::chrono::milliseconds> pauses;
  std::vector<std::string> offeredNames;
  bool automaticDownloadAvailable = true;
  bool alignmentAvailable = true;
  // What PrepareLogOff answers: false for a page or customisation the user keeps.
  bool mayLogOff = true;
  std::deque<std::pair<std::string, std::string>> logOns;
  std::deque<bool> okCancelAnswers;
  // An empty optional in the queue is itself an answer and is returned; only an empty queue
  // throws.
  std::deque<std::optional<NewUserEntry>> createUserAnswers;
  std::deque<std::optional<std::string>> confirmAnswers;
  std::deque<std::optional<PasswordChangeEntry>> changeAnswers;
  std::deque<std::optional<std::string>> deleteAnswers;

 private:
  template <typename T>
  static T Next(std::deque<T>& queue) {
    if (queue.empty()) throw ScriptExhausted();
    // The value is moved out first because pop_front destroys the element that front refers to.
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
  }

  LogOnChecker m_checker;
  CLogonInfo& m_user;
};
