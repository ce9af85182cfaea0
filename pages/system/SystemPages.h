#pragma once
// The pages of the System tab. Each is a table of controls in its own .cpp file, with only the
// code its own rules need beside it.

#include "editing/ListGridPage.h"
#include "editing/ParameterDlg.h"
#include "editing/SingleGridPage.h"

// Band limits (frequencies, stepped by the radio's channel spacing) and receiver class.
class CParaSystemEquipment : public CParameterDlg {
 public:
  static constexpr int kDialogId = 185;
  explicit CParaSystemEquipment(CPageHost& host, QWidget* parent = nullptr);

 protected:
  std::string SteppedText(const CParamIndex& index, const std::string& shown, int delta,
                          int step) override;
};

// The networks the radio may use, one grid row each: the legacy layout's five with country and
// network codes, alias, encryption class and default cipher key.
class CParaSystemPerSys : public CSingleGridPage {
 public:
  static constexpr int kDialogId = 183;
  explicit CParaSystemPerSys(CPageHost& host, QWidget* parent = nullptr);
};

// The newer layout's thirty network identities with their aliases, and the direct-mode
// identity in its country and network code edits.
class CParaSystemPerSysNew : public CSingleGridPage {
 public:
  static constexpr int kDialogId = 1573;
  explicit CParaSystemPerSysNew(CPageHost& host, QWidget* parent = nullptr);
};

// Subscriber identity and class, and the 32 control-channel carriers.
class CParaSystemGeneral1 : public CSingleGridPage {
 public:
  static constexpr int kDialogId = 184;
  explicit CParaSystemGeneral1(CPageHost& host, QWidget* parent = nullptr);

  bool SetParameter(const CParamIndex& index, QWidget* control, const std::string& text) override;
};

// Priorities, home system ranges, energy economy group and maximum transmit powers.
class CParaSystemOtherGeneral : public CParameterDlg {
 public:
  static constexpr int kDialogId = 232;
  explicit CParaSystemOtherGeneral(CPageHost& host, QWidget* parent = nullptr);
};

// Gateway address, times, usage restriction with its address, call handling and the
// associated direct-mode identities.
class CParaSystemGatewayParam : public CSingleGridPage {
 public:
  static constexpr int kDialogId = 363;
  explicit CParaSystemGatewayParam(CPageHost& host, QWidget* parent = nullptr);

  bool IsControlEnabled(QWidget* control, bool parameterEnabled) override;
};

// Gateway-mode timers and counters.
class CParaSystemGmTimers : public CParameterDlg {
 public:
  static constexpr int kDialogId = 364;
  explicit CParaSystemGmTimers(CPageHost& host, QWidget* parent = nullptr);
};

// Direct-mode gateway inter-working.
class CParaSystemDmGateway : public CParameterDlg {
 public:
  static constexpr int kDialogId = 377;
  explicit CParaSystemDmGateway(CPageHost& host, QWidget* parent = nullptr);
};

// Direct-mode timers, event counters and frame transmissions: one list grid of the visible
// parameters each. Each of the first two reports the other's dialog for its help.
class CParaSystemTrunkedDm : public CListGridPage {
 public:
  static constexpr int kDialogId = 181;
  explicit CParaSystemTrunkedDm(CPageHost& host, QWidget* parent = nullptr);
};

class CSystemParaDirectCounters : public CListGridPage {
 public:
  static constexpr int kDialogId = 180;
  explicit CSystemParaDirectCounters(CPageHost& host, QWidget* parent = nullptr);
};

class CParaSystemTrunkedFrame : public CListGridPage {
 public:
  static constexpr int kDialogId = 182;
  explicit CParaSystemTrunkedFrame(CPageHost& host, QWidget* parent = nullptr);
};

// Trunked-mode timers, counters and scoring values in list grids.
class CParaSystemTrunkedMac : public CListGridPage {
 public:
  static constexpr int kDialogId = 230;
  explicit CParaSystemTrunkedMac(CPageHost& host, QWidget* parent = nullptr);
};

class CParaSystemTrunkedCmce : public CListGridPage {
 public:
  static constexpr int kDialogId = 231;
  explicit CParaSystemTrunkedCmce(CPageHost& host, QWidget* parent = nullptr);
};

class CParaSystemTrunkedLlc : public CListGridPage {
 public:
  static constexpr int kDialogId = 178;
  explicit CParaSystemTrunkedLlc(CPageHost& host, QWidget* parent = nullptr);
};

class CParaSystemMm2 : public CListGridPage {
 public:
  static constexpr int kDialogId = 209;
  explicit CParaSystemMm2(CPageHost& host, QWidget* parent = nullptr);
};

// Mobility-management values; two timers step by 10 and one is shown in seconds but stored in
// tens of seconds.
class CParaSystemMm1 : public CParameterDlg {
 public:
  static constexpr int kDialogId = 179;
  explicit CParaSystemMm1(CPageHost& host, QWidget* parent = nullptr);

 protected:
  std::string SteppedText(const CParamIndex& index, const std::string& shown, int delta,
                          int step) override;
  std::string CommittedText(const CParamIndex& index, const std::string& typed) override;
  std::string ShownText(const CParamIndex& index, const std::string& stored) override;
};

// Packet-data settings.
class CParaSystemSndcp1 : public CParameterDlg {
 public:
  static constexpr int kDialogId = 339;
  explicit CParaSystemSndcp1(CPageHost& host, QWidget* parent = nullptr);
  bool IsControlEnabled(QWidget* control, bool parameterEnabled) override;
};

class CParaSystemSndcp2 : public CParameterDlg {
 public:
  static constexpr int kDialogId = 361;
  explicit CParaSystemSndcp2(CPageHost& host, QWidget* parent = nullptr);
};
