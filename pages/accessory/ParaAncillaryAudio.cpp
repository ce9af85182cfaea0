// The accessory audio pages. Several yes/no lists share one byte, each showing and setting its
// own bit, the other bits kept as stored (bits no list covers included). The gains show in dB,
// stored in steps of 3 dB.

#include <array>

#include "editing/PageControls.h"
#include "model/TabIndex.h"
#include "pages/accessory/AccessoryPages.h"
#include "platform/qt/ProgramText.h"

namespace {

const CParamIndex kLoudspeakerGain = page::P(7170);
const CParamIndex kDeskMicGain = page::P(7155);
constexpr int kDecibelsPerStep = 3;

// A list of the rule's choice texts for bit `bit` of byte parameter `number`: position 1 sets
// the bit.
page::Control BitList(int id, const char* caption, int number, int bit) {
  return page::RuleCombo(id, caption, page::P(number)).Field({bit, 1, 8});
}
// The same with the positions the other way round: position 0 sets the bit.
page::Control InvertedBitList(int id, const char* caption, int number, int bit) {
  return page::RuleComboMapped(id, caption, page::P(number), {"1", "0"}).Field({bit, 1, 8});
}

// The echo canceller's accessories, each a bit of every filter's byte.
struct Accessory {
  const char* name;
  int bit;
};
constexpr Accessory kAccessories[] = {
    {"Desk Mic", 0}, {"Fist Mic", 1}, {"Handset", 2}, {"Headset", 3}, {"Remote Mic", 4}};

// One filter's byte: a list per accessory.
page::Group FilterColumn(const char* caption, int number, std::array<int, 5> ids) {
  page::Group group{caption, {}};
  for (std::size_t i = 0; i < ids.size(); ++i)
    group.controls.push_back(BitList(ids[i], kAccessories[i].name, number, kAccessories[i].bit));
  return group;
}

}  // namespace

// The gain commits at each step of its buttons, as a typed gain does when the edit is left.
CParaAncillaryAudioPresent::CParaAncillaryAudioPresent(CPageHost& host, QWidget* parent)
    : CScaledSpinPage(kDialogId, {{kLoudspeakerGain, {kDecibelsPerStep, 128, true}}}, host,
                      parent) {
  using namespace page;
  constexpr int kFlags = 8060;
  BuildPage(kAccessoryTab,
            {
                {nullptr,
                 {SpinEdit(1580, "Loudspeaker Gain Relative to Earpiece (dB)", kLoudspeakerGain)
                      .Step(kDecibelsPerStep)
                      .Limit(3),
                  RuleCombo(1600, "Duplex Accessory Public State Soft Key Persistance", P(8061)),
                  BitList(1598, "Duplex Accessory Public Audio Flag", kFlags, 0),
                  InvertedBitList(1584, "Loudspeaker Audio Flag", kFlags, 1),
                  BitList(1586, "Audio Presentation Flag 2", kFlags, 2),
                  BitList(1588, "Audio Presentation Flag 3", kFlags, 3),
                  BitList(1590, "Audio Presentation Flag 4", kFlags, 4),
                  BitList(1592, "Audio Presentation Flag 5", kFlags, 5),
                  BitList(1594, "Audio Presentation Flag 6", kFlags, 6),
                  BitList(1596, "Audio Presentation Flag 7", kFlags, 7)}},
            });
  auto* gain = Control<CSpinEdit>(1580);
  connect(gain, &CSpinEdit::stepped, this, [this, gain] {
    const platform::Narrowed<std::string> shown = platform::qt::ToProgramText(gain->Edit()->text());
    if (!shown.IsWhole()) {
      SetTypedText(kLoudspeakerGain, gain, gain->Edit()->text());  // refused, naming the letters
      return;
    }
    if (SetParameter(kLoudspeakerGain, gain, CommittedText(kLoudspeakerGain, shown.text)))
      ShowStoredValue(kLoudspeakerGain, gain);
  });
}

CParaAncillaryAudioProc::CParaAncillaryAudioProc(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  constexpr int kFlags = 8070;
  BuildPage(kAccessoryTab, {
                               {nullptr,
                                {BitList(1771, "Audio Processing Flag 1", kFlags, 1),
                                 BitList(1772, "Audio Processing Flag 2", kFlags, 2),
                                 BitList(1761, "Audio Processing Flag 3", kFlags, 3),
                                 BitList(1763, "Audio Processing Flag 4", kFlags, 4),
                                 BitList(1765, "Audio Processing Flag 5", kFlags, 5),
                                 BitList(1767, "Audio Processing Flag 6", kFlags, 6),
                                 BitList(1769, "Audio Processing Flag 7", kFlags, 7),
                                 BitList(1770, "NCT Flag", kFlags, 0)}},
                           });
}

CParaAncillaryEchoCanceller::CParaAncillaryEchoCanceller(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kAccessoryTab,
            {
                {nullptr, {RuleCombo(1026, "Microphone Noise Filter Level", P(7075))}},
                FilterColumn("Noise Filter", 7076, {1617, 1028, 1031, 1034, 1037}),
                FilterColumn("Slope Filter", 7077, {1025, 1029, 1032, 1035, 1038}),
                FilterColumn("Centre Clip", 7078, {1027, 1030, 1033, 1036, 1039}),
            });
}

CParaAncillaryDeskMic::CParaAncillaryDeskMic(CPageHost& host, QWidget* parent)
    : CScaledSpinPage(kDialogId, {{kDeskMicGain, {kDecibelsPerStep}}}, host, parent) {
  using namespace page;
  BuildPage(kAccessoryTab,
            {
                {nullptr,
                 {SpinEdit(1578, "Desk Microphone Gain Setting (+ve dB)", kDeskMicGain)
                      .Step(kDecibelsPerStep)
                      .Limit(2)}},
            });
}
