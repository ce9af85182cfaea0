// qvpwdfile: writes a new password file whose only user is "root".
//
//   qvpwdfile --installation field|service|engineering [--no-ask] [--force] DIRECTORY
//
// The root user gets the installation's level (Dealer, Service or Engineering). The root
// password is read from the terminal with echo off, or as one line from standard input when
// that is not a terminal. --no-ask clears the ask flag, so that an Engineering installation
// starts without a log-on and an automatic download (/D) at a Service or Engineering installation
// runs without one. An existing user.dat is replaced only after a yes, or with --force.

#include "app/core/PasswordFile.h"
#include "platform/CodePage.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace {

struct Options {
  int installation = 0;
  bool ask = true;
  bool force = false;
  std::string directory;
};

constexpr const char* kUsage =
    "usage: qvpwdfile --installation field|service|engineering [--no-ask] [--force] DIRECTORY\n";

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
    } else if (!argument.empty() && argument[0] != '-' && options.directory.empty()) {
      options.directory = argument;
    } else {
      return std::nullopt;
    }
  }
  if (!options.installation || options.directory.empty()) return std::nullopt;
  return options;
}

std::string ReadLine() {
  std::string line;
  std::getline(std::cin, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// Reads a line from the terminal without showing it.
std::string ReadHidden(const char* prompt) {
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

// The root password in the program's 8-bit code page, or nothing after an error message.
std::optional<std::string> ReadRootPassword() {
  std::string typed;
  if (isatty(STDIN_FILENO)) {
    typed = ReadHidden("Root password: ");
    std::string again = ReadHidden("Retype root password: ");
    const bool same = typed == again;
    pwdhash::Wipe(again);
    if (!same) {
      pwdhash::Wipe(typed);
      std::cerr << "qvpwdfile: the passwords differ.\n";
      return std::nullopt;
    }
  } else {
    typed = ReadLine();
  }
  bool lossy = false;
  std::string password = platform::Utf8ToCp1251(typed, '?', &lossy);
  pwdhash::Wipe(typed);
  const char* problem = nullptr;
  if (lossy)
    problem = "the password holds characters the program cannot store.";
  else if (password.empty())
    problem = "the password is empty.";
  else if (password.size() > pwdhash::kMaxPasswordLength)
    problem = "the password is longer than 32 characters.";
  if (problem) {
    pwdhash::Wipe(password);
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

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseArguments(argc, argv);
  if (!options) {
    std::cerr << kUsage;
    return 2;
  }
  std::optional<std::string> password = ReadRootPassword();
  if (!password) return 1;
  try {
    CPasswordFile file(options->directory);
    const bool created =
        file.Create(*password, options->installation,
                    [&](std::string_view question) { return AskOverwrite(*options, question); });
    pwdhash::Wipe(*password);
    if (!created) return 1;
    if (!options->ask) file.SetAskFlag(0);
  } catch (const CPwdFileError& error) {
    pwdhash::Wipe(*password);
    std::cerr << "qvpwdfile: " << error.Message() << " (code " << error.Code() << ")\n";
    return 1;
  }
  std::cout << "Created " << CPasswordFile(options->directory).MasterPath() << '\n';
  return 0;
}
