#pragma once
// The session engine's surroundings in virtual time: a host whose timers run on a virtual clock
// and whose posted messages wait in a queue until the test runs them, and a comms host with the
// real caller-side link whose channel records each request, so that a test answers them with
// the blocks the comms thread would send. The host keeps the frame's commands as the frame
// refreshes them.

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/CustomisationStore.h"
#include "platform/VirtualClock.h"
#include "radio/link/CallerLink.h"
#include "radio/session/AlignComms.h"
#include "radio/session/BoxPresenter.h"
#include "radio/session/SessionComms.h"
#include "radio/session/SessionEngine.h"
#include "radio/session/SessionHost.h"
#include "tests/radio/link/LinkBlocks.h"

namespace session_test {

using Bytes = std::vector<std::uint8_t>;

using link_test::SentRequest;

class FakeSessionHost final : public SessionHost, public session::BoxCloser {
 public:
  FakeSessionHost() { session::CBoxPresenter::Instance().SetCloser(this); }
  ~FakeSessionHost() override {
    session::CBoxPresenter& presenter = session::CBoxPresenter::Instance();
    if (presenter.Closer() == this) presenter.SetCloser(nullptr);
  }

  void OpenProgress(const std::string& text) override {
    progress = true;
    progressText = text;
    ++progressOpened;
    RefreshCommands();
  }
  void SetProgressText(const std::string& text) override { progressText = text; }
  void SetProgressPercent(int value) override { percents.push_back({clock.NowMs(), value}); }
  bool HasProgress() const override { return progress; }
  void CloseProgress() override {
    progress = false;
    RefreshCommands();
  }
  void ShowMessage(MessageKind, const std::string& text) override {
    messages.push_back(text);
    if (whileShown) whileShown();
  }
  // A question's box comes next, and the window's event loop runs while it is open: `whileAsked`
  // stands for what happens meanwhile.
  void Opening(session::BoxKind kind) override {
    kinds.push_back(kind);
    if (kind != session::BoxKind::Question) return;
    ++questionsOpen;
    if (whileAsked) whileAsked();
  }
  void Returned() override {
    const session::BoxKind kind = kinds.back();
    kinds.pop_back();
    if (kind != session::BoxKind::Question) return;
    --questionsOpen;
    closedOpen = std::min(closedOpen, questionsOpen);
  }
  bool AwaitsDialog() const override { return false; }
  void ShownWithoutDialog() override {}
  void Close(std::size_t) override {
    ++questionsClosed;
    closedOpen = questionsOpen;
  }
  void SetStatusText(const std::string& text) override {
    status = text;
    statuses.push_back(text);
  }
  void Beep() override {}
  // The frame's handler of "TrelmaCommsControl".
  void PostCommsControl() override {
    posted.push_back([this] {
      engine->OnCommsControlMsg();
      if (engineEvent) engineEvent();
      RefreshCommands();
    });
  }
  void PostInitComms() override { ++initComms; }
  void Post(std::function<void()> call) override { posted.push_back(std::move(call)); }
  std::unique_ptr<platform::OneShotTimer> CreateTimer(std::function<void()> onExpiry) override {
    return std::make_unique<platform::VirtualTimer>(clock, std::move(onExpiry));
  }
  void SelectTab(int value) override { tab = value; }
  int GetCurrentTab() const override { return tab; }
  void ApplyRadioHardwareCode(const std::string& code) override {
    if (document) document->SetHardwareCode(code, true);
    radioHardwareCode = code;
  }
  bool CheckTerminalDisabled(int, const std::string&) override { return false; }
  // After each block from the comms thread, as the frame's comms host reports it.
  void SetLinkState(int state) override {
    if (state != linkState) {
      linkState = state;
      RefreshCommands();
    }
    if (engineEvent) engineEvent();
  }
  void SetPortText(const std::string&) override {}
  void NoteCommsInitialised() override {}
  void RestartPollTimer() override {}
  void ShowFatalCommsError(const std::string& text) override { messages.push_back(text); }
  void ShowCommsFault(const std::string&, const std::string& text) override {
    messages.push_back(text);
  }

  // Runs the posted messages, and those they post, until none is left.
  void RunPosted() {
    while (!posted.empty()) {
      auto call = std::move(posted.front());
      posted.pop_front();
      call();
    }
  }

  struct Mark {
    std::int64_t at;
    int percent;
  };

  // The frame's enabling rules: the commands act while no progress dialog is open and no
  // operation runs (a presence check is none).
  void RefreshCommands() {
    const auto running = [](int step) {
      return step != session::STEP_IDLE && step != session::STEP_POLL;
    };
    commandsEnabled =
        !progress && !(engine && (running(engine->CurrentStep()) || running(engine->ReplyTag())));
  }

  platform::VirtualClock clock;
  CSessionEngine* engine = nullptr;
  CustomisationStore* document = nullptr;  // the document the window holds, if any
  std::deque<std::function<void()>> posted;
  bool progress = false;
  int progressOpened = 0;
  std::string progressText;
  std::vector<Mark> percents;
  std::vector<std::string> messages;
  // Runs while a message box waits for its answer, as the window's event loop goes on meanwhile.
  std::function<void()> whileShown;
  // Runs while a question of an operation is open, before its answer.
  std::function<void()> whileAsked;
  std::vector<session::BoxKind> kinds;  // of the boxes open, innermost last
  int questionsOpen = 0;
  int questionsClosed = 0;  // the boxes the engine closed
  int closedOpen = 0;       // of the questions open, those closed
  std::string status;
  std::vector<std::string> statuses;  // every status text shown, in order
  int initComms = 0;
  int tab = 0;
  // The commands as the frame's last refresh left them; it refreshes them after each
  // "TrelmaCommsControl", each change of the link's state and each change of the progress dialog.
  bool commandsEnabled = true;
  int linkState = -1;
  // What the frame does besides after each "TrelmaCommsControl" and each block (tell an operation
  // that waits for the engine's end).
  std::function<void()> engineEvent;
  std::string radioHardwareCode;  // the radio's, once the reconnection read it
};

// The comms host: the caller-side link as the comms thread's client sees it, and a channel
// that keeps every request instead of sending it.
class FakeComms final : public SessionComms, public radio::CommsChannel {
 public:
  FakeComms(CAlignComms& client, SessionHost& host) : m_client(client), m_host(host) {
    CAlignComms::SetCallerLink(&link);
    CAlignComms::SetReinitialising(true);
    CAlignComms::DropSavedRequest();
    Deliver({});  // the handshake: requests go to this channel
  }
  ~FakeComms() override { CAlignComms::SetCallerLink(nullptr); }

  int LinkState() const override { return m_state; }
  void SetLinkState(int state) override {
    m_state = state;
    m_host.SetLinkState(state);
  }
  CAlignComms* DebugTerminal() const override { return nullptr; }
  bool IsDebugTerminalEmulating() const override { return false; }
  bool HasSecondaryHost() const override { return secondaryHost; }
  bool RetryPortOpen() override { return false; }
  int ResetLink() override {
    ++resets;
    return link.PsResetLink();
  }

  bool PostRequest(radio::CommsRequestBlock block) override {
    if ((block.code & radio::kCommsKindMask) == radio::REQ_SEND)
      requests.push_back(link_test::RequestOf(block));
    return true;
  }

  // What the comms thread sends back, each handled as the frame's comms host does.
  void LinkUp() { Deliver({radio::REPLY_LINK_UP | 0x10000 | 256, 0, std::nullopt}); }
  void LinkDown() { Deliver({radio::REPLY_LINK_DOWN, 0, std::nullopt}); }
  void Closed() { Deliver({radio::REPLY_CLOSED, 0, std::nullopt}); }
  // The request in progress ended without a reply.
  void Aborted() { Deliver({radio::REPLY_ABORTED, 0, std::nullopt}); }
  // The frame's comms host opened the port: the link is down until the radio answers.
  void Opened() { SetLinkState(link.PsOpen(1, 7, 3)); }
  void Reply(std::uint8_t code, Bytes data) {
    Deliver(link_test::ReplyBlock(radio::REPLY_DATA, code, std::move(data)));
  }
  void Failure(std::uint8_t code, Bytes data) {
    Deliver(
        link_test::ReplyBlock(radio::REPLY_DATA | radio::kReplyErrorBit, code, std::move(data)));
  }

  // The codes of the requests sent, in order.
  std::vector<std::uint8_t> Codes() const {
    std::vector<std::uint8_t> codes;
    for (const SentRequest& request : requests) codes.push_back(request.code);
    return codes;
  }

  radio::CallerLink link;
  std::vector<SentRequest> requests;
  int resets = 0;
  bool secondaryHost = false;  // a client dialog takes the replies

 private:
  // From the link's state before the block, as the frame's comms host goes.
  void Deliver(const radio::CommsRequestBlock& block) {
    int oldState = link.State();
    radio::PsReply reply;
    int newState = link.PsDecodeReply(this, block, reply);
    if ((block.code & 0x7FFFFFFF) == 0) return;
    m_client.OnComsReply(reply.event, reply.count, reply.data, reply.tag, &oldState, &newState);
    SetLinkState(link.State());
  }

  CAlignComms& m_client;
  SessionHost& m_host;
  int m_state = radio::LINK_CLOSED;
};

// An engine with its host and comms, and the link up and idle after its first link-up.
struct SessionRig {
  SessionRig() {
    host.engine = &engine;
    engine.SetCommsHost(&comms);
    CAlignComms::SetWarningPresenter([this](const std::string& text, bool retryCancel) {
      host.messages.push_back(text);
      return retryCancel && retry;
    });
  }
  ~SessionRig() { CAlignComms::SetWarningPresenter({}); }

  // Opens the link without the reconnection reads that its first link-up starts.
  void LinkUpQuietly() {
    CAlignComms::SetReinitialising(false);
    comms.LinkDown();
    comms.LinkUp();
    host.RunPosted();
  }
  bool Idle() const {
    return engine.CurrentStep() == session::STEP_IDLE && engine.ReplyTag() == session::STEP_IDLE &&
           engine.NextStep() == session::STEP_IDLE;
  }

  FakeSessionHost host;
  CSessionEngine engine{host};
  FakeComms comms{engine, host};
  bool retry = false;
};

}  // namespace session_test
