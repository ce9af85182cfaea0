#pragma once
// What happens once the main window is up: who logs on (by the installation level and the ask
// flag of the password file) and then the command-line action.

#include "app/core/LogonInfo.h"
#include "app/core/UserHost.h"

#include <string>

class CPasswordFile;

enum class StartupMode { Normal = 0, Alignment = 1, AutomaticDownload = 2, OpenFile = 3 };

// What is done before any log-on.
enum class PreLogOnAction {
  AutomaticDownload,        // /D without log-on; nothing else follows
  RefuseDownloadThenLogOn,  // /D refused with a message, then a normal log-on
  StartAtEngineeringLevel,  // no log-on: level 3 with an empty user name
  LogOn,
};

struct CommandLineRequest {
  bool alignment = false;          // /A
  bool automaticDownload = false;  // /D
  std::string fileName;            // full path, or empty
};

StartupMode ModeOf(const CommandLineRequest& request);

// askFlag counts only at a Service or Engineering installation (levels 2 and 3).
PreLogOnAction DecidePreLogOn(int askFlag, StartupMode mode, int installationLevel);

// The whole start-up sequence after the window is shown.
void RunStartupActions(const CommandLineRequest& request, CPasswordFile& passwordFile,
                       CLogonInfo& user, UserHost& host);

// Shown when a command-line action's tool is not part of this build.
extern const char* const kFunctionNotAvailableText;
