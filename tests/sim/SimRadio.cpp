/*
 * Simulates a radio on a pseudo-terminal, with one thread that reads bytes, parses frames, runs
 * the link handshake and answers requests. Incoming data passes from OnBytes to OnFrame to
 * OnEnvelope, which picks the software receiver, the bulk transfer or the plain request path.
 * Replies wait in one queue and leave one frame at a time, the next only after the last was
 * acknowledged. Tests steer the radio from their own threads through methods that take the same
 * mutex the radio's thread holds while it works. Faults such as lost frames and cut-offs are
 * counters and rules checked along that path.
 */
#include "tests/sim/SimRadio.h"

#include "tests/sim/SimSoftwareReceiver.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace sim {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint8_t kLinkRequest = 1;
constexpr std::uint8_t kAck = 2;
constexpr std::uint8_t kData = 4;
constexpr std::uint8_t kVersion = 0x82;
constexpr std::uint8_t kReplyType = 0x00;
constexpr std::uint8_t kEventType = 0x78;
constexpr std::uint8_t kReboot = 0x65;
constexpr std::size_t kSegmentContent = 254;
// A radio acknowledges again after this long without sending a frame, so that the PC, which
// takes a link it hears nothing on for 35 s as lost, keeps an idle link up.
constexpr std::chrono::milliseconds kKeepAliveTime{14960};

// These codes carry their data in numbered segments between an opening and a closing envelope, so
// they need the state that OnBulkEnvelope or OnSoftwareEnvelope keeps.
bool IsBulk(std::uint8_t code) {
  return code == 0x99 || code == 0x9A || code == 0x9E || code == 0x9F || code == 0xA4 ||
         code == 0xA5;
}

// Time that n bytes of 10 bits each take on the line.
Clock::duration LineTime(std::size_t bytes, int baudRate) {
  // The factor is 10 bits times a thousand million nanoseconds, so 96 bytes at 9600 baud take 100
  // ms. The product needs 64 bits.
  return std::chrono::nanoseconds(static_cast<std::int64_t>(bytes) * 10'000'000'000LL / baudRate);
}

}  // namespace

SimRadio::SimRadio(std::uint8_t sizeCode) : sizeCode_(sizeCode) {
  // The program opens the radio by a name of its own (see DevicePath).
  std::string folder = (std::filesystem::temp_directory_path() / "qv-sim-radio-XXXXXX").string();
  // mkdtemp replaces the X characters in the string itself, so folder holds the real name
  // afterwards.
  if (!::mkdtemp(folder.data())) throw std::runtime_error("mkdtemp failed");
  folder_ = folder;
  // DevicePath returns the first link, so this one must be added before any other.
  links_.push_back(folder_ + "/device");
  OpenTerminal();
  // A reboot request gets no answer unless a test sets one.
  replies_[kReboot] = SimReply::Silence();
  // The thread starts last because it uses the terminal and the replies at once.
  thread_ = std::thread([this] { Run(); });
}

SimRadio::~SimRadio() {
  // The thread must have ended before the terminal is closed, since it polls the descriptor
  // without holding the mutex.
  running_ = false;
  thread_.join();
  CloseTerminal();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void SimRadio::OpenTerminal() {
  char name[256] = {};
  // The radio keeps the slave end open as well, so that the master does not report a hang-up
  // whenever the program closes its port.
  if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
    throw std::runtime_error("openpty failed");
  terminalPath_ = name;
  // Raw from the start, so that nothing is echoed before the program sets the port up.
  termios settings{};
  ::tcgetattr(slave_, &settings);
  ::cfmakeraw(&settings);
  ::tcsetattr(slave_, TCSANOW, &settings);
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  // Each new terminal can have another path, so all links are pointed at it again. An existing
  // name has to go first, as create_symlink fails on one.
  for (const std::string& link : links_) {
    std::filesystem::remove(link);
    std::filesystem::create_symlink(terminalPath_, link);
  }
}

// The names go before the terminal does: once closed, its number is free for the next
// pseudo-terminal opened on this machine, which may be another program's simulated radio.
void SimRadio::CloseTerminal() {
  std::error_code ignored;
  for (const std::string& link : links_) std::filesystem::remove(link, ignored);
  // A descriptor of -1 is what the other methods take as unplugged.
  for (int* fd : {&master_, &slave_}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

void SimRadio::KeepDeviceLink(std::string path) {
  std::lock_guard lock(mutex_);
  links_.push_back(std::move(path));
  // While unplugged the name is only remembered; OpenTerminal creates it at the next plugging in.
  if (master_ < 0) return;
  std::filesystem::remove(links_.back());
  std::filesystem::create_symlink(terminalPath_, links_.back());
}

std::string SimRadio::DevicePath() const {
  std::lock_guard lock(mutex_);
  return links_.front();
}

void SimRadio::Unplug() {
  std::unique_lock lock(mutex_);
  // Closing is left to the radio's thread, which may be polling the descriptor right now; this
  // call returns once the terminal is gone.
  unplugRequested_ = true;
  changed_.wait(lock, [this] { return master_ < 0; });
}

void SimRadio::Plug() {
  std::lock_guard lock(mutex_);
  PlugLocked();
}

void SimRadio::PlugLocked() {
  if (master_ >= 0) return;
  OpenTerminal();
  // A fresh parser forgets a frame that was cut short by the unplugging. The link starts from
  // nothing and the radio waits for the PC to ask for it.
  parser_ = WireParser();
  linkUp_ = false;
  linkRequestSent_ = false;
  linkRequestReceived_ = false;
  ackSent_ = false;
  outgoing_.clear();
  awaitingAck_ = false;
}

void SimRadio::SetReply(std::uint8_t code, SimReply reply) {
  std::lock_guard lock(mutex_);
  // A fixed reply serves a plain request only when no responder is set for its code. Bulk
  // transfers look at these replies alone, and codes handled by the software receiver use neither.
  replies_[code] = std::move(reply);
}

void SimRadio::SetResponder(std::uint8_t code, Responder responder) {
  std::lock_guard lock(mutex_);
  // The responder runs on the radio's thread with the mutex held, so calls from the test's thread
  // wait until it returns.
  responders_[code] = std::move(responder);
}

void SimRadio::RemoveResponder(std::uint8_t code) {
  std::lock_guard lock(mutex_);
  responders_.erase(code);
}

void SimRadio::UseSoftwareReceiver() {
  std::lock_guard lock(mutex_);
  // A second call keeps the receiver in use, together with what it has taken so far.
  if (!software_) software_ = std::make_unique<SimSoftwareReceiver>();
}

void SimRadio::WithSoftwareReceiver(const std::function<void(SimSoftwareReceiver&)>& use) {
  std::lock_guard lock(mutex_);
  if (software_) use(*software_);
}

void SimRadio::SetPacing(int baudRate) {
  std::lock_guard lock(mutex_);
  baudRate_ = baudRate;
}

void SimRadio::SetRetransmitTime(std::chrono::milliseconds time) {
  std::lock_guard lock(mutex_);
  retransmitTime_ = time;
}

void SimRadio::DropIncomingFrames(int n) {
  std::lock_guard lock(mutex_);
  dropIncoming_ = n;
}

void SimRadio::DropAcknowledgements(int n) {
  std::lock_guard lock(mutex_);
  dropAcks_ = n;
}

void SimRadio::CorruptOutgoingFrames(int n) {
  std::lock_guard lock(mutex_);
  corruptOutgoing_ = n;
}

void SimRadio::SetSilent(bool silent) {
  std::lock_guard lock(mutex_);
  silent_ = silent;
}

void SimRadio::SwitchOffAfter(std::uint8_t code, Bytes prefix) {
  std::lock_guard lock(mutex_);
  // There is one rule at a time, and a new one replaces it. Without a time the radio stays off
  // until SwitchOn.
  cutOff_ = CutOffRule{code, std::move(prefix), std::nullopt, CutOff::PowerCycle, std::nullopt};
}

void SimRadio::SwitchOffAtSegment(std::uint8_t code, std::uint16_t segment) {
  std::lock_guard lock(mutex_);
  cutOff_ = CutOffRule{code, {}, segment, CutOff::PowerCycle, std::nullopt};
}

void SimRadio::CutOffAfter(std::uint8_t code, CutOff how, std::chrono::milliseconds time,
                           Bytes prefix) {
  std::lock_guard lock(mutex_);
  cutOff_ = CutOffRule{code, std::move(prefix), std::nullopt, how, time};
}

void SimRadio::CutOffAtSegment(std::uint8_t code, std::uint16_t segment, CutOff how,
                               std::chrono::milliseconds time) {
  std::lock_guard lock(mutex_);
  cutOff_ = CutOffRule{code, {}, segment, how, time};
}

int SimRadio::CutOffs() const {
  std::lock_guard lock(mutex_);
  return cutOffs_;
}

void SimRadio::SetRestartSilence(std::chrono::milliseconds quiet) {
  std::lock_guard lock(mutex_);
  restartSilence_ = quiet;
}

bool SimRadio::IsSwitchedOff() const {
  std::lock_guard lock(mutex_);
  return switchedOff_;
}

void SimRadio::SwitchOff() {
  std::lock_guard lock(mutex_);
  // CutOffNow looks only at the kind and the time of a rule, so the code given here has no effect.
  CutOffNow(CutOffRule{0, {}, std::nullopt, CutOff::PowerCycle, std::nullopt});
}

void SimRadio::SwitchOn() {
  std::lock_guard lock(mutex_);
  SwitchOnLocked();
}

void SimRadio::SwitchOnLocked() {
  switchedOff_ = false;
  // Losing power ends any transfer halfway, so the next segment 0 counts as an opening again.
  // Replies, responders and the request log survive.
  bulkSegments_ = 0;
  softwareTransferOpen_ = false;
  restartAfterReply_ = false;
  if (software_) software_->PowerCycle();
  Restart();
}

void SimRadio::Restart() {
  linkUp_ = false;
  outgoing_.clear();
  awaitingAck_ = false;
  // Without a set silence the radio asks for the link immediately; otherwise it ignores the line
  // until the timed action runs.
  if (!restartSilence_) return AskForLink();
  silent_ = true;
  After(*restartSilence_, [this] { AskForLink(); });
}

void SimRadio::AskForLink() {
  silent_ = false;
  SendLinkRequest();
}

void SimRadio::After(std::chrono::milliseconds time, std::function<void()> action) {
  // Only one action can be pending, so a later call replaces an earlier one that has not run yet.
  timed_.emplace(Clock::now() + time, std::move(action));
}

void SimRadio::RunTimedAction() {
  if (!timed_ || Clock::now() < timed_->first) return;
  const std::function<void()> action = std::move(timed_->second);
  // Cleared before the action runs, because the action may schedule another: SwitchOnLocked does
  // so through Restart, and clearing afterwards would lose it.
  timed_.reset();
  action();
  Changed();
}

bool SimRadio::CutsOffAt(std::uint8_t code, std::optional<std::uint16_t> segment,
                         const Bytes& data) {
  // A rule without a segment matches a plain request or the end of a transfer; one with a segment
  // matches that data segment only.
  if (!cutOff_ || cutOff_->code != code || cutOff_->segment != segment) return false;
  const Bytes& prefix = cutOff_->prefix;
  if (data.size() < prefix.size() || !std::equal(prefix.begin(), prefix.end(), data.begin()))
    return false;
  const CutOffRule rule = std::move(*cutOff_);
  // The rule is used up before it takes effect, so each rule cuts the radio off once.
  cutOff_.reset();
  CutOffNow(rule);
  return true;
}

void SimRadio::CutOffNow(const CutOffRule& rule) {
  ++cutOffs_;
  switch (rule.how) {
    // The link still counts as up here, so after the silence the radio carries on with its old
    // sequence numbers, but the queued replies are lost.
    case CutOff::Silence:
      silent_ = true;
      outgoing_.clear();
      awaitingAck_ = false;
      if (rule.time) After(*rule.time, [this] { silent_ = false; });
      break;
    // The queue and the link state are left alone because SwitchOnLocked resets them.
    case CutOff::PowerCycle:
      switchedOff_ = true;
      silent_ = true;
      if (rule.time) After(*rule.time, [this] { SwitchOnLocked(); });
      break;
    case CutOff::Unplug:
      // On the radio's own thread, between its reads: the terminal can go at once.
      CloseTerminal();
      if (rule.time) After(*rule.time, [this] { PlugLocked(); });
      break;
    case CutOff::Restart:
      silent_ = true;
      linkUp_ = false;
      outgoing_.clear();
      awaitingAck_ = false;
      if (rule.time) After(*rule.time, [this] { AskForLink(); });
      break;
  }
}

void SimRadio::RestartLink() {
  std::lock_guard lock(mutex_);
  SendLinkRequest();
}

void SimRadio::SendRaw(const Bytes& bytes) {
  std::lock_guard lock(mutex_);
  WriteBytes(bytes);
}

void SimRadio::SendEvent(const Bytes& message) {
  std::lock_guard lock(mutex_);
  // Events share the queue with replies and go out in turn; a link request from the PC empties it.
  outgoing_.push_back(Envelope(kEventType, 0, message));
  SendNextData();
}

bool SimRadio::WaitForLinkUp(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [this] { return linkUp_; });
}

bool SimRadio::IsLinkUp() const {
  std::lock_guard lock(mutex_);
  return linkUp_;
}

int SimRadio::LinkUpCount() const {
  std::lock_guard lock(mutex_);
  return linkUps_;
}

std::vector<SimRequest> SimRadio::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

Bytes SimRadio::BulkData(std::uint8_t code) const {
  std::lock_guard lock(mutex_);
  const auto found = bulk_.find(code);
  return found == bulk_.end() ? Bytes{} : found->second;
}

bool SimRadio::AllSentAcknowledged() const {
  std::lock_guard lock(mutex_);
  return outgoing_.empty() && !awaitingAck_;
}

std::size_t SimRadio::BytesSeen() const {
  std::lock_guard lock(mutex_);
  return bytesSeen_;
}

int SimRadio::WakeUpStrings() const {
  std::lock_guard lock(mutex_);
  return wakeUps_;
}

int SimRadio::DataFramesSeen() const {
  std::lock_guard lock(mutex_);
  return dataFramesSeen_;
}

bool SimRadio::WaitFor(const std::function<bool()>& condition,
                       std::chrono::milliseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  // The condition is tried without the mutex held, so it may call the locking getters of this
  // class.
  while (!condition()) {
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void SimRadio::Changed() { changed_.notify_all(); }

void SimRadio::Run() {
  std::uint8_t buffer[4096];
  while (running_) {
    int master = -1;
    {
      std::lock_guard lock(mutex_);
      RunTimedAction();
      if (unplugRequested_) {
        unplugRequested_ = false;
        CloseTerminal();
        Changed();
      }
      // The copy stays valid without the lock, because while this thread runs no other one closes
      // the terminal.
      master = master_;
    }
    if (master < 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    pollfd in{master, POLLIN, 0};
    ::poll(&in, 1, 5);
    // The wait is at most 5 ms, which bounds how late a timed action, an unplugging or the end of
    // the thread is noticed.
    const ssize_t got = (in.revents & POLLIN) ? ::read(master, buffer, sizeof buffer) : 0;
    std::lock_guard lock(mutex_);
    // Bytes are counted even while the radio is silent, but then they are discarded unparsed.
    if (got > 0) bytesSeen_ += static_cast<std::size_t>(got);
    if (got > 0 && !silent_) OnBytes(buffer, static_cast<std::size_t>(got));
    if (awaitingAck_ && !silent_ && Clock::now() >= retransmitAt_) {
      // Clearing the flag lets SendNextData send the front of the queue again, with the same
      // sequence number.
      awaitingAck_ = false;
      SendNextData();
    }
    KeepLinkAlive();
  }
}

void SimRadio::KeepLinkAlive() {
  // Any frame sent restarts this time, so a busy link carries no extra acknowledgements.
  if (linkUp_ && !silent_ && Clock::now() - lastFrameSentAt_ >= kKeepAliveTime) SendAck();
}

void SimRadio::OnBytes(const std::uint8_t* data, std::size_t size) {
  if (baudRate_ > 0) {
    // The bytes have not all arrived before their time on the line has passed.
    const auto arrived = std::max(Clock::now(), rxLineFreeAt_) + LineTime(size, baudRate_);
    rxLineFreeAt_ = arrived;
    std::this_thread::sleep_until(arrived);
  }
  static const std::string kWakeUp = "at\rat\ratc\r";
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (std::size_t at = text.find(kWakeUp); at != std::string::npos;
       at = text.find(kWakeUp, at + 1))
    ++wakeUps_;

  parser_.Push(data, size);
  // A radio cut off at one of these frames takes none of those after it.
  while (!silent_ && master_ >= 0) {
    const auto frame = parser_.Next();
    if (!frame) break;
    OnFrame(*frame);
  }
  Changed();
}

void SimRadio::OnFrame(const WireFrame& frame) {
  switch (frame.type) {
    case kLinkRequest:
      // A request of a newer protocol version than the radio's own is ignored, as if it had not
      // arrived.
      if (frame.version > kVersion) return;
      // Whatever was in flight is lost. The radio establishes the link as the PC does: a
      // request that crosses its own is acknowledged, any other is answered with a request, so
      // that requests and acknowledgements crossing on a slow line never keep the link down.
      outgoing_.clear();
      awaitingAck_ = false;
      if (linkUp_) {
        linkUp_ = false;
        linkRequestSent_ = false;
      }
      if (linkRequestSent_ && !ackSent_) {
        // The numbers are reset before the acknowledgement goes out, because it carries
        // rxExpected_.
        rxExpected_ = 1;
        txSeq_ = 1;
        SendAck();
        ackSent_ = true;
      } else {
        SendLinkRequest();
      }
      // This has to come after SendLinkRequest, which clears the flag.
      linkRequestReceived_ = true;
      break;
    case kAck:
      if (!linkUp_) {
        // An acknowledgement completes the link only once both requests have been seen; a
        // stale one (a keep-alive sent before the PC saw this radio's request) starts anew.
        if (!linkRequestSent_ || !linkRequestReceived_) {
          if (linkRequestSent_) SendLinkRequest();
          return;
        }
        rxExpected_ = 1;
        txSeq_ = 1;
        if (!ackSent_) SendAck();
        linkUp_ = true;
        ++linkUps_;
        SendNextData();
        return;
      }
      // An acknowledgement names the frame expected next, so frame 5 is confirmed by 6, and 255 by
      // 0 because of the cast to one byte.
      if (awaitingAck_ && frame.argument == static_cast<std::uint8_t>(txSeq_ + 1)) {
        awaitingAck_ = false;
        ++txSeq_;
        outgoing_.pop_front();
        // A radio restarting with new software asks for the link again once its last reply
        // has been taken (and its restart silence has passed).
        if (restartAfterReply_ && outgoing_.empty()) {
          restartAfterReply_ = false;
          Restart();
          return;
        }
        SendNextData();
      } else if (awaitingAck_ && frame.argument == txSeq_) {
        // The PC still expects the current frame, so it is sent again without waiting for the
        // retransmit time.
        awaitingAck_ = false;
        SendNextData();
      }
      break;
    case kData:
      if (!linkUp_) return;
      ++dataFramesSeen_;
      // A dropped frame is neither acknowledged nor handled, so the PC has to send it again.
      if (dropIncoming_ > 0) {
        --dropIncoming_;
        return;
      }
      if (frame.argument != rxExpected_) {
        // A repeated frame is not handled twice; the answer tells the PC which one is due. If 4 is
        // expected and 3 comes again, 4 is acknowledged.
        SendAck();
        return;
      }
      ++rxExpected_;
      // The frame is still handled when its acknowledgement is dropped; the PC's repeat then ends
      // in the sequence check above.
      if (dropAcks_ > 0)
        --dropAcks_;
      else
        SendAck();
      OnEnvelope(frame.payload);
      break;
    default:
      break;
  }
}

void SimRadio::OnEnvelope(const Bytes& envelope) {
  // The header has six bytes: 04, the code, the segment and the length, the last two high byte
  // first. A length beyond what arrived is cut to the bytes present.
  if (envelope.size() < 6 || envelope[0] != 0x04) return;
  const std::uint8_t code = envelope[1];
  const std::uint16_t segment = static_cast<std::uint16_t>(envelope[2] << 8 | envelope[3]);
  const std::size_t length = std::min<std::size_t>(
      static_cast<std::size_t>(envelope[4] << 8 | envelope[5]), envelope.size() - 6);
  const Bytes data(envelope.begin() + 6,
                   envelope.begin() + 6 + static_cast<std::ptrdiff_t>(length));
  if (software_ && SimSoftwareReceiver::Handles(code)) {
    OnSoftwareEnvelope(code, segment, data);
    return;
  }
  if (IsBulk(code)) {
    OnBulkEnvelope(code, segment, data);
    return;
  }
  // Logged before the cut-off check, so the request that switches the radio off is still seen by
  // the test.
  requests_.push_back({code, data});
  if (CutsOffAt(code, std::nullopt, data)) return;
  // A radio that restarts answers nothing and asks for the link once it has started.
  if (code == kReboot && restartSilence_) return Restart();
  const auto responder = responders_.find(code);
  const auto found = replies_.find(code);
  // A responder comes before a fixed reply, and a code with neither is answered with an empty
  // success.
  const SimReply reply = responder != responders_.end() ? responder->second(data)
                         : found == replies_.end()      ? SimReply::Ok()
                                                        : found->second;
  switch (reply.kind) {
    case SimReply::Kind::Silent:
      break;
    case SimReply::Kind::Plain:
      QueueReply(code, 0, reply.content, reply.status);
      break;
    case SimReply::Kind::MultiSegment: {
      // Rounds up: 600 bytes make three segments of 254, 254 and 92. Empty content still sends one
      // empty segment.
      const std::size_t count =
          std::max<std::size_t>(1, (reply.content.size() + kSegmentContent - 1) / kSegmentContent);
      // The count goes first as segment 0, the data follows as segments from 1, and an empty
      // segment 0 closes the reply.
      QueueReply(code, 0,
                 {static_cast<std::uint8_t>(count >> 8), static_cast<std::uint8_t>(count)});
      for (std::size_t k = 0; k < count; ++k) {
        const std::size_t begin = std::min(reply.content.size(), k * kSegmentContent);
        const std::size_t end = std::min(reply.content.size(), begin + kSegmentContent);
        QueueReply(code, static_cast<std::uint16_t>(k + 1),
                   Bytes(reply.content.begin() + static_cast<std::ptrdiff_t>(begin),
                         reply.content.begin() + static_cast<std::ptrdiff_t>(end)));
      }
      QueueReply(code, 0, {});
      break;
    }
  }
}

void SimRadio::OnBulkEnvelope(std::uint8_t code, std::uint16_t segment, const Bytes& data) {
  const auto found = replies_.find(code);
  const SimReply reply = found == replies_.end() ? SimReply::Ok() : found->second;
  // Opening and closing envelopes both have segment 0; only bulkSegments_, which is zero between
  // transfers, tells them apart.
  if (segment == 0 && bulkSegments_ == 0) {
    requests_.push_back({code, data});
    if (data.size() != 2) return QueueReply(code, 0, {}, 1);
    // A fixed reply with a failure status refuses the transfer at its opening, before earlier data
    // of this code is cleared.
    if (reply.kind == SimReply::Kind::Plain && reply.status != 0)
      return QueueReply(code, 0, reply.content, reply.status);
    bulkCode_ = code;
    bulkSegments_ = static_cast<std::uint16_t>(data[0] << 8 | data[1]);
    bulk_[code].clear();
    return QueueReply(code, 0, {});
  }
  if (code != bulkCode_) return QueueReply(code, 0, {}, 1);
  if (segment != 0) {
    Bytes& received = bulk_[code];
    received.insert(received.end(), data.begin(), data.end());
    // Checked after the data is stored, so BulkData includes the segment at which the radio went
    // off.
    if (CutsOffAt(code, segment, {})) return;
    return QueueReply(code, 0, {});
  }
  // The closing envelope.
  bulkSegments_ = 0;
  if (CutsOffAt(code, std::nullopt, {})) return;
  // A silent reply holds back only this last answer; the opening and the segments have been
  // answered already.
  if (reply.kind != SimReply::Kind::Silent) QueueReply(code, 0, {});
}

void SimRadio::OnSoftwareEnvelope(std::uint8_t code, std::uint16_t segment, const Bytes& data) {
  const bool bulk = IsBulk(code);
  const bool opening = bulk && segment == 0 && !softwareTransferOpen_;
  if (!bulk || opening) requests_.push_back({code, data});
  const SimReply reply = software_->OnEnvelope(code, segment, data);
  // The transfer is open after an accepted opening or data segment, and closed by the closing
  // envelope or any failure.
  softwareTransferOpen_ = bulk && reply.status == 0 && (segment != 0 || opening);
  const bool restarts = software_->TakeRestart();
  // A cut-off comes after a request, a data segment or a whole transfer, never after a
  // transfer's opening, and takes the place of whatever the radio would have done next.
  if (!opening && CutsOffAt(code, bulk && segment != 0 ? std::optional(segment) : std::nullopt,
                            bulk ? Bytes{} : data))
    return;
  if (reply.kind != SimReply::Kind::Silent) QueueReply(code, 0, reply.content, reply.status);
  if (!restarts) return;
  // New software restarts the radio once its reply has been taken. After a reboot request the
  // program restarts the link itself once its wait is over, unless the radio does so first.
  if (code != kReboot)
    restartAfterReply_ = true;
  else if (restartSilence_)
    Restart();
}

void SimRadio::QueueReply(std::uint8_t code, std::uint16_t segment, const Bytes& content,
                          std::uint8_t status) {
  // Every reply starts with the code it answers and a status, zero for success, ahead of its
  // content.
  Bytes data{code, status};
  data.insert(data.end(), content.begin(), content.end());
  outgoing_.push_back(Envelope(kReplyType, segment, data));
  SendNextData();
}

void SimRadio::SendLinkRequest() {
  // Starts the handshake over. The link comes up again only when the PC's request has been seen
  // after this one and an acknowledgement has arrived.
  linkUp_ = false;
  linkRequestSent_ = true;
  linkRequestReceived_ = false;
  ackSent_ = false;
  WriteFrame({kLinkRequest, sizeCode_, 1, kVersion, {}});
}

void SimRadio::SendAck() { WriteFrame({kAck, rxExpected_, 1, 0, {}}); }

void SimRadio::SendNextData() {
  // One frame is in flight at a time, and it stays at the front of the queue until acknowledged,
  // so that it can be repeated.
  if (!linkUp_ || awaitingAck_ || outgoing_.empty()) return;
  const bool corrupt = corruptOutgoing_ > 0;
  // Counts sendings, not messages: with a count of 2 the same frame can go out damaged twice and
  // get through at the third try.
  if (corrupt) --corruptOutgoing_;
  WriteFrame({kData, txSeq_, 1, 0, outgoing_.front()}, corrupt);
  awaitingAck_ = true;
  retransmitAt_ = Clock::now() + retransmitTime_;
}

void SimRadio::WriteFrame(const WireFrame& frame, bool corrupt) {
  Bytes bytes = EncodeWireFrame(frame);
  if (corrupt) bytes.back() ^= 0x5A;
  WriteBytes(bytes);
  lastFrameSentAt_ = Clock::now();
}

void SimRadio::WriteBytes(const Bytes& bytes) {
  if (master_ < 0) return;  // unplugged
  if (baudRate_ > 0) {
    const auto done = std::max(Clock::now(), txLineFreeAt_) + LineTime(bytes.size(), baudRate_);
    // The line stays busy until this moment, so a following write is timed from there. The sleep
    // happens with the mutex held.
    txLineFreeAt_ = done;
    std::this_thread::sleep_until(done);
  }
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(master_, bytes.data() + written, bytes.size() - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
      return;
    } else {
      // The master does not block, so a full buffer is waited out here. After a second without
      // room the rest of the bytes is given up.
      pollfd out{master_, POLLOUT, 0};
      if (::poll(&out, 1, 1000) <= 0) return;
    }
  }
}

}  // namespace sim
