/*
 * Works out three receiver calibrations from stored values and writes them to the radio one at a
 * time. RunState sends the request of the current state, and OnPageReply takes the radio's answer
 * and moves to the next state with Go. The sequence runs straight from test on through the three
 * writes to test off. The session's attenuator reading is fetched afresh in each state, and its
 * presence is checked in the first one.
 */
#include "alignment/qt/RxAgcCalculation.h"

#include "alignment/RxCalibration.h"
#include "alignment/qt/AlignmentTool.h"
#include "app/MainFrame.h"

namespace {

constexpr int kFirstAttenuator = 932;
constexpr int kStartThreshold = 933;
constexpr int kSwitchingPoint = 934;
constexpr int kClampL = 935;
constexpr int kClampH = 936;
constexpr int kSlopeRel = 937;
constexpr int kRssiSlope = 940;
constexpr std::uint8_t kWriteSwitchingPoint = 22;
constexpr std::uint8_t kWriteSlopeRel = 25;
constexpr std::uint8_t kWriteRssiSlope = 26;

constexpr char kNoAttenuatorReading[] =
    "The RX Attenuator Calibration has not been run with this radio.\nPlease run phase 6 before "
    "the AGC Calculation.";

}  // namespace

CRxP10Dialog::CRxP10Dialog(CAlignmentTool& tool)
    : CRxPhasePage(tool, 14, 8, 2,
                   {"CRxP10Dialog",
                    "AGC Calculation",
                    {"This dialog will calculate the Rx AGC SlopeRel Calibration, Rx RSSI Slope "
                     "Calibration and Rx AGC First Attenuator Switching Point Calibration",
                     "To continue:", "Click the OK button.",
                     "Click the Close button to Close the wizard."}}) {}

// SendParameterWrite gets the parameter number and no value, so the new byte must be in the store
// before the request is sent.
void CRxP10Dialog::Write(int parameter, std::uint8_t request, std::uint8_t value) {
  StoreByte(CParamIndex(parameter), value);
  SendParameterWrite(request, parameter);
}

void CRxP10Dialog::RunState() {
  const std::optional<unsigned char> attenuatorReading =
      Tool().Frame().AlignmentValues().GetAttenuatorReading();
  switch (static_cast<State>(CurrentState())) {
    case TestOn:
      // The check comes before MarkPhaseOutstanding, so a refused run does not mark the phase and
      // sends no test-on request.
      if (!attenuatorReading) return Fail(kNoAttenuatorReading);
      MarkPhaseOutstanding();
      return SendReceiverTestOn();
    case WriteSlopeRel:
      // The reading is dereferenced here and in the next state without a check; both rely on the
      // one made in TestOn.
      return Write(kSlopeRel, kWriteSlopeRel,
                   rx_calibration::SlopeRel(StoredByte(kStartThreshold), StoredByte(kClampL),
                                            StoredByte(kClampH), *attenuatorReading));
    case WriteRssiSlope:
      return Write(kRssiSlope, kWriteRssiSlope,
                   rx_calibration::RssiSlope(StoredByte(kStartThreshold), *attenuatorReading));
    case WriteSwitchingPoint:
      // This result uses the stored attenuator calibration (932), not the session's reading.
      return Write(kSwitchingPoint, kWriteSwitchingPoint,
                   rx_calibration::SwitchingPoint(StoredByte(kStartThreshold),
                                                  StoredByte(kFirstAttenuator)));
    case TestOff:
      return SendRxTestOff();
    case Done:
      return Complete();
  }
}

void CRxP10Dialog::OnPageReply(int count, const std::uint8_t* data) {
  switch (static_cast<State>(CurrentState())) {
    case TestOn:
      // Without lock the state does not advance, so no calibration is calculated.
      if (CheckLock(count, data)) Go(WriteSlopeRel);
      return;
    // The answers to the writes and to test off only pace the sequence; their data is not looked
    // at.
    case WriteSlopeRel:
      return Go(WriteRssiSlope);
    case WriteRssiSlope:
      return Go(WriteSwitchingPoint);
    case WriteSwitchingPoint:
      return Go(TestOff);
    case TestOff:
      return Go(Done);
    case Done:
      return;
  }
}
