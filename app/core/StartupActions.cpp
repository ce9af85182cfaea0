/*
 * Chooses how a session begins and carries it out through the UserHost. The command line is
 * reduced to one mode, which a rule table combines with the password file's ask flag and
 * installation level to pick an action. The order matters: the password file is read first, then
 * someone logs on or level 3 is set without a log-on, then the access level is applied, and only
 * then does the command-line action run, if that level allows it. An automatic download that is
 * permitted replaces all the steps after the table.
 */
#include "app/core/StartupActions.h"

#include "app/core/PasswordFile.h"

const char* const kFunctionNotAvailableText =
    "This function is not available in this version of the Programmer.";

namespace {

constexpr const char* kOptionNotAvailable =
    "This command line option is not available to the current user. The Programmer will open "
    "normally.";
// The outcome of a /D that the installation's password question keeps from running.
constexpr const char* kDownloadNeedsNoPassword =
    "This command line option needs an installation that asks for no password. The Programmer "
    "will open normally.";

// Rows are tried in order; -1 matches anything. The last row is the default.
struct PreLogOnRule {
  int askFlag;
  int mode;
  int installationLevel;
  PreLogOnAction action;
};

constexpr int kAny = -1;
constexpr int kDownload = static_cast<int>(StartupMode::AutomaticDownload);
// An automatic download writes a radio without anyone logging on, so it runs only at a Service or
// Engineering installation whose password file asks for no password. Elsewhere the log-on comes
// first and the download is not run; a Field/Dealer or Service installation says so first.
constexpr PreLogOnRule kPreLogOnRules[] = {
    {0, kDownload, kInstallService, PreLogOnAction::AutomaticDownload},
    {0, kDownload, kInstallEngineering, PreLogOnAction::AutomaticDownload},
    {kAny, kDownload, kInstallFieldDealer, PreLogOnAction::RefuseDownloadThenLogOn},
    {kAny, kDownload, kInstallService, PreLogOnAction::RefuseDownloadThenLogOn},
    {0, kAny, kInstallEngineering, PreLogOnAction::StartAtEngineeringLevel},
    {kAny, kAny, kAny, PreLogOnAction::LogOn},
};

bool Matches(int pattern, int value) { return pattern == kAny || pattern == value; }

void NotAvailable(UserHost& host) { host.Info(kFunctionNotAvailableText); }

}  // namespace

// One mode wins when several options are given: the download before alignment, and alignment
// before a file name, which is then ignored.
StartupMode ModeOf(const CommandLineRequest& request) {
  if (request.automaticDownload) return StartupMode::AutomaticDownload;
  if (request.alignment) return StartupMode::Alignment;
  if (!request.fileName.empty()) return StartupMode::OpenFile;
  return StartupMode::Normal;
}

// The first matching row decides. A download at a Service installation runs with ask flag 0 and is
// refused with 1; at an Engineering installation with 1 it matches no download row and falls
// through to LogOn.
PreLogOnAction DecidePreLogOn(int askFlag, StartupMode mode, int installationLevel) {
  for (const PreLogOnRule& rule : kPreLogOnRules) {
    if (Matches(rule.askFlag, askFlag) && Matches(rule.mode, static_cast<int>(mode)) &&
        Matches(rule.installationLevel, installationLevel))
      return rule.action;
  }
  // Not reached while the table ends in its row of wildcards.
  return PreLogOnAction::LogOn;
}

void RunStartupActions(const CommandLineRequest& request, CPasswordFile& passwordFile,
                       CLogonInfo& user, UserHost& host) {
  StartupMode mode = ModeOf(request);

  int level = 0;
  int askFlag = 0;
  try {
    // Must precede GetHeader, so that the level and flag are read after any restoring. A failure
    // here ends the program just as an unreadable header does.
    passwordFile.RestoreInterruptedChange();
    const PwdFileHeader header = passwordFile.GetHeader();
    level = header.installationLevel;
    // At other levels the flag stays 0 whatever the file holds. That skips no log-on, since the
    // rows asking for 0 also name Service or Engineering.
    if (level == kInstallService || level == kInstallEngineering) askFlag = header.askFlag;
  } catch (const CPwdFileError& error) {
    const std::string text =
        error.Code() == 1 ? "Could not open password file. The Programmer will be shut down. "
                            "Please reinstall the Programmer."
                          : "Error accessing the password file. The Programmer will be shut down.";
    if (mode == StartupMode::AutomaticDownload) host.EndAutomaticDownload(text);
    host.Critical(text);
    host.ShutDown();
    return;
  }

  const PreLogOnAction action = DecidePreLogOn(askFlag, mode, level);
  // Returns before `user` is set or an access level applied: the download runs with nobody logged
  // on.
  if (action == PreLogOnAction::AutomaticDownload) {
    if (!host.RunAutomaticDownload()) NotAvailable(host);
    return;
  }
  // A download that gets this far will not run, so its outcome is reported before any log-on. The
  // second text belongs to a plain LogOn, as at an Engineering installation whose ask flag is set.
  if (mode == StartupMode::AutomaticDownload)
    host.EndAutomaticDownload(action == PreLogOnAction::RefuseDownloadThenLogOn
                                  ? kOptionNotAvailable
                                  : kDownloadNeedsNoPassword);
  if (action == PreLogOnAction::RefuseDownloadThenLogOn) {
    host.Info(kOptionNotAvailable);
    mode = StartupMode::Normal;
  }
  if (action == PreLogOnAction::StartAtEngineeringLevel) {
    // The empty name means nobody logged on; UserCommands::ReplaceRootUser tests for it before it
    // lets a replacement for "root" be created.
    user.name.clear();
    user.accessLevel = 3;
  } else {
    if (!host.ShowLogOn()) {
      host.ShutDown();
      return;
    }
    if (level == kInstallEngineering) {
      if (user.accessLevel < 3) {
        host.Info(
            "A user with access level below that of \"Engineer\" cannot be logged on to an "
            "Engineering Programmer. The Programmer will be shut down.");
        host.ShutDown();
        return;
      }
      // Once an Engineer has logged on, the flag is cleared, so the next start takes
      // StartAtEngineeringLevel. A failed write only warns: this session goes on and the next
      // start asks again.
      try {
        passwordFile.SetAskFlag(0);
      } catch (const CPwdFileError&) {
        host.Warning(
            "Unable to modify password file flags. A password will be requested again next "
            "time the Programmer is started.");
      }
    }
  }
  // A refused download became Normal above; this covers the one that ended in a plain log-on.
  if (mode == StartupMode::AutomaticDownload) mode = StartupMode::Normal;

  // Needs the final user.accessLevel, so it follows both ways of setting it and precedes opening a
  // session or file.
  host.ApplyAccessLevel();

  switch (mode) {
    case StartupMode::Alignment:
      // Alignment needs level 2 or more, while opening a file below needs only level 1.
      if (user.accessLevel < 2)
        host.Info(kOptionNotAvailable);
      else if (!host.OpenAlignmentSession())
        NotAvailable(host);
      break;
    case StartupMode::OpenFile:
      if (user.accessLevel == 0)
        host.Info(kOptionNotAvailable);
      else
        host.OpenCommandLineFile(request.fileName);
      break;
    default:
      break;
  }
}
