/*
 * Moves values between the parameter store and the cells of a one-column grid, turning a row into
 * its parameter through GetIndex on each call. Filling reads the store and the rules: a combo gets
 * a position, an edit gets letters, a spin gets a 16-bit position beside its edit's text. Changes
 * travel back as text through CommitCell or CommitTypedCell. A frequency or six-step spin first
 * writes its new value into the edit and then commits through OnEditChanged, so the edit's text is
 * what gets stored.
 */
#include "editing/ListGrid.h"

#include <algorithm>

#include "editing/EditingStore.h"
#include "editing/GridCells.h"
#include "editing/ListGridRules.h"
#include "editing/ParameterDlg.h"
#include "model/ParamTypes.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/TextRoom.h"

namespace {

// Stepped by 6 between 0 and 378.
constexpr int kSixStepParameter = 2775;
constexpr int kSixStepMax = 378;

const char* const kFillTypeError = "CListGrid::GetCell: Unexpcepted type";
const char* const kCommitTypeError = "CListGrid::GetCell: Unexpected type";

// The types whose stored number can be a combo position. FillCombo and OnComboChanged both test
// it, so a type added here becomes both shown and committed.
bool IsChoiceType(int type) {
  return type == TYPE_BIT || type == TYPE_BINARY || type == TYPE_BYTE || type == TYPE_NUMERIC;
}

// Reads only the leading decimal digits: "12.5" gives 12, and a text with no leading number gives
// 0.
long DecimalOf(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

}  // namespace

// With 14 rows and windowRows 6 the window shows 6 rows and has a vertical bar; with 4 rows it
// shows 4 and has none. The store and the rules are kept by reference, so both must outlive the
// grid.
CListGrid::CListGrid(int rows, int cellType, int width, QWidget* placeholder, CParameterDlg* owner,
                     CEditingStore& store, CListGridRules& rules, int windowRows)
    : CGridControl(rows, std::min(rows, windowRows > 0 ? windowRows : MAX_ROW), 1,
                   rows > (windowRows > 0 ? windowRows : MAX_ROW), false, placeholder,
                   {{cellType, width, ""}}),
      m_store(store),
      m_rules(rules) {
  SetOwner(owner);
}

int CListGrid::FindRow(const CParamIndex& index) {
  for (int row = 0; row < m_MaxRow; ++row)
    if (GetIndex(row) == index) return row;
  return -1;
}

// Throws a std::string, after setting *type to 0, both when no row has the parameter and when its
// row yields no cell. `type` must not be null.
QWidget* CListGrid::GetControlByIndex(const CParamIndex& index, int* type) {
  const int row = FindRow(index);
  CGridCellControls* cell = row < 0 ? nullptr : LogicalToPhysical(row, 0, type);
  if (!cell) {
    *type = 0;
    throw std::string("CListGrid::GetControlByIndex - Invalid Grid Type - NONE");
  }
  switch (*type) {
    case GRID_COMBO:
      return cell->combo;
    case GRID_EDIT:
      return cell->edit;
    case GRID_SPIN:
      return cell->spin;
    case GRID_CHECK:
      return cell->check;
    default:
      return nullptr;
  }
}

// The stored value of a choice parameter is the position of its text.
void CListGrid::FillCombo(int row, int, CGridComboBox* combo) {
  const CParamIndex index = GetIndex(row);
  // The entries are rebuilt from nothing, since addItem appends. A parameter without list texts
  // gets its false text at position 0 and its true text at 1.
  combo->clear();
  std::vector<std::string> texts = m_store.GetListTexts(index);
  if (texts.empty()) texts = {m_store.GetFalseText(index), m_store.GetTrueText(index)};
  for (const std::string& text : texts) combo->addItem(platform::qt::FromProgramText(text));
  if (!IsChoiceType(m_store.GetParameterType(index))) throw std::string(kFillTypeError);
  const long stored = m_rules.GetStoredNumber(index);
  // A stored number outside the entries, such as 2 in a combo of two, selects nothing rather than
  // a wrong text.
  combo->setCurrentIndex(stored >= 0 && stored < combo->count() ? static_cast<int>(stored) : -1);
}

// The position chosen is the value; a combo the user left without a choice keeps its stored
// value (CGridControl::ReportCombo).
void CListGrid::OnComboChanged(int row, int, CGridComboBox* combo) {
  const CParamIndex index = GetIndex(row);
  if (!IsChoiceType(m_store.GetParameterType(index))) throw std::string(kCommitTypeError);
  CommitCell(index, combo, std::to_string(combo->currentIndex()));
}

// Line feeds are shown as marks, and OnEditChanged turns the marks back before the commit; the two
// conversions must stay a pair or stored text would change on editing.
void CListGrid::LimitAndShow(CGridEdit* edit, const CParamIndex& index, bool limit) {
  edit->SetLetterForm(m_store.GetLetterForm(index));
  const QString text =
      CCyrillicEdit::MarksFromLineFeeds(QString::fromStdU16String(m_store.GetLetters(index)));
  platform::qt::ShowLimited(*edit, text, limit ? m_rules.GetWidth(index) : 0);
}

void CListGrid::SetEditText(int row, int, CGridEdit* edit) {
  LimitAndShow(edit, GetIndex(row), true);
}

void CListGrid::SetSpinEdit(int row, int, CGridEdit* edit, CGridSpin* spin) {
  const CParamIndex index = GetIndex(row);
  switch (m_store.GetParameterType(index)) {
    case TYPE_BINARY:
    case TYPE_FREQUENCY:
      // The limits keep their low 16 bits, as the position below does: a minimum of "-1" becomes
      // 65535.
      spin->SetRange(DecimalOf(m_store.GetMin(index)) & 0xFFFF,
                     DecimalOf(m_store.GetMax(index)) & 0xFFFF);
      break;
    case TYPE_BYTE:
      spin->SetRange(m_rules.GetMinByte(index), m_rules.GetMaxByte(index));
      break;
    case TYPE_WORD:
      spin->SetRange(m_rules.GetMinWord(index), m_rules.GetMaxWord(index));
      break;
    default:
      throw std::string(kFillTypeError);
  }
  spin->SetPosition(static_cast<int>(m_rules.GetStoredNumber(index) & 0xFFFF));
  // A frequency is shown with width 0 instead of its rule's width.
  LimitAndShow(edit, index, m_store.GetParameterType(index) != TYPE_FREQUENCY);
}

void CListGrid::OnSpinChanged(int row, int column, CGridEdit* edit, CGridSpin* spin) {
  const CParamIndex index = GetIndex(row);
  if (m_store.GetParameterType(index) == TYPE_FREQUENCY) {
    edit->setText(platform::qt::FromProgramText(
        m_rules.FrequencyText(static_cast<std::uint16_t>(spin->Position()))));
    OnEditChanged(row, column, edit);
    return;
  }
  // Position 12 stepped up arrives as 13, becomes 18 and stays 18; stepped down it arrives as 11
  // and becomes 6. From 378 a step up to 379 gives 384, which the clamp returns to 378.
  if (index == CParamIndex(kSixStepParameter)) {
    // The spin moves by one: a position one below a multiple of 6 is a step down.
    int position = spin->Position() & 0xFFFF;
    position += position % 6 == 5 ? -5 : 5;
    position = std::clamp(position, 0, kSixStepMax) / 6 * 6;
    // The spin is put on the multiple itself, so that the next single step again lands one above
    // or one below it.
    spin->SetPosition(position);
    edit->setText(QString::number(position));
    OnEditChanged(row, column, edit);
    return;
  }
  CGridControl::OnSpinChanged(row, column, edit, spin);
}

void CListGrid::OnEditChanged(int row, int, CGridEdit* edit) {
  CommitTypedCell(GetIndex(row), edit, CCyrillicEdit::LineFeedsFromMarks(edit->text()));
}

// After a commit the spin stands on the stored value, whatever form the edit shows it in.
void CListGrid::SyncSpinPosition(int row, int, CGridEdit*, CGridSpin* spin) {
  spin->SetPosition(static_cast<int>(m_rules.GetStoredNumber(GetIndex(row)) & 0xFFFF));
}

// With an owner the inherited check decides; without one the store is asked directly.
// IsCellVisible follows the same rule.
bool CListGrid::IsCellEnabled(int row, int) {
  const CParamIndex index = GetIndex(row);
  return Owner() ? IsParameterEnabled(index) : m_store.IsParameterEnabled(index);
}

bool CListGrid::IsCellVisible(int row, int) {
  const CParamIndex index = GetIndex(row);
  return Owner() ? IsParameterVisible(index) : m_store.IsParameterVisible(index);
}

// Rows above the window do not count, so the answer can change as the grid scrolls: it is false
// once no row from the first shown to the last has a visible title.
bool CListGrid::ShowScrollBars() {
  for (int row = GetFirstRow(); row < m_MaxRow; ++row)
    if (IsRowTitleVisible(row)) return true;
  return false;
}

// False leaves the focus alone, which lets a page try its next grid.
bool CListGrid::GotoParameter(const CParamIndex& index) {
  const int row = FindRow(index);
  if (row < 0) return false;
  SetGridFocus(row, 0);
  return true;
}

// The elements of one list share their rule's name: each row names its element as the
// printout does, "#" and the sub-index.
std::string CListGrid::GetRowTitle(int row) {
  // A parameter named Delay with sub-index 2 and unit ms is titled "Delay #2 ms"; an absent
  // sub-index or an empty unit leaves out its part and its space.
  const CParamIndex index = GetIndex(row);
  const std::string unit = m_rules.GetUnit(index);
  std::string title = m_store.GetName(index);
  if (index.GetSubIndex1() != CParamIndex::kAbsent)
    title += " #" + std::to_string(index.GetSubIndex1());
  return unit.empty() ? title : title + " " + unit;
}
