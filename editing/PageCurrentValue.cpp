// The value a page works on: the one gone to or last committed, with its control, and the typed
// value held refused that outlives the page when the program makes it again.

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <algorithm>

#include "editing/EntryControls.h"
#include "editing/GridCells.h"
#include "editing/PageControls.h"
#include "editing/ParameterDlg.h"

namespace {

// The edit of `control` that typed text is in: the control's own, or the edit of `part` of a
// three-part entry; null for a control without one.
QLineEdit* TypedEdit(QWidget* control, int part) {
  CEditTSI* entry = CEditTSI::Of(control);
  if (!entry) return EditOf(control);
  return part >= 0 && part < entry->GetMaxCol() ? entry->PartEdit(part) : nullptr;
}

}  // namespace

// The focus goes to the value's own control: a binding that commits it. A record selector, a
// step button or a group box is bound to the value only to be shown and enabled with it, and
// what is typed into a selector changes the record, not the value; such a binding takes the
// focus only on a page where nothing commits the value (a value shown only). When the value's
// control is disabled, the page itself takes the focus (FocusPageForDisabledValue).
bool CParameterDlg::GotoParameter(const CParamIndex& index) {
  m_currentParameter = index;
  m_currentControl.Set(nullptr);
  if (!IsParameterVisible(index, nullptr)) return false;
  // The grid makes the value's cell the current control; a disabled cell takes no focus.
  if (GotoGridParameter(index)) {
    QWidget* cell = CurrentControl();
    if (cell && !cell->isEnabled())
      FocusPageForDisabledValue(cell);
    else
      KeepGoneToCurrent(index, cell);
    return true;
  }
  const auto matches = [&index](const CParamBinding& binding) {
    const CParamIndex& bound = binding.Index();
    // A binding of the record shown matches that record only: another record is shown first.
    return bound.GetIndex() == index.GetIndex() &&
           (bound.GetSubIndex1() == CParamIndex::kAny ||
            bound.GetSubIndex1() == index.GetSubIndex1()) &&
           (bound.GetSubIndex2() == CParamIndex::kAny ||
            bound.GetSubIndex2() == index.GetSubIndex2());
  };
  const bool committed =
      std::any_of(m_bindings.begin(), m_bindings.end(), [&matches](const CParamBinding& binding) {
        return matches(binding) && binding.CommitHandler();
      });
  bool found = false;
  QWidget* disabled = nullptr;  // the value's own control, when it cannot take the focus
  for (const CParamBinding& binding : m_bindings) {
    if (!matches(binding)) continue;
    if (binding.Index().GetSubIndex1() == CParamIndex::kAny &&
        index.GetSubIndex1() != m_recordNumber && !SelectRecord(index.GetSubIndex1()))
      return false;
    found = true;
    QWidget* control = binding.Control();
    if ((committed && !binding.CommitHandler()) || !control) continue;
    if (!control->isEnabled()) {
      if (!disabled) disabled = control;
      continue;
    }
    // The control left behind may commit first.
    FocusValueControl(control);
    KeepGoneToCurrent(index, control);
    return true;
  }
  if (found) FocusPageForDisabledValue(disabled);
  return found;
}

void CParameterDlg::FocusValueControl(QWidget* control) {
  CEditTSI* entry = CEditTSI::Of(control);
  if (!entry || !entry->FocusFirstPart()) control->setFocus();
}

void CParameterDlg::RunPendingCommits() {
  for (CEditTSI* entry : findChildren<CEditTSI*>()) entry->NotifyOwnerNow();
}

// Only an edit holds typed text, or the part of a three-part entry last left changed; a value in
// error that the user did not change is the stored one.
std::optional<CTabWindow::TypedRefusal> CParameterDlg::HeldTypedValue() const {
  if (!m_errorPending) return std::nullopt;
  QWidget* control = CurrentControl();
  const CEditTSI* entry = CEditTSI::Of(control);
  const int part = entry ? entry->TypedPart() : -1;
  const QLineEdit* edit = TypedEdit(control, part);
  if (!edit || !edit->isModified()) return std::nullopt;
  const std::vector<QWidget*> controls = ValueControls(m_currentParameter);
  const auto place = std::find(controls.begin(), controls.end(), control);
  return TypedRefusal{m_currentParameter, edit->text(), edit->echoMode() != QLineEdit::Normal,
                      place == controls.end() ? 0 : static_cast<int>(place - controls.begin()),
                      part};
}

std::vector<QWidget*> CParameterDlg::ValueControls(const CParamIndex& index) const {
  std::vector<QWidget*> controls;
  for (const CParamBinding& binding : m_bindings)
    if (binding.CommitHandler() && binding.Control() && binding.Index() == index)
      controls.push_back(binding.Control());
  return controls;
}

// The control of the value that held the text takes it again (a three-part entry into the part
// that held it), and takes it as on leaving the edit. In a window the user is not in, the edit
// gets no focus events: it is told that it was left. A value the page held for a reason of its
// own is held again for it.
bool CParameterDlg::Retype(const TypedRefusal& value) {
  if (!GotoParameter(value.index)) return false;
  if (const std::vector<QWidget*> controls = ValueControls(value.index);
      value.place > 0 && value.place < static_cast<int>(controls.size()) &&
      controls[value.place]->isEnabled()) {
    controls[value.place]->setFocus();
    m_currentControl.Set(controls[value.place]);
  }
  QLineEdit* edit = TypedEdit(CurrentControl(), value.part);
  if (!edit || !edit->isEnabled() || edit->isReadOnly()) return false;
  if (value.part >= 0) edit->setFocus();
  edit->setText(value.text);
  edit->setModified(true);
  if (edit->hasFocus()) {
    TakeTypedValue();
  } else {
    QFocusEvent left(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(edit, &left);
    RunPendingCommits();
  }
  if (!HoldsRefusedValue()) RefusesToBeLeft(false);
  return true;
}

void CParameterDlg::GotoFirstShownValue() {
  for (const Shown& shown : ShownParameters())
    if (IsParameterVisible(shown.index, shown.control) && GotoParameter(shown.index)) return;
  setFocus(Qt::OtherFocusReason);
}

// What is typed after a goto is meant for the value gone to. Its control is disabled, so no
// control takes it: not one left focused on another page or the tab bar, nor another value's
// control of this page. Tab moves on from the page into its controls. Set to Default shows the
// default in the value's control.
void CParameterDlg::FocusPageForDisabledValue(QWidget* control) {
  const CParamIndex goneTo = m_currentParameter;
  setFocus(Qt::OtherFocusReason);
  KeepGoneToCurrent(goneTo, control);
}

// The control left behind commits as it loses the focus, and makes its value the current one:
// Set to Default would write that value's default. Unless that commit was refused (the page
// holds the user on it), the value gone to is current again.
void CParameterDlg::KeepGoneToCurrent(const CParamIndex& index, QWidget* control) {
  if (m_errorPending) return;
  m_currentParameter = index;
  m_currentControl.Set(control);
}
