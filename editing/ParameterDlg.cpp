#include "editing/ParameterDlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <algorithm>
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
#include "model/RulesError.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/TextRoom.h"

namespace {

constexpr int kTalkGroupTable = 3300;
// Committed from two edits of one page: a lock on it holds only for the edit it came from.
constexpr int kTwoEditParameter = 1102;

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
  // The focus goes back to what the user is to mend: the part of an identity they typed in.
  if (CEditTSI* entry = CEditTSI::Of(control))
    entry->FocusCurrentPart();
  else if (control)
    control->setFocus();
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
