#pragma once
// What the Menu tab's grids share: lists filled from a rule's choice texts or with the five dial
// modes, and what their edits commit.

#include <QString>

#include "model/ParamIndex.h"

class CEditingStore;
class CGridComboBox;
class CGridEdit;
class CListGridRules;

namespace menugrid {

// The rule's choice texts; the stored number selects its position, or nothing.
void FillFromRule(CGridComboBox* combo, CEditingStore& store, CListGridRules& rules,
                  const CParamIndex& index);
// "1" to "5"; a stored dial mode outside them (255, none) selects nothing.
void FillDialModes(CGridComboBox* combo, CListGridRules& rules, const CParamIndex& index);
// What an edit commits: its marks as line feeds (an edit shows its stored text with
// CGridControl::ShowCellLetters, its line feeds as marks).
QString EditText(CGridEdit* edit);

}  // namespace menugrid
