#include "editing/EditingStore.h"
#include "model/TabIndex.h"
#include "pages/accessory/AccessoryDevicePages.h"

namespace {

constexpr int kGainEdit = 1028;
const CParamIndex kHeadsetGain = page::P(7230);

}  // namespace

CParaAncillaryHeadset::CParaAncillaryHeadset(CPageHost& host, QWidget* parent)
    : CScaledSpinPage(kDialogId, {{kHeadsetGain, kGainScale}}, host, parent) {
  using namespace page;
  BuildPage(
      kAccessoryTab,
      {{"", {GainEdit(kGainEdit, "Headset Microphone Gain Setting\n(+ve dB)", kHeadsetGain)}}});
  page::Grid settings{.id = 1000,
                      .column = {GRID_COMBO, 85},
                      .rows = Numbers({7200, 7210, 7220}),
                      .caption = "Headset",
                      .rowTitleWidth = 150};
  AddGrid(settings);
  // A stored gain its rule refuses is reported as soon as the page opens; the value is checked
  // as it is stored, so that viewing the page never changes it.
  SetParameter(kHeadsetGain, Control(kGainEdit), Store().GetText(kHeadsetGain));
}
