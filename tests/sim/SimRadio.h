#pragma once
// A simulated radio on the far side of a pseudo-terminal: it speaks the serial data link and
// the transaction envelope as a radio does, so that the program's real serial port and link
// stack can be tested end to end; like a radio it acknowledges again on a link it has been silent
// on for 15 s, so that an idle link stays up. It is scriptable: replies per request code, error
// replies, silence, multi-segment replies, bulk downloads, dropped, unacknowledged and corrupted
// frames, a link restart, noise, and pacing of its bytes at a baud rate.

#include "tests/sim/SimWire.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace sim {

// How the radio answers one request code.
struct SimReply {
  enum class Kind { Plain, Silent, MultiSegment };
  Kind kind = Kind::Plain;
  std::uint8_t status = 0;  // 0 success, else a failure code
  Bytes content;            // after the echoed code and the status byte

  static SimReply Ok(Bytes content = {}) { return {Kind::Plain, 0, std::move(content)}; }
  static SimReply Error(std::uint8_t status, Bytes detail = {}) {
    return {Kind::Plain, status, std::move(detail)};
  }
  static SimReply Silence() { return {Kind::Silent, 0, {}}; }
  static SimReply Segmented(Bytes content) { return {Kind::MultiSegment, 0, std::move(content)}; }
};

class SimSoftwareReceiver;

struct SimRequest {
  std::uint8_t code = 0;
  Bytes data;
};

class SimRadio {
 public:
  // sizeCode is offered in the radio's link request: capacity (sizeCode + 1) * 16.
  explicit SimRadio(std::uint8_t sizeCode = 16);
  ~SimRadio();
  SimRadio(const SimRadio&) = delete;
  SimRadio& operator=(const SimRadio&) = delete;

  // The name the program opens the radio by: it leads to the radio's pseudo-terminal and is gone
  // while the radio is unplugged. Never the terminal's own name, which the machine gives to the
  // next pseudo-terminal opened once this one is closed (Unplug), in any program.
  std::string DevicePath() const;

  void SetReply(std::uint8_t code, SimReply reply);
  // Answers each request of `code` by its data (a parameter read by the parameter's number);
  // called on the radio's thread, so it must only read what it owns. Takes the place of
  // SetReply's reply for that code.
  using Responder = std::function<SimReply(const Bytes& data)>;
  void SetResponder(std::uint8_t code, Responder responder);
  // Once it returns, the responder of `code` is not called again (SetReply's reply, or none).
  void RemoveResponder(std::uint8_t code);
  // From now on the radio's modes, software and GPS transfers, reboot and disabled state are
  // answered by a SimSoftwareReceiver, which keeps what it received; each transfer shows once in
  // Requests(). After new software the radio restarts its link once its reply is acknowledged.
  void UseSoftwareReceiver();
  // Runs `use` on the receiver under the radio's lock, to script it or read what it kept.
  void WithSoftwareReceiver(const std::function<void(SimSoftwareReceiver&)>& use);
  void SetPacing(int baudRate);  // 0: as fast as the pseudo-terminal goes
  void SetRetransmitTime(std::chrono::milliseconds time);

  // Faults, each for the next n frames.
  void DropIncomingFrames(int n);        // data frames from the program are ignored
  void DropAcknowledgements(int n);      // data frames are taken but not acknowledged
  void CorruptOutgoingFrames(int n);     // the radio's data frames go out with a bad CRC
  void SetSilent(bool silent);           // neither reads nor answers
  void RestartLink();                    // sends a link request as a restarted radio does
  void SendRaw(const Bytes& bytes);      // noise on the line
  void SendEvent(const Bytes& message);  // an unsolicited 0x78 message
  // The radio is switched off once it has taken the next request of `code` whose data begins
  // with `prefix` (for a bulk request: once it has taken the whole transfer). It answers
  // nothing from then on.
  void SwitchOffAfter(std::uint8_t code, Bytes prefix = {});
  // The radio is switched off once it has taken data segment `segment` of the next bulk transfer
  // of `code`, in the middle of the transfer.
  void SwitchOffAtSegment(std::uint8_t code, std::uint16_t segment);
  bool IsSwitchedOff() const;
  // Switched off now, whatever it is doing; it answers nothing until SwitchOn.
  void SwitchOff();
  // Switched on again: whatever was in flight is lost, software and GPS transfers included, the
  // radio is in normal mode, and it asks for the link once its restart silence has passed.
  void SwitchOn();
  // The cable or adapter pulled out: the pseudo-terminal goes away and its device with it.
  void Unplug();
  // Plugged in again, on a new pseudo-terminal; the radio starts with its link down.
  void Plug();

  // How the radio is cut off in the middle of an operation, for `time` (real time on the
  // radio's thread: a test chooses it against the program's own timers, which it shortens).
  enum class CutOff {
    // It neither reads nor answers, then listens again with its link as it was: the request
    // it had taken is never answered, and whatever reached it meanwhile is lost.
    Silence,
    // Switched off, and on again (SwitchOn) once the time has passed.
    PowerCycle,
    // Its cable pulled (Unplug), and plugged in again (Plug) once the time has passed.
    Unplug,
    // It restarts, its cable in and its power on: the request is never answered, whatever was
    // in flight is lost, and once the time has passed it asks for the link again as a restarted
    // radio does, before the program's link has seen it go.
    Restart,
  };
  // Cuts the radio off once it has taken the next request of `code` whose data begins with
  // `prefix` (for a bulk request: once it has taken the whole transfer).
  void CutOffAfter(std::uint8_t code, CutOff how, std::chrono::milliseconds time,
                   Bytes prefix = {});
  // Cuts the radio off once it has taken data segment `segment` of the next bulk transfer of
  // `code`, in the middle of the transfer.
  void CutOffAtSegment(std::uint8_t code, std::uint16_t segment, CutOff how,
                       std::chrono::milliseconds time);
  // How many cut-offs have happened.
  int CutOffs() const;
  // After a reboot request, a restart with new software and being switched on, the radio stays
  // silent for `quiet` before it asks for the link again, as a radio does while it starts.
  // Without it the radio asks at once after new software and when switched on, and not at all
  // after a reboot request (the program restarts the link after its wait).
  void SetRestartSilence(std::chrono::milliseconds quiet);
  // The radio's device also goes by `path`, a symbolic link as a USB adapter's by-id name has:
  // gone while the radio is unplugged, leading to the new device once it is plugged in again.
  void KeepDeviceLink(std::string path);

  // What the radio saw.
  bool WaitForLinkUp(std::chrono::milliseconds timeout);
  bool IsLinkUp() const;
  int LinkUpCount() const;
  std::vector<SimRequest> Requests() const;
  Bytes BulkData(std::uint8_t code) const;
  int WakeUpStrings() const;
  // Data frames that reached the radio while the link was up, repeats and dropped ones included.
  int DataFramesSeen() const;
  // Bytes that reached the radio, silent or not: the program has its port open.
  std::size_t BytesSeen() const;
  // Everything the radio sent has been acknowledged by the program.
  bool AllSentAcknowledged() const;

  // Waits until the predicate over the requests holds.
  bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) const;

 private:
  // A cut-off armed by SwitchOff... or CutOff...: the request, or the bulk transfer's data
  // segment, after which the radio is cut off; without a time it stays so until the test ends it.
  struct CutOffRule {
    std::uint8_t code = 0;
    Bytes prefix;
    std::optional<std::uint16_t> segment;
    CutOff how = CutOff::PowerCycle;
    std::optional<std::chrono::milliseconds> time;
  };

  void OpenTerminal();
  void CloseTerminal();
  void Run();
  void RunTimedAction();
  void After(std::chrono::milliseconds time, std::function<void()> action);
  // True (and the radio is cut off) when what has just been taken is where the armed cut-off
  // comes: the request (`segment` none, for a bulk request its closing envelope) or a segment.
  bool CutsOffAt(std::uint8_t code, std::optional<std::uint16_t> segment, const Bytes& data);
  void CutOffNow(const CutOffRule& rule);
  void SwitchOnLocked();
  void PlugLocked();
  // The radio restarts: its link drops, and it asks for the link after its restart silence.
  void Restart();
  void AskForLink();
  void OnBytes(const std::uint8_t* data, std::size_t size);
  void OnFrame(const WireFrame& frame);
  void OnEnvelope(const Bytes& envelope);
  void OnBulkEnvelope(std::uint8_t code, std::uint16_t segment, const Bytes& data);
  void OnSoftwareEnvelope(std::uint8_t code, std::uint16_t segment, const Bytes& data);
  void QueueReply(std::uint8_t code, std::uint16_t segment, const Bytes& content,
                  std::uint8_t status = 0);
  void SendLinkRequest();
  void SendAck();
  void SendNextData();
  void KeepLinkAlive();
  void WriteFrame(const WireFrame& frame, bool corrupt = false);
  void WriteBytes(const Bytes& bytes);
  void Changed();

  int master_ = -1;
  int slave_ = -1;                // held open so that the master never sees a hang-up
  bool unplugRequested_ = false;  // the radio's thread closes the terminal it reads
  std::string folder_;        // the radio's own, holding the first of its names
  std::string terminalPath_;  // the pseudo-terminal's own name: Plug gives a new one
  // The names the radio's device goes by: DevicePath(), then those of KeepDeviceLink. Set before
  // the radio's thread starts, and only under the lock after.
  std::vector<std::string> links_;
  std::uint8_t sizeCode_;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::thread thread_;
  std::atomic<bool> running_{true};

  WireParser parser_;
  std::map<std::uint8_t, SimReply> replies_;
  std::map<std::uint8_t, Responder> responders_;
  std::vector<SimRequest> requests_;
  std::map<std::uint8_t, Bytes> bulk_;
  std::uint8_t bulkCode_ = 0;
  std::uint16_t bulkSegments_ = 0;
  std::unique_ptr<SimSoftwareReceiver> software_;
  bool softwareTransferOpen_ = false;
  bool restartAfterReply_ = false;

  bool linkUp_ = false;
  // The link's establishment, as on the PC's side: this radio's request sent, the PC's
  // received, and the PC's request acknowledged.
  bool linkRequestSent_ = false;
  bool linkRequestReceived_ = false;
  bool ackSent_ = false;
  int linkUps_ = 0;
  int wakeUps_ = 0;
  int dataFramesSeen_ = 0;
  std::size_t bytesSeen_ = 0;
  std::uint8_t rxExpected_ = 1;
  std::uint8_t txSeq_ = 1;
  std::deque<Bytes> outgoing_;  // envelopes waiting to be sent
  bool awaitingAck_ = false;
  std::chrono::steady_clock::time_point retransmitAt_{};
  std::chrono::milliseconds retransmitTime_{250};
  // When the radio last sent a frame: its keep-alive counts its silence from then.
  std::chrono::steady_clock::time_point lastFrameSentAt_{};

  std::optional<CutOffRule> cutOff_;
  int cutOffs_ = 0;
  bool switchedOff_ = false;
  std::optional<std::chrono::milliseconds> restartSilence_;
  // What the radio does at a time of its own: its silence ends, it is switched on, plugged in,
  // or asks for the link.
  std::optional<std::pair<std::chrono::steady_clock::time_point, std::function<void()>>> timed_;
  int dropIncoming_ = 0;
  int dropAcks_ = 0;
  int corruptOutgoing_ = 0;
  bool silent_ = false;
  int baudRate_ = 0;
  std::chrono::steady_clock::time_point txLineFreeAt_{};
  std::chrono::steady_clock::time_point rxLineFreeAt_{};
};

}  // namespace sim
