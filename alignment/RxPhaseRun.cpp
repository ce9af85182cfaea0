/*
 * Runs one receiver alignment phase as a list of steps taken from the phase's table row. Enter
 * prepares a step once, RunStep sends its next request, and OnReply takes the answer and either
 * posts the same step again or advances to the next. Filter tuning and the clamp search loop
 * inside their step, each with a small state of its own. Readings and tuning results are held in
 * members until a Write step puts them into the session's store and sends them to the radio; a
 * found clamp goes into the store at once. Failures found here end the run through Stop.
 */
#include "alignment/RxPhaseRun.h"

#include <vector>

#include "alignment/AlignFrequency.h"
#include "alignment/AlignParamStore.h"
#include "alignment/AlignPrepText.h"
#include "alignment/AlignRadioTests.h"
#include "alignment/AlignRunHost.h"
#include "alignment/AlignStatus.h"
#include "alignment/LockTestText.h"
#include "radio/link/CommsRequest.h"

namespace {

constexpr std::uint8_t kSetFilter = 5;
constexpr std::uint8_t kSetAttenuator = 19;
constexpr std::uint8_t kSetAgc = 20;
constexpr std::uint8_t kSelectRxFrequency = 37;
constexpr std::uint8_t kAgcStart = 77;
constexpr std::uint8_t kRssiOutput = 5;
constexpr std::uint8_t kLocked = 1;
constexpr std::uint8_t kThresholdMargin = 12;
// The defaults of all four filters are loaded and sent whatever the radio; GroupsOf decides which
// of them are swept.
constexpr int kFilters = 4;
// The generator's frequency lies this far above the channel.
constexpr double kTestFrequencyOffsetMhz = 0.002;

constexpr int kTuning = 930;
constexpr int kFirstAttenuator = 932;
constexpr int kStartThreshold = 933;
constexpr int kSwitchingPoint = 934;
constexpr int kClampL = 935;
constexpr int kClampH = 936;
constexpr int kSlopeRel = 937;
constexpr int kRssiSlope = 940;

constexpr char kNoAttenuatorReading[] =
    "The RX Attenuator Calibration has not been run with this radio.\nPlease run phase 6 before "
    "the AGC Calculation.";

// The filters swept together, in tuning order: a portable radio's 4, 3, then 2 and 1 in tandem;
// a mobile's 2, then 1.
using FilterGroups = std::vector<std::vector<int>>;
// The indexes count from 0, so {0, 1} is the tandem pair of filters 1 and 2. Order within a group
// matters: StartGroup takes the sweep's lower limit from the last member, here filter 2.
const FilterGroups& GroupsOf(bool portable) {
  static const FilterGroups kPortable = {{3}, {2}, {0, 1}};
  static const FilterGroups kMobile = {{1}, {0}};
  return portable ? kPortable : kMobile;
}

// What the radio failed to do with a parameter written by its number.
std::string WriteFailureText(int detail) {
  // The code is the second byte of the radio's failure reply; OnUnspecifiedFailure passes -1 when
  // the reply is too short to hold one, which ends in the default text.
  switch (detail) {
    case 0:
      return "Read/Erase failure returned from radio.\nComms will be aborted.";
    case 1:
      return "Write failure returned from radio.\nComms will be aborted.";
    case 2:
      return "Transfer failure returned from radio.\nComms will be aborted.";
    default:
      return "Unspecified Comms Failure (unrecognised failure code).\nComms will be aborted.";
  }
}

}  // namespace

CRxPhaseRun::CRxPhaseRun(AlignRunHost& host, AlignPhaseView& view, int phase)
    : CAlignPhaseRun(host, RxPhaseOf(phase).hostType, view, CAlignStatus::kRx, phase),
      m_phase(RxPhaseOf(phase)) {}

std::string CRxPhaseRun::TestFrequencyText() {
  // The channel is the entry of 905 that the phase tests on, the same index that SelectFrequency
  // later sends to the radio, so the text and the radio's channel stay in step.
  const FrequencyBand band = AlignBand(Host(), std::string(m_phase.pageName) + "::OnInitDialog:");
  return ChannelFrequencyText(Host(), band, CParamIndex(905, m_phase.testFrequency),
                              kTestFrequencyOffsetMhz);
}

// Throws a std::string when no session is open, so the callers below can use the reference without
// a check.
CAlignParamStore& CRxPhaseRun::Store() const {
  CAlignParamStore* store = Host().GetAlignParamStore();
  if (!store) throw std::string("No alignment session is open.");
  return *store;
}

std::uint8_t CRxPhaseRun::StoredByte(const CParamIndex& index) const {
  return *static_cast<const std::uint8_t*>(Store()[index]);
}

void CRxPhaseRun::StoreByte(const CParamIndex& index, std::uint8_t value) {
  *static_cast<std::uint8_t*>(Store()[index]) = value;
  // A value computed here has to be marked present as well as written, so both are done in this
  // one place.
  Store().Set(index, CAlignParamStore::kPresent);
}

void CRxPhaseRun::OnStart() {
  m_nStep = 0;
  m_bAwaitingLock = false;
  // A negative tuning row means that the phase tunes no filters, and then neither array is loaded.
  if (m_phase.tuningRow >= 0) {
    for (int filter = 0; filter < kFilters; ++filter) {
      const CParamIndex index(kTuning, m_phase.tuningRow, filter);
      m_defaults[filter] = CParamData::StrToBYTE(Store().GetDefault(index));
      m_results[filter] = StoredByte(index);
    }
  }
  Enter();
}

void CRxPhaseRun::Advance() {
  ++m_nStep;
  // After the last step there is nothing to prepare, but a step is still posted: RunStep then
  // finds the list used up and completes the phase.
  if (m_nStep < m_phase.steps.size()) Enter();
  PostStep();
}

// Called once as a step begins, whereas RunStep may run many times for the same step. Counters and
// searches are therefore reset here; resetting them in RunStep would restart the loop with each
// reply.
void CRxPhaseRun::Enter() {
  switch (Step().op) {
    case RxOp::FilterDefaults:
      m_nFilter = 0;
      return;
    case RxOp::TuneFilters:
      return StartGroup(0);
    case RxOp::FindClamp:
      Host().CloseProgress();
      Host().OpenProgress("Adjusting Rx AGC Second Attenuator...");
      m_clamp.emplace(m_phase.clamp.startValue, m_phase.clamp.lowestValue);
      m_bClampRead = false;
      return;
    default:
      return;
  }
}

void CRxPhaseRun::RunStep() {
  if (m_nStep == 0) {
    // This tests whether a reading exists, not its value, so a reading of 0 counts. It comes
    // before MarkPhase, so a phase refused here keeps the mark it had.
    if (m_phase.needsAttenuatorReading && !Host().GetAttenuatorReading())
      return Stop(kNoAttenuatorReading);
    MarkPhase(false);
  }
  // Must come before Step(), which has no entry to return once the list is used up.
  if (m_nStep == m_phase.steps.size()) return Complete();
  const RxStep& step = Step();
  switch (step.op) {
    case RxOp::AttenuatorOut:
    case RxOp::AttenuatorIn:
      return RequestByte(kSetAttenuator, step.op == RxOp::AttenuatorIn ? 1 : 0);
    case RxOp::AgcStart:
      return RequestByte(kSetAgc, kAgcStart);
    case RxOp::AgcClampL:
      return RequestByte(kSetAgc, StoredByte(CParamIndex(kClampL)));
    case RxOp::FilterDefaults:
      return RequestBytes(kSetFilter, static_cast<std::uint8_t>(m_nFilter), m_defaults[m_nFilter]);
    case RxOp::SelectFrequency:
      return RequestByte(kSelectRxFrequency, static_cast<std::uint8_t>(m_phase.testFrequency));
    case RxOp::TestOn:
      // Set before the request goes out, so that a failure reply to it is reported as a failed
      // lock test and not passed on.
      m_bAwaitingLock = true;
      return Request(CAlignRadioTests::kRxTestOn);
    case RxOp::TuneFilters:
      return RunTuning();
    case RxOp::FindClamp:
      return RunClampSearch();
    case RxOp::ReadRssi:
      return RequestByte(radio::MSG_READ_ADC, kRssiOutput);
    case RxOp::Write:
      // The write request names only the parameter, so the new value has to be in the store first.
      // Later Write steps also compute from what earlier ones stored: both slopes and the
      // switching point read 933 from the store.
      StoreResult(step.parameter);
      return RequestParameterWrite(step.request, step.parameter);
    case RxOp::TestOff:
      return Request(CAlignRadioTests::kRxTestOff);
  }
}

void CRxPhaseRun::OnReply(int count, const std::uint8_t* data) {
  const RxStep& step = Step();
  switch (step.op) {
    case RxOp::FilterDefaults:
      // The replies for filters 0, 1 and 2 post the step again for the next filter; the fourth
      // raises the counter to 4 and falls through to Advance.
      if (++m_nFilter < kFilters) return PostStep();
      break;
    case RxOp::TestOn:
      if (!CheckLock(count, data)) return;
      break;
    case RxOp::TuneFilters:
      return OnTuningReply(count, data);
    case RxOp::FindClamp:
      return OnClampReply(count, data);
    case RxOp::ReadRssi: {
      const std::optional<std::uint8_t> rssi = RssiOf(count, data);
      // RssiOf has already stopped the run, so advancing here would carry on with a run that has
      // ended.
      if (!rssi) return;
      // For a ReadRssi step the parameter field is an index into the readings, not a parameter
      // number of the store.
      m_readings[step.parameter] = *rssi;
      // The attenuator-out reading stays with the session for the AGC calculation.
      if (step.parameter == kAttenuatorOut) Host().SetAttenuatorReading(*rssi);
      break;
    }
    default:
      break;
  }
  Advance();
}

void CRxPhaseRun::StoreResult(int parameter) {
  const std::uint8_t threshold = StoredByte(CParamIndex(kStartThreshold));
  // The 0 stands in only for results that do not use the reading; a phase flagged as needing it
  // has been stopped in RunStep when there was none.
  const std::uint8_t attenuatorReading = Host().GetAttenuatorReading().value_or(0);
  switch (parameter) {
    case kTuning:
      // 930 changes only now that every sweep found its peak.
      for (const std::vector<int>& group : GroupsOf(Host().IsPortableRadio()))
        for (int filter : group)
          StoreByte(CParamIndex(kTuning, m_phase.tuningRow, filter), m_results[filter]);
      return;
    case kFirstAttenuator:
      // With 120 read with the attenuator out and 100 with it in, 932 becomes 20. Both readings
      // must have been taken earlier in the same phase.
      return StoreByte(
          CParamIndex(kFirstAttenuator),
          static_cast<std::uint8_t>(m_readings[kAttenuatorOut] - m_readings[kAttenuatorIn]));
    case kStartThreshold:
      // A level of 112 is stored as 100. The slope formulas take the same 12 off again, so they in
      // effect measure from the level read here.
      return StoreByte(
          CParamIndex(kStartThreshold),
          static_cast<std::uint8_t>(m_readings[kStartThresholdLevel] - kThresholdMargin));
    case kSlopeRel:
      return StoreByte(
          CParamIndex(kSlopeRel),
          rx_calibration::SlopeRel(threshold, StoredByte(CParamIndex(kClampL)),
                                   StoredByte(CParamIndex(kClampH)), attenuatorReading));
    case kRssiSlope:
      return StoreByte(CParamIndex(kRssiSlope),
                       rx_calibration::RssiSlope(threshold, attenuatorReading));
    case kSwitchingPoint:
      return StoreByte(
          CParamIndex(kSwitchingPoint),
          rx_calibration::SwitchingPoint(threshold, StoredByte(CParamIndex(kFirstAttenuator))));
    default:
      return;  // the clamps are kept as found, the others as the session has them
  }
}

// Callers return straight after this, without posting a step or advancing.
void CRxPhaseRun::Stop(const std::string& text) {
  Host().CloseProgress();
  Fail(text);
}

bool CRxPhaseRun::CheckLock(int count, const std::uint8_t* data) {
  // Cleared on any answer, good or bad, so that a failure in a later step is not reported as a
  // lost lock.
  m_bAwaitingLock = false;
  if (count < 1 || !data) {
    Stop(prep_text::kDataNotReceived);
    return false;
  }
  if (data[0] == kLocked) return true;
  Stop(LockTestFailureText(false, Store().FormatRxTestFreq(m_phase.testFrequency), 0));
  return false;
}

std::optional<std::uint8_t> CRxPhaseRun::RssiOf(int count, const std::uint8_t* data) {
  // A lone byte would be the output number without a reading, so it counts as no data; three bytes
  // or more are a data error.
  if (count <= 1 || !data) {
    Stop(prep_text::kDataNotReceived);
    return std::nullopt;
  }
  // Output 5 answers with its number and one reading byte.
  if (count != 2) {
    Stop(prep_text::kDataError);
    return std::nullopt;
  }
  return data[1];
}

void CRxPhaseRun::RunTuning() {
  switch (m_sweep) {
    case Sweep::SendSetting:
      return RequestBytes(kSetFilter, static_cast<std::uint8_t>(Filter()), m_search->GetSetting());
    case Sweep::ReadLevel:
      return Request(radio::MSG_READ_LEVEL);
    case Sweep::SendBest:
      return RequestBytes(kSetFilter, static_cast<std::uint8_t>(Filter()),
                          m_search->GetBestSetting());
  }
}

// Moves the sweep through its stages: the setting goes to each member of the group, one level is
// read, and the two repeat until the search is done. The best setting then goes to each member,
// and the next group starts.
void CRxPhaseRun::OnTuningReply(int count, const std::uint8_t* data) {
  switch (m_sweep) {
    case Sweep::SendSetting:
      // A tandem setting goes to each filter of the group before the level is read.
      if (!NextMember()) m_sweep = Sweep::ReadLevel;
      return PostStep();
    case Sweep::ReadLevel:
      if (count < 1 || !data) return Stop(prep_text::kDataNotReceived);
      m_search->AddReading(data[0]);
      if (!m_search->IsDone()) {
        // The search has already moved on, so the bar shows the setting about to be sent: 250
        // gives 1 percent, 5 gives 98.
        Host().SetProgressPercent((255 - m_search->GetSetting()) * 100 / 255);
        m_sweep = Sweep::SendSetting;
        return PostStep();
      }
      // Every level compared read 0: the radio's readings give no peak to keep.
      if (m_search->GetBestReading() == 0)
        return Stop("A valid Rx tuning peak was not found when adjusting " + GroupName() +
                    " on Rx test frequency " + Store().FormatRxTestFreq(m_phase.testFrequency) +
                    "MHz. This process will terminate.");
      for (int filter : GroupsOf(Host().IsPortableRadio())[m_nGroup])
        m_results[filter] = m_search->GetBestSetting();
      // The radio still holds the last setting swept. The best one must replace it before the next
      // group starts, because that group's levels are read with this group's filters in place.
      m_sweep = Sweep::SendBest;
      return PostStep();
    case Sweep::SendBest:
      if (NextMember()) return PostStep();
      if (m_nGroup + 1 < GroupsOf(Host().IsPortableRadio()).size()) {
        StartGroup(m_nGroup + 1);
        return PostStep();
      }
      m_search.reset();
      Host().CloseProgress();
      return Advance();
  }
}

void CRxPhaseRun::StartGroup(std::size_t group) {
  // The group index is set first because GroupName, used for the progress text below, reads it.
  m_nGroup = group;
  m_nMember = 0;
  m_sweep = Sweep::SendSetting;
  // The higher rows start each sweep no lower than the row below found for the filter.
  const int row = m_phase.tuningRow;
  const int limitFilter = GroupsOf(Host().IsPortableRadio())[group].back();
  // If the row below holds 100 for this filter, the settings 255 down to 105 are compared and the
  // reading at 100 ends the sweep. The value comes from the store, so the lower row has to be in
  // place before this one is tuned.
  m_search.emplace(row == 0 ? std::uint8_t{0}
                            : StoredByte(CParamIndex(kTuning, row - 1, limitFilter)));
  Host().CloseProgress();
  const bool tandem = GroupsOf(Host().IsPortableRadio())[group].size() > 1;
  Host().OpenProgress("Adjusting Rx Tuning for " + GroupName() + (tandem ? "..." : " ..."));
}

// Steps to the group's next filter. After the last it returns false and goes back to the first, so
// the next round of sending starts with the whole group again.
bool CRxPhaseRun::NextMember() {
  if (++m_nMember < GroupsOf(Host().IsPortableRadio())[m_nGroup].size()) return true;
  m_nMember = 0;
  return false;
}

int CRxPhaseRun::Filter() const { return GroupsOf(Host().IsPortableRadio())[m_nGroup][m_nMember]; }

std::string CRxPhaseRun::GroupName() const {
  const std::vector<int>& group = GroupsOf(Host().IsPortableRadio())[m_nGroup];
  if (group.size() == 2) return "filter 2 and 1 in tandem";
  return "filter " + std::to_string(group.front() + 1);
}

// Each AGC value takes two requests, one to set it and one to read the level it gives;
// m_bClampRead tells which is due.
void CRxPhaseRun::RunClampSearch() {
  if (m_bClampRead) return Request(radio::MSG_READ_LEVEL);
  RequestByte(kSetAgc, m_clamp->Value());
}

void CRxPhaseRun::OnClampReply(int count, const std::uint8_t* data) {
  if (!m_bClampRead) {
    m_bClampRead = true;
    return PostStep();
  }
  // Cleared before the reading is judged, so that a Lower outcome sends the next AGC value instead
  // of reading the level again.
  m_bClampRead = false;
  // The progress comes first, also for an empty reply.
  Host().SetProgressPercent(m_clamp->Percent());
  if (count < 1 || !data) return Stop(prep_text::kDataNotReceived);
  switch (m_clamp->AddReading(data[0])) {
    case rx_calibration::CClampSearch::Outcome::Lower:
      return PostStep();
    case rx_calibration::CClampSearch::Outcome::NotFound:
      return Stop(m_phase.clamp.notFound);
    case rx_calibration::CClampSearch::Outcome::Found:
      // Stored at once, since StoreResult computes nothing for the clamps: a Write step sends what
      // it finds in the store, and AgcClampL reads 935 from there.
      StoreByte(CParamIndex(Step().parameter), m_clamp->Result());
      Host().SetProgressPercent(100);
      m_clamp.reset();
      return Advance();
  }
}

// Returns 1 when the failure was reported here and the run stopped, and 0 when it was left alone,
// as it is for a reply that comes after the run has ended.
int CRxPhaseRun::OnUnspecifiedFailure(int, int count, const std::uint8_t* data, int) {
  if (!IsRunning()) return 0;
  const int detail = count > 1 && data ? data[1] : -1;
  if (m_bAwaitingLock) {
    m_bAwaitingLock = false;
    Stop(LockTestFailureText(false, Store().FormatRxTestFreq(m_phase.testFrequency), detail));
    return 1;
  }
  // Only a step that writes by parameter number gets the texts of WriteFailureText; writes with a
  // request of their own are left to the caller. The bound is checked first because the list may
  // already be used up.
  if (m_nStep < m_phase.steps.size() && Step().op == RxOp::Write &&
      Step().request == radio::MSG_WRITE_PARAMETER) {
    Stop(WriteFailureText(detail));
    return 1;
  }
  return 0;
}

// Drops the half-done searches and the lock flag, so nothing of the aborted run is left for the
// next start.
void CRxPhaseRun::OnPhaseAborted() {
  m_bAwaitingLock = false;
  Host().CloseProgress();
  m_search.reset();
  m_clamp.reset();
}
