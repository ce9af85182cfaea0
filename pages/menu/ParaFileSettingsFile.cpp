/*
 * Lists the radio settings in a single column of combo boxes, one row for each visible candidate
 * parameter. Editing depends on the subject-menu list as well as on the parameter itself, and on
 * two product types one setting is stored as 0 whatever the user picks.
 */
#include "editing/EditingStore.h"
#include "model/RulesError.h"
#include "model/TabIndex.h"
#include "pages/menu/MenuPages.h"
#include "pages/menu/SubjectMenu.h"

namespace {

constexpr int kItems = 1000;
// A setting these radios lack: it can only be off.
constexpr int kSettingOffOnSomeRadios = 3205;

// The sequence is deliberate rather than numeric, for example 3215 after 3297, so sorting it would
// change the order handed to VisibleRows.
std::vector<CParamIndex> Candidates() {
  std::vector<CParamIndex> rows;
  for (int number : {3200, 3205, 3210, 3220, 3229, 3230, 3232, 3240, 3250, 3260,
                     3270, 3280, 3290, 3295, 3297, 3215, 3298, 3282, 3284, 3275})
    rows.push_back(page::P(number));
  for (int quickGroup = 0; quickGroup <= 4; ++quickGroup) rows.push_back(page::P(3226, quickGroup));
  for (int number : {3211, 3228}) rows.push_back(page::P(number));
  return rows;
}

}  // namespace

CParaFileSettingsFile::CParaFileSettingsFile(CPageHost& host, QWidget* parent)
    : CListGridPage(kDialogId, host, parent) {
  AttachDocument(kMenuTab);
  AddGrid({.id = kItems,
           .column = {GRID_COMBO, 100},
           .rows = VisibleRows(Candidates()),
           .caption = "Radio Settings Menu",
           .windowRows = 10,
           .rowTitleWidth = 200});
}

// The items are edited only while the subject-menu list offers the radio settings.
bool CParaFileSettingsFile::IsEnabled(const CParamIndex& index) {
  // Only a subject found before NONE counts: a list that ends with neither disables the items too.
  return subjectmenu::GridEditable(
             subjectmenu::Find(*this, Store(), GridRules(), subjectmenu::kRadioSettings)) &&
         CListGridPage::IsEnabled(index);
}

// AK4 and BK1 radios lack the setting: whatever is chosen, it is stored off.
bool CParaFileSettingsFile::SetParameter(const CParamIndex& index, QWidget* control,
                                         const std::string& text) {
  // Every other setting, and this one on other radios, is stored as chosen.
  if (!(index == CParamIndex(kSettingOffOnSomeRadios)) || !LacksSetting())
    return CListGridPage::SetParameter(index, control, text);
  const bool stored = CListGridPage::SetParameter(index, control, "0");
  // The combo still shows the user's choice while 0 was what was sent to be stored; the redraw
  // brings the cell back to the stored value.
  Grid(kItems)->Redraw();
  return stored;
}

bool CParaFileSettingsFile::LacksSetting() {
  // When the product type can't be read, the radio counts as having the setting, so the choice is
  // stored unchanged.
  try {
    const std::string productType = Store().GetText(CParamIndex(901, 1));
    return productType == "AK4" || productType == "BK1";
  } catch (const CRulesError&) {
    return false;
  }
}
