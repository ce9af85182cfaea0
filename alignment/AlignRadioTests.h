#pragma once
// What the radio under alignment has switched on for a test: its test transmitter (request 107,
// or a request that keys it by itself, as Tx phase 2's 14; off with 108), its receiver test
// (109; off with 110) and the Tx bias adjustment (113 with 64; off with 113 with 0). A test
// counts as on from its request, so that one whose reply is lost is switched off too, and as
// off once the radio has answered its switch-off.
//
// The tool keeps one for its lifetime, so that what is on outlives the page that switched it
// on: a page that goes while the link cannot carry the switch-off leaves a keeper, a run of no
// steps of its own, which switches the tests off at the next link-up; the next run that starts
// takes the switch-off over from it.

#include <cstdint>
#include <memory>
#include <vector>

class AlignRunHost;
class CAlignRun;

class CAlignRadioTests {
 public:
  static constexpr std::uint8_t kTransmitterOn = 107;
  static constexpr std::uint8_t kTransmitterOff = 108;
  static constexpr std::uint8_t kRxTestOn = 109;
  static constexpr std::uint8_t kRxTestOff = 110;
  // Tx phase 2 keys the transmitter by itself; the page's 108 ends it.
  static constexpr std::uint8_t kRunTxPhase2 = 14;
  // The bias adjustment: 113 with the word 64 starts it, with the word 0 ends it.
  static constexpr std::uint8_t kBiasAdjustment = 113;
  static constexpr std::uint16_t kAdjustmentStart = 64;
  static constexpr std::uint16_t kAdjustmentStop = 0;

  CAlignRadioTests();
  ~CAlignRadioTests();
  CAlignRadioTests(const CAlignRadioTests&) = delete;
  CAlignRadioTests& operator=(const CAlignRadioTests&) = delete;

  // A request of `code` with `data` goes to the radio.
  void NoteRequest(std::uint8_t code, const std::vector<std::uint8_t>& data);
  // The radio answered the last request: a switch-off takes effect. A refused switch-off counts
  // as answered too: its test may be off already, and nothing more can be done for it from here.
  void NoteAnswered();
  // The last request ended without an answer: what it switched stays as it was noted.
  void NoteUnanswered() {
    m_nOutstanding = 0;
    m_bStopOutstanding = false;
  }
  // The last request was a switch-off that the radio has not answered yet.
  bool IsSwitchOffOutstanding() const;
  // A switch-off went unanswered, and the line may have gone with it: the next goes out at the
  // next link-up, or when the user starts a run again.
  void WaitForLinkUp(bool wait) { m_bWaitForLinkUp = wait; }
  bool IsWaitingForLinkUp() const { return m_bWaitForLinkUp; }

  bool IsTransmitterOn() const { return m_bTxOn; }
  bool IsRxTestOn() const { return m_bRxOn; }
  bool IsBiasAdjustmentOn() const { return m_bAdjustmentOn; }
  bool IsAnyOn() const { return m_bTxOn || m_bRxOn || m_bAdjustmentOn; }
  // "Accept Tx Bias" leaves the radio in its bias adjustment on purpose: it is no test to switch
  // off when the page ends.
  void KeepBiasAdjustment() { m_bAdjustmentOn = false; }
  // The request that switches off what is on: the bias adjustment first, then the receiver test,
  // then the transmitter, so that the radio is left with all off; 0 when nothing is on. The bias
  // adjustment's carries the word kAdjustmentStop.
  std::uint8_t NextSwitchOff() const;

  // A run of `hostType` has gone with tests on: a keeper takes its place as the frame's comms
  // client until they are off.
  void KeepSwitchingOff(AlignRunHost& host, int hostType);
  // The radio whose tests these are has gone for good (the session ended on another radio): none
  // is switched off any more.
  void Forget();

  // The keeper goes: its switch-off is done, or a new run takes it over.
  void DropKeeper();
  bool HasKeeper() const { return m_keeper != nullptr; }

 private:
  bool m_bTxOn = false;
  bool m_bRxOn = false;
  bool m_bAdjustmentOn = false;
  std::uint8_t m_nOutstanding = 0;  // the last test request, until it is answered
  bool m_bStopOutstanding = false;  // that request is the bias adjustment's end
  bool m_bWaitForLinkUp = false;
  std::unique_ptr<CAlignRun> m_keeper;
};
