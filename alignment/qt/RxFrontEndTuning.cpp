/*
 * Tunes the receiver filters group by group, sweeping a setting and keeping the one with the
 * highest level. RunState sends the request of the current state and OnPageReply chooses the next:
 * setup runs once, then SendSetting and ReadLevel alternate until the CPeakSearch is done, and
 * SendBest leaves the group at its peak before StartGroup begins the next. Results gather in
 * m_results and reach the store in WriteTable, after the last group. The higher rows take their
 * sweep limits from the stored results of the row below, so the rows build on each other.
 */
#include "alignment/qt/RxFrontEndTuning.h"

#include "alignment/AlignParamStore.h"
#include "alignment/qt/AlignmentTool.h"
#include "app/MainFrame.h"

namespace {

constexpr int kTuning = 930;
constexpr int kFilters = 4;
constexpr std::uint8_t kSetFilter = 5;
constexpr std::uint8_t kWriteTuning = 6;

// Host types and the page texts of the three rows.
constexpr int kHostTypes[] = {7, 8, 9};
const char* const kPageNames[] = {"CRxP2Dialog", "CRxP3Dialog", "CRxP4Dialog"};
const char* const kHeadings[] = {"Front End Tuning - Low Frequency",
                                 "Front End Tuning - Mid Frequency",
                                 "Front End Tuning - High Frequency"};
const char* const kDescriptions[] = {
    "For the lowest calibration frequency in the calibration frequency table, this dialog will "
    "adjust the tuning voltage for each receiver filter until a maximum average Peak I level  "
    "reading is obtained.",
    "For the centre calibration frequency in the calibration frequency table, this dialog will "
    "adjust the tuning voltage for each receiver filter until a maximum average Peak I level "
    "reading is obtained.",
    "For the highest calibration frequency in the calibration frequency table, this dialog will "
    "adjust the tuning voltage for each receiver filter until a maximum average Peak I level "
    "reading is obtained."};

// The row picks the same entry from each text array, so the arrays must stay in step with
// kHostTypes.
CRxPhasePage::Texts TextsOf(int row) {
  return {kPageNames[row], kHeadings[row],
          CRxPhasePage::MeasuringLines(kDescriptions[row],
                                       "Set the Signal Generator output level to -75 dBm."),
          "Set the Signal Generator frequency to:"};
}

}  // namespace

// Filters are counted from 0 here and from 1 in the texts, so {3} is "filter 4". The row indexes
// kHostTypes and must be 0 to 2.
CRxFrontEndTuning::CRxFrontEndTuning(CAlignmentTool& tool, int row, const Texts& texts)
    : CRxPhasePage(tool, kHostTypes[row], row + 1, row + 1, texts),
      m_nRow(row),
      m_groups(tool.IsPortableRadio() ? std::vector<std::vector<int>>{{3}, {2}, {0, 1}}
                                      : std::vector<std::vector<int>>{{1}, {0}}) {}

CRxP2Dialog::CRxP2Dialog(CAlignmentTool& tool) : CRxFrontEndTuning(tool, 0, TextsOf(0)) {}
CRxP3Dialog::CRxP3Dialog(CAlignmentTool& tool) : CRxFrontEndTuning(tool, 1, TextsOf(1)) {}
CRxP4Dialog::CRxP4Dialog(CAlignmentTool& tool) : CRxFrontEndTuning(tool, 2, TextsOf(2)) {}

// Resets the filter counter, so that a repeated run sends the defaults from filter 0 again, and
// takes the row's defaults and present settings from the store.
void CRxFrontEndTuning::BeginPhase() {
  m_nFilter = 0;
  CAlignParamStore& store = Store();
  for (int filter = 0; filter < kFilters; ++filter) {
    const CParamIndex index(kTuning, m_nRow, filter);
    m_defaults[filter] = CParamData::StrToBYTE(store.GetDefault(index));
    m_results[filter] = *static_cast<const std::uint8_t*>(store[index]);
  }
}

void CRxFrontEndTuning::RunState() {
  switch (static_cast<State>(CurrentState())) {
    case SetAttenuatorOut:
      MarkPhaseOutstanding();
      return SendAttenuator(false);
    case SetAgc:
      return SendAgc(kAgcStart);
    case SetDefault:
      return SetLinkState(SendCommandBytes(kSetFilter, static_cast<std::uint8_t>(m_nFilter),
                                           m_defaults[m_nFilter]));
    case SelectFrequency:
      // Frequencies are numbered from 1 in the request, so rows 0 to 2 select 1 to 3.
      return SendSelectRxFrequency(m_nRow + 1);
    case TestOn:
      return SendReceiverTestOn();
    case SendSetting:
      // m_search exists from here on because StartGroup makes it on the answer to TestOn.
      return SetLinkState(SendCommandBytes(kSetFilter, static_cast<std::uint8_t>(CurrentFilter()),
                                           m_search->GetSetting()));
    case ReadLevel:
      return SendLevelRead();
    case SendBest:
      return SetLinkState(SendCommandBytes(kSetFilter, static_cast<std::uint8_t>(CurrentFilter()),
                                           m_search->GetBestSetting()));
    case TestOff:
      return SendRxTestOff();
    // Only filters named in m_groups are stored. For a mobile radio these are 1 and 0, so entries
    // 2 and 3 of the row keep their values.
    case WriteTable:
      // 930 changes only now that every sweep found its peak.
      for (const std::vector<int>& group : m_groups)
        for (int filter : group) StoreByte(CParamIndex(kTuning, m_nRow, filter), m_results[filter]);
      return SendParameterWrite(kWriteTuning, kTuning);
    case Done:
      return Complete();
  }
}

void CRxFrontEndTuning::OnPageReply(int count, const std::uint8_t* data) {
  switch (static_cast<State>(CurrentState())) {
    case SetAttenuatorOut:
      return Go(SetAgc);
    case SetAgc:
      return Go(SetDefault);
    case SetDefault:
      // The counter goes up before the test: after filters 0, 1, 2 and 3 have had their defaults
      // it reaches 4 and the sequence moves on.
      return Go(++m_nFilter < kFilters ? SetDefault : SelectFrequency);
    case SelectFrequency:
      return Go(TestOn);
    case TestOn:
      if (!CheckLock(count, data)) return;
      StartGroup(0);
      return Go(SendSetting);
    case SendSetting:
      // A tandem setting goes to each filter of the group before the level is read.
      if (++m_nMember < m_groups[m_nGroup].size()) return Go(SendSetting);
      // Back to the first filter of the group, for the next setting and also for SendBest, which
      // counts from 0 through the same member.
      m_nMember = 0;
      return Go(ReadLevel);
    case ReadLevel:
      // Guards data[0], which an empty answer would not have.
      if (!CheckHasData(count)) return;
      return OnLevel(data[0]);
    case SendBest:
      return OnBestSent();
    case TestOff:
      return Go(WriteTable);
    case WriteTable:
      return Go(Done);
    case Done:
      return;
  }
}

// Makes a fresh search for the group, so no reading of the previous group counts. m_nGroup must be
// set before GroupName() is called for the progress text.
void CRxFrontEndTuning::StartGroup(std::size_t group) {
  m_nGroup = group;
  m_nMember = 0;
  // The higher rows start each sweep no lower than the row below found for the filter.
  const int limitFilter = m_groups[group].back();
  // A tandem group takes its limit from its last filter, so {0, 1} uses filter 1. Row 0 has no row
  // below and sweeps with limit 0.
  m_search = std::make_unique<CPeakSearch>(
      m_nRow == 0 ? std::uint8_t{0}
                  : *static_cast<const std::uint8_t*>(
                        Store()[CParamIndex(kTuning, m_nRow - 1, limitFilter)]));
  // The previous group's progress window is closed before one with the new text opens.
  Tool().CloseProgress();
  const bool tandem = m_groups[group].size() > 1;
  Tool().Frame().OpenProgressDialog(
      "Adjusting Rx Tuning for " + GroupName() + (tandem ? "..." : " ..."), true);
}

std::string CRxFrontEndTuning::GroupName() const {
  const std::vector<int>& group = m_groups[m_nGroup];
  if (group.size() == 2) return "filter 2 and 1 in tandem";
  return "filter " + std::to_string(group.front() + 1);
}

// Takes one reading of the sweep, then either sends the next setting or settles the group's
// result.
void CRxFrontEndTuning::OnLevel(std::uint8_t level) {
  m_search->AddReading(level);
  if (!m_search->IsDone()) {
    // The sweep runs downwards, so progress is the distance from 255: setting 255 gives 0 and 204
    // gives 51 * 100 / 255 = 20. A sweep with a limit above 0 ends short of 100.
    Tool().SetProgressPercent((255 - m_search->GetSetting()) * 100 / 255);
    return Go(SendSetting);
  }
  // Every level read 0, or the sweep had no setting to compare: there is no peak to keep.
  if (m_search->GetBestReading() == 0)
    return Fail("A valid Rx tuning peak was not found when adjusting " + GroupName() +
                " on Rx test frequency " + Store().FormatRxTestFreq(m_nRow + 1) +
                "MHz. This process will terminate.");
  // Filters in tandem share one setting. It is kept in m_results for now, so a later group that
  // fails leaves the stored table unchanged.
  for (int filter : m_groups[m_nGroup]) m_results[filter] = m_search->GetBestSetting();
  Go(SendBest);
}

// Sends the best setting to each filter of the group in turn, so the group stays at its peak while
// the next one is swept. After the last group the receiver test is switched off.
void CRxFrontEndTuning::OnBestSent() {
  if (++m_nMember < m_groups[m_nGroup].size()) return Go(SendBest);
  if (m_nGroup + 1 < m_groups.size()) {
    StartGroup(m_nGroup + 1);
    return Go(SendSetting);
  }
  // The remaining states do not use the search, so it can go before TestOff.
  m_search.reset();
  Tool().CloseProgress();
  Go(TestOff);
}

// A sweep that stops early does not reach the reset in OnBestSent, so the search is dropped here
// too; resetting an empty pointer does nothing.
void CRxFrontEndTuning::OnRunEnded() { m_search.reset(); }
