/*
 * Measures how far the switched attenuator lowers the RSSI by reading it twice under the same AGC
 * setting. RunState sends one request for each state and OnPageReply moves on with its answer. The
 * AGC is set once, between switching the attenuator out and the first reading, and the second
 * reading follows directly on switching it in.
 */
#include "alignment/qt/RxAttenuatorCalibration.h"

#include "alignment/qt/AlignmentTool.h"
#include "app/MainFrame.h"

namespace {

constexpr int kFirstAttenuator = 932;
constexpr int kClampL = 935;
constexpr std::uint8_t kWriteFirstAttenuator = 18;

}  // namespace

CRxP8Dialog::CRxP8Dialog(CAlignmentTool& tool)
    : CRxPhasePage(
          tool, 12, 6, 2,
          {"CRxP8Dialog", "RX Attenuator Calibration",
           MeasuringLines("This dialog will measure the value of the receiver switched attenuator.",
                          "Set the Signal Generator output level to -65 dBm."),
           "Set the Signal Generator output level to:"}) {}

void CRxP8Dialog::RunState() {
  switch (static_cast<State>(CurrentState())) {
    case TestOn:
      MarkPhaseOutstanding();
      return SendReceiverTestOn();
    case AttenuatorOut:
    case AttenuatorIn:
      // The two states share one request; the comparison gives true for AttenuatorIn and false for
      // AttenuatorOut.
      return SendAttenuator(CurrentState() == AttenuatorIn);
    case SetAgc:
      return SendAgc(StoredByte(kClampL));
    case ReadOut:
    case ReadIn:
      return SendRssiRead();
    case Write:
      return SendParameterWrite(kWriteFirstAttenuator, kFirstAttenuator);
    case TestOff:
      return SendRxTestOff();
    case Done:
      return Complete();
  }
}

void CRxP8Dialog::OnPageReply(int count, const std::uint8_t* data) {
  switch (static_cast<State>(CurrentState())) {
    case TestOn:
      if (CheckLock(count, data)) Go(AttenuatorOut);
      return;
    case AttenuatorOut:
      return Go(SetAgc);
    case SetAgc:
      return Go(ReadOut);
    case ReadOut:
      // An answer without a usable RSSI leaves the state where it is, so no reading is kept.
      if (const std::optional<std::uint8_t> rssi = RssiOf(count, data)) {
        m_nReadingOut = *rssi;
        // The session's copy is what the AGC calculation requires before it starts; m_nReadingOut
        // serves the subtraction below.
        Tool().Frame().AlignmentValues().SetAttenuatorReading(*rssi);
        Go(AttenuatorIn);
      }
      return;
    case AttenuatorIn:
      return Go(ReadIn);
    case ReadIn:
      if (const std::optional<std::uint8_t> rssi = RssiOf(count, data)) {
        // Readings of 180 with the attenuator out and 150 with it in store 30. The byte is stored
        // before Go(Write), because that request names the parameter and carries no value.
        StoreByte(CParamIndex(kFirstAttenuator), static_cast<std::uint8_t>(m_nReadingOut - *rssi));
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
