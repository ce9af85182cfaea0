#include "pages/menu/MenuGridCells.h"

#include <algorithm>

#include "editing/EditingStore.h"
#include "editing/GridCells.h"
#include "editing/ListGridRules.h"
#include "editing/PageTable.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/TextRoom.h"

namespace menugrid {

namespace {

void Select(CGridComboBox* combo, long position) {
  combo->setCurrentIndex(position >= 0 && position < combo->count() ? static_cast<int>(position)
                                                                    : -1);
}

}  // namespace

void FillFromRule(CGridComboBox* combo, CEditingStore& store, CListGridRules& rules,
                  const CParamIndex& index) {
  combo->clear();
  for (const std::string& text : store.GetListTexts(index))
    combo->addItem(platform::qt::FromProgramText(text));
  Select(combo, rules.GetStoredNumber(index));
}

void FillDialModes(CGridComboBox* combo, CListGridRules& rules, const CParamIndex& index) {
  combo->clear();
  for (const page::Item& mode : page::DialModes()) combo->addItem(mode.text);
  Select(combo, rules.GetStoredNumber(index) - 1);
}

void ShowText(CGridEdit* edit, CEditingStore& store, const CParamIndex& index, int limit) {
  platform::qt::ShowLimited(
      *edit, CCyrillicEdit::MarksFromLineFeeds(platform::qt::FromProgramText(store.GetText(index))),
      limit);
}

std::string EditText(CGridEdit* edit) {
  return platform::qt::ToProgramText(CCyrillicEdit::LineFeedsFromMarks(edit->text()));
}

}  // namespace menugrid
