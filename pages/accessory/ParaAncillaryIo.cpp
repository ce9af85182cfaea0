// The accessory I/O pages: antenna diversity, the external digital inputs grid and the
// external digital outputs.

#include <QComboBox>

#include "editing/EditingStore.h"
#include "model/ProductType.h"
#include "model/TabIndex.h"
#include "pages/accessory/AccessoryPages.h"

namespace {

constexpr int kAlertTimeEdit = 1158, kActivationTimeEdit = 1159;
// The operation items that use the alert time and the activation time.
constexpr int kAlarmAlert = 2, kTimedActivation = 5;
// These ids must match the three lists built in the constructor, because AnyOutputAt finds the
// lists through them.
constexpr int kOutputLists[] = {1340, 1343, 1345};

// Each input's rising and falling edge, of the transceiver and of two interfaces. The radios
// other than the newer mobiles have the transceiver's first input only.
constexpr const char* kInputTitles[] = {
    "Transceiver Input 1 +edge ", "Transceiver Input 1 -edge ", "Transceiver Input 2 +edge ",
    "Transceiver Input 2 -edge ", "Transceiver Input 3 +edge ", "Transceiver Input 3 -edge ",
    "Interface 1 Input 1 +edge ", "Interface 1 Input 1 -edge ", "Interface 1 Input 2 +edge ",
    "Interface 1 Input 2 -edge ", "Interface 1 Input 3 +edge ", "Interface 1 Input 3 -edge ",
    "Interface 2 Input 1 +edge ", "Interface 2 Input 1 -edge ", "Interface 2 Input 2 +edge ",
    "Interface 2 Input 2 -edge ", "Interface 2 Input 3 +edge ", "Interface 2 Input 3 -edge ",
};
// Counts grid rows: the first two titles are the rising and the falling edge of transceiver input
// 1.
constexpr int kOlderRadioInputs = 2;

class CInputGrid : public CDeclaredListGrid {
 public:
  using CDeclaredListGrid::CDeclaredListGrid;
  // A row outside the table gets an empty title instead of reading past the array; row 3 gives
  // "Transceiver Input 2 -edge ".
  std::string GetRowTitle(int row) override {
    return row >= 0 && row < static_cast<int>(std::size(kInputTitles)) ? kInputTitles[row] : "";
  }
};

}  // namespace

CParaAncillaryAntenna::CParaAncillaryAntenna(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kAccessoryTab,
            {
                {nullptr,
                 {Combo(1168, "Enable Antenna Diversity", P(7160),
                        {{"DISABLE ANTENNA DIVERSITY"}, {"ENABLE ANTENNA DIVERSITY"}})}},
            });
  Control(1168)->setFocus();
}

CParaAncillaryDigitalInput::CParaAncillaryDigitalInput(CPageHost& host, QWidget* parent)
    : CListGridPage(kDialogId, host, parent) {
  AttachDocument(kAccessoryTab);
  // The product type fixes the row count when the page is built: 18 for a newer mobile, 2 for
  // other types.
  const int inputs = IsNewerMobileType(Store().GetText(CParamIndex(901, 1)))
                         ? static_cast<int>(std::size(kInputTitles))
                         : kOlderRadioInputs;
  std::vector<CParamIndex> rows;
  // The row number serves both as the index within parameter 6815 and as the position in
  // kInputTitles, so reordering the titles alone would label the wrong parameter.
  for (int row = 0; row < inputs; ++row) rows.push_back(page::P(6815, row));
  page::Grid grid{.id = 1000,
                  .column = {GRID_COMBO, 200},
                  .rows = rows,
                  .caption = "External Digital Inputs",
                  .windowRows = 10,
                  .rowTitleWidth = 150,
                  .rowTitlesLeft = true};
  AddGrid<CInputGrid>(grid);
}

CParaAncillaryDigitalOutput::CParaAncillaryDigitalOutput(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  BuildPage(
      kAccessoryTab,
      {
          {nullptr,
           {RuleCombo(1340, "External Alert Operation for Digital Output 1", P(7125)),
            RuleCombo(1343, "External Alert Operation for Digital Output 2", P(7126)),
            RuleCombo(1345, "External Alert Operation for Digital Output 3", P(7127)),
            Edit(kAlertTimeEdit, "Alarm External Alert Time (sec)", P(7130)).Limit(3).ControlRule(),
            Edit(kActivationTimeEdit, "External Alert Activation Time", P(7129))
                .Limit(2)
                .ControlRule()}},
      });
  Control(kAlertTimeEdit)->setFocus();
}

// A time edit is enabled only while one of the outputs uses it.
bool CParaAncillaryDigitalOutput::IsControlEnabled(QWidget* control, bool parameterEnabled) {
  // The parameter's own state comes first: a disabled parameter keeps its edit disabled whatever
  // the outputs say. With the lists at positions 0, 2 and 0, the alert time can be enabled and the
  // activation time cannot; with 0, 2 and 5, both can.
  if (control == Control(kAlertTimeEdit)) return parameterEnabled && AnyOutputAt(kAlarmAlert);
  if (control == Control(kActivationTimeEdit))
    return parameterEnabled && AnyOutputAt(kTimedActivation);
  // The output lists have no influence on other controls, which follow their parameter.
  return parameterEnabled;
}

// Compares the position each list currently shows, not a stored value. Positions count from zero,
// so 2 is the third item and 5 the sixth; the constants therefore depend on the order of the
// lists' items. A list with nothing selected is at -1 and matches neither.
bool CParaAncillaryDigitalOutput::AnyOutputAt(int position) const {
  // A list that cannot be found is skipped, and the first match ends the search.
  for (int id : kOutputLists)
    if (const auto* list = Control<QComboBox>(id); list && list->currentIndex() == position)
      return true;
  return false;
}
