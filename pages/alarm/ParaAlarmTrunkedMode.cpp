#include <QComboBox>

#include "editing/EditingStore.h"
#include "editing/EntryControls.h"
#include "model/CompositeTypes.h"
#include "model/RulesError.h"
#include "model/TabIndex.h"
#include "pages/alarm/AlarmPages.h"

namespace {

constexpr int kSpeechCall = 1023;
constexpr int kDestination = 1019;
// The speech call's own controls: its identity and dial mode, its call types, its priority
// and the live microphone's two times.
constexpr int kSpeechCallControls[] = {1325, 1326, 1024, 1026, 1027, 1016, 1156, 1157};

const std::vector<page::Item> kDisableEnable = {{"DISABLE"}, {"ENABLE"}};

}  // namespace

CParaAlarmTrunkedMode::CParaAlarmTrunkedMode(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  BuildPage(
      kAlarmTab,
      {
          {"Alarm Status Call",
           {Combo(1025, "Enable", P(6832), kDisableEnable),
            Edit(1329, "Identity", P(6834, 1, 1)).Limit(24),
            ComboMapped(1330, "Dial Mode", P(6834, 1, 2), DialModes())}},
          {"Alarm Speech Call",
           {Combo(kSpeechCall, "Enable", P(6822), kDisableEnable),
            Combo(1024, "Communication Type", P(6826), {{"INDIVIDUAL"}, {"GROUP"}}).ControlRule(),
            Edit(1325, "Identity", P(6824, 1, 1)).Limit(24).ControlRule(),
            ComboMapped(1326, "Dial Mode", P(6824, 1, 2), DialModes()).ControlRule(),
            Combo(1026, "Hooking Type", P(6827), {{"DIRECT SET-UP"}, {"HOOKING"}}).ControlRule(),
            Combo(1027, "Duplex Type", P(6828), {{"HALF DUPLEX"}, {"DUPLEX"}}).ControlRule()}},
          {nullptr,
           {Combo(1015, "Alarm Access Priority", P(6840), {{"LOW"}, {"HIGH"}, {"EMERGENCY"}}),
            SpinEdit(1016, "Alarm Call Priority", P(6850)).Limit(2).ControlRule()}},
          {"Live Microphone ",
           {Digits(1156, "Transmission Time (sec)", P(6890)).Limit(3).ControlRule(),
            Digits(1157, "Receive Time (sec)", P(6900)).Limit(3).ControlRule(),
            Digits(1158, "Number of Cycles (0 = Indefinitely)", P(6910)).Limit(3),
            Combo(1021, "PTT Operation", P(6920), kDisableEnable)}},
          {"Alarm Position Report",
           {Combo(1028, "Enable", P(6882), kDisableEnable),
            SpinEdit(1018, "Rate Factor", P(6884)).Limit(2)}},
          {"Alarm Speech Call Fallback Identity",
           {Edit(1333, "Identity", P(6825, 1, 1)).Limit(24),
            ComboMapped(1335, "Dial Mode", P(6825, 1, 2), DialModes())},
           {P(6825, 1, 2)}},
          {"Legacy Alarm",
           {Tsi(kDestination, "Destination Identity", P(6860)),
            Combo(1020, "Type", P(6870), {{"SEND SPEECH"}, {"SEND STATUS"}})}},
      });
  // The destination shows its parts zero-filled, as stored and again after each commit.
  if (auto* destination = Control(kDestination)->findChild<CEditTSI*>()) {
    connect(destination, &CEditTSI::partLeft, this, [this] {
      if (!IsErrorPending()) ShowPaddedIdentity();
    });
  }
  ShowPaddedIdentity();
}

void CParaAlarmTrunkedMode::ShowPaddedIdentity() {
  auto* destination = Control(kDestination)->findChild<CEditTSI*>();
  if (!destination) return;
  try {
    destination->DisplayTsi(typeTSI(Store().GetText(page::P(6860))));
  } catch (const CRulesError&) {
    // A stored text that is no identity stays shown as it is.
  }
}

// The speech call's controls follow its Enable list as shown, so they change with a choice at
// once; every other flagged control (captions, group boxes) stays enabled.
bool CParaAlarmTrunkedMode::IsControlEnabled(QWidget* control, bool parameterEnabled) {
  for (int id : kSpeechCallControls) {
    if (Control(id) != control) continue;
    return parameterEnabled && Control<QComboBox>(kSpeechCall)->currentIndex() != 0;
  }
  return true;
}
