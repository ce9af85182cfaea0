#pragma once
// The pages of the Alarm tab. Each is a table of controls in its own .cpp file, with only the
// code its own rules need beside it.

#include "editing/ParameterDlg.h"

// The alarm key and the external alarm inputs.
class CParaAlarmKeyHw : public CParameterDlg {
 public:
  static constexpr int kDialogId = 252;
  explicit CParaAlarmKeyHw(CPageHost& host, QWidget* parent = nullptr);
};

// Alarm calls in direct mode.
class CParaAlarmDirectMode : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1561;
  explicit CParaAlarmDirectMode(CPageHost& host, QWidget* parent = nullptr);
};

// The alarm key under transmit inhibit.
class CParaAlarmTxInhibit : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1568;
  explicit CParaAlarmTxInhibit(CPageHost& host, QWidget* parent = nullptr);
};

// What the radio does when the alarm is raised in trunked mode: the status call, the speech
// call with its settings, priorities, live microphone, position reports, the speech call's
// fallback identity and the legacy alarm. The speech call's own controls are enabled only
// while it is enabled.
class CParaAlarmTrunkedMode : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1560;
  explicit CParaAlarmTrunkedMode(CPageHost& host, QWidget* parent = nullptr);

  bool IsControlEnabled(QWidget* control, bool parameterEnabled) override;

 private:
  void ShowPaddedIdentity();
};
