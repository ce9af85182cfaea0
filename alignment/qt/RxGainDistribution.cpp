/*
 * Steps the radio through one clamp calibration as a state machine shared by both gain pages,
 * which differ only in the Clamp and texts they pass. RunState sends the request of the current
 * state, and OnPageReply moves on with Go when the radio answers. SendValue and ReadLevel form a
 * loop that OnLevel drives until the target level is reached or the values run out. The parameter
 * is written and the receiver test switched off only after a value was found.
 */
#include "alignment/qt/RxGainDistribution.h"

#include "alignment/RxCalibration.h"
#include "alignment/qt/AlignmentTool.h"
#include "app/MainFrame.h"

namespace {

constexpr int kCentreFrequency = 2;

}  // namespace

CRxGainDistribution::CRxGainDistribution(CAlignmentTool& tool, const Clamp& clamp,
                                         const Texts& texts)
    : CRxPhasePage(tool, clamp.hostType, clamp.phase, kCentreFrequency, texts), m_clamp(clamp) {}

CRxP6Dialog::CRxP6Dialog(CAlignmentTool& tool)
    : CRxGainDistribution(
          tool,
          {4, 10, 935, 23, 100, 50,
           "A valid Rx AGC ClampL calibration was not found when adjusting Rx Tuning Voltage. "
           "This process will terminate."},
          {"CRxP6Dialog", "Gain Distribution - 1st Part",
           MeasuringLines(
               "For the centre calibration frequency, this dialog will set the Rx AGC Clamp "
               "L Calibration.",
               "Set the Signal Generator output level to -85 dBm."),
           "Set the Signal Generator frequency to:"}) {}

CRxP7Dialog::CRxP7Dialog(CAlignmentTool& tool)
    : CRxGainDistribution(
          tool,
          {5, 11, 936, 24, 255, 0,
           "A valid Rx AGC ClampH calibration was not found when adjusting Rx Tuning Voltage. "
           "This process will terminate."},
          {"CRxP7Dialog", "Gain Distribution - 2nd Part",
           MeasuringLines(
               "For the centre calibration frequency, this dialog will set the Rx AGC Clamp "
               "H Calibration.",
               "Set the Signal Generator output level to -45 dBm."),
           "Set the Signal Generator output level to:"}) {}

void CRxGainDistribution::RunState() {
  switch (static_cast<State>(CurrentState())) {
    case SetAttenuatorOut:
      MarkPhaseOutstanding();
      return SendAttenuator(false);
    case SetAgc:
      return SendAgc(kAgcStart);
    case SelectFrequency:
      return SendSelectRxFrequency(kCentreFrequency);
    case TestOn:
      return SendReceiverTestOn();
    case SendValue:
      return SendAgc(m_nValue);
    case ReadLevel:
      return SendLevelRead();
    case WriteResult:
      return SendParameterWrite(m_clamp.writeRequest, m_clamp.parameter);
    case TestOff:
      return SendRxTestOff();
    case Done:
      return Complete();
  }
}

void CRxGainDistribution::OnPageReply(int count, const std::uint8_t* data) {
  switch (static_cast<State>(CurrentState())) {
    case SetAttenuatorOut:
      return Go(SetAgc);
    case SetAgc:
      return Go(SelectFrequency);
    case SelectFrequency:
      return Go(TestOn);
    case TestOn:
      if (!CheckLock(count, data)) return;
      Tool().CloseProgress();
      Tool().Frame().OpenProgressDialog("Adjusting Rx AGC Second Attenuator...", true);
      // No reading precedes the start value, so it also stands in as the previous value. If it
      // reaches the target at once, ChooseClamp gets the same value twice.
      m_nPreviousReading = 0;
      m_nPreviousValue = m_nValue = m_clamp.startValue;
      return Go(SendValue);
    case SendValue:
      return Go(ReadLevel);
    case ReadLevel:
      return OnLevel(count, data);
    case WriteResult:
      Tool().CloseProgress();
      return Go(TestOff);
    case TestOff:
      return Go(Done);
    case Done:
      return;
  }
}

void CRxGainDistribution::OnLevel(int count, const std::uint8_t* data) {
  // The share of the range already covered: from 100 down to 50, value 75 gives 25 * 100 / 50 = 50
  // percent. startValue must differ from lowestValue, or this divides by zero.
  Tool().SetProgressPercent((m_clamp.startValue - m_nValue) * 100 /
                            (m_clamp.startValue - m_clamp.lowestValue));
  if (!CheckHasData(count)) return;
  const std::uint8_t reading = data[0];
  if (reading >= rx_calibration::kTargetLevel) {
    // The byte must be in the store before WriteResult, because SendParameterWrite is given only
    // the parameter number. With level 14 at 80 and 19 at 79, the candidates are 79 and 80.
    StoreByte(CParamIndex(m_clamp.parameter),
              rx_calibration::ChooseClamp(m_nValue, reading, m_nPreviousValue, m_nPreviousReading));
    Tool().SetProgressPercent(100);
    return Go(WriteResult);
  }
  // The lowest value is itself tried before the search fails. Stopping here also keeps the
  // unsigned value from wrapping to 255 when lowestValue is 0.
  if (m_nValue > m_clamp.lowestValue) {
    m_nPreviousValue = m_nValue--;
    m_nPreviousReading = reading;
    return Go(SendValue);
  }
  Fail(m_clamp.notFound);
}
