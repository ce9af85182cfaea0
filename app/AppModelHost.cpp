/*
 * Answers the model's requests by passing them to the application's settings, the document, the
 * file commands or the main window. Requests that name a store take effect only when that store is
 * the open document, so work on another store leaves the window and the document's state alone.
 * The frame and the file commands may be absent; queries then return a neutral value and window
 * updates are skipped. Messages and yes/no questions pass through one presenter, while the two
 * input dialogs run through operation_box::Exec.
 */
#include "app/AppModelHost.h"

#include "app/FileCommands.h"
#include "app/FrameWindow.h"
#include "app/Message.h"
#include "app/OperationQuestionBoxes.h"
#include "app/PromptDialogs.h"
#include "app/QMVFormView.h"
#include "app/QmvApp.h"
#include "app/QmvDoc.h"
#include "app/core/ShellSettings.h"
#include "platform/qt/ProgramText.h"

namespace {

using session::BoxKind;

// The model's boxes go through the presenter: inside an operation's work (a download's checks,
// the validation before it) they belong to that operation, and a box whose operation has ended
// is closed and answered as cancelled.
template <typename Box>
auto Present(BoxKind kind, Box&& box) {
  return session::CBoxPresenter::Instance().Show(kind, std::forward<Box>(box));
}

// Critical leaves the switch and reaches the return after it, which also gives the lambda a result
// for any other value.
void Tell(CMessage::Kind kind, const std::string& text) {
  Present(BoxKind::Message, [&] {
    switch (kind) {
      case CMessage::Kind::Info:
        return CMessage::Info(text);
      case CMessage::Kind::Warning:
        return CMessage::Warning(text);
      case CMessage::Kind::Critical:
        break;
    }
    return CMessage::Critical(text);
  });
}

}  // namespace

// The test is for identity, not equal content: a copy of the document does not count. The cast
// makes both sides addresses of the CParamData part, and with no document open the answer is
// false.
bool CAppModelHost::IsDocument(const CParamData& store) const {
  const CQmvDoc* doc = m_app.GetDocument();
  return doc != nullptr && static_cast<const CParamData*>(doc) == &store;
}

// A result of 0 can also mean that the store is not the document or that there are no file
// commands.
int CAppModelHost::GetUnicodeState(const CParamData& store) const {
  return m_files && IsDocument(store) ? m_files->GetUnicodeState() : 0;
}

void CAppModelHost::SetUnicodeState(const CParamData& store, int state) {
  if (m_files && IsDocument(store)) m_files->SetUnicodeState(state);
}

std::string CAppModelHost::GetRadioBand() const { return m_app.GetSettings().GetRadioBand(); }
void CAppModelHost::RemoveAllBands() { m_app.Settings().RemoveAllBands(); }
void CAppModelHost::AddBand(const std::string& code) { m_app.Settings().AddBand(code); }

std::string CAppModelHost::GetProgrammerVersion() const {
  return m_app.GetSettings().GetProgrammerVersion();
}

bool CAppModelHost::IsLinkWasUp() const { return m_frame && m_frame->IsLinkWasUp(); }

bool CAppModelHost::IsShowLegacy() const { return m_frame && m_frame->IsShowLegacy(); }

void CAppModelHost::SelectTab(const CParamData& store, int tab) {
  if (m_frame && IsDocument(store)) m_frame->GetFormView()->SelectTab(tab, false, true);
}

void CAppModelHost::UpdateTabTitle(const CParamData& store, int tab) {
  if (m_frame && IsDocument(store)) m_frame->GetFormView()->UpdateTabTitle(tab);
}

void CAppModelHost::Info(const std::string& text) { Tell(CMessage::Kind::Info, text); }

std::string CAppModelHost::GetRadioType() const { return m_app.GetSettings().GetRadioType(); }

// The setting is stored before the actions are updated, so that they are judged by the new type.
void CAppModelHost::SetCurrentRadioType(const std::string& type) {
  m_app.Settings().SetCurrentRadioType(type);
  if (m_frame) m_frame->updateActions();
}

void CAppModelHost::SetCurrentRadioBand(const std::string& band) {
  m_app.Settings().SetCurrentRadioBand(band);
  if (m_frame) m_frame->updateActions();
}

bool CAppModelHost::HasBand(const std::string& code) const {
  return m_app.GetSettings().HasBand(code);
}

std::string CAppModelHost::GetRuleFilePath() const { return m_app.GetRuleFilePath(); }

int CAppModelHost::GetValidationWarningEnable() const {
  return m_app.GetSettings().GetValidationWarningEnable();
}

bool CAppModelHost::AskValidationWarning(const std::string& text) {
  // Only IDYES counts as consent. A box closed because its operation ended is answered as
  // cancelled and therefore means no.
  const bool yes =
      Present(BoxKind::Question, [&] { return CMessage::Info(text, mb::YESNO); }) == IDYES;
  if (yes) {
    // repaint draws at once, where update would wait for the event loop, so the window is redrawn
    // before the caller goes on.
    if (m_frame) m_frame->Window().repaint();
  }
  return yes;
}

void CAppModelHost::MarkDocumentModified(const CParamData& store) {
  if (IsDocument(store)) m_app.GetDocument()->SetModifiedFlag(true);
}

int CAppModelHost::AskUnknownParameter(const std::string& question) {
  CYesToAllDialog dialog(question, m_frame ? &m_frame->Window() : nullptr);
  // An execution that yields no answer is reported as IDCANCEL, so the caller needs no separate
  // case for it.
  return operation_box::Exec(dialog).value_or(IDCANCEL);
}

bool CAppModelHost::AskCharacterSetChange(const std::string& question) {
  return Present(BoxKind::Question, [&] { return CMessage::Warning(question, mb::YESNO); }) ==
         IDYES;
}

void CAppModelHost::ShowWarning(const std::string& text) { Tell(CMessage::Kind::Warning, text); }

void CAppModelHost::ShowCritical(const std::string& text) { Tell(CMessage::Kind::Critical, text); }

std::string CAppModelHost::AskUserTextDescription(const std::string& current,
                                                  platform::CodePage page) {
  CUserTextDialog dialog(current, page);
  // No result gives an empty string and not the current text, so the caller must not take it as
  // "unchanged".
  if (!operation_box::Exec(dialog)) return {};  // as after Cancel
  return dialog.m_strText;
}
