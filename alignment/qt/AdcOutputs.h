#pragma once
// ADC Outputs: seven analogue readings of the radio (request 102 with sub-types 0 to 6),
// polled one after another in cycles started every 500 ms while the dialog is open. Only one
// request is outstanding at a time: a tick starts a cycle only when none is running.

#include <QTimer>

#include <map>

#include "alignment/qt/AlignCommsPage.h"

class QLineEdit;
class QPushButton;

class CAdcOutputs : public CAlignCommsPage {
  Q_OBJECT
 public:
  enum { IDD = 175, kHostType = 20, IDC_CLOSE = 1225 };
  static constexpr int kSubTypes = 7;

  explicit CAdcOutputs(CAlignmentTool& tool);
  ~CAdcOutputs() override;

  // The edit of a sub-type's reading (its control id: 1216 to 1220, 1223, 1222).
  QLineEdit* Reading(int subType) const { return m_readings.at(subType); }
  QPushButton* CloseButton() const { return m_close; }
  // Continuing after a busy radio's Retry also restarts the timer.
  void ContinueComms() override;

 private:
  void OnTimer();
  void OnCommsControl() override;
  void OnPageReply(int count, const std::uint8_t* data) override;
  void OnRunAborted() override;
  void StopPolling(const char* warning);

  QTimer m_timer;
  std::map<int, QLineEdit*> m_readings;
  QPushButton* m_close;
  bool m_bBusy = false;
  int m_nNextStep = 0;
  int m_nCurrentStep = 0;
};
