/*
 * Holds an identity as three strings in m_parts and shows them in edits that SetEditText fills.
 * SetTexts, SetNumbers and SetTsi change the strings alone, ShowText also redraws, and DisplayTsi
 * writes into the edits at hand. Typing comes back through TakePart, and leaving a changed part
 * also queues partLeft for the owner. Whether the parts are visible or enabled is asked of the
 * store for m_parameter. The remaining code paints widgets red on grey and gives a combo box that
 * swallows input.
 */
#include "editing/EntryControls.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <cstdio>

#include "editing/EditingStore.h"
#include "editing/GridCells.h"
#include "model/CompositeTypes.h"
#include "model/ParamTypes.h"
#include "platform/qt/ProgramText.h"

namespace {

// Three parts of a stored TSI text, split at the first and last ':' (else blank); no
// separator at all gives three empty parts.
std::array<std::string, 3> SplitTsiText(const std::string& text) {
  // One colon anywhere makes the colon the separator, and spaces then belong to the parts: "1:2
  // 3:4" gives "1", "2 3" and "4".
  const bool colons = text.find(':') != std::string::npos;
  const char separator = colons ? ':' : ' ';
  const std::size_t first = text.find(separator);
  if (first == std::string::npos) return {};
  const std::size_t last = text.rfind(separator);
  // With a single separator first equals last, and the middle length would wrap below zero; the
  // test gives a blank middle instead, so "262:77" becomes "262", "" and "77".
  return {text.substr(0, first), first < last ? text.substr(first + 1, last - first - 1) : "",
          text.substr(last + 1)};
}

template <class... Args>
std::string Printed(const char* format, Args... args) {
  // snprintf cuts at 31 characters and still ends the text; a 64-bit number needs at most 20
  // digits.
  char text[32];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

}  // namespace

CEditTSI::CEditTSI(QWidget* placeholder, int placeholderId, const CParamIndex& parameter,
                   CEditingStore& store)
    : CEditTSI(placeholder, placeholderId, parameter, store, {35, 40, 60}, {4, 5, 8}) {}

CEditTSI::CEditTSI(QWidget* placeholder, int placeholderId, const CParamIndex& parameter,
                   CEditingStore& store, std::array<int, 3> widths, std::array<int, 3> limits)
    : CGridControl(
          1, 1, 3, false, false, placeholder,
          {{GRID_EDIT, widths[0], ""}, {GRID_EDIT, widths[1], ""}, {GRID_EDIT, widths[2], ""}}),
      m_placeholderId(placeholderId),
      m_parameter(parameter),
      m_store(store),
      m_limits(limits) {
  // A parameter that is unresolved or of another type leaves the parts empty until a setter or
  // ShowText fills them.
  if (IsResolved() && m_store.GetParameterType(parameter) == TYPE_TSI)
    m_parts = SplitTsiText(m_store.GetText(parameter));
}

void CEditTSI::CreateAndShow(int x, int y) {
  Create(x, y);
  Redraw();
  show();
}

// The part last typed in is not forgotten here, so FocusCurrentPart still goes back to it after
// new text is shown.
void CEditTSI::ShowText(const std::string& stored) {
  m_parts = SplitTsiText(stored);
  Redraw();
}

void CEditTSI::SetTexts(const std::string& mcc, const std::string& mnc, const std::string& ssi) {
  m_parts = {mcc, mnc, ssi};
}

void CEditTSI::GetTexts(std::string& mcc, std::string& mnc, std::string& ssi) const {
  mcc = m_parts[0];
  mnc = m_parts[1];
  ssi = m_parts[2];
}

// Nothing is padded: 7 becomes "7" here, where SetTsi would give "00007" for the MNC.
void CEditTSI::SetNumbers(unsigned mcc, unsigned long mnc, unsigned long ssi) {
  m_parts = {Printed("%u", mcc), Printed("%lu", mnc), Printed("%lu", ssi)};
}

void CEditTSI::SetTsi(const typeTSI& tsi) {
  // The widths are minimums, so a number with more digits is not cut. 262, 1 and 1234 become
  // "0262", "00001" and "00001234".
  m_parts = {Printed("%04u", unsigned{tsi.mcc}),
             Printed("%05lu", static_cast<unsigned long>(tsi.mnc)),
             Printed("%08lu", static_cast<unsigned long>(tsi.ssi))};
}

// Writes into the existing edits instead of redrawing, so they and their focus stay. setText does
// not emit textEdited, so this does not count as typing, and it clears the edit's modified mark.
void CEditTSI::DisplayTsi(const typeTSI& tsi) {
  SetTsi(tsi);
  for (int column = 0; column < 3; ++column)
    if (CGridEdit* edit = PartEdit(column))
      edit->setText(platform::qt::FromProgramText(m_parts[column]));
}

// Blank parts keep their separators, so "262", "" and "77" give two spaces in a row, which
// SplitTsiText takes apart into the same three parts. Three blank parts give two spaces, not an
// empty text.
std::string CEditTSI::BuildTsiText() const {
  return m_parts[0] + " " + m_parts[1] + " " + m_parts[2];
}

CEditTSI* CEditTSI::Of(QWidget* control) {
  // qobject_cast turns null into null, so a null control falls through to the test below.
  if (auto* entry = qobject_cast<CEditTSI*>(control)) return entry;
  return control ? control->findChild<CEditTSI*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

CGridEdit* CEditTSI::PartEdit(int column) {
  int type = 0;
  CGridCellControls* cell = LogicalToPhysical(0, column, &type);
  return cell ? cell->edit : nullptr;
}

void CEditTSI::DisablePart(int column, bool disable) {
  if (CGridEdit* edit = PartEdit(column)) edit->setEnabled(!disable);
}

// The focus has moved on to another part by the time the owner hears of the part left.
void CEditTSI::FocusCurrentPart() { FocusPart(m_typedPart >= 0 ? m_typedPart : CurrentColumn()); }

void CEditTSI::FocusPart(int column) {
  // The range is tested before PartEdit is asked, so a column such as -1 ends at the first enabled
  // part, as a disabled one does.
  CGridEdit* edit = column >= 0 && column < GetMaxCol() ? PartEdit(column) : nullptr;
  if (edit && edit->isEnabled())
    edit->setFocus();
  else
    FocusFirstPart();
}

bool CEditTSI::FocusFirstPart() {
  for (int column = 0; column < GetMaxCol(); ++column)
    if (CGridEdit* edit = PartEdit(column); edit && edit->isEnabled()) {
      edit->setFocus();
      return true;
    }
  return false;
}

// What is typed into a part is the entry's text at once: a page that checks its values while
// the part still has the focus (the user clicked the tab strip) checks what the user sees.
void CEditTSI::SetEditText(int, int column, CGridEdit* edit) {
  // The limit is set before the text, so a longer part is shown cut, while m_parts keeps it whole
  // until the user types in that edit.
  edit->setMaxLength(m_limits[column]);
  edit->setText(platform::qt::FromProgramText(m_parts[column]));
  // An edit may be filled more than once; without UniqueConnection each filling would add another
  // call of OnPartEdited per keystroke.
  connect(edit, &QLineEdit::textEdited, this, &CEditTSI::OnPartEdited, Qt::UniqueConnection);
}

void CEditTSI::OnPartEdited() {
  // sender() tells which of the three edits was typed in; it is null when no signal made the call,
  // and then nothing is taken.
  if (auto* edit = qobject_cast<CGridEdit*>(sender())) TakePart(edit->LogicalColumn(), *edit);
}

// The part's edit refuses, naming them, the letters the code page lacks as they are typed.
void CEditTSI::TakePart(int column, const CGridEdit& edit) {
  m_parts[column] = platform::qt::ToProgramText(edit.text()).text;
  m_typedPart = column;
}

void CEditTSI::OnEditChanged(int, int column, CGridEdit* edit) {
  // The text is taken before the owner is told, so GetTsiText is already current when partLeft
  // arrives.
  TakePart(column, *edit);
  NotifyOwner();
}

// Told once the focus has moved on, as a page's own edit would tell it.
void CEditTSI::NotifyOwner() {
  // Having this as its context, the queued call is dropped if the entry is destroyed first.
  QMetaObject::invokeMethod(
      this, [this] { emit partLeft(m_placeholderId); }, Qt::QueuedConnection);
}

// Delivers the queued calls of this entry only and removes them from the queue, so a waiting
// partLeft is emitted before this returns and not a second time later.
void CEditTSI::NotifyOwnerNow() { QCoreApplication::sendPostedEvents(this, QEvent::MetaCall); }

// Until a stepping page has resolved the record shown, the parts show nothing.
bool CEditTSI::IsCellEnabled(int, int) {
  // IsResolved comes first so that the store is not asked about an index whose first sub-index is
  // still kAny.
  return IsResolved() && m_store.IsParameterEnabled(m_parameter);
}
bool CEditTSI::IsCellVisible(int, int) {
  return IsResolved() && m_store.IsParameterVisible(m_parameter);
}
bool CEditTSI::IsAnyCellVisible() {
  return IsResolved() && m_store.IsParameterVisible(m_parameter);
}

CEdit12NC::CEdit12NC(QWidget* placeholder, int placeholderId, const CParamIndex& parameter,
                     CEditingStore& store, std::array<int, 3> widths, bool readOnly)
    : CEditTSI(placeholder, placeholderId, parameter, store, widths, {4, 3, 5}),
      m_readOnly(readOnly) {}

// The groups are not zero-filled, and edits already on screen change only at the next Redraw.
void CEdit12NC::Set12NC(const type12NC& value) {
  SetNumbers(value.first, value.second, value.third);
}

void CEdit12NC::SetEditText(int row, int column, CGridEdit* edit) {
  CEditTSI::SetEditText(row, column, edit);
  // This changes colours only; it does not itself stop typing.
  if (m_readOnly) PaintRedOnGrey(edit);
}

void PaintRedOnGrey(QWidget* widget) {
  QPalette palette = widget->palette();
  // Edits, buttons and labels draw with different roles, so all three pairs of text and background
  // are set. Without a colour group setColor covers the disabled state too.
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
    palette.setColor(role, QColor(255, 0, 0));
  for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
    palette.setColor(role, QColor(192, 192, 192));
  widget->setPalette(palette);
  // A plain widget or label does not fill its own background by default, and the grey would not
  // show.
  widget->setAutoFillBackground(true);
}

CRedOnGreyEdit::CRedOnGreyEdit(QWidget* parent) : QLineEdit(parent) { PaintRedOnGrey(this); }

CRedOnGreyComboBox::CRedOnGreyComboBox(QWidget* parent) : QComboBox(parent) {
  PaintRedOnGrey(this);
}

// The base class is not called, so the list stays shut. An accepted key also goes no further, so
// Enter or Escape pressed here does not reach an enclosing dialog.
void CRedOnGreyComboBox::keyPressEvent(QKeyEvent* event) { event->accept(); }
void CRedOnGreyComboBox::mousePressEvent(QMouseEvent* event) { event->accept(); }
void CRedOnGreyComboBox::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void CRedOnGreyComboBox::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
// Turning the wheel over a closed combo box would otherwise change its choice.
void CRedOnGreyComboBox::wheelEvent(QWheelEvent* event) { event->accept(); }
