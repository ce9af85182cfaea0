#pragma once
// The alignment tool's run machines in virtual time. A host whose posted calls wait in a queue
// and whose timers run on a virtual clock; a fake link with the real caller-side layer that
// hands each request to the simulated alignment radio (the radio's own side of the contract)
// and can instead refuse it, stay silent or drop the line, at any request; and the session's
// store, completion state and settings as the preparations see them.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "alignment/AlignParamStore.h"
#include "alignment/AlignRadioTests.h"
#include "alignment/AlignRunHost.h"
#include "alignment/AlignSessionRadio.h"
#include "alignment/AlignStatus.h"
#include "alignment/AlignTempStore.h"
#include "platform/VirtualClock.h"
#include "radio/link/CallerLink.h"
#include "radio/session/AlignComms.h"
#include "tests/alignment/FakeAlignHost.h"
#include "tests/radio/link/LinkBlocks.h"
#include "tests/sim/AlignmentRadio.h"

namespace align_run {

using Bytes = std::vector<std::uint8_t>;

using link_test::SentRequest;

// What happens to one request instead of the radio's answer.
enum class Fault {
  Refused,   // an unspecified failure reply (failure code 1)
  Busy,      // the radio is busy with an earlier request (failure code 2)
  Silent,    // no reply: the request stays outstanding until the test ends it (TimeOut)
  LineDrop,  // the line goes: the request ends without a reply, the link goes down and closes
};

// The link as the comms thread shows it to the user-interface thread, delivering each block to
// whichever client is the frame's secondary comms host at the time.
class FakeAlignLink final : public radio::CommsChannel {
 public:
  using Client = std::function<CAlignComms*()>;

  FakeAlignLink(sim::AlignmentRadio& radio, Client client)
      : m_radio(&radio), m_client(std::move(client)) {
    CAlignComms::SetCallerLink(&m_link);
    CAlignComms::DropSavedRequest();
    // The handshake (requests come to this channel), and the link up before the run starts.
    CAlignComms::SetReinitialising(false);
    radio::PsReply reply;
    m_link.PsDecodeReply(this, {}, reply);
    m_state =
        m_link.PsDecodeReply(this, {radio::REPLY_LINK_UP | 0x10000 | 512, 0, std::nullopt}, reply);
  }
  ~FakeAlignLink() override { CAlignComms::SetCallerLink(nullptr); }

  bool PostRequest(radio::CommsRequestBlock block) override {
    if ((block.code & radio::kCommsKindMask) != radio::REQ_SEND) return true;
    const SentRequest request = link_test::RequestOf(block);
    requests.push_back(request);
    m_pending.push_back(request);
    return true;
  }

  // The fault that the `index`-th request (from 0) meets instead of the radio's answer.
  void FailAt(std::size_t index, Fault fault) { m_faults[index] = fault; }
  // The reply the `index`-th request gets instead of the radio's answer.
  void ReplyAt(std::size_t index, sim::SimReply reply) { m_replies[index] = std::move(reply); }
  // The radio answers the oldest request that waits, unless a fault takes it; false when none
  // waits or the radio keeps silent.
  bool AnswerNext() {
    if (m_pending.empty() || m_silent) return false;
    const SentRequest request = m_pending.front();
    m_pending.pop_front();
    const std::size_t index = requests.size() - m_pending.size() - 1;
    const auto fault = m_faults.find(index);
    if (fault != m_faults.end() && fault->second == Fault::LineDrop) {
      DropLine();
      return true;
    }
    const auto scripted = m_replies.find(index);
    const sim::SimReply reply = fault != m_faults.end() ? FaultReply(fault->second)
                                : scripted != m_replies.end()
                                    ? scripted->second
                                    : m_radio->Answer(request.code, request.data);
    if (reply.kind == sim::SimReply::Kind::Silent)
      m_silent = true;
    else
      Answer(reply, request.code);
    return true;
  }
  bool IsWaitingOnSilence() const { return m_silent; }

  // The comms thread's reply timeout: the silent request ends without its reply.
  void TimeOut() {
    m_silent = false;
    m_pending.clear();
    Deliver({radio::REPLY_ABORTED, 0, std::nullopt});
  }
  // The line goes, as when the cable is pulled: the transaction ends, the link goes down and
  // the port closes. Nothing goes out until the link is back.
  void DropLine() {
    m_silent = false;
    m_pending.clear();
    if (m_state == radio::LINK_BUSY) Deliver({radio::REPLY_ABORTED, 0, std::nullopt});
    Deliver({radio::REPLY_LINK_DOWN, 0, std::nullopt});
    Deliver({radio::REPLY_CLOSED, 0, std::nullopt});
  }
  // The link goes down and comes up again (the port opened again, or a radio that restarted its
  // link); a request outstanding then gets no reply, and the radio answers again.
  void ComeBack() {
    GoDown();
    ComeUp();
  }
  // The radio's link gives up under the request (the radio switched off, its cable in): the
  // request ends without its reply and the link goes down, as the comms thread tells it.
  void LoseLink() {
    m_silent = false;
    m_pending.clear();
    if (m_state == radio::LINK_BUSY) Deliver({radio::REPLY_ABORTED, 0, std::nullopt});
    Deliver({radio::REPLY_LINK_DOWN, 0, std::nullopt});
  }
  // The two halves of ComeBack: the radio switched off with the cable in (the port stays open),
  // and its link up again once it is switched on.
  void GoDown() {
    m_silent = false;
    m_pending.clear();
    Deliver({radio::REPLY_LINK_DOWN, 0, std::nullopt});
  }
  void ComeUp() { Deliver({radio::REPLY_LINK_UP | 0x10000 | 512, 0, std::nullopt}); }
  // The link opened again under the request outstanding, as after a radio that restarted in the
  // middle of it: the request is lost without a word, and the link's re-initialisation is all
  // the client hears.
  void Reinitialise() {
    m_silent = false;
    m_pending.clear();
    CAlignComms::SetReinitialising(true);
    m_state = m_link.PsOpen(1, 4, 0);
    ComeUp();
  }

  // Another radio is on the far side from now on (the cable moved while the link was lost).
  void Connect(sim::AlignmentRadio& radio) { m_radio = &radio; }

  int State() const { return m_state; }
  void SetState(int state) { m_state = state; }

  std::vector<SentRequest> requests;
  // Blocks delivered while no client was registered: the frame's own, which ignores them here.
  int unrouted = 0;

 private:
  static sim::SimReply FaultReply(Fault fault) {
    switch (fault) {
      case Fault::Refused:
        return sim::SimReply::Error(1, {0});
      case Fault::Busy:
        return sim::SimReply::Error(2);
      default:
        return sim::SimReply::Silence();
    }
  }
  void Answer(const sim::SimReply& reply, std::uint8_t code) {
    Bytes data;
    std::uint32_t kind = radio::REPLY_DATA;
    if (reply.status != 0) {
      kind |= radio::kReplyErrorBit;
      data.push_back(reply.status);
      // The transaction layer passes at most two detail bytes on.
      for (std::size_t i = 0; i < reply.content.size() && i < 2; ++i)
        data.push_back(reply.content[i]);
    } else {
      data = reply.content;
    }
    Deliver(link_test::ReplyBlock(kind, code, std::move(data)));
  }
  // As the frame's comms host: decoded and routed, from the layer's state before the block to its
  // state after it, which a run sees from then on (a block delivered while this one is handled
  // goes from there).
  void Deliver(const radio::CommsRequestBlock& block) {
    int oldState = m_link.State();
    radio::PsReply reply;
    int newState = m_link.PsDecodeReply(this, block, reply);
    m_state = newState;
    if (CAlignComms* client = m_client())
      client->OnComsReply(reply.event, reply.count, reply.data, reply.tag, &oldState, &newState);
    else
      ++unrouted;
    m_state = m_link.State();
  }

  sim::AlignmentRadio* m_radio;
  Client m_client;
  radio::CallerLink m_link;
  std::deque<SentRequest> m_pending;
  std::map<std::size_t, Fault> m_faults;
  std::map<std::size_t, sim::SimReply> m_replies;
  bool m_silent = false;
  int m_state = radio::LINK_CLOSED;
};

class FakeRunHost final : public AlignPrepHost {
 public:
  struct Message {
    MessageKind kind;
    std::string text;
  };

  FakeRunHost() {
    CAlignComms::SetWarningPresenter([this](const std::string& text, bool retryCancel) {
      messages.push_back({MessageKind::Warning, text});
      return retryCancel && NextAnswer(true);
    });
  }
  ~FakeRunHost() override {
    tests.DropKeeper();
    CAlignComms::SetWarningPresenter({});
  }

  void Post(std::function<void()> call) override { posted.push_back(std::move(call)); }
  std::unique_ptr<platform::OneShotTimer> CreateTimer(std::function<void()> onExpiry) override {
    return std::make_unique<platform::VirtualTimer>(clock, std::move(onExpiry));
  }
  int GetLinkState() const override { return link.State(); }
  void SetLinkState(int state) override { link.SetState(state); }
  void SetCommsClient(CAlignComms* c, int type) override {
    client = c;
    hostType = c ? type : 0;
  }
  CAlignComms* CommsClient() const override { return client; }
  bool IsSecondaryHostActive() override { return false; }
  void SendToSecondaryHost(std::uint8_t, std::uint32_t, const std::uint8_t*) override {}
  void InitComms() override { ++initComms; }
  void CommsReinitialised() override { ++reinitialised; }
  void ShowMessage(MessageKind kind, const std::string& text) override {
    messages.push_back({kind, text});
    if (whileTelling) std::exchange(whileTelling, nullptr)();
  }
  bool AskRetryCancel(const std::string& text) override {
    messages.push_back({MessageKind::Warning, text});
    return NextAnswer(true);
  }
  bool AskYesNo(const std::string& text) override {
    messages.push_back({MessageKind::Warning, text});
    if (whileAsking) std::exchange(whileAsking, nullptr)();
    return NextAnswer(true);
  }
  void SetStatusText(const std::string& text) override { status = text; }
  void OpenProgress(const std::string& text) override {
    progress = true;
    progressText = text;
    progressTitles.push_back(text);
  }
  void SetProgressText(const std::string& text) override { progressText = text; }
  void SetProgressPercent(int percent) override { percents.push_back(percent); }
  void CloseProgress() override { progress = false; }
  CAlignParamStore* GetAlignParamStore() override { return store.get(); }
  std::unique_ptr<CAlignTempStore> CreateWorkingCopy(std::vector<int> parameters) override {
    return std::make_unique<CAlignTempStore>(AlignRuleFile(), alignHost, std::move(parameters));
  }
  CAlignStatus& Status() override { return status_; }
  bool IsPortableRadio() const override { return portable; }
  std::string GetAlignBand() const override { return band; }
  int GetAlignBandIndex() const override { return bandIndex; }
  std::optional<std::uint8_t> GetAttenuatorReading() const override { return attenuatorReading; }
  void SetAttenuatorReading(std::uint8_t reading) override { attenuatorReading = reading; }
  CAlignRadioTests& RadioTests() override { return tests; }
  CAlignSessionRadio& SessionRadio() override { return sessionRadio; }
  void EndSessionOnAnotherRadio(const AlignRadioIdentity& connected) override {
    endedOn.push_back(connected);
    sessionRadio.Forget();
    store.reset();
  }

  bool IsAlignStart() const override { return alignStart; }
  bool GetUseConfigurationFile() const override { return useConfigurationFile; }
  void SetConfigurationFilePath(const std::string& path) override {
    alignHost.configurationFilePath = path;
  }
  std::optional<std::string> ChooseConfigurationFile(const std::string& proposed) override {
    proposedFiles.push_back(proposed);
    if (whileChoosing) std::exchange(whileChoosing, nullptr)();
    return chosenFile;
  }
  Answer AskYesNoCancel(const std::string& text) override {
    messages.push_back({MessageKind::Warning, text});
    return fileAnswer;
  }
  void OpenAlignParamStore() override {
    if (store) throw std::string("a store exists");
    store = std::make_unique<CAlignParamStore>(0, 0, AlignRuleFile(), alignHost);
    store->SetAllToDefault();
  }
  void CloseAlignParamStore() override { store.reset(); }
  std::string GetHardwareCode() const override { return hardwareCode; }
  void SetHardwareCode(const std::string& code) override { hardwareCode = code; }
  void SetAlignBand(const std::string& value) override { band = value; }
  void SetPortableRadio(bool value) override { portable = value; }

  // Whether a message holding `part` was shown.
  bool Shown(const std::string& part) const {
    for (const Message& message : messages)
      if (message.text.find(part) != std::string::npos) return true;
    return false;
  }

  platform::VirtualClock clock;
  std::deque<std::function<void()>> posted;
  CAlignComms* client = nullptr;
  int hostType = 0;
  int initComms = 0;
  int reinitialised = 0;  // the frame is to read the radio again
  std::vector<Message> messages;
  std::deque<bool> answers;  // Retry (true) or Cancel; Retry when none is left
  // Runs once while the next Yes/No question is open, before it is answered.
  std::function<void()> whileAsking;
  // Runs once while the next message is open, before the user closes it.
  std::function<void()> whileTelling;
  std::string status;
  bool progress = false;
  std::string progressText;
  std::vector<std::string> progressTitles;  // every progress dialog opened, in order
  std::vector<int> percents;
  FakeAlignHost alignHost;
  std::unique_ptr<CAlignParamStore> store;
  CAlignStatus status_{alignHost};
  bool portable = true;
  std::string band = "TS";
  int bandIndex = 0;
  std::optional<std::uint8_t> attenuatorReading;
  CAlignRadioTests tests;
  CAlignSessionRadio sessionRadio;
  std::vector<AlignRadioIdentity> endedOn;  // the radios found in place of the session's
  bool alignStart = false;
  bool useConfigurationFile = false;
  std::string chosenFile;
  // Runs once while the configuration file is being chosen, before it is chosen.
  std::function<void()> whileChoosing;
  std::vector<std::string> proposedFiles;
  Answer fileAnswer = Answer::Yes;
  std::string hardwareCode = "BK1TS0000000000";
  static constexpr char kRadioCode[] = "AK1TS0000000123";  // the radio's hardware code
  sim::AlignmentRadio radio{kRadioCode};
  FakeAlignLink link{radio, [this] { return client; }};

 private:
  bool NextAnswer(bool otherwise) {
    if (answers.empty()) return otherwise;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

// The identity of a simulated radio as the session reads it.
inline AlignRadioIdentity IdentityOf(
    const std::string& hardwareCode, const std::string& tei = sim::AlignmentRadio::kDefaultTei,
    const std::string& serialNumber = sim::AlignmentRadio::kDefaultSerialNumber) {
  return {hardwareCode, tei, serialNumber};
}

// A session open on the host's radio, in engineering mode: the session's radio is that radio,
// checked on the link as it is now.
inline void OpenKnownSession(FakeRunHost& host) {
  host.radio.SetEngineeringMode(true);
  host.OpenAlignParamStore();
  host.sessionRadio.Open(IdentityOf(FakeRunHost::kRadioCode), CAlignComms::IssueToken());
}

// Runs what is posted and lets the radio answer, until nothing moves: the radio is silent, or
// everything waits for the user, a timer or the link.
inline void Settle(FakeRunHost& host) {
  for (;;) {
    if (!host.posted.empty()) {
      auto call = std::move(host.posted.front());
      host.posted.pop_front();
      call();
    } else if (!host.link.AnswerNext()) {
      return;
    }
  }
}

// The codes of the requests sent, from the `from`-th on.
inline std::vector<int> Codes(const FakeRunHost& host, std::size_t from = 0) {
  std::vector<int> codes;
  for (std::size_t i = from; i < host.link.requests.size(); ++i)
    codes.push_back(host.link.requests[i].code);
  return codes;
}

// "code:length" of each request, from the `from`-th on.
inline std::vector<std::string> Shapes(const FakeRunHost& host, std::size_t from = 0) {
  std::vector<std::string> shapes;
  for (std::size_t i = from; i < host.link.requests.size(); ++i)
    shapes.push_back(std::to_string(host.link.requests[i].code) + ":" +
                     std::to_string(host.link.requests[i].data.size()));
  return shapes;
}

// The data of each request of `code` sent, in order.
inline std::vector<Bytes> SentData(const FakeRunHost& host, std::uint8_t code) {
  std::vector<Bytes> data;
  for (const SentRequest& request : host.link.requests)
    if (request.code == code) data.push_back(request.data);
  return data;
}

// A page that keeps what its run shows: the status text and how the page ended. `View` is the
// run's view interface; it is a virtual base, as the runs' own views derive from theirs.
template <typename View>
struct RecordingPage : virtual View {
  void SetStatusText(const std::string& text) override { status = text; }
  void EndPage(int code) override { ended.push_back(code); }
  std::string status;
  std::vector<int> ended;
};

// A page with OK and Cancel buttons of its own, which the run disables while it works.
template <typename View>
struct ButtonsPage : RecordingPage<View> {
  void EnableButtons(bool enable) override { buttons = enable; }
  bool buttons = true;
};

}  // namespace align_run
