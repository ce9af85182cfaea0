#pragma once
// Rx alignment phases 4 and 5, gain distribution: at the centre Rx calibration frequency the
// page lowers the AGC value one step at a time from its start value while it reads the average
// Peak I level, until the level reaches 16; of the last two values it keeps the one whose level
// lies closer to 16 as the clamp calibration (ClampL 935, then ClampH 936) and writes it to the
// radio.

#include "alignment/qt/RxPhasePage.h"

class CRxGainDistribution : public CRxPhasePage {
  Q_OBJECT
 public:
  struct Clamp {
    int phase;
    int hostType;
    int parameter;  // where the clamp is kept
    std::uint8_t writeRequest;
    std::uint8_t startValue;
    std::uint8_t lowestValue;
    const char* notFound;  // the failure when no value reaches 16
  };

  CRxGainDistribution(CAlignmentTool& tool, const Clamp& clamp, const Texts& texts);

 private:
  enum State {
    SetAttenuatorOut,
    SetAgc,
    SelectFrequency,
    TestOn,
    SendValue,
    ReadLevel,
    WriteResult,
    TestOff,
    Done,
  };

  void RunState() override;
  void OnPageReply(int count, const std::uint8_t* data) override;
  void OnLevel(int count, const std::uint8_t* data);

  Clamp m_clamp;
  std::uint8_t m_nValue = 0;
  std::uint8_t m_nPreviousValue = 0;
  std::uint8_t m_nPreviousReading = 0;
};

class CRxP6Dialog : public CRxGainDistribution {
  Q_OBJECT
 public:
  explicit CRxP6Dialog(CAlignmentTool& tool);
};

class CRxP7Dialog : public CRxGainDistribution {
  Q_OBJECT
 public:
  explicit CRxP7Dialog(CAlignmentTool& tool);
};
