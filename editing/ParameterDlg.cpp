#include "editing/ParameterDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "app/Message.h"
#include "editing/CyrillicEdit.h"
#include "editing/EditingStore.h"
#include "editing/EntryControls.h"
#include "editing/GridCells.h"
#include "editing/PageControls.h"
#include "editing/PageHost.h"
#include "editing/StandardControl.h"
#include "model/ListRows.h"
#include "model/ParamTypes.h"
#include "model/ProductType.h"
#include "model/RulesError.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/TextRoom.h"

namespace {

constexpr int kTalkGroupTable = 3300;
// Committed from two edits of one page: a lock on it holds only for the edit it came from.
constexpr int kTwoEditParameter = 1102;

QLineEdit* EditOf(QWidget* control) {
  if (auto* spin = qobject_cast<CSpinEdit*>(control)) return spin->Edit();
  return qobject_cast<QLineEdit*>(control);
}

// What `control` shows of a value, as the user reads it: a list's item, an edit's text (a PIN
// edit's mask, so that no secret reaches the status bar); `shown` for any other control.
std::string ShownIn(QWidget* control, const std::string& shown) {
  QString text = platform::qt::FromProgramText(shown);
  if (const auto* combo = qobject_cast<QComboBox*>(control))
    text = combo->currentText();
  else if (const QLineEdit* edit = EditOf(control))
    text = edit->displayText();
  // Only shown: a letter the status bar's code page lacks is shown as '?' there, and kept.
  return text.isEmpty() ? "(empty)" : platform::qt::ToProgramText(text).text;
}

// A number of a rule text in the rule's base; nullopt when the text holds none.
std::optional<long long> ParseNumber(const std::string& text, int base) {
  bool ok = false;
  const long long value = platform::qt::FromProgramText(text).trimmed().toLongLong(&ok, base);
  if (!ok) return std::nullopt;
  return value;
}

// A form of captions and their controls. A row too wide for the room the page has puts its
// control under its caption, so that the page needs no sideways scrolling to reach it.
QFormLayout* NewPageForm() {
  auto* form = new QFormLayout;
  form->setRowWrapPolicy(QFormLayout::WrapLongRows);
  return form;
}

}  // namespace

CParameterDlg::CParameterDlg(int dialogId, CPageHost& host, QWidget* parent)
    : QWidget(parent), m_dialogId(dialogId), m_host(host) {}

// The controls go while the page is still a page: a control losing the focus on its way out
// reaches a page whose commits are suspended.
CParameterDlg::~CParameterDlg() {
  m_commitsSuspended = true;
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

CEditingStore& CParameterDlg::Store() const { return m_host.Store(); }

CListGridRules& CParameterDlg::GridRules() const { return m_host.GridRules(); }

long CParameterDlg::SteppedChannel(const CParamIndex& index, long channel, int delta) const {
  CEditingStore& store = Store();
  const int step =
      ChannelStep(store.GetText(CParamIndex(901, 1)), store.GetText(CParamIndex(901, 2)));
  const long lowest = std::strtol(store.GetMin(index).c_str(), nullptr, 10);
  const long highest = std::strtol(store.GetMax(index).c_str(), nullptr, 10);
  channel += static_cast<long>(step) * delta;
  return lowest <= highest ? std::clamp(channel, lowest, highest) : channel;
}

// Enter and Escape end nothing on a page.
void CParameterDlg::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      event->accept();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void CParameterDlg::MarkChanged() {
  m_host.SetModifiedFlag();
  Store().SetTabGroupValidated(m_tab, false);
  m_host.UpdateTabTitle(m_tab);
}

bool CParameterDlg::WriteDirect(const std::vector<std::pair<CParamIndex, std::string>>& writes) {
  std::vector<CParamIndex> indices;
  for (const auto& write : writes) indices.push_back(write.first);
  return Direct(indices, [&] {
    bool changed = false;
    for (const auto& [index, text] : writes) changed = Store().SetText(index, text) || changed;
    return changed;
  });
}

bool CParameterDlg::CopyDirect(const CParamIndex& from, const CParamIndex& to, int maxCharacters) {
  return Direct({to}, [&] { return Store().CopyText(from, to, maxCharacters); });
}

bool CParameterDlg::Direct(const std::vector<CParamIndex>& indices,
                           const std::function<bool()>& write) {
  if (m_errorPending || m_committing) return false;
  for (const CParamIndex& index : indices)
    if (!Store().IsEditableAtAccessLevel(index)) {
      m_host.SetStatusText(ParamMessagePrefix(index) + "Not editable at your access level");
      return false;
    }
  bool changed = false;
  try {
    changed = write();
  } catch (const CRulesError& error) {
    m_host.SetStatusText(error.GetMessage());
  }
  if (changed) MarkChanged();
  return changed;
}

std::vector<CParameterDlg::Shown> CParameterDlg::ShownParameters() const {
  std::vector<Shown> shown;
  for (const CParamBinding& binding : m_bindings) {
    const CStandardControl* control = StandardControlOf(binding.Control());
    shown.push_back({ResolveIndex(binding.Index(), false),
                     control && control->Entry().FillsFromRule(), binding.Control(),
                     control ? &control->Entry() : nullptr});
  }
  return shown;
}

void CParameterDlg::SetBindings(std::vector<CParamBinding> table, int tab) {
  m_bindings = std::move(table);
  m_tab = tab;
}

void CParameterDlg::RefreshAll() { SetParameter(CParamIndex(), nullptr, ""); }

CParamIndex CParameterDlg::ResolveIndex(const CParamIndex& index, bool alwaysMapList) const {
  const bool record = index.GetSubIndex1() == CParamIndex::kAny;
  const CParamIndex resolved(index.GetIndex(), record ? m_recordNumber : index.GetSubIndex1(),
                             index.GetSubIndex2());
  if (resolved.GetIndex() == kTalkGroupTable && (alwaysMapList || record))
    return MapListIndex(resolved);
  return resolved;
}

bool CParameterDlg::IsParameterVisible(const CParamIndex& index, QWidget*) {
  return Store().IsParameterVisible(index);
}

bool CParameterDlg::IsParameterEnabled(const CParamIndex& index, QWidget* control,
                                       bool useControlRule) {
  const bool enabled = Store().IsParameterEnabled(index);
  const bool byPage = useControlRule ? IsControlEnabled(control, enabled) : enabled;
  return byPage && Store().IsEditableAtAccessLevel(index);
}

bool CParameterDlg::IsControlEnabled(QWidget*, bool) { return true; }

std::string CParameterDlg::StoredText(const CParamIndex& index) const {
  return Store().GetText(ResolveIndex(index, true));
}

bool CParameterDlg::SetParameter(const CParamIndex& requested, QWidget* control,
                                 const std::string& text) {
  if (m_commitsSuspended) return true;
  if (m_committing) return false;
  const QScopedValueRollback<bool> committing(m_committing, true);
  try {
    const CParamIndex index = ResolveIndex(requested, true);
    const bool refresh = index == CParamIndex();
    if (m_errorPending && !refresh &&
        (!index.Matches(m_currentParameter) ||
         (index.GetIndex() == kTwoEditParameter && !m_currentControl.Is(control))))
      return KeepLocked(control);
    m_currentControl.Set(control);
    m_currentParameter = index;

    if (refresh) {
      m_errorPending = false;
      LockGrids(false);
    } else {
      if (CommitRefused(index, control)) return false;
      std::string message;
      if (!Store().Validate(index, text, message)) return TakeRefusal(index, control, message);
      // The text of the stored value stores nothing: a text can say less than the value (an
      // odd channel where the band steps by two), and what the user left alone stays as it is.
      // Letters typed beyond the code page are stored with their text.
      const bool letters =
          m_typedLetters && m_typedLetters->index == index && m_typedLetters->text == text;
      const bool changed = letters ? Store().SetLetters(index, m_typedLetters->letters)
                                   : text != Store().GetText(index) && Store().SetText(index, text);
      if (changed) MarkChanged();
      EndError(control);
      m_host.SetStatusText("");
      if (changed && ShowsListRow(index)) KeepListShape(index);
    }
    if (!m_bindings.empty() && !m_validatingAll) RefreshBindings();
  } catch (const CRulesError& error) {
    FailCommit(control, error.GetMessage());
  }
  return !m_errorPending;
}

bool CParameterDlg::SetTypedText(const CParamIndex& requested, QWidget* control,
                                 const QString& typed) {
  const CParamIndex index = ResolveIndex(requested, true);
  const std::u16string letters = typed.toStdU16String();
  if (const std::u32string notKept = Store().LettersNotKept(index, letters); !notKept.empty())
    return RefuseLetters(index, control, notKept);
  const std::string text = platform::ToCodePage(letters, platform::qt::ProgramCodePage()).text;
  if (Store().GetLetterForm(index) == character_set::LetterForm::CodePage)
    return SetParameter(requested, control, text);
  // The program text holds "?" for each letter the code page lacks; the store keeps the letters.
  const QScopedValueRollback<std::optional<TypedLetters>> kept(m_typedLetters,
                                                               TypedLetters{index, text, letters});
  return SetParameter(requested, control, text);
}

bool CParameterDlg::RefuseLetters(const CParamIndex& index, QWidget* control,
                                  const std::u32string& letters) {
  return RefuseValue(index, control,
                     "The text cannot hold " +
                         character_set::LetterNames(letters, platform::qt::ProgramCodePage()));
}

QString CParameterDlg::ShownLetters(const CParamIndex& index) const {
  return QString::fromStdU16String(Store().GetLetters(ResolveIndex(index, true)));
}

void CParameterDlg::ShowLetters(QLineEdit& edit, const CParamIndex& index, int limit,
                                bool lineBreaks) const {
  const CParamIndex resolved = ResolveIndex(index, true);
  if (auto* pageEdit = qobject_cast<CPageEdit*>(&edit))
    pageEdit->SetLetterForm(Store().GetLetterForm(resolved));
  const QString letters = QString::fromStdU16String(Store().GetLetters(resolved));
  platform::qt::ShowLimited(edit, lineBreaks ? CCyrillicEdit::MarksFromLineFeeds(letters) : letters,
                            limit);
}

bool CParameterDlg::RefuseValue(const CParamIndex& index, QWidget* control,
                                const std::string& message) {
  return Refuse(index, control, ParamMessagePrefix(index) + message);
}

bool CParameterDlg::Refuse(const CParamIndex& index, QWidget* control, const std::string& message) {
  if (m_commitsSuspended) return true;
  if (m_committing) return false;
  const QScopedValueRollback<bool> committing(m_committing, true);
  if (m_errorPending && !index.Matches(m_currentParameter)) return KeepLocked(control);
  m_currentParameter = index;
  m_currentControl.Set(control);
  if (CommitRefused(index, control)) return false;
  return TakeRefusal(index, control, message);
}

// Whatever refused the value (its rule or the page), the same holds: the page keeps the user on
// it until it is mended or set to its default. The user can neither mend a value in a control
// they cannot change nor leave a page held on it (the control may be disabled because another
// value of the page is empty, or by its rules), so such a value is not held: it takes its
// default, and the messages tell the user why it changed and what it became. A page left
// without asking holds nothing and changes nothing: the value stays for the validation pass.
bool CParameterDlg::TakeRefusal(const CParamIndex& index, QWidget* control,
                                const std::string& message) {
  if (!control || control->isEnabled()) {
    FailCommit(control, message);
    return false;
  }
  if (!m_leavingWithoutAsking) {
    m_host.SetStatusText(message);
    const bool changed = WriteDefault(index);
    if (changed) MarkChanged();
    ShowStoredValue(index, control);
    // A page names any other value it writes itself.
    if (const std::string notice = TakeDefaultNotice(); !notice.empty())
      m_host.SetStatusText(message + "; " + notice);
    else if (changed && m_ruleDefaultWritten)
      m_host.SetStatusText(ParamMessagePrefix(index) + "Set to its default " +
                           ShownIn(control, ShownText(index, Store().GetText(index))));
  }
  EndError(control);
  if (!m_bindings.empty() && !m_validatingAll) RefreshBindings();
  return true;
}

// The page takes values again, and Set to Default has nothing to mend.
void CParameterDlg::EndError(QWidget* control) {
  m_host.SetParameterError(false);
  if (QLineEdit* edit = EditOf(control)) edit->setModified(false);
  m_errorPending = false;
}

// A value the user's access level may not change is not taken, whatever enabled its control;
// the control shows the stored value again. The page is not locked: nothing needs mending.
bool CParameterDlg::CommitRefused(const CParamIndex& index, QWidget* control) {
  if (Store().IsEditableAtAccessLevel(index)) return false;
  m_host.SetStatusText(ParamMessagePrefix(index) + "Not editable at your access level");
  if (control) ShowStoredValue(index, control);
  return true;
}

// A table control or grid cell whose value the lock refuses shows the stored value again: a
// list keeps no choice, a check box no tick and an edit no text that the store does not hold.
// Controls a page shows itself are the page's to show, and a page may have changed several of
// them before the refused commit.
bool CParameterDlg::KeepLocked(QWidget* control) {
  const CStandardControl* standard = StandardControlOf(control);
  if (standard && standard->Entry().ShowsValue())
    ShowStandard(*standard);
  else if (const auto* cell = dynamic_cast<const CGridCell*>(control))
    cell->ShowStoredValue();
  ShowOwnValues();
  return false;
}

void CParameterDlg::FailCommit(QWidget* control, const std::string& message) {
  for (const CParamBinding& binding : m_bindings)
    if (auto* spin = qobject_cast<CSpinEdit*>(binding.Control())) spin->SetStepEnabled(false);
  LockGrids(true);
  m_host.SetStatusText(message);
  m_host.SetParameterError(true);
  m_errorPending = true;
  if (control) control->setFocus();
}

void CParameterDlg::RefreshBindings() {
  LockGrids(false);
  for (const CParamBinding& binding : m_bindings) {
    QWidget* control = binding.Control();
    if (!control) continue;
    const CParamIndex index = ResolveIndex(binding.Index(), false);
    const bool visible = IsParameterVisible(index, control);
    if (visible) {
      if (auto* spin = qobject_cast<CSpinEdit*>(control)) spin->SetStepEnabled(true);
      control->setEnabled(IsParameterEnabled(index, control, binding.UsesControlRule()));
    } else {
      control->setEnabled(false);  // a hidden control is no way round the enabling rules
    }
    control->setVisible(visible);
    if (auto caption = m_captions.find(control); caption != m_captions.end()) {
      caption->second->setVisible(visible);
      caption->second->setEnabled(control->isEnabled());
    }
  }
  RefreshGroups();
}

void CParameterDlg::RefreshGroups() {
  for (const auto& [box, parameters] : m_groups)
    box->setVisible(
        std::any_of(parameters.begin(), parameters.end(), [this](const CParamIndex& index) {
          return IsParameterVisible(ResolveIndex(index, false), nullptr);
        }));
}

// Every visible bound control is committed again in table order; hidden ones are stepped over,
// so a wrong value after a hidden control still keeps the page.
bool CParameterDlg::ValidatePage() {
  if (m_committing) return false;
  m_validatingAll = true;
  m_errorPending = false;
  for (const CParamBinding& binding : m_bindings) {
    if (m_errorPending) break;
    QWidget* control = binding.Control();
    if (!control || !control->isVisibleTo(this) || !binding.CommitHandler()) continue;
    binding.CommitHandler()();
  }
  // A page left without asking cannot refuse it: its own reason is told without a box.
  const bool result =
      !m_errorPending && ValidateGrids() && !RefusesToBeLeft(!m_leavingWithoutAsking);
  m_validatingAll = false;
  return result;
}

void CParameterDlg::TakeValuesWithoutAsking() {
  m_leavingWithoutAsking = true;
  ValidatePage();
  m_leavingWithoutAsking = false;
}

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
    // The control left behind may commit first. An identity takes the focus in its first part
    // that can be typed in.
    const CStandardControl* standard = StandardControlOf(control);
    if (!standard || !standard->Tsi() || !standard->Tsi()->FocusFirstPart()) control->setFocus();
    KeepGoneToCurrent(index, control);
    return true;
  }
  if (found) FocusPageForDisabledValue(disabled);
  return found;
}

void CParameterDlg::RunPendingCommits() {
  for (CEditTSI* entry : findChildren<CEditTSI*>()) entry->NotifyOwnerNow();
}

// Only an edit holds typed text; a value in error that the user did not change is the stored
// one.
std::optional<CTabWindow::TypedRefusal> CParameterDlg::HeldTypedValue() const {
  if (!m_errorPending) return std::nullopt;
  QWidget* control = CurrentControl();
  const QLineEdit* edit = EditOf(control);
  if (!edit || !edit->isModified()) return std::nullopt;
  const std::vector<QWidget*> controls = ValueControls(m_currentParameter);
  const auto place = std::find(controls.begin(), controls.end(), control);
  return TypedRefusal{m_currentParameter, edit->text(), edit->echoMode() != QLineEdit::Normal,
                      place == controls.end() ? 0 : static_cast<int>(place - controls.begin())};
}

std::vector<QWidget*> CParameterDlg::ValueControls(const CParamIndex& index) const {
  std::vector<QWidget*> controls;
  for (const CParamBinding& binding : m_bindings)
    if (binding.CommitHandler() && binding.Control() && binding.Index() == index)
      controls.push_back(binding.Control());
  return controls;
}

// The control of the value that held the text takes it again, and takes it as on leaving the
// edit. In a window the user is not in, the edit gets no focus events: it is told that it was
// left. A value the page held for a reason of its own is
// held again for it.
bool CParameterDlg::Retype(const TypedRefusal& value) {
  if (!GotoParameter(value.index)) return false;
  if (const std::vector<QWidget*> controls = ValueControls(value.index);
      value.place > 0 && value.place < static_cast<int>(controls.size()) &&
      controls[value.place]->isEnabled()) {
    controls[value.place]->setFocus();
    m_currentControl.Set(controls[value.place]);
  }
  QLineEdit* edit = EditOf(CurrentControl());
  if (!edit || !edit->isEnabled() || edit->isReadOnly()) return false;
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

void CParameterDlg::SetToDefault() {
  const CParamIndex index = m_currentParameter;
  // After a refresh there is no parameter to default: only the error state ends.
  if (!(index == CParamIndex())) {
    try {
      if (WriteDefault(index)) MarkChanged();
      ShowStoredValue(index, CurrentControl());
    } catch (const CRulesError& error) {
      m_defaultNotice.clear();
      m_host.SetStatusText(error.GetMessage());
      return;
    }
  }
  m_host.SetParameterError(false);
  m_host.SetStatusText(TakeDefaultNotice());
  RefreshAll();
}

bool CParameterDlg::WriteDefault(const CParamIndex& index) {
  m_ruleDefaultWritten = false;
  if (ShowsListRow(index) || relations::FindReference(index, Store())) {
    ChangeNotingRowStore values(Store());
    CListRows rows(values);
    if (rows.SetToDefault(index)) {
      for (const std::string& line : rows.Told()) TellOfDefault(line);
      // A default the table wrote without a word of its own is told as the rule's would be.
      m_ruleDefaultWritten = rows.Told().empty();
      ShowRows();
      return values.Changed();
    }
  }
  m_ruleDefaultWritten = Store().SetDefault(index);
  return m_ruleDefaultWritten;
}

void CParameterDlg::TellOfDefault(const std::string& line) {
  m_defaultNotice += (m_defaultNotice.empty() ? "" : "; ") + line;
}

std::string CParameterDlg::TakeDefaultNotice() { return std::exchange(m_defaultNotice, {}); }

void CParameterDlg::ShowListRows(relations::ListId list) { m_lists.push_back(list); }

bool CParameterDlg::ShowsListRow(const CParamIndex& index) const {
  const std::optional<relations::RowPlace> place = relations::FindRow(index);
  return place && std::find(m_lists.begin(), m_lists.end(), place->list) != m_lists.end();
}

bool CParameterDlg::RunRowCommand(const CParamIndex& acted,
                                  const std::function<void(CListRows&)>& command, Telling telling) {
  if (m_errorPending || m_committing) return false;
  if (!Store().IsEditableAtAccessLevel(acted)) {
    m_host.SetStatusText(ParamMessagePrefix(acted) + "Not editable at your access level");
    return false;
  }
  ChangeNotingRowStore values(Store());
  CListRows rows(values);
  try {
    command(rows);
  } catch (const CRulesError& error) {
    m_host.SetStatusText(error.GetMessage());
  }
  if (values.Changed()) {
    MarkChanged();
    ShowRows();
    RefreshAll();
  }
  Tell(rows.Told(), telling);
  return true;
}

// A row command may have changed any value of the list and of the references to its rows.
void CParameterDlg::ShowRows() {
  ShowStoredValues();
  RedrawGrids();
}

// The grids show the rows once the commit that changed them is over: the cell committed may be
// one of those the redraw makes again.
void CParameterDlg::KeepListShape(const CParamIndex& index) {
  ChangeNotingRowStore values(Store());
  CListRows rows(values);
  rows.KeepShape(index);
  if (!values.Changed()) return;
  MarkChanged();
  Tell(rows.Told(), Telling::StatusText);
  QMetaObject::invokeMethod(
      this, [this] { ShowRows(); }, Qt::QueuedConnection);
}

void CParameterDlg::Tell(const std::vector<std::string>& lines, Telling telling) {
  if (lines.empty()) return;
  if (telling == Telling::MessageBox)
    CMessage::Info(CListRows::Joined(lines, "\n"));
  else
    m_host.SetStatusText(CListRows::Joined(lines, "; "));
}

// The other table controls of the parameter show it too, as several lists may each show one
// bit of it.
void CParameterDlg::ShowStoredValue(const CParamIndex& index, QWidget* control) {
  if (!control) return;
  const std::string text = Store().GetText(index);
  if (const CStandardControl* standard = StandardControlOf(control)) {
    standard->Show(ShownText(index, text));
    for (const auto& other : m_standardControls)
      if (other.get() != standard && other->Entry().ShowsValue() &&
          ResolveIndex(other->Entry().index, false) == index)
        ShowStandard(*other);
  } else if (QLineEdit* edit = EditOf(control)) {
    edit->setText(ShownLetters(index));
  }
}

const CStandardControl* CParameterDlg::StandardControlOf(const QWidget* widget) const {
  for (const auto& control : m_standardControls)
    if (control->Widget() == widget) return control.get();
  return nullptr;
}

void CParameterDlg::BuildPage(int tab, const page::Table& table,
                              const std::vector<int>& bindingOrder) {
  LayOutPage(tab, table, bindingOrder);
  ShowStoredValues();
  RefreshAll();
}

void CParameterDlg::LayOutPage(int tab, const page::Table& table,
                               const std::vector<int>& bindingOrder) {
  auto* pageLayout = new QVBoxLayout(this);
  std::vector<std::pair<int, CParamBinding>> bindings;  // each with its control's id
  for (const page::Group& group : table) {
    const bool grid = std::any_of(group.controls.begin(), group.controls.end(),
                                  [](const page::Control& entry) { return entry.IsInCell(); });
    QLayout* layout = grid ? static_cast<QLayout*>(new QGridLayout) : NewPageForm();
    if (group.caption) {
      auto* box = new QGroupBox(platform::qt::FromProgramText(group.caption), this);
      box->setLayout(layout);
      pageLayout->addWidget(box);
      if (group.id) m_controlsById[group.id] = box;
      if (group.boundTo != CParamIndex()) {
        bindings.emplace_back(group.id, CParamBinding::BindNoHandler(box, group.boundTo, true));
      } else {
        std::vector<CParamIndex> keepers = group.visibleWith;
        if (keepers.empty())
          for (const page::Control& entry : group.controls)
            if (entry.IsBound()) keepers.push_back(entry.index);
        if (!keepers.empty()) m_groups.emplace_back(box, std::move(keepers));
      }
    } else {
      pageLayout->addLayout(layout);
    }
    for (const page::Control& entry : group.controls) {
      auto control = std::make_unique<CStandardControl>(entry, Store(), this);
      const CStandardControl* made = control.get();
      QWidget* widget = made->Widget();
      m_controlsById[entry.id] = widget;
      if (grid) {
        static_cast<QGridLayout*>(layout)->addWidget(widget, entry.row, entry.column);
      } else if (entry.kind == page::Kind::Check || entry.kind == page::Kind::Label ||
                 entry.kind == page::Kind::Button || !*entry.caption) {
        static_cast<QFormLayout*>(layout)->addRow(widget);
      } else {
        auto* caption = new QLabel(made->Caption(), this);
        caption->setBuddy(widget);
        static_cast<QFormLayout*>(layout)->addRow(caption, widget);
        m_captions[widget] = caption;
      }
      m_standardControls.push_back(std::move(control));
      if (!entry.IsBound()) continue;

      const auto bind = [&](CParamBinding::Handler handler) {
        bindings.emplace_back(entry.id, CParamBinding::Bind(widget, entry.index, std::move(handler),
                                                            entry.useControlRule));
      };
      if (entry.commit == page::Commit::None) {
        bind({});
        continue;
      }
      if (entry.commit == page::Commit::Page) {
        bind(entry.pageCommit);
        continue;
      }
      const auto commit = [this, made] { CommitStandard(*made); };
      bind(commit);
      if (auto* edit = qobject_cast<CPageEdit*>(widget)) {
        connect(edit, &CPageEdit::focusLost, this, commit);
      } else if (auto* spin = qobject_cast<CSpinEdit*>(widget)) {
        connect(spin->Edit(), &CPageEdit::focusLost, this, commit);
        connect(spin, &CSpinEdit::stepped, this,
                [this, made](int delta) { StepStandard(*made, delta); });
      } else if (auto* combo = qobject_cast<CPageCombo*>(widget)) {
        connect(combo, &QComboBox::activated, this, commit);
        connect(combo, &CPageCombo::focusLost, this, commit);
      } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        connect(check, &QCheckBox::clicked, this, commit);
      } else if (CEditTSI* tsi = made->Tsi()) {
        connect(tsi, &CEditTSI::partLeft, this, commit);
      }
    }
  }
  pageLayout->addStretch(1);
  // The ids named in the order come first, in that order; the others follow in table order.
  const auto rank = [&bindingOrder](int id) {
    return std::find(bindingOrder.begin(), bindingOrder.end(), id) - bindingOrder.begin();
  };
  std::stable_sort(bindings.begin(), bindings.end(),
                   [&rank](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
  std::vector<CParamBinding> ordered;
  for (auto& [id, binding] : bindings) ordered.push_back(std::move(binding));
  SetBindings(std::move(ordered), tab);
}

void CParameterDlg::ShowStoredValues() {
  for (const auto& control : m_standardControls)
    if (control->Entry().ShowsValue()) ShowStandard(*control);
}

void CParameterDlg::ShowStandard(const CStandardControl& control) {
  const CParamIndex index = ResolveIndex(control.Entry().index, false);
  if (CEditTSI* tsi = control.Tsi()) tsi->SetParameter(index);  // the record shown
  if (KeepsLettersBeyondCodePage(control, index)) {
    control.ShowLetters(ShownLetters(index), character_set::LetterForm::Ucs2);
    return;
  }
  control.Show(ShownText(index, Store().GetText(index)));
}

bool CParameterDlg::KeepsLettersBeyondCodePage(const CStandardControl& control,
                                               const CParamIndex& index) const {
  return control.IsEdit() && !control.Entry().field.IsField() &&
         Store().GetLetterForm(index) == character_set::LetterForm::Ucs2;
}

// A list whose item the user did not choose, or an edit the user did not change, commits the
// stored value as it is, so that it is checked but never changed by a visit.
bool CParameterDlg::CommitStandard(const CStandardControl& control) {
  const CParamIndex index = ResolveIndex(control.Entry().index, false);
  std::optional<std::string> typed = control.CommitText();
  if (const std::optional<QString> letters = control.TypedText()) {
    if (KeepsLettersBeyondCodePage(control, index))
      return SetTypedText(control.Entry().index, control.Widget(), *letters);
    platform::Narrowed<std::string> narrowed = platform::qt::ToProgramText(*letters);
    if (!narrowed.IsWhole()) return RefuseLetters(index, control.Widget(), narrowed.notKept);
    typed = std::move(narrowed.text);
  }
  std::string text;
  try {
    if (!typed)
      text = Store().GetText(index);
    else if (control.Entry().field.IsField())
      text = control.Entry().field.With(Store().GetText(index), *typed);
    else
      text = CommittedText(index, *typed);
  } catch (const CRulesError& error) {
    Refuse(index, control.Widget(), error.GetMessage());
    return false;
  }
  if (!SetParameter(control.Entry().index, control.Widget(), text)) return false;
  // The control shows what was stored of the typed text: a frequency as its channel's. A list
  // shows what the store holds, and its choice is made: one the store did not take (the user kept
  // the old character set) is not made again when the list is left.
  const int type = Store().GetParameterType(index);
  const bool channel = type == TYPE_FREQUENCY || type == TYPE_TETRACHAN;
  const bool list = qobject_cast<CPageCombo*>(control.Widget()) != nullptr;
  if (typed && (text != *typed || channel || list)) ShowStandard(control);
  return true;
}

std::string CParameterDlg::SteppedText(const CParamIndex& index, const std::string& shown,
                                       int delta, int step) {
  const int base = Store().GetRuleBase(index);
  long long value = ParseNumber(shown, base).value_or(0) + static_cast<long long>(delta) * step;
  if (const auto min = ParseNumber(Store().GetMin(index), base)) value = std::max(value, *min);
  if (const auto max = ParseNumber(Store().GetMax(index), base)) value = std::min(value, *max);
  return Store().Format(index, static_cast<int>(value));
}

// A field steps within its own range, the rest of the stored value kept.
std::string CParameterDlg::StepText(const CStandardControl& control, const CParamIndex& index,
                                    const std::string& from, int delta) {
  const page::Control& entry = control.Entry();
  if (entry.field.IsField())
    return entry.field.Stepped(Store().GetText(index), static_cast<long>(delta) * entry.step);
  return SteppedText(index, from, delta, entry.step);
}

// A step of a table spin: typed text is committed first (a refused text keeps the page locked
// and stops the step), then the stored value is stepped within the rule's range and written in
// the rule's base and width. A spin that commits at once stores it; one that commits when its
// edit is left keeps the stepped text waiting in the edit, marked as changed.
void CParameterDlg::StepStandard(const CStandardControl& control, int delta) {
  auto* spin = qobject_cast<CSpinEdit*>(control.Widget());
  if (spin->Edit()->isModified() && !CommitStandard(control)) return;
  const CParamIndex index = ResolveIndex(control.Entry().index, false);
  std::string text;
  try {
    text = StepText(control, index, ShownText(index, Store().GetText(index)), delta);
  } catch (const CRulesError& error) {
    Refuse(index, control.Widget(), error.GetMessage());
    return;
  }
  control.Show(text);
  if (control.Entry().commit == page::Commit::SteppedText)
    spin->Edit()->setModified(true);
  else
    SetParameter(control.Entry().index, control.Widget(), text);
}
