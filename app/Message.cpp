#include "app/Message.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <utility>
#include <vector>

#include "app/Beep.h"
#include "platform/qt/ProgramText.h"
#include "radio/session/BoxPresenter.h"

namespace {

CMessage::Presenter g_presenter;
std::string g_caption;

int Present(CMessage::Kind kind, const std::string& text, unsigned flags,
            const std::string& caption = {}) {
  // A box shown from within this one (its event loop runs) has a caption of its own.
  const std::string outer = std::exchange(g_caption, caption);
  // A stand-in answers without a box the presenter of the operations' boxes could close.
  if (g_presenter) session::CBoxPresenter::Instance().NoteShownWithoutDialog();
  const int result =
      g_presenter ? g_presenter(kind, text, flags) : CMessage::ShowBox(kind, text, flags, caption);
  g_caption = outer;
  return result;
}

struct ButtonSet {
  unsigned flags;
  std::vector<std::pair<QMessageBox::StandardButton, int>> buttons;
};

}  // namespace

int CMessage::Info(const std::string& text, unsigned flags, const std::string& caption) {
  if (flags & 0x30) throw std::string("CMessage::Info:\nIncorrect icon for info message.");
  return Present(Kind::Info, text, flags, caption);
}

int CMessage::Warning(const std::string& text, unsigned flags) {
  if (flags & 0x70) throw std::string("CMessage::Warning:\nIncorrect icon for warning message.");
  CBeep::IfAudioOn();
  return Present(Kind::Warning, text, flags);
}

int CMessage::Critical(const std::string& text, unsigned flags) {
  if (flags & 0x70) throw std::string("CMessage::Critical:\nIncorrect icon for critical message.");
  CBeep::IfAudioOn();
  return Present(Kind::Critical, text, flags);
}

void CMessage::SetPresenter(Presenter presenter) { g_presenter = std::move(presenter); }

const std::string& CMessage::Caption() { return g_caption; }

int CMessage::ShowBox(Kind kind, const std::string& text, unsigned flags,
                      const std::string& caption) {
  using B = QMessageBox;
  static const ButtonSet kSets[] = {
      {mb::OK, {{B::Ok, IDOK}}},
      {mb::OKCANCEL, {{B::Ok, IDOK}, {B::Cancel, IDCANCEL}}},
      {mb::ABORTRETRYIGNORE, {{B::Abort, IDABORT}, {B::Retry, IDRETRY}, {B::Ignore, IDIGNORE}}},
      {mb::YESNOCANCEL, {{B::Yes, IDYES}, {B::No, IDNO}, {B::Cancel, IDCANCEL}}},
      {mb::YESNO, {{B::Yes, IDYES}, {B::No, IDNO}}},
      {mb::RETRYCANCEL, {{B::Retry, IDRETRY}, {B::Cancel, IDCANCEL}}},
  };
  const ButtonSet* set = &kSets[0];
  for (const ButtonSet& s : kSets)
    if (s.flags == (flags & 0xF)) set = &s;

  // Over the window that is active, which may go while the box is open (an operation's progress
  // dialog when the operation ends): the box then goes with it, as if cancelled.
  const QPointer<QMessageBox> box = new QMessageBox(
      kind == Kind::Info      ? B::Information
      : kind == Kind::Warning ? B::Warning
                              : B::Critical,
      caption.empty() ? QApplication::applicationDisplayName()
                      : platform::qt::FromMessageText(caption),
      platform::qt::FromMessageText(text), B::NoButton, QApplication::activeWindow());
  B::StandardButtons buttons;
  for (const auto& [button, result] : set->buttons) buttons |= button;
  box->setStandardButtons(buttons);
  box->setWindowModality(Qt::ApplicationModal);
  const auto pressed = static_cast<B::StandardButton>(box->exec());
  delete box.data();
  for (const auto& [button, result] : set->buttons)
    if (button == pressed) return result;
  // Closing the box without a button is its cancel (or its only button).
  return set->buttons.size() == 1 ? IDOK : (flags & 0xF) == mb::YESNO ? IDNO : IDCANCEL;
}
