#pragma once
// The pages of the Accessory tab. Each is a table of controls in its own .cpp file, with only
// the code its own rules need beside it.

#include "editing/ListGridPage.h"
#include "pages/accessory/ScaledSpinPage.h"

// The radio's IPv4 settings: five addresses, stored as eight hexadecimal digits and typed in
// dotted decimal, and the maximum transmission unit.
class CParaAncillaryIpOptions : public CParameterDlg {
 public:
  static constexpr int kDialogId = 341;
  explicit CParaAncillaryIpOptions(CPageHost& host, QWidget* parent = nullptr);

 protected:
  std::string CommittedText(const CParamIndex& index, const std::string& typed) override;
  std::string ShownText(const CParamIndex& index, const std::string& stored) override;
};

// The PPP link: LCP timers and counters, the async control character map, header compression,
// authentication and the Van Jacobson slots of IPCP.
class CParaAncillaryPppOptions : public CParameterDlg {
 public:
  static constexpr int kDialogId = 340;
  explicit CParaAncillaryPppOptions(CPageHost& host, QWidget* parent = nullptr);

 protected:
  std::string CommittedText(const CParamIndex& index, const std::string& typed) override;
  std::string ShownText(const CParamIndex& index, const std::string& stored) override;
};

// GPS reporting: the status destination, command and assistance entries with their dial
// modes, and the default GPS report.
class CParaAncillaryGps : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1558;
  explicit CParaAncillaryGps(CPageHost& host, QWidget* parent = nullptr);

 protected:
  std::string ShownText(const CParamIndex& index, const std::string& stored) override;
};

// Extended running and first fix of the newer portables' GPS; the timeout shows in seconds.
class CParaAncillaryGpsExt : public CScaledSpinPage {
 public:
  static constexpr int kDialogId = 382;
  explicit CParaAncillaryGpsExt(CPageHost& host, QWidget* parent = nullptr);
};

// The loudspeaker gain relative to the earpiece (in dB) and the audio presentation flags.
class CParaAncillaryAudioPresent : public CScaledSpinPage {
 public:
  static constexpr int kDialogId = 1604;
  explicit CParaAncillaryAudioPresent(CPageHost& host, QWidget* parent = nullptr);
};

// The audio processing flags and the NCT flag, one list per bit of one byte.
class CParaAncillaryAudioProc : public CParameterDlg {
 public:
  static constexpr int kDialogId = 365;
  explicit CParaAncillaryAudioProc(CPageHost& host, QWidget* parent = nullptr);
};

// The echo canceller filters of each accessory, one bit per accessory in each filter's byte,
// and the microphone noise filter level.
class CParaAncillaryEchoCanceller : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1610;
  explicit CParaAncillaryEchoCanceller(CPageHost& host, QWidget* parent = nullptr);
};

// The desk microphone's gain, shown in dB.
class CParaAncillaryDeskMic : public CScaledSpinPage {
 public:
  static constexpr int kDialogId = 1603;
  explicit CParaAncillaryDeskMic(CPageHost& host, QWidget* parent = nullptr);
};

// Antenna diversity of the BK1.
class CParaAncillaryAntenna : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1601;
  explicit CParaAncillaryAntenna(CPageHost& host, QWidget* parent = nullptr);
};

// What each edge of each external digital input does: 18 inputs on the newer mobiles, 2 on the
// other radios.
class CParaAncillaryDigitalInput : public CListGridPage {
 public:
  static constexpr int kDialogId = 1602;
  explicit CParaAncillaryDigitalInput(CPageHost& host, QWidget* parent = nullptr);
};

// The external alert of the three digital outputs; each time edit is enabled only while an
// output uses it.
class CParaAncillaryDigitalOutput : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1565;
  explicit CParaAncillaryDigitalOutput(CPageHost& host, QWidget* parent = nullptr);

  bool IsControlEnabled(QWidget* control, bool parameterEnabled) override;

 private:
  bool AnyOutputAt(int position) const;
};
