#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "app/Message.h"
#include "editing/CyrillicEdit.h"
#include "editing/EditingStore.h"
#include "editing/EntryControls.h"
#include "editing/ListGridRules.h"
#include "editing/PageControls.h"
#include "editing/PageHost.h"
#include "model/CompositeTypes.h"
#include "model/Level1Rules.h"
#include "model/ListRows.h"
#include "model/ProductType.h"
#include "model/Relations.h"
#include "model/RulesError.h"
#include "model/TabIndex.h"
#include "pages/talkgroup/TalkGroupPages.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/TextRoom.h"
#include "platform/qt/WaitCursor.h"

namespace {

constexpr int kTable = 3300;
constexpr relations::ListId kList = relations::ListId::TalkGroups;
constexpr int kMultigroupUsage = 3395;
constexpr int kGroupKeys = 6010;
// The highest Number typed or stepped to, and what Set to Default gives a Number: a talk group in
// use.
constexpr int kMaxNumber = 2000;
constexpr const char* kNumberDefault = "0";

enum GroupKind { kSingle = 0, kMultigroup = 1, kUdsl = 2 };
constexpr long kDirectBit = 0x01;
constexpr long kMultigroupBit = 0x02;
// The parts of field 5 that a list shows and commits on its own.
constexpr PackedField kMultigroupNumber{.shift = 2, .bits = 2, .valueBits = 6};
constexpr PackedField kGateway{.shift = 5, .bits = 1, .valueBits = 6};
// Every bit of field 5 that a list shows.
constexpr long kModeBits = (1L << kMultigroupNumber.valueBits) - 1;

constexpr int kNumberId = 1232;
// The characters an alias takes as it is typed.
constexpr int kAliasLength = 16;
constexpr int kTsiId = 1234;

// Classes of usage offered, each stored as the class minus one.
const std::vector<page::Item> kClassesOfUsage = {{"3: Normal Group - PGS Low Priority", "2"},
                                                 {"4: Normal Group - PGS Normal Priority", "3"},
                                                 {"5: Selected Group", "4"},
                                                 {"6: Normal Group - PGS High Priority", "5"},
                                                 {"8: Always Scanned", "7"}};
const std::vector<page::Item> kUdslNumbers = {{"Reserved"}, {"1"}, {"2"}, {"3"}, {"4"}, {"5"},
                                              {"6"},        {"7"}, {"8"}, {"9"}, {"10"}};

CParamIndex Field(int field) { return CParamIndex(kTable, CParamIndex::kAny, field); }

std::string Printed(long value) { return std::to_string(value); }

QString Text(const std::string& programText) { return platform::qt::FromProgramText(programText); }

}  // namespace

CParaTalkGroup::CParaTalkGroup(CPageHost& host, int entry, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  // The page is built showing the entry it opens with: one in use, or the first.
  SetRecordNumber(std::clamp(entry, 1, CTalkGroupList::kEntries));
  if (List().Field(GetRecordNumber(), CTalkGroupList::kNumber) >= CTalkGroupList::kNotInUse)
    SetRecordNumber(1);
  Build();
  try {
    m_gatewayCapable = IsGatewayCapableType(Store().GetText(CParamIndex(901, 1)));
  } catch (const CRulesError&) {
    m_gatewayCapable = false;
  }
  ShowGroup(GetRecordNumber());
  m_number->Edit()->setFocus();
}

void CParaTalkGroup::Build() {
  using namespace page;
  using Commit = std::function<void()>;
  const Commit alias = [this] { CommitAlias(); };
  const Commit cipherKey = [this] { CommitPosition(m_cipherKey, 4); };
  const Commit staticKey = [this] { CommitPosition(m_staticKey, 7); };
  const Commit group = [this] { CommitGroup(); };
  const Commit mode = [this] { CommitMode(); };
  const Commit number = [this] { CommitNumber(); };
  const Commit frequency = [this] { CommitFrequency(); };
  // ShowGroup shows and refreshes the page once its record's lists and buttons are set.
  LayOutPage(
      kTalkGroupTab,
      {
          Box(1238, "Select Talk Group", Field(1),
              {Button(1026, "<< Prev", Field(1)).ControlRule().At(0, 0),
               Own(Edit(1231, "", Field(1))).Limit(4).ControlRule().At(0, 1),
               Button(1027, "Next >>", Field(1)).ControlRule().At(0, 2)}),
          Box(1255, "Re-order Talk Group List By :", Field(1),
              {Button(1338, "Talk Group Number", Field(1)).ControlRule().At(0, 0),
               Button(1339, "Talk Group Name", Field(1)).ControlRule().At(0, 1)}),
          Box(1254, "Add or Remove Groups", Field(1),
              {Button(1335, "Insert New Group", Field(1)).ControlRule().At(0, 0),
               Button(1336, "Insert Copy of Selected Group", Field(1)).ControlRule().At(0, 1),
               Button(1337, "Delete Selected Group", Field(1)).ControlRule().At(0, 2)}),
          {nullptr,
           {Note(1356, "Single Group Class of Usage", Field(8)).ControlRule().At(0, 0),
            ComboMapped(1355, "", Field(8), kClassesOfUsage).ControlRule().At(0, 1)}},
          Box(1239, "General", Field(1),
              {Note(1243, "Number:", Field(1)).ControlRule().At(0, 0),
               Own(SpinEdit(kNumberId, "", Field(1)), number).Limit(5).At(0, 1),
               Note(1244, "Alias\nText:", Field(2)).ControlRule().At(1, 0),
               Own(Text(1233, "", Field(2)), alias).Limit(kAliasLength).At(1, 1),
               Note(1245, "Subscriber\n Identity", Field(3)).ControlRule().At(2, 0),
               Own(Slot(kTsiId, Field(3)), [this] { CommitTsi(); }).ControlRule().At(2, 1),
               Button(1405, "All Net MNI", Field(1)).ControlRule().At(2, 2),
               Note(1246, "Group\n Cipher Key", Field(4)).ControlRule().At(3, 0),
               Own(Combo(1235, "", Field(4), {}), cipherKey).At(3, 1)}),
          Box(1240, "Attributes", Field(5),
              {Note(1247, "Mode:", Field(5)).ControlRule().At(0, 0),
               Own(Combo(1236, "", Field(5), {{"TRUNKED"}, {"DIRECT MODE"}}), mode).At(0, 1),
               Note(1248, "Group:", Field(5)).ControlRule().At(1, 0),
               // The kind of group is the UDSL-group flag with field 5's multigroup bit.
               Own(Combo(1137, "", Field(9), {{"SINGLE"}, {"MULTIGROUP"}, {"UDSL"}}), group)
                   .ControlRule()
                   .At(1, 1),
               Note(1256, "UDSL Number", Field(10)).ControlRule().At(2, 0),
               Combo(1139, "", Field(10), kUdslNumbers).ControlRule().At(2, 1),
               Note(1249, "Multi Group:", Field(5)).ControlRule().At(3, 0),
               Combo(1138, "", Field(5), NumberItems(0, 3))
                   .Field(kMultigroupNumber)
                   .ControlRule()
                   .At(3, 1)}),
          Box(1241, "Direct Mode", Field(6),
              {Note(1250, "Frequency", Field(6)).ControlRule().At(0, 0),
               Own(SpinEdit(1229, "", Field(6)), frequency).Limit(8).At(0, 1),
               Note(1251, "Static Cipher Key Number", Field(7)).ControlRule().At(1, 0),
               // The radio keeps three bits of the key number: keys 1 to 8.
               Own(Combo(1237, "", Field(7), NumberItems(1, 8)), staticKey).At(1, 1),
               Note(1257, "Gateway Monitoring:", Field(5)).ControlRule().At(2, 0),
               Combo(1258, "", Field(5), {{"Monitor"}, {"Do not monitor"}})
                   .Field(kGateway)
                   .ControlRule()
                   .At(2, 1)}),
      },
      // Leaving the page checks the entry's fields in this order.
      {kNumberId, 1233, kTsiId, 1235, 1137, 1236, 1138, 1229, 1237, 1355, 1139, 1258});
  // The entries in use run from entry 1 without a gap: Set to Default gives a Number in use the
  // one a talk group in use may have, not the rule's "not in use".
  ShowListRows(relations::ListId::TalkGroups);

  m_entryEdit = Control<CPageEdit>(1231);
  m_number = Control<CSpinEdit>(kNumberId);
  m_alias = Control<CCyrillicEdit>(1233);
  m_tsiPlace = Control(kTsiId);
  m_allNetMni = Control<QPushButton>(1405);
  m_cipherKey = Control<CPageCombo>(1235);
  m_mode = Control<CPageCombo>(1236);
  m_group = Control<CPageCombo>(1137);
  m_udslNumber = Control<CPageCombo>(1139);
  m_frequency = Control<CSpinEdit>(1229);
  m_staticKey = Control<CPageCombo>(1237);
  m_classOfUsage = Control<CPageCombo>(1355);
  m_multigroup = Control<CPageCombo>(1138);
  m_gateway = Control<CPageCombo>(1258);
  for (int id : {1026, 1027, 1338, 1339, 1337, 1335, 1336})
    m_listButtons.push_back(Control<QPushButton>(id));

  const auto button = [this](int id, std::function<void()> action) {
    ConnectButton(Control<QPushButton>(id), std::move(action));
  };
  button(1026, [this] { SelectGroup(GetRecordNumber() - 1, true); });
  button(1027, [this] { SelectGroup(GetRecordNumber() + 1, true); });
  button(1338, [this] { SortByNumber(); });
  button(1339, [this] { SortByName(); });
  button(1335, [this] { InsertNew(); });
  button(1336, [this] { InsertCopy(); });
  button(1337, [this] { DeleteSelected(); });
  button(1405, [this] { AllNetMni(); });
  connect(m_entryEdit, &QLineEdit::textEdited, this, &CParaTalkGroup::OnEntryEdited);
  connect(m_entryEdit, &CPageEdit::focusLost, this, &CParaTalkGroup::ChooseTypedEntry);
  // Each list commits on a choice and again when it loses the focus.
  for (const auto& [combo, commit] : {std::pair{m_cipherKey, cipherKey},
                                      {m_staticKey, staticKey},
                                      {m_group, group},
                                      {m_mode, mode}}) {
    connect(combo, &QComboBox::activated, this, commit);
    connect(combo, &CPageCombo::focusLost, this, commit);
  }
  connect(m_number->Edit(), &CPageEdit::focusLost, this, number);
  connect(m_number, &CSpinEdit::stepped, this, &CParaTalkGroup::StepNumber);
  connect(m_alias, &CPageEdit::focusLost, this, alias);
  connect(m_frequency->Edit(), &CPageEdit::focusLost, this, frequency);
  connect(m_frequency, &CSpinEdit::stepped, this, &CParaTalkGroup::StepFrequency);

  m_focusByField = {{1, m_number->Edit()}, {2, m_alias},     {4, m_cipherKey},
                    {5, m_mode},           {6, m_frequency}, {7, m_staticKey},
                    {8, m_classOfUsage},   {9, m_group},     {10, m_udslNumber}};
}

// What a choice of mode or kind starts from: the mode's bits that the lists show. Bits past them (a
// file may bring them), which no list shows and the rule refuses, go with the choice, as they go
// with a multigroup number or a gateway choice; a text that is no number counts as no bits.
long CParaTalkGroup::Attributes() {
  const long stored = List().Field(GetRecordNumber(), CTalkGroupList::kMode);
  return std::max(stored, 0L) & kModeBits;
}

bool CParaTalkGroup::CommitField(int field, QWidget* control, const std::string& text) {
  return SetParameter(Field(field), control, text);
}

std::optional<std::string> CParaTalkGroup::SpinText(int field, CSpinEdit* spin) {
  platform::Narrowed<std::string> text = platform::qt::ToProgramText(spin->Edit()->text());
  if (text.IsWhole()) return std::move(text.text);
  SetTypedText(Field(field), spin, spin->Edit()->text());
  return std::nullopt;
}

bool CParaTalkGroup::CommitCombo(CPageCombo* combo, int field, const std::string& text) {
  if (combo->IsChosen()) return CommitField(field, combo, text);
  return CommitField(field, combo, Store().GetText(ResolveIndex(Field(field), true)));
}

bool CParaTalkGroup::CommitPosition(CPageCombo* combo, int field) {
  return CommitCombo(combo, field, Printed(combo->currentIndex()));
}

void CParaTalkGroup::CommitNumber() {
  const bool typed = m_number->Edit()->isModified();
  // An entry not in use shows "2047" whatever Number it holds: that text is no value to store.
  if (!typed &&
      List().Field(GetRecordNumber(), CTalkGroupList::kNumber) >= CTalkGroupList::kNotInUse)
    return;
  const std::optional<std::string> shown = SpinText(CTalkGroupList::kNumber, m_number);
  if (!shown) return;
  const std::string& text = *shown;
  // A typed Number outside the range the spin steps in (up to the list's last entry) is refused
  // by the page: its rule would take up to 2046, and 2047 or more would end the list. A Number
  // shown as stored (a file or the radio may hold one up to 2046) is checked by its rule alone,
  // so that showing and leaving the entry keeps it.
  const CParamIndex index = ResolveIndex(Field(CTalkGroupList::kNumber), true);
  const std::string lowest = Store().GetMin(index);
  char* end = nullptr;
  const long number = std::strtol(text.c_str(), &end, 10);
  const bool isNumber = end != text.c_str() && *end == '\0';
  if (typed && isNumber && m_number->isEnabled() &&
      (number < std::strtol(lowest.c_str(), nullptr, 10) || number > kMaxNumber)) {
    RefuseValue(index, m_number,
                OutOfRangeMessage(lowest, std::to_string(kMaxNumber), kNumberDefault));
    return;
  }
  if (CommitField(CTalkGroupList::kNumber, m_number, text))
    m_numberPosition = static_cast<int>(List().Field(GetRecordNumber(), CTalkGroupList::kNumber));
}

// An alias the user did not change commits the stored text, so that a visit checks it but never
// changes it: a longer one a file brought is held with its message until it is mended.
void CParaTalkGroup::CommitAlias() {
  if (m_alias->isModified())
    SetTypedText(Field(CTalkGroupList::kAlias), m_alias, m_alias->text());
  else
    CommitField(CTalkGroupList::kAlias, m_alias, StoredText(Field(CTalkGroupList::kAlias)));
}

void CParaTalkGroup::CommitFrequency() {
  const std::optional<std::string> text = SpinText(CTalkGroupList::kFrequency, m_frequency);
  if (!text || !CommitField(CTalkGroupList::kFrequency, m_frequency, *text)) return;
  ShowStoredFrequency();
}

// The frequency as its stored channel gives it, and the spin's position on that channel.
void CParaTalkGroup::ShowStoredFrequency() {
  const CParamIndex index = ResolveIndex(Field(CTalkGroupList::kFrequency), true);
  m_frequencyPosition = static_cast<int>(GridRules().GetStoredNumber(index));
  m_frequency->Edit()->setText(
      Text(GridRules().FrequencyText(static_cast<std::uint16_t>(m_frequencyPosition))));
  m_frequency->Edit()->setModified(false);
}

void CParaTalkGroup::CommitTsi() {
  if (!m_tsi) return;
  if (!CommitField(CTalkGroupList::kTsi, m_tsi, m_tsi->GetTsiText())) {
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
    CommitField(CTalkGroupList::kTsi, m_tsi, "0 0 0");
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

void CParaTalkGroup::StepFrequency(int delta) {
  if (m_frequency->Edit()->isModified()) CommitFrequency();
  if (IsErrorPending()) return;
  const CParamIndex index = ResolveIndex(Field(CTalkGroupList::kFrequency), true);
  m_frequencyPosition = static_cast<int>(SteppedChannel(index, m_frequencyPosition, delta));
  m_frequency->Edit()->setText(
      Text(GridRules().FrequencyText(static_cast<std::uint16_t>(m_frequencyPosition))));
  m_frequency->Edit()->setModified(true);
}

// The identity is made for the group shown; the part the user was in keeps the focus.
void CParaTalkGroup::MakeTsi() {
  const bool focused = m_tsi && m_tsi->isAncestorOf(QApplication::focusWidget());
  const int part = focused ? m_tsi->CurrentColumn() : -1;
  delete m_tsi;
  const CParamIndex index = ResolveIndex(Field(CTalkGroupList::kTsi), true);
  m_tsi = new CEditTSI(m_tsiPlace, kTsiId, index, Store());
  connect(m_tsi, &CEditTSI::partLeft, this, [this] { CommitTsi(); });
  try {
    m_tsi->SetTsi(typeTSI(Store().GetText(index)));
  } catch (const CRulesError&) {
    m_tsi->ShowText(Store().GetText(index));
  }
  m_tsi->CreateAndShow(0, 0);
  m_tsiPlace->setMinimumSize(m_tsi->size());
  if (focused) m_tsi->FocusPart(part);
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

  m_cipherKey->clear();
  int first = 0, last = -1;
  if (Store().GetListRange(CParamIndex(kGroupKeys, CParamIndex::kAny), first, last))
    for (int key = first; key <= last; ++key)
      m_cipherKey->addItem(Text(Store().GetText(CParamIndex(kGroupKeys, key))));

  // The class of usage, the UDSL number, the multigroup and gateway monitoring. A class of usage
  // the list does not offer shows no item and is kept as stored.
  ShowStoredValues();
  ShowOwnLists(nullptr);
  ShowOwnEdits(nullptr);

  MakeTsi();
  // Committing the Number shown refreshes every binding; an entry not in use is only refreshed.
  if (list.Field(entry, CTalkGroupList::kNumber) >= CTalkGroupList::kNotInUse)
    RefreshAll();
  else if (const std::optional<std::string> number = SpinText(CTalkGroupList::kNumber, m_number))
    CommitField(CTalkGroupList::kNumber, m_number, *number);
}

// The keys, the mode and the kind of group, as the entry stores them.
void CParaTalkGroup::ShowOwnLists(const QWidget* except) {
  CTalkGroupList list = List();
  const int entry = GetRecordNumber();
  const long attributes = list.Field(entry, CTalkGroupList::kMode);
  const int kind = list.Field(entry, CTalkGroupList::kUdslGroup) != 0 ? kUdsl
                   : (attributes & kMultigroupBit)                    ? kMultigroup
                                                                      : kSingle;
  const std::pair<CPageCombo*, long> shown[] = {{m_cipherKey, list.Field(entry, 4)},
                                                {m_staticKey, list.Field(entry, 7)},
                                                {m_mode, attributes & kDirectBit ? 1 : 0},
                                                {m_group, kind}};
  for (const auto& [combo, position] : shown)
    if (combo != except) combo->Show(static_cast<int>(position));
}

// The Number, the Alias and the Frequency, as the entry stores them; an entry not in use shows
// "2047" for its Number.
void CParaTalkGroup::ShowOwnEdits(const QWidget* except) {
  const auto shows = [except](const QWidget* control) {
    return !except || (control != except && !control->isAncestorOf(except));
  };
  if (shows(m_number)) {
    const long number = List().Field(GetRecordNumber(), CTalkGroupList::kNumber);
    if (number < CTalkGroupList::kNotInUse) m_numberPosition = static_cast<int>(number);
    m_number->Edit()->setText(number >= CTalkGroupList::kNotInUse ? QString("2047")
                                                                  : QString::number(number));
    m_number->Edit()->setModified(false);
  }
  if (shows(m_alias)) {
    ShowLetters(*m_alias, Field(CTalkGroupList::kAlias), kAliasLength);
    m_alias->setModified(false);
  }
  if (shows(m_frequency)) ShowStoredFrequency();
}

// A choice of mode or kind shows its consequences in other lists before they are committed: the
// lists and edits show what is stored again, but for the control in error, which keeps what the
// user is to correct.
void CParaTalkGroup::ShowOwnValues() {
  ShowOwnLists(CurrentControl());
  ShowOwnEdits(CurrentControl());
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
  if (control == m_tsiPlace && m_tsi) {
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
  QWidget* target = index.GetSubIndex2() == CTalkGroupList::kTsi ? m_tsi
                    : control != m_focusByField.end()            ? control->second
                                                                 : nullptr;
  // The base records the parameter gone to; the field's control is found here, by field.
  CParameterDlg::GotoParameter(index);
  if (target && target->isEnabled()) {
    FocusValueControl(target);
    KeepGoneToCurrent(index, target);
  } else if (target) {
    FocusPageForDisabledValue(target);
  }
  return target != nullptr;
}

void CParaTalkGroup::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    FocusNextInGroup(this, m_entryEdit);
    event->accept();
    return;
  }
  CParameterDlg::keyPressEvent(event);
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
    Host().SetStatusText(TakeDefaultNotice());
    ShowGroup(GetRecordNumber());
    return;
  }
  CParameterDlg::SetToDefault();
}

void CParaTalkGroup::Reorder(bool byName) {
  if (IsErrorPending()) return;
  {
    platform::qt::WaitCursor wait;  // while the list operation runs
    const std::vector<int> order = List().SortedOrder(byName);
    RunListCommand([&](CListRows& rows) { rows.Reorder(kList, 0, order); });
  }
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
  {
    platform::qt::WaitCursor wait;  // while the list operation runs
    RunListCommand([&](CListRows& rows) {
      rows.OpenAfter(kList, 0, record - 1);
      list.SetNewEntry(target);
    });
  }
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
    RunListCommand([&](CListRows& rows) { rows.OpenAfter(kList, 0, GetRecordNumber() - 1); });
  }
  SelectGroup(GetRecordNumber() + 1, true);
}

// The list operations change the store whether or not the entry shown changed.
void CParaTalkGroup::RunListCommand(const std::function<void(CListRows&)>& command) {
  const CParamIndex number = CTalkGroupList::FieldIndex(GetRecordNumber(), CTalkGroupList::kNumber);
  if (RunRowCommand(number, command, Telling::MessageBox)) MarkChanged();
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
    RunListCommand([&](CListRows& rows) { rows.Remove(kList, 0, record - 1); });
  }
  const int count = list.CountGroups();
  SelectGroup(count <= 1 ? 1 : std::min(record, count), false);
}
