#pragma once
// The Accessory tab's pages of the microphones and switches, the vehicle adaptor, the headset,
// the jack socket, the remote control unit, the real-time clock and time stamping. Each is a
// table of controls in its own .cpp file, with only the code its own rules need beside it.

#include <string>
#include <vector>

#include "editing/ListGridPage.h"
#include "editing/SingleGridPage.h"
#include "pages/accessory/ScaledSpinPage.h"

// A microphone gain is stored in steps of 3 dB and shown, typed and stepped in dB.
constexpr CScale kGainScale{3};
// A gain edit of a page's table, typed in at most `characters` characters (0: no limit).
inline page::Control GainEdit(int id, const char* caption, CParamIndex index, int characters = 2) {
  const page::Control edit = page::SpinEdit(id, caption, index).Step(kGainScale.scale);
  return characters > 0 ? edit.Limit(characters) : edit;
}

// The remote speaker microphone (a mobile's accessory microphone): its gain, the vibrator, the
// covert microphone's gain, four switches and four soft keys.
class CParaAncillaryRemGeneral : public CScaledSpinPage {
 public:
  static constexpr int kDialogId = 254;
  explicit CParaAncillaryRemGeneral(CPageHost& host, QWidget* parent = nullptr);
};

// The vehicle adaptor or mobile handset and the fist microphone: their gains, the inactivity
// switch-off timer, on-hook operation, automatic large mode and eight accessory settings.
class CParaAncillaryVehicleADaptor : public CScaledSpinPage {
 public:
  static constexpr int kDialogId = 255;
  explicit CParaAncillaryVehicleADaptor(CPageHost& host, QWidget* parent = nullptr);
};

// The headset's microphone gain and three settings.
class CParaAncillaryHeadset : public CScaledSpinPage {
 public:
  static constexpr int kDialogId = 256;
  explicit CParaAncillaryHeadset(CPageHost& host, QWidget* parent = nullptr);
};

// The two soft keys of the jack socket.
class CParaAncillaryJackSocket : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1572;
  explicit CParaAncillaryJackSocket(CPageHost& host, QWidget* parent = nullptr);
};

// The remote control unit's keys and timings, one list per visible parameter.
class CParaAncillaryRcu : public CListGridPage {
 public:
  static constexpr int kDialogId = 374;
  explicit CParaAncillaryRcu(CPageHost& host, QWidget* parent = nullptr);
};

// The real-time clock: its settings, the local time offset either side of zero, and the identity
// allowed to adjust the offset remotely.
class CParaAncillaryRTC : public CListGridPage {
 public:
  static constexpr int kDialogId = 372;
  explicit CParaAncillaryRTC(CPageHost& host, QWidget* parent = nullptr);
};

// The time-stamp settings and, for each of 99 status values, whether its messages carry a time
// stamp. The status texts and numbers are the Menu tab's; they are only shown here.
class CParaAncillaryTimeStamp : public CSingleGridPage {
 public:
  static constexpr int kDialogId = 373;
  explicit CParaAncillaryTimeStamp(CPageHost& host, QWidget* parent = nullptr);

  // The time-stamp choices and settings; the status texts and numbers belong to the Menu tab.
  std::vector<Shown> ShownParameters() const override;
};
