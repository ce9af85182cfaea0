// The page table's standard controls: laid out in group boxes and form rows, bound in the
// table's order, shown from the store, committed and stepped.

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "editing/EditingStore.h"
#include "editing/EntryControls.h"
#include "editing/PageControls.h"
#include "editing/ParameterDlg.h"
#include "editing/StandardControl.h"
#include "model/ParamTypes.h"
#include "model/ProductType.h"
#include "model/RulesError.h"
#include "platform/qt/ProgramText.h"

namespace {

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

long CParameterDlg::SteppedChannel(const CParamIndex& index, long channel, int delta) const {
  CEditingStore& store = Store();
  const int step =
      ChannelStep(store.GetText(CParamIndex(901, 1)), store.GetText(CParamIndex(901, 2)));
  const long lowest = std::strtol(store.GetMin(index).c_str(), nullptr, 10);
  const long highest = std::strtol(store.GetMax(index).c_str(), nullptr, 10);
  channel += static_cast<long>(step) * delta;
  return lowest <= highest ? std::clamp(channel, lowest, highest) : channel;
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
