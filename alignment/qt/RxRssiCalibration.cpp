/*
 * Derives the AGC start threshold from a single RSSI reading. The states run in one line: receiver
 * test on, attenuator out, read, write, test off, done. RunState sends each request and
 * OnPageReply advances on its answer.
 */
#include "alignment/qt/RxRssiCalibration.h"

#include "alignment/qt/AlignmentTool.h"

namespace {

constexpr int kStartThreshold = 933;
constexpr std::uint8_t kThresholdMargin = 12;
constexpr std::uint8_t kWriteStartThreshold = 21;

}  // namespace

CRxP9Dialog::CRxP9Dialog(CAlignmentTool& tool)
    : CRxPhasePage(
          tool, 13, 7, 2,
          {"CRxP9Dialog", "RSSI Calibration",
           MeasuringLines("This dialog will determine the Rx AGC Start Threshold Calibration.",
                          "Set the Signal Generator output level to -85 dBm."),
           "Set the Signal Generator output level to:"}) {}

void CRxP9Dialog::RunState() {
  switch (static_cast<State>(CurrentState())) {
    case TestOn:
      MarkPhaseOutstanding();
      return SendReceiverTestOn();
    case AttenuatorOut:
      return SendAttenuator(false);
    case Read:
      return SendRssiRead();
    case Write:
      return SendParameterWrite(kWriteStartThreshold, kStartThreshold);
    case TestOff:
      return SendRxTestOff();
    case Done:
      return Complete();
  }
}

void CRxP9Dialog::OnPageReply(int count, const std::uint8_t* data) {
  switch (static_cast<State>(CurrentState())) {
    case TestOn:
      // Without lock the page does not advance, so no RSSI is read.
      if (CheckLock(count, data)) Go(AttenuatorOut);
      return;
    case AttenuatorOut:
      return Go(Read);
    case Read:
      // A reply that yields no RSSI leaves the state at Read, and nothing is stored or written.
      if (const std::optional<std::uint8_t> rssi = RssiOf(count, data)) {
        // A reading of 70 is kept as 58. It is stored before Write because the write request names
        // only the parameter.
        StoreByte(CParamIndex(kStartThreshold),
                  static_cast<std::uint8_t>(*rssi - kThresholdMargin));
        Go(Write);
      }
      return;
    case Write:
      return Go(TestOff);
    case TestOff:
      return Go(Done);
    case Done:
      return;
  }
}
