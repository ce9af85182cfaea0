// The boxes an operation's step work shows the user: its questions and its messages. A box lets
// the program run, and the link with it, so an operation may have ended by the time the user is
// done with the box: the link went or came back (the radio connected may be another one now), or
// the program closed. Whatever the work would do next would then carry an operation on that the
// user has been told has ended, into a radio it was never checked against.

#include "radio/session/SessionEngine.h"

namespace {

using namespace session;

constexpr char kQuestionOutlived[] =
    "The link to the radio went or came back while the question was open, so the radio connected "
    "now may be another one: the answer has not been acted on, and nothing has been sent to the "
    "radio. Choose the command again.";

}  // namespace

session::BoxOwner CSessionEngine::OperationOwner() const {
  return [token = m_token] { return IsTokenLive(token); };
}

session::BoxOwner CSessionEngine::BeginCommand(radio::LinkToken& token) {
  token = IssueToken();
  m_commandTokens.push_back(token);
  return [token] { return IsTokenLive(token); };
}

bool CSessionEngine::EndCommand(const radio::LinkToken& token) {
  std::erase(m_commandTokens, token);
  const bool live = IsTokenLive(token);
  EndToken(token);
  if (!live) TellQuestionOutlived();
  return live;
}

void CSessionEngine::TellQuestionOutlived() {
  if (!m_bClosing) m_host.ShowMessage(SessionHost::MessageKind::Warning, kQuestionOutlived);
}

void CSessionEngine::Tell(SessionHost::MessageKind kind, const std::string& text) {
  Tell([&] { m_host.ShowMessage(kind, text); });
}

// Outside step work a message belongs to no operation.
void CSessionEngine::Tell(const std::function<void()>& show) {
  const auto shown = [&] {
    show();
    return true;
  };
  CBoxPresenter& presenter = CBoxPresenter::Instance();
  if (m_stepWork.empty()) {
    presenter.Show(BoxKind::Message, BoxOwner(), shown);
    return;
  }
  ThrowIfStepWorkCutShort();
  presenter.Show(BoxKind::Message, OperationOwner(), shown);
  ThrowIfStepWorkCutShort();
}

bool CSessionEngine::IsStepWorkCutShort() const {
  return !m_stepWork.empty() && m_stepWork.back() != m_nStepWorkCutShort;
}

void CSessionEngine::ThrowIfStepWorkCutShort() const {
  if (IsStepWorkCutShort()) throw OperationEnded{};
}

// The boxes the work shows by way of the window's other interfaces (the model's questions, the key
// database's messages) belong to the operation too.
bool CSessionEngine::RunStepWork(const std::function<void()>& work) {
  m_stepWork.push_back(m_nStepWorkCutShort);
  try {
    const CBoxPresenter::Scope scope(OperationOwner());
    work();
  } catch (const OperationEnded&) {
    // The work ends at its box; the operation's end has been told.
  } catch (...) {
    m_stepWork.pop_back();
    throw;
  }
  const bool current = !IsStepWorkCutShort();
  m_stepWork.pop_back();
  return current;
}

bool CSessionEngine::NoteRadioChange() {
  const bool running = m_nNextStep != STEP_IDLE || m_nReplyTag != STEP_IDLE;
  if (m_stepWork.empty() || !running) return false;
  ++m_nStepWorkCutShort;
  if (m_bClosing) return false;  // what the close stopped has been told (CloseProgram)
  // An upgrade's restore, which has written nothing yet, reads its radio again once it is back.
  if (RestoreAwaitsRadio(m_nCurrentStep)) {
    AwaitRestoringRadioAgain();
    SetReinitialising(true);
  } else {
    EndUnresumable(m_nCurrentStep);
  }
  return true;
}

// The failure replies' warnings are shown within the reply's step work (OnComsReply).
bool CSessionEngine::WarnUser(const std::string& text, bool retryCancel) {
  if (retryCancel) return Ask([&] { return CAlignComms::WarnUser(text, true); });
  Tell([&] { CAlignComms::WarnUser(text, false); });
  return false;
}

int CSessionEngine::OnComsReply(int event, int count, const std::uint8_t* data, int tag,
                                int* oldState, int* newState) {
  // A change of the link is no step work: it may be what ends the work that waits for the user.
  if (!data) return CAlignComms::OnComsReply(event, count, data, tag, oldState, newState);
  int result = 1;
  RunStepWork(
      [&] { result = CAlignComms::OnComsReply(event, count, data, tag, oldState, newState); });
  return result;
}
