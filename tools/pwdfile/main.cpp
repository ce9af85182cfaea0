// qvpwdfile: writes a new password file whose only user is "root", or changes whether an
// existing one asks for a password.
//
//   qvpwdfile --installation field|service|engineering [--no-ask] [--force] DIRECTORY
//   qvpwdfile --set-ask yes|no --user NAME DIRECTORY
//
// The root user gets the installation's level (Dealer, Service or Engineering). Passwords are
// read from the terminal with echo off, or as one line from standard input when that is not a
// terminal. --no-ask clears the ask flag, so that an Engineering installation starts without a
// log-on and an automatic download (/D) at a Service or Engineering installation runs without
// one. An existing user.dat is replaced only after a yes, or with --force.
//
// --set-ask changes the ask flag of the existing user.dat and keeps its users; NAME and the
// password typed must log on as a user of the installation's level or above.

#include "app/core/AskFlagChange.h"
#include "app/core/PasswordFile.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include <termios.h>
#include <unistd.h>

namespace {

struct Options {
  int installation = 0;
  bool ask = true;
  bool force = false;
  // --set-ask: the flag to give the existing file, and the user who logs on to change it.
  std::optional<bool> setAsk;
  std::string user;
  std::string directory;
};

constexpr const char* kUsage =
    "usage: qvpwdfile --installation field|service|engineering [--no-ask] [--force] DIRECTORY\n"
    "       qvpwdfile --set-ask yes|no --user NAME DIRECTORY\n";

int InstallationLevel(const std::string& name) {
  if (name == "field" || name == "1") return kInstallFieldDealer;
  if (name == "service" || name == "2") return kInstallService;
  if (name == "engineering" || name == "3") return kInstallEngineering;
  return 0;
}

std::optional<Options> ParseArguments(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--installation" && i + 1 < argc) {
      options.installation = InstallationLevel(argv[++i]);
      if (!options.installation) return std::nullopt;
    } else if (argument == "--no-ask") {
      options.ask = false;
    } else if (argument == "--force") {
      options.force = true;
    } else if (argument == "--set-ask" && i + 1 < argc) {
      const std::string value = argv[++i];
      if (value != "yes" && value != "no") return std::nullopt;
      options.setAsk = value == "yes";
    } else if (argument == "--user" && i + 1 < argc) {
      options.user = argv[++i];
    } else if (!argument.empty() && argument[0] != '-' && options.directory.empty()) {
      options.directory = argument;
    } else {
      return std::nullopt;
    }
  }
  if (options.directory.empty()) return std::nullopt;
  const bool creates = options.installation && !options.setAsk && options.user.empty();
  const bool changes = options.setAsk && !options.user.empty() && !options.installation &&
                       options.ask && !options.force;
  if (!creates && !changes) return std::nullopt;
  return options;
}

std::string ReadLine() {
  std::string line;
  std::getline(std::cin, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// Reads a line from the terminal without showing it.
std::string ReadHidden(const std::string& prompt) {
  std::cerr << prompt << std::flush;
  termios saved{};
  tcgetattr(STDIN_FILENO, &saved);
  termios silent = saved;
  silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
  std::string line = ReadLine();
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
  std::cerr << '\n';
  return line;
}

// A password in the program's 8-bit code page, typed at the terminal (twice when `retypePrompt`
// is given) or read as one line from standard input; nothing after an error message.
std::optional<std::string> ReadPassword(const std::string& prompt,
                                        const std::string& retypePrompt = {}) {
  std::string typed;
  if (isatty(STDIN_FILENO)) {
    typed = ReadHidden(prompt);
    if (!retypePrompt.empty()) {
      std::string again = ReadHidden(retypePrompt);
      const bool same = typed == again;
      pwdhash::Wipe(again);
      if (!same) {
        pwdhash::Wipe(typed);
        std::cerr << "qvpwdfile: the passwords differ.\n";
        return std::nullopt;
      }
    }
  } else {
    typed = ReadLine();
  }
  std::u16string letters = platform::Utf8ToUtf16(typed);
  pwdhash::Wipe(typed);
  platform::Narrowed<std::string> password =
      platform::ToCodePage(letters, platform::CodePage::Windows1251);
  std::fill(letters.begin(), letters.end(), u'\0');
  if (!password.IsWhole()) {
    pwdhash::Wipe(password.text);
    std::cerr << "qvpwdfile: the password holds characters the program cannot store.\n";
    return std::nullopt;
  }
  return std::move(password.text);
}

// The root password of a new file, or nothing after an error message.
std::optional<std::string> ReadRootPassword() {
  std::optional<std::string> password = ReadPassword("Root password: ", "Retype root password: ");
  if (!password) return std::nullopt;
  const char* problem = nullptr;
  if (password->empty())
    problem = "the password is empty.";
  else if (password->size() > pwdhash::kMaxPasswordLength)
    problem = "the password is longer than 32 characters.";
  if (problem) {
    pwdhash::Wipe(*password);
    std::cerr << "qvpwdfile: " << problem << '\n';
    return std::nullopt;
  }
  return password;
}

bool AskOverwrite(const Options& options, std::string_view question) {
  if (options.force) return true;
  if (!isatty(STDIN_FILENO)) {
    std::cerr << "qvpwdfile: " << options.directory
              << " already holds user.dat; use --force to replace it.\n";
    return false;
  }
  std::string text(question);
  for (char& c : text)
    if (c == '\n') c = ' ';
  std::cerr << text << " [y/N] " << std::flush;
  const std::string answer = ReadLine();
  return answer == "y" || answer == "Y" || answer == "yes";
}

void ReportError(const CPwdFileError& error) {
  std::cerr << "qvpwdfile: " << error.Message() << " (code " << error.Code() << ")\n";
}

int CreatePasswordFile(const Options& options) {
  std::optional<std::string> password = ReadRootPassword();
  if (!password) return 1;
  try {
    CPasswordFile file(options.directory);
    const bool created =
        file.Create(*password, options.installation,
                    [&](std::string_view question) { return AskOverwrite(options, question); });
    pwdhash::Wipe(*password);
    if (!created) return 1;
    if (!options.ask) file.SetAskFlag(0);
  } catch (const CPwdFileError& error) {
    pwdhash::Wipe(*password);
    ReportError(error);
    return 1;
  }
  std::cout << "Created " << CPasswordFile(options.directory).MasterPath() << '\n';
  return 0;
}

int ChangeAsk(const Options& options) {
  // The name as the password file keeps it: the terminal's UTF-8 in Windows-1251.
  const platform::Narrowed<std::string> user =
      platform::ToCodePage(platform::Utf8ToUtf16(options.user), platform::CodePage::Windows1251);
  if (!user.IsWhole()) {
    std::cerr << "qvpwdfile: the user name holds characters the program cannot store.\n";
    return 1;
  }
  std::optional<std::string> password = ReadPassword("Password of " + options.user + ": ");
  if (!password) return 1;
  const bool ask = *options.setAsk;
  AskFlagChange change = AskFlagChange::Refused;
  try {
    CPasswordFile file(options.directory);
    // A failed log-on waits as the log-on dialog does, which slows down guessing.
    change = ChangeAskFlag(file, user.text, *password, ask, [](std::chrono::milliseconds wait) {
      std::this_thread::sleep_for(wait);
    });
  } catch (const CPwdFileError& error) {
    ReportError(error);
    return 1;
  }
  if (change == AskFlagChange::Refused) {
    std::cerr << "qvpwdfile: invalid log on, or " << options.user
              << " is not a user of the installation's level; nothing was changed.\n";
    return 1;
  }
  std::cout << CPasswordFile(options.directory).MasterPath()
            << (change == AskFlagChange::Changed ? " now asks" : " already asks")
            << (ask ? " for a password\n" : " for no password\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseArguments(argc, argv);
  if (!options) {
    std::cerr << kUsage;
    return 2;
  }
  return options->setAsk ? ChangeAsk(*options) : CreatePasswordFile(*options);
}
