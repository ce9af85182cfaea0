#pragma once
// What the receiver alignment's phase pages share: the title by radio kind, the page's texts,
// the Rx test frequency the signal generator is set to, the wizard buttons (OK runs the phase,
// Prev asks before it returns to the start of Rx alignment, Close ends the wizard, Next never
// acts), the phase's completion state, and the checks and failures of the radio's replies.
//
// A run that fails shows why, ends with the receiver test off (the comms frame switches it off)
// and leaves the page open for another OK, Back or Close.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "alignment/qt/AlignPhasePage.h"
#include "model/ParamIndex.h"

class CAlignParamStore;
class QLineEdit;

class CRxPhasePage : public CAlignPhasePage {
  Q_OBJECT
 public:
  // What a page shows. `testFrequency` is the index of the Rx calibration frequency (905.t)
  // shown beside `frequencyLabel`; 0 shows none. `pageName` names the page in the texts it
  // throws while it starts.
  struct Texts {
    const char* pageName;
    const char* heading;
    std::vector<std::string> lines;
    const char* frequencyLabel = nullptr;
  };

  // Throws a text when the test frequency cannot be shown for the radio's band.
  CRxPhasePage(CAlignmentTool& tool, int hostType, int phase, int testFrequency,
               const Texts& texts);

  QLineEdit* FrequencyEdit() const { return m_frequency; }
  int Phase() const { return m_nPhase; }

  // Prev goes back to the start of Rx alignment only when the user confirms it.
  void done(int code) override;
  // A failure reply to the receiver test names what the synthesiser did.
  int OnUnspecifiedFailure(int event, int count, const std::uint8_t* data, int tag) override;

  // "Rx Alignment - Phase n of 8" for a portable radio, "of 9" for the others.
  static QString PhaseTitle(int phase, bool portable);
  // The lines of a measuring page: what it does, then how to go on.
  static std::vector<std::string> MeasuringLines(const char* description,
                                                 const char* generatorLevel);

 protected:
  CAlignParamStore& Store() const;
  std::uint8_t StoredByte(int number) const;
  // Keeps a value the phase found: it is the radio's now, no longer a default.
  void StoreByte(const CParamIndex& index, std::uint8_t value);

  // The phase is outstanding from the moment its run starts.
  void MarkPhaseOutstanding();
  // Starts the receiver test; its reply goes through CheckLock.
  void SendReceiverTestOn();
  // The receiver's switched attenuator in or out, the AGC setting, the Rx level read, and the
  // Rx test frequency (0 to 4) the radio tunes to.
  void SendAttenuator(bool in);
  void SendAgc(std::uint8_t value);
  void SendLevelRead();
  void SendSelectRxFrequency(int frequency);
  // The AGC setting the front-end and gain phases measure with.
  static constexpr std::uint8_t kAgcStart = 77;
  // The lock reply to the receiver test: false after the failure was shown.
  bool CheckLock(int count, const std::uint8_t* data);
  // False after the no-data failure was shown for an empty reply.
  bool CheckHasData(int count);
  // Reads ADC output 5, the RSSI level.
  void SendRssiRead();
  // The RSSI of ADC output 5's reply; nothing after its failure was shown.
  std::optional<std::uint8_t> RssiOf(int count, const std::uint8_t* data);
  // Shows the failure, then ends the run (the receiver test goes off) with the page open.
  void Fail(const std::string& text);
  // The phase is done: the page ends with OK.
  void Complete();

  // A run starts in state 0; a page resets here what else its run keeps.
  virtual void BeginPhase() {}
  int CurrentState() const { return m_nState; }
  // Moves the run to `state`, which runs next.
  void Go(int state);
  // The page's part of a run's end: what the run owned is released.
  virtual void OnRunEnded() {}

 private:
  void OnOk() override;
  void OnCommsControl() final;
  virtual void RunState() = 0;
  void OnRunAborted() final;
  std::string LockFailureText() const;
  void ShowTestFrequency(const char* pageName);

  int m_nPhase;
  int m_nTestFrequency;
  QLineEdit* m_frequency = nullptr;
  int m_nState = 0;
  bool m_bAwaitingLock = false;  // the receiver test's reply is outstanding
};
