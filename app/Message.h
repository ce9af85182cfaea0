#pragma once
// Every message to the user goes through CMessage: an information, warning or critical box
// with the buttons the caller asks for. Warnings and critical messages beep first when the
// settings ask for sound.

#include <functional>
#include <string>

// Message-box button flags and results, numbered as callers and stored behaviour expect.
namespace mb {
constexpr unsigned OK = 0x0;
constexpr unsigned OKCANCEL = 0x1;
constexpr unsigned ABORTRETRYIGNORE = 0x2;
constexpr unsigned YESNOCANCEL = 0x3;
constexpr unsigned YESNO = 0x4;
constexpr unsigned RETRYCANCEL = 0x5;
constexpr unsigned ICONSTOP = 0x10;
constexpr unsigned ICONQUESTION = 0x20;
constexpr unsigned ICONWARNING = 0x30;
constexpr unsigned ICONINFORMATION = 0x40;
constexpr unsigned SYSTEMMODAL = 0x1000;
}  // namespace mb

enum DialogResult {
  IDOK = 1,
  IDCANCEL = 2,
  IDABORT = 3,
  IDRETRY = 4,
  IDIGNORE = 5,
  IDYES = 6,
  IDNO = 7
};

class CMessage {
 public:
  enum class Kind { Info, Warning, Critical };
  // Shows one box and returns the button pressed. `text` is program text (Windows-1251).
  using Presenter = std::function<int(Kind kind, const std::string& text, unsigned buttons)>;

  // `flags` carry buttons (and SYSTEMMODAL) only; icon bits are a programming error and throw
  // a text. A box is titled with the program's name unless the caller gives a caption.
  static int Info(const std::string& text, unsigned flags = mb::OK,
                  const std::string& caption = {});
  static int Warning(const std::string& text, unsigned flags = mb::OK);
  static int Critical(const std::string& text, unsigned flags = mb::OK);

  // Replaces the box (tests answer instead of a user); an empty presenter restores the box.
  static void SetPresenter(Presenter presenter);
  // The caption given for the box being presented, empty for the program's name; a presenter
  // reads it while it stands in for the box.
  static const std::string& Caption();

  // The default presenter: a modal message box titled with `caption`, or the program's name.
  static int ShowBox(Kind kind, const std::string& text, unsigned flags,
                     const std::string& caption = {});
};
