#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "app/Message.h"
#include "editing/CyrillicEdit.h"
#include "editing/EditingStore.h"
#include "editing/EntryControls.h"
#include "editing/ListGridRules.h"
#include "editing/PageControls.h"
#include "editing/PageHost.h"
#include "model/CompositeTypes.h"
#include "model/ProductType.h"
#include "model/RulesError.h"
#include "model/TabIndex.h"
#include "pages/talkgroup/TalkGroupPages.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/WaitCursor.h"

namespace {

constexpr int kTable = 3300;
constexpr int kMultigroupUsage = 3395;
constexpr int kGroupKeys = 6010;
constexpr int kMaxNumber = 2000;

enum GroupKind { kSingle = 0, kMultigroup = 1, kUdsl = 2 };
constexpr long kDirectBit = 0x01;
constexpr long kMultigroupBit = 0x02;
constexpr long kMultigroupNumberBits = 0x0C;
constexpr long kGatewayBit = 0x20;

// Classes of usage offered, each stored as the class minus one.
constexpr long kClassesOfUsage[] = {2, 3, 4, 5, 7};

CParamIndex Field(int field) { return CParamIndex(kTable, CParamIndex::kAny, field); }

std::string Printed(long value) { return std::to_string(value); }

QString Text(const std::string& programText) { return platform::qt::FromProgramText(programText); }

}  // namespace

CParaTalkGroup::CParaTalkGroup(CPageHost& host, int entry, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  SetRecordNumber(std::clamp(entry, 1, CTalkGroupList::kEntries));
  Build();
  try {
    m_gatewayCapable = IsGatewayCapableType(Store().GetText(CParamIndex(901, 1)));
  } catch (const CRulesError&) {
    m_gatewayCapable = false;
  }
  if (List().Field(GetRecordNumber(), CTalkGroupList::kNumber) >= CTalkGroupList::kNotInUse)
    SetRecordNumber(1);
  ShowGroup(GetRecordNumber());
  m_number->Edit()->setFocus();
}

QWidget* CParaTalkGroup::ControlById(int id) const {
  auto it = m_byId.find(id);
  return it == m_byId.end() ? nullptr : it->second;
}

void CParaTalkGroup::Build() {
  auto* layout = new QVBoxLayout(this);
  const auto label = [this](int id, const char* text) {
    auto* made = new QLabel(Text(text), this);
    m_byId[id] = made;
    return made;
  };
  const auto button = [this](int id, const char* text, void (CParaTalkGroup::*action)()) {
    auto* made = new QPushButton(Text(text), this);
    m_byId[id] = made;
    if (action) connect(made, &QPushButton::clicked, this, action);
    return made;
  };
  const auto combo = [this](int id, std::initializer_list<const char*> items) {
    auto* made = new CPageCombo(this);
    for (const char* item : items) made->addItem(Text(item));
    m_byId[id] = made;
    return made;
  };
  const auto box = [this, layout](int id, const char* title) {
    auto* made = new QGroupBox(Text(title), this);
    made->setLayout(new QGridLayout);
    m_byId[id] = made;
    layout->addWidget(made);
    return made;
  };
  const auto place = [](QGroupBox* group, QWidget* widget, int row, int column, int span = 1) {
    static_cast<QGridLayout*>(group->layout())->addWidget(widget, row, column, 1, span);
  };

  QGroupBox* select = box(1238, "Select Talk Group");
  auto* prev = button(1026, "<< Prev", nullptr);
  m_entryEdit = new CPageEdit(this);
  m_entryEdit->setMaxLength(4);
  m_byId[1231] = m_entryEdit;
  auto* next = button(1027, "Next >>", nullptr);
  connect(prev, &QPushButton::clicked, this, [this] { SelectGroup(GetRecordNumber() - 1, true); });
  connect(next, &QPushButton::clicked, this, [this] { SelectGroup(GetRecordNumber() + 1, true); });
  connect(m_entryEdit, &QLineEdit::textEdited, this, &CParaTalkGroup::OnEntryEdited);
  connect(m_entryEdit, &CPageEdit::focusLost, this, &CParaTalkGroup::ChooseTypedEntry);
  QLabel* hidden = label(1242, "");
  hidden->hide();
  place(select, prev, 0, 0);
  place(select, m_entryEdit, 0, 1);
  place(select, next, 0, 2);

  QGroupBox* reorder = box(1255, "Re-order Talk Group List By :");
  auto* byNumber = button(1338, "Talk Group Number", &CParaTalkGroup::SortByNumber);
  auto* byName = button(1339, "Talk Group Name", &CParaTalkGroup::SortByName);
  place(reorder, byNumber, 0, 0);
  place(reorder, byName, 0, 1);

  QGroupBox* addRemove = box(1254, "Add or Remove Groups");
  auto* insertNew = button(1335, "Insert New Group", &CParaTalkGroup::InsertNew);
  auto* insertCopy = button(1336, "Insert Copy of Selected Group", &CParaTalkGroup::InsertCopy);
  auto* remove = button(1337, "Delete Selected Group", &CParaTalkGroup::DeleteSelected);
  place(addRemove, insertNew, 0, 0);
  place(addRemove, insertCopy, 0, 1);
  place(addRemove, remove, 0, 2);
  m_listButtons = {prev, next, byNumber, byName, remove, insertNew, insertCopy};

  auto* usageRow = new QHBoxLayout;
  QLabel* usageLabel = label(1356, "Single Group Class of Usage");
  m_classOfUsage = combo(
      1355, {"3: Normal Group - PGS Low Priority", "4: Normal Group - PGS Normal Priority",
             "5: Selected Group", "6: Normal Group - PGS High Priority", "8: Always Scanned"});
  usageRow->addWidget(usageLabel);
  usageRow->addWidget(m_classOfUsage, 1);
  layout->addLayout(usageRow);

  QGroupBox* general = box(1239, "General");
  m_number = new CSpinEdit(this);
  m_number->Edit()->setMaxLength(5);
  m_byId[1232] = m_number;
  m_alias = new CCyrillicEdit(true, this);
  m_alias->setMaxLength(16);
  m_byId[1233] = m_alias;
  m_tsiPlace = new QWidget(this);
  m_byId[1234] = m_tsiPlace;
  m_allNetMni = button(1405, "All Net MNI", &CParaTalkGroup::AllNetMni);
  m_cipherKey = combo(1235, {});
  place(general, label(1243, "Number:"), 0, 0);
  place(general, m_number, 0, 1);
  place(general, label(1244, "Alias\nText:"), 1, 0);
  place(general, m_alias, 1, 1);
  place(general, label(1245, "Subscriber\n Identity"), 2, 0);
  place(general, m_tsiPlace, 2, 1);
  place(general, m_allNetMni, 2, 2);
  place(general, label(1246, "Group\n Cipher Key"), 3, 0);
  place(general, m_cipherKey, 3, 1);

  QGroupBox* attributes = box(1240, "Attributes");
  m_mode = combo(1236, {"TRUNKED", "DIRECT MODE"});
  m_group = combo(1137, {"SINGLE", "MULTIGROUP", "UDSL"});
  m_udslNumber = combo(1139, {"Reserved", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
  m_multigroup = combo(1138, {"0", "1", "2", "3"});
  place(attributes, label(1247, "Mode:"), 0, 0);
  place(attributes, m_mode, 0, 1);
  place(attributes, label(1248, "Group:"), 1, 0);
  place(attributes, m_group, 1, 1);
  place(attributes, label(1256, "UDSL Number"), 2, 0);
  place(attributes, m_udslNumber, 2, 1);
  place(attributes, label(1249, "Multi Group:"), 3, 0);
  place(attributes, m_multigroup, 3, 1);

  QGroupBox* direct = box(1241, "Direct Mode");
  m_frequency = new CSpinEdit(this);
  m_frequency->Edit()->setMaxLength(8);
  m_byId[1229] = m_frequency;
  m_staticKey = combo(1237, {});
  for (int key = 1; key <= 32; ++key) m_staticKey->addItem(QString::number(key));
  m_gateway = combo(1258, {"Monitor", "Do not monitor"});
  place(direct, label(1250, "Frequency"), 0, 0);
  place(direct, m_frequency, 0, 1);
  place(direct, label(1251, "Static Cipher Key Number"), 1, 0);
  place(direct, m_staticKey, 1, 1);
  place(direct, label(1257, "Gateway Monitoring:"), 2, 0);
  place(direct, m_gateway, 2, 1);
  layout->addStretch(1);

  // Each combo commits on a choice and again when it loses the focus.
  const auto onCombo = [this](CPageCombo* control, std::function<void()> commit) {
    connect(control, &QComboBox::activated, this, commit);
    connect(control, &CPageCombo::focusLost, this, commit);
    return commit;
  };
  const auto position = [this](CPageCombo* control, int field) {
    return
        [this, control, field] { CommitCombo(control, field, Printed(control->currentIndex())); };
  };
  const auto attributeBits = [this](CPageCombo* control, long mask, int shift) {
    return [this, control, mask, shift] {
      const long value = (Attributes() & ~mask) | ((control->currentIndex() << shift) & mask);
      CommitCombo(control, CTalkGroupList::kMode, Printed(value));
    };
  };
  const auto commitNumber = [this] { CommitNumber(); };
  const auto commitAlias = [this] {
    CommitField(CTalkGroupList::kAlias, m_alias, platform::qt::ToProgramText(m_alias->text()));
  };
  const auto commitFrequency = [this] { CommitFrequency(); };
  connect(m_number->Edit(), &CPageEdit::focusLost, this, commitNumber);
  connect(m_number, &CSpinEdit::stepped, this, &CParaTalkGroup::StepNumber);
  connect(m_alias, &CPageEdit::focusLost, this, commitAlias);
  connect(m_frequency->Edit(), &CPageEdit::focusLost, this, commitFrequency);
  connect(m_frequency, &CSpinEdit::stepped, this, &CParaTalkGroup::StepFrequency);
  const auto classOfUsage = [this] {
    const int item = m_classOfUsage->currentIndex();
    CommitCombo(m_classOfUsage, 8, item < 0 ? "-1" : Printed(kClassesOfUsage[item]));
  };
  const auto udslNumber = [this] {
    const int item = m_udslNumber->currentIndex();
    CommitCombo(m_udslNumber, CTalkGroupList::kUdslNumber, item < 0 ? "31" : Printed(item));
  };

  using Binding = CParamBinding;
  const auto rule = [](QWidget* control, int field) {
    return Binding::BindNoHandler(control, Field(field), true);
  };
  std::vector<Binding> bindings = {
      Binding::Bind(m_number, Field(1), commitNumber, false),
      Binding::Bind(m_alias, Field(2), commitAlias, false),
      Binding::BindIndirect(
          &m_tsiWidget, Field(3), [this] { CommitTsi(); }, true),
      Binding::Bind(m_cipherKey, Field(4), onCombo(m_cipherKey, position(m_cipherKey, 4)), false),
      Binding::Bind(m_group, Field(5), onCombo(m_group, [this] { CommitGroup(); }), true),
      Binding::Bind(m_mode, Field(5), onCombo(m_mode, [this] { CommitMode(); }), false),
      Binding::Bind(m_multigroup, Field(5),
                    onCombo(m_multigroup, attributeBits(m_multigroup, kMultigroupNumberBits, 2)),
                    true),
      Binding::Bind(m_frequency, Field(6), commitFrequency, false),
      Binding::Bind(m_staticKey, Field(7), onCombo(m_staticKey, position(m_staticKey, 7)), false),
      Binding::Bind(m_classOfUsage, Field(8), onCombo(m_classOfUsage, classOfUsage), true),
      Binding::Bind(m_udslNumber, Field(10), onCombo(m_udslNumber, udslNumber), true),
      Binding::Bind(m_gateway, Field(5),
                    onCombo(m_gateway, attributeBits(m_gateway, kGatewayBit, 5)), true),
      rule(m_group, 9),
  };
  for (int id : {1231, 1027, 1026, 1338, 1339, 1337, 1335, 1336, 1405, 1254, 1242, 1255})
    bindings.push_back(rule(m_byId[id], 1));
  const std::pair<int, int> labels[] = {
      {1244, 2}, {1240, 5}, {1241, 6}, {1250, 6}, {1246, 4}, {1239, 1}, {1248, 5},  {1247, 5},
      {1249, 5}, {1251, 7}, {1238, 1}, {1243, 1}, {1245, 3}, {1356, 8}, {1256, 10}, {1257, 5}};
  for (const auto& [id, field] : labels) bindings.push_back(rule(m_byId[id], field));
  SetBindings(std::move(bindings), kTalkGroupTab);

  m_focusByField = {{1, m_number->Edit()}, {2, m_alias},     {4, m_cipherKey},
                    {5, m_mode},           {6, m_frequency}, {7, m_staticKey},
                    {8, m_classOfUsage},   {9, m_group},     {10, m_udslNumber}};
}

long CParaTalkGroup::Attributes() { return List().Field(GetRecordNumber(), CTalkGroupList::kMode); }

bool CParaTalkGroup::CommitField(int field, QWidget* control, const std::string& text) {
  return SetParameter(Field(field), control, text);
}

bool CParaTalkGroup::CommitCombo(CPageCombo* combo, int field, const std::string& text) {
  if (combo->IsChosen()) return CommitField(field, combo, text);
  return CommitField(field, combo, Store().GetText(ResolveIndex(Field(field), true)));
}

void CParaTalkGroup::CommitNumber() {
  // An entry not in use shows "2047" whatever Number it holds: that text is no value to store.
  if (!m_number->Edit()->isModified() &&
      List().Field(GetRecordNumber(), CTalkGroupList::kNumber) >= CTalkGroupList::kNotInUse)
    return;
  const std::string typed = platform::qt::ToProgramText(m_number->Edit()->text());
  // A number above the list's last entry is refused by its rule, never stored as "not in use".
  const bool tooHigh = std::strtol(typed.c_str(), nullptr, 10) > kMaxNumber;
  if (CommitField(CTalkGroupList::kNumber, m_number,
                  tooHigh && m_number->isEnabled() ? "99000" : typed))
    m_numberPosition = static_cast<int>(List().Field(GetRecordNumber(), CTalkGroupList::kNumber));
}

void CParaTalkGroup::CommitFrequency() {
  if (!CommitField(CTalkGroupList::kFrequency, m_frequency,
                   platform::qt::ToProgramText(m_frequency->Edit()->text())))
    return;
  const CParamIndex index = ResolveIndex(Field(CTalkGroupList::kFrequency), true);
  m_frequencyPosition = static_cast<int>(GridRules().GetStoredNumber(index));
  m_frequency->Edit()->setText(
      Text(GridRules().FrequencyText(static_cast<std::uint16_t>(m_frequencyPosition))));
  m_frequency->Edit()->setModified(false);
}

void CParaTalkGroup::CommitTsi() {
  if (!m_tsi) return;
  if (!CommitField(CTalkGroupList::kTsi, m_tsiWidget, m_tsi->GetTsiText())) {
    m_tsi->FocusCurrentPart();
    return;
  }
  try {
    m_tsi->DisplayTsi(typeTSI(Store().GetText(ResolveIndex(Field(CTalkGroupList::kTsi), true))));
  } catch (const CRulesError&) {
    // A stored text that is no identity stays shown as typed.
  }
}

// A group that is not a single group has no identity of its own; a group that is not a UDSL
// group has no UDSL number.
void CParaTalkGroup::CommitGroup() {
  if (!m_group->IsChosen()) {
    CommitCombo(m_group, CTalkGroupList::kMode, "");
    return;
  }
  const int kind = m_group->currentIndex();
  const long value = (Attributes() & ~kMultigroupBit) | ((kind & 1) ? kMultigroupBit : 0);
  if (!CommitField(CTalkGroupList::kMode, m_group, Printed(value))) return;
  if (!CommitField(CTalkGroupList::kUdslGroup, m_group, kind == kUdsl ? "1" : "0")) return;
  if (kind != kSingle && m_tsi) {
    m_tsi->SetTexts("0", "0", "0");
    m_tsi->Redraw();
    CommitField(CTalkGroupList::kTsi, m_tsiWidget, "0 0 0");
  }
  if (kind != kUdsl) {
    m_udslNumber->Show(0);
    CommitField(CTalkGroupList::kUdslNumber, m_udslNumber, "0");
  }
}

// A direct-mode group is a single group of class "5: Selected Group", no UDSL group and in no
// multigroup.
void CParaTalkGroup::CommitMode() {
  if (!m_mode->IsChosen()) {
    CommitCombo(m_mode, CTalkGroupList::kMode, "");
    return;
  }
  if (m_mode->currentIndex() == 0) {
    CommitField(CTalkGroupList::kMode, m_mode, Printed(Attributes() & ~kDirectBit));
    return;
  }
  m_group->Show(kSingle);
  m_udslNumber->Show(0);
  if (!CommitField(CTalkGroupList::kUdslNumber, m_udslNumber, "0")) return;
  if (!CommitField(CTalkGroupList::kUdslGroup, m_group, "0")) return;
  m_classOfUsage->Show(2);
  if (!CommitField(8, m_classOfUsage, "4")) return;
  CommitField(CTalkGroupList::kMode, m_mode,
              Printed((Attributes() & ~(kDirectBit | kMultigroupBit)) | kDirectBit));
}

void CParaTalkGroup::AllNetMni() {
  if (!m_tsi) return;
  std::string mcc, mnc, ssi;
  m_tsi->GetTexts(mcc, mnc, ssi);
  m_tsi->SetTexts("1000", "00000", ssi);
  m_tsi->Redraw();
  CommitTsi();
}

void CParaTalkGroup::StepNumber(int delta) {
  if (m_number->Edit()->isModified()) CommitNumber();
  if (IsErrorPending()) return;
  const CParamIndex index = ResolveIndex(Field(CTalkGroupList::kNumber), true);
  long lowest = std::strtol(Store().GetMin(index).c_str(), nullptr, 10);
  m_numberPosition =
      static_cast<int>(std::clamp<long>(m_numberPosition + delta, lowest, kMaxNumber));
  m_number->Edit()->setText(Text(Store().Format(index, m_numberPosition)));
  m_number->Edit()->setModified(true);
}

int CParaTalkGroup::FrequencyStep() {
  return ChannelStep(Store().GetText(CParamIndex(901, 1)), Store().GetText(CParamIndex(901, 2)));
}

void CParaTalkGroup::StepFrequency(int delta) {
  if (m_frequency->Edit()->isModified()) CommitFrequency();
  if (IsErrorPending()) return;
  const CParamIndex index = ResolveIndex(Field(CTalkGroupList::kFrequency), true);
  const long lowest = std::strtol(Store().GetMin(index).c_str(), nullptr, 10);
  const long highest = std::strtol(Store().GetMax(index).c_str(), nullptr, 10);
  m_frequencyPosition = static_cast<int>(
      std::clamp<long>(m_frequencyPosition + delta * FrequencyStep(), lowest, highest));
  m_frequency->Edit()->setText(
      Text(GridRules().FrequencyText(static_cast<std::uint16_t>(m_frequencyPosition))));
  m_frequency->Edit()->setModified(true);
}

void CParaTalkGroup::MakeTsi() {
  delete m_tsi;
  const CParamIndex index = ResolveIndex(Field(CTalkGroupList::kTsi), true);
  m_tsi = new CEditTSI(m_tsiPlace, 1234, index, Store());
  m_tsiWidget = m_tsi;
  connect(m_tsi, &CEditTSI::partLeft, this, [this] { CommitTsi(); });
  try {
    m_tsi->SetTsi(typeTSI(Store().GetText(index)));
  } catch (const CRulesError&) {
    m_tsi->ShowText(Store().GetText(index));
  }
  m_tsi->CreateAndShow(0, 0);
  m_tsiPlace->setMinimumSize(m_tsi->size());
}

// A class of usage the list does not offer is replaced by the rule's default when shown; a
// default the list does not offer either shows no class, never the one of the entry shown before.
void CParaTalkGroup::ShowClassOfUsage() {
  const CParamIndex index = ResolveIndex(Field(8), true);
  const auto show = [this](long value) {
    const long* found = std::find(std::begin(kClassesOfUsage), std::end(kClassesOfUsage), value);
    if (found == std::end(kClassesOfUsage)) return false;
    m_classOfUsage->Show(static_cast<int>(found - std::begin(kClassesOfUsage)));
    return true;
  };
  if (show(List().Number(index))) return;
  try {
    if (Store().SetDefault(index)) MarkChanged();
  } catch (const CRulesError& error) {
    Host().SetStatusText(error.GetMessage());
  }
  if (!show(List().Number(index))) m_classOfUsage->Show(-1);
}

void CParaTalkGroup::ShowGroup(int entry) {
  SetRecordNumber(entry);
  m_entryEdit->setText(QString::number(entry));
  m_entryEdit->setModified(false);

  CTalkGroupList list = List();
  const int count = list.CountGroups();
  const bool room = count < list.Capacity();
  const bool enabled[] = {
      count > 1 && entry > 1, count > 1 && entry<count, count> 1, count > 1, count != 0, room,
      count != 0 && room};
  for (std::size_t i = 0; i < m_listButtons.size(); ++i)
    m_listButtons[i]->setProperty("listEnabled", enabled[i]);

  m_alias->setText(Text(Store().GetText(ResolveIndex(Field(CTalkGroupList::kAlias), true))));
  m_alias->setModified(false);

  const CParamIndex frequency = ResolveIndex(Field(CTalkGroupList::kFrequency), true);
  m_frequencyPosition = static_cast<int>(GridRules().GetStoredNumber(frequency));
  m_frequency->Edit()->setText(
      Text(GridRules().FrequencyText(static_cast<std::uint16_t>(m_frequencyPosition))));
  m_frequency->Edit()->setModified(false);

  m_cipherKey->clear();
  int first = 0, last = -1;
  if (Store().GetListRange(CParamIndex(kGroupKeys, CParamIndex::kAny), first, last))
    for (int key = first; key <= last; ++key)
      m_cipherKey->addItem(Text(Store().GetText(CParamIndex(kGroupKeys, key))));
  m_cipherKey->Show(static_cast<int>(list.Field(entry, 4)));

  ShowClassOfUsage();

  const long attributes = list.Field(entry, CTalkGroupList::kMode);
  m_mode->Show(attributes & kDirectBit ? 1 : 0);
  m_group->Show(list.Field(entry, CTalkGroupList::kUdslGroup) != 0 ? kUdsl
                : (attributes & kMultigroupBit)                    ? kMultigroup
                                                                   : kSingle);
  const long udsl = list.Field(entry, CTalkGroupList::kUdslNumber);
  m_udslNumber->Show(udsl == 31 ? -1 : static_cast<int>(udsl));
  m_multigroup->Show(static_cast<int>((attributes & kMultigroupNumberBits) >> 2));
  m_gateway->Show(attributes & kGatewayBit ? 1 : 0);
  m_staticKey->Show(static_cast<int>(list.Field(entry, 7)));

  const long number = list.Field(entry, CTalkGroupList::kNumber);
  if (number >= CTalkGroupList::kNotInUse) {
    m_number->Edit()->setText("2047");
  } else {
    m_numberPosition = static_cast<int>(number);
    m_number->Edit()->setText(QString::number(number));
  }
  m_number->Edit()->setModified(false);

  MakeTsi();
  // Committing the Number shown refreshes every binding; an entry not in use is only refreshed.
  if (number >= CTalkGroupList::kNotInUse)
    RefreshAll();
  else
    CommitField(CTalkGroupList::kNumber, m_number,
                platform::qt::ToProgramText(m_number->Edit()->text()));
}

bool CParaTalkGroup::SelectGroup(int entry, bool validate) {
  CTalkGroupList list = List();
  if (list.IsOlderRadio() && entry > 200) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "NXA500 and NXB500 Terminals Only have 200 Talk Group \nYou are attempting to "
                  "dispaly Group %d\n",
                  entry);
    CMessage::Warning(std::string(text) +
                      "Talk Group 200 will be displayed (last valid TalkGroup for NXA500 and "
                      "NXB500 Terminals");
    entry = 200;
  } else if (entry > CTalkGroupList::kEntries || entry < 1) {
    CMessage::Warning("Invalid Talk Group Selection - " + std::to_string(entry));
    m_entryEdit->setText(QString::number(GetRecordNumber()));
    return false;
  }
  const int count = list.CountGroups();
  if (entry > count) entry = count == 0 ? 1 : count;
  if (validate && !ValidatePage()) {
    // The selector goes on naming the entry being edited.
    m_entryEdit->setText(QString::number(GetRecordNumber()));
    m_entryEdit->setModified(false);
    return false;
  }
  ShowGroup(entry);
  return validate;
}

bool CParaTalkGroup::SelectRecord(int record) {
  SelectGroup(record, false);
  return GetRecordNumber() == record;
}

void CParaTalkGroup::OnEntryEdited() {
  if (m_entryEdit->text().isEmpty()) return;
  ChooseTypedEntry();
  m_entryEdit->setFocus();
  m_entryEdit->end(false);
}

// 0 or a text that is no number choose entry 1; a number past the entries in use, the last.
void CParaTalkGroup::ChooseTypedEntry() {
  if (!m_entryEdit->isModified()) return;
  m_entryEdit->setModified(false);
  const int count = CountGroups();
  bool ok = false;
  const long typed = m_entryEdit->text().trimmed().toLong(&ok);
  if (!ok || typed == 0)
    m_entryEdit->setText("1");
  else if (static_cast<unsigned long>(typed) > static_cast<unsigned long>(count))
    m_entryEdit->setText(QString::number(count == 0 ? 1 : count));
  SelectGroup(m_entryEdit->text().toInt(), true);
}

bool CParaTalkGroup::IsControlEnabled(QWidget* control, bool parameterEnabled) {
  for (QPushButton* button : m_listButtons)
    if (control == button) return button->property("listEnabled").toBool();
  const int mode = m_mode->currentIndex();
  const int kind = m_group->currentIndex();
  if (control == m_group) return mode != 1 && parameterEnabled;
  if (control == m_classOfUsage)
    return Store().IsParameterEnabled(CParamIndex(kMultigroupUsage, 0, 0)) && kind == kSingle &&
           mode == 0 && parameterEnabled;
  if (control == m_multigroup) return mode == 0 && kind == kMultigroup && parameterEnabled;
  if (control == m_udslNumber) return mode == 0 && kind == kUdsl && parameterEnabled;
  if (control == m_tsiWidget && m_tsi) {
    const bool single = kind == kSingle;
    m_tsi->DisableMccCell(!single);
    m_tsi->DisableMncCell(!single);
    m_tsi->DisableSsiCell(!single);
    return parameterEnabled;
  }
  if (control == m_allNetMni)
    return kind == kSingle && m_listButtons[4]->property("listEnabled").toBool();
  if (control == m_gateway) {
    if (mode == 0) return false;
    if (mode == 1) return m_gatewayCapable && parameterEnabled;
    return parameterEnabled;
  }
  return true;
}

bool CParaTalkGroup::GotoParameter(const CParamIndex& index) {
  const int number = index.GetIndex();
  if (number < kTable || number > kTable + 9) return CParameterDlg::GotoParameter(index);
  SelectGroup(index.GetSubIndex1() + 200 * (number - kTable), false);
  auto control = m_focusByField.find(index.GetSubIndex2());
  QWidget* target = index.GetSubIndex2() == CTalkGroupList::kTsi ? m_tsiWidget
                    : control != m_focusByField.end()            ? control->second
                                                                 : nullptr;
  // The base records the parameter gone to; the field's control is found here, by field.
  CParameterDlg::GotoParameter(index);
  if (target && target->isEnabled()) {
    target->setFocus();
    SetCurrentControl(target);
  }
  return target != nullptr;
}

bool CParaTalkGroup::WriteDefault(const CParamIndex& index) {
  const bool number = index.GetIndex() >= kTable && index.GetIndex() <= kTable + 9 &&
                      index.GetSubIndex2() == CTalkGroupList::kNumber;
  return number ? Store().SetText(index, "0") : CParameterDlg::WriteDefault(index);
}

// A field of the table is shown again as the entry is shown.
void CParaTalkGroup::SetToDefault() {
  const CParamIndex index = CurrentParameter();
  if (index.GetIndex() >= kTable && index.GetIndex() <= kTable + 9) {
    try {
      if (WriteDefault(index)) MarkChanged();
    } catch (const CRulesError& error) {
      Host().SetStatusText(error.GetMessage());
      return;
    }
    RefreshAll();
    Host().SetParameterError(false);
    Host().SetStatusText("");
    ShowGroup(GetRecordNumber());
    return;
  }
  CParameterDlg::SetToDefault();
}

void CParaTalkGroup::Reorder(bool byName) {
  if (IsErrorPending()) return;
  {
    platform::qt::WaitCursor wait;  // while the list operation runs
    CTalkGroupList list = List();
    list.ApplyOrder(list.SortedOrder(byName));
  }
  MarkChanged();
  SelectGroup(1, false);
}

void CParaTalkGroup::InsertNew() {
  if (IsErrorPending()) return;
  CTalkGroupList list = List();
  if (list.CountGroups() >= list.Capacity()) return;
  const int record = GetRecordNumber();
  const bool empty =
      record == 1 && list.Field(1, CTalkGroupList::kNumber) >= CTalkGroupList::kNotInUse;
  const int target = empty ? 1 : record + 1;
  try {
    platform::qt::WaitCursor wait;  // while the list operation runs
    list.OpenEntry(record);
    list.SetNewEntry(target);
  } catch (const CRulesError& error) {
    Host().SetStatusText(error.GetMessage());
  }
  MarkChanged();
  SelectGroup(target, !empty);
  SelectGroup(target, false);
}

void CParaTalkGroup::InsertCopy() {
  if (IsErrorPending()) return;
  CTalkGroupList list = List();
  const int count = list.CountGroups();
  if (count == 0 || count >= list.Capacity()) return;
  {
    platform::qt::WaitCursor wait;  // while the list operation runs
    list.OpenEntry(GetRecordNumber());
  }
  MarkChanged();
  SelectGroup(GetRecordNumber() + 1, true);
}

bool CParaTalkGroup::ConfirmDelete(int entry) {
  CTalkGroupList list = List();
  const auto confirmed = [](const char* where) {
    return CMessage::Warning(
               std::string("Are you sure you want to delete a talk group that is in ") + where,
               mb::YESNO) == IDYES;
  };
  if (list.InMultigroup(entry) && !confirmed("a multigroup")) return false;
  if (list.InUdsl(entry) && !confirmed("a UDSL")) return false;
  if (list.InEnabledFolder(entry) && !confirmed("a Folder")) return false;
  return true;
}

void CParaTalkGroup::DeleteSelected() {
  if (IsErrorPending()) return;
  const int record = GetRecordNumber();
  CTalkGroupList list = List();
  if (list.CountGroups() == 0 || !ConfirmDelete(record)) return;
  {
    platform::qt::WaitCursor wait;  // while the list operation runs
    list.DeleteEntry(record);
  }
  MarkChanged();
  const int count = list.CountGroups();
  SelectGroup(count <= 1 ? 1 : std::min(record, count), false);
}
