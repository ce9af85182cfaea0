/*
 * Fills combo boxes in grid cells and converts an edit's text for committing. Both fill functions
 * add the choices before selecting, because Select checks the position against the number of
 * entries.
 */
#include "pages/menu/MenuGridCells.h"

#include <algorithm>

#include "editing/EditingStore.h"
#include "editing/GridCells.h"
#include "editing/ListGridRules.h"
#include "editing/PageTable.h"
#include "platform/qt/ProgramText.h"

namespace menugrid {

namespace {

// Index -1 leaves the box with nothing selected. The range is checked before the long is narrowed
// to int.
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
  // Stored 3 selects position 2; stored 255 becomes 254, beyond the list.
  Select(combo, rules.GetStoredNumber(index) - 1);
}

QString EditText(CGridEdit* edit) { return CCyrillicEdit::LineFeedsFromMarks(edit->text()); }

}  // namespace menugrid
