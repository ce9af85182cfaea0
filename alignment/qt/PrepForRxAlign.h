#pragma once
// Preparation for Rx Alignment: without asking anything, takes the receiver defaults of the
// alignment configuration file into the session's store and writes 905, 939 and 940 into the
// radio, so that the receiver phases start from known values. Ends with OK, or with Cancel
// when no file could be read or the radio could not be reached.

#include <string>

#include "alignment/qt/AlignCommsPage.h"

class CPrepForRxAlign : public CAlignCommsPage {
  Q_OBJECT
 public:
  enum { IDD = 276, kHostType = 2 };

  explicit CPrepForRxAlign(CAlignmentTool& tool);

  int OnWrongMode(int mode, int event, int count, const std::uint8_t* data, int tag) override;
  int OnRequestRejected() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OnCommsControl() override;
  void OnPageReply(int count, const std::uint8_t* data) override;
  void OnRunAborted() override;
  bool LoadDefaults();
  void Next(int state, int percent);

  int m_nState = 0;
  int m_nLastState = 0;
  bool m_bStarted = false;
};
