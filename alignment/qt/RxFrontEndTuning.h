#pragma once
// Rx alignment phases 1 to 3, front-end tuning: for one row of the Rx calibration frequencies
// the page sweeps the tuning DAC of each receiver filter from 255 downwards while it reads the
// radio's average Peak I level, keeps the setting of the largest level, and writes the Rx tuning
// coefficients (930) to the radio. A portable radio's filters are tuned as 4, 3, then 2 and 1
// in tandem; a mobile's as 2, then 1. A sweep that finds no level above 0 fails the phase and
// leaves 930 as it was.

#include <array>
#include <memory>
#include <vector>

#include "alignment/RxCalibration.h"
#include "alignment/qt/RxPhasePage.h"

class CRxFrontEndTuning : public CRxPhasePage {
  Q_OBJECT
 public:
  // Row `row` (0 lowest to 2 highest) of the calibration frequencies.
  CRxFrontEndTuning(CAlignmentTool& tool, int row, const Texts& texts);

 private:
  enum State {
    SetAttenuatorOut,
    SetAgc,
    SetDefault,
    SelectFrequency,
    TestOn,
    SendSetting,
    ReadLevel,
    SendBest,
    TestOff,
    WriteTable,
    Done,
  };

  void BeginPhase() override;
  void RunState() override;
  void OnPageReply(int count, const std::uint8_t* data) override;
  void OnRunEnded() override;
  void StartGroup(std::size_t group);
  void OnLevel(std::uint8_t level);
  void OnBestSent();
  int CurrentFilter() const { return m_groups[m_nGroup][m_nMember]; }
  std::string GroupName() const;

  int m_nRow;
  std::vector<std::vector<int>> m_groups;  // the filters swept together, in tuning order
  std::array<std::uint8_t, 4> m_defaults{};
  std::array<std::uint8_t, 4> m_results{};
  int m_nFilter = 0;  // the filter of SetDefault
  std::size_t m_nGroup = 0;
  std::size_t m_nMember = 0;  // the filter of the group that a setting goes to
  std::unique_ptr<CPeakSearch> m_search;
};

class CRxP2Dialog : public CRxFrontEndTuning {
  Q_OBJECT
 public:
  explicit CRxP2Dialog(CAlignmentTool& tool);
};

class CRxP3Dialog : public CRxFrontEndTuning {
  Q_OBJECT
 public:
  explicit CRxP3Dialog(CAlignmentTool& tool);
};

class CRxP4Dialog : public CRxFrontEndTuning {
  Q_OBJECT
 public:
  explicit CRxP4Dialog(CAlignmentTool& tool);
};
