// The navigation-card pages. A card's value means what its type says: a number (shown one
// higher) in the card's edit, or the position of an entry in the list the type opens. A list
// the page cannot show a stored value in leaves that value as it is.

#include <QLabel>
#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>

#include "editing/EditingStore.h"
#include "editing/PageControls.h"
#include "model/ChoiceValues.h"
#include "model/Relations.h"
#include "model/TabIndex.h"
#include "pages/userif/UserIfPages.h"
#include "platform/qt/ProgramText.h"

namespace {

// The types whose value is an entry of a list.
constexpr int kCardType = 4, kNetworkType = 6, kScanListType = 7, kFolderType = 8;
// The only type whose number the user types.
constexpr int kNumberType = 1;

constexpr int kNetworkNames = 1121, kNetworks = 30;
constexpr int kScanLists = 10;
constexpr int kFolderNames = 3800, kUserFolders = 200;

// The ids of a card's controls: these + the card's number.
constexpr int kLabelId = 100, kTypeId = 200, kValueId = 300, kTargetId = 400;

// "Card #1", "Card #2" and so on: the captions of the cards' rows.
const char* CardCaption(int number) {
  static const std::vector<std::string> kCaptions = [] {
    std::vector<std::string> captions;
    for (int card = 1; card <= 12; ++card) captions.push_back("Card #" + std::to_string(card));
    return captions;
  }();
  return kCaptions.at(number - 1).c_str();
}

// The current page stores card entries 20 to 23 as cards 21, 23, 24 and 25.
long RemappedCard(int entry) {
  constexpr long kRemapped[] = {21, 23, 24, 25};
  return entry >= 20 && entry <= 23 ? kRemapped[entry - 20] : entry;
}

long Number(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

// The number an edit shows; a text that holds a letter the code page lacks is no number.
long ShownNumber(const QLineEdit& edit) {
  const platform::Narrowed<std::string> text = platform::qt::ToProgramText(edit.text());
  return text.IsWhole() ? Number(text.text) : 0;
}

// The entry that stands for `value`, or -1 when none does.
int EntryOf(const std::vector<long>& values, long value) {
  const auto found = std::find(values.begin(), values.end(), value);
  return found == values.end() ? -1 : static_cast<int>(found - values.begin());
}

}  // namespace

struct CNavCardPage::Card {
  int number;
  QLabel* label;
  CPageCombo* type;
  CSpinEdit* value;
  CPageCombo* target;
  std::vector<long> targetValues;  // the stored value of each target entry
};

CNavCardPage::CNavCardPage(int dialogId, const Form& form, CPageHost& host, QWidget* parent)
    : CParameterDlg(dialogId, host, parent), m_form(form) {
  using namespace page;
  // One row a card; leaving the page checks every type, then the numbers, then the targets,
  // then the labels.
  std::vector<page::Control> rows;
  std::vector<int> checkOrder;
  for (int id : {kTypeId, kValueId, kTargetId, kLabelId})
    for (int number = 1; number <= form.cards; ++number) checkOrder.push_back(id + number);
  for (int number = 1; number <= form.cards; ++number) {
    const int row = number - 1;
    rows.push_back(Note(kLabelId + number, CardCaption(number), P(form.number, number, 1))
                       .ControlRule()
                       .At(row, 0));
    rows.push_back(Own(Combo(kTypeId + number, "", P(form.number, number, 1), {}), [this, row] {
                     CommitType(*m_cards.at(row));
                   }).At(row, 1));
    rows.push_back(Own(SpinEdit(kValueId + number, "", P(form.number, number, 2)),
                       [this, row] { CommitValue(*m_cards.at(row)); })
                       .Limit(3)
                       .ControlRule()
                       .At(row, 2));
    rows.push_back(Own(Combo(kTargetId + number, "", P(form.number, number, 2), {}),
                       [this, row] { CommitTarget(*m_cards.at(row)); })
                       .ControlRule()
                       .At(row, 3));
  }
  // The cards are shown and the page refreshed once each card's lists are known.
  LayOutPage(kUserIfTab, {{nullptr, rows}}, checkOrder);

  const auto typeTexts = Store().GetListTexts(CParamIndex(form.number, 1, 1));
  const std::span<const int> typeValues = choice_values::Of(form.number);
  for (int entry = 0; entry < static_cast<int>(typeTexts.size()); ++entry)
    m_typeValues.push_back(static_cast<std::size_t>(entry) < typeValues.size()
                               ? typeValues[static_cast<std::size_t>(entry)]
                               : entry);
  for (int number = 1; number <= form.cards; ++number) {
    auto card = std::make_unique<Card>(Card{number,
                                            Control<QLabel>(kLabelId + number),
                                            Control<CPageCombo>(kTypeId + number),
                                            Control<CSpinEdit>(kValueId + number),
                                            Control<CPageCombo>(kTargetId + number),
                                            {}});
    for (const std::string& text : typeTexts)
      card->type->addItem(platform::qt::FromProgramText(text));
    card->type->setObjectName(QString("type%1").arg(number));
    card->value->setObjectName(QString("value%1").arg(number));
    card->target->setObjectName(QString("target%1").arg(number));

    Card* shown = card.get();
    connect(card->type, &QComboBox::activated, this, [this, shown] { CommitType(*shown); });
    connect(card->type, &CPageCombo::focusLost, this, [this, shown] { CommitType(*shown); });
    connect(card->value->Edit(), &CPageEdit::focusLost, this,
            [this, shown] { CommitValue(*shown); });
    connect(card->value, &CSpinEdit::stepped, this,
            [this, shown](int delta) { StepValue(*shown, delta); });
    connect(card->target, &QComboBox::activated, this, [this, shown] { CommitTarget(*shown); });
    connect(card->target, &CPageCombo::focusLost, this, [this, shown] { CommitTarget(*shown); });
    m_cards.push_back(std::move(card));
  }
  for (const auto& card : m_cards) ShowCard(*card);
  RefreshAll();
}

CNavCardPage::~CNavCardPage() = default;

CParaSoftKeyNavCard::CParaSoftKeyNavCard(CPageHost& host, QWidget* parent)
    : CNavCardPage(kDialogId, {3430, 4, false}, host, parent) {}

CParaSoftKeyNavCardNew::CParaSoftKeyNavCardNew(CPageHost& host, QWidget* parent)
    : CNavCardPage(kDialogId, {3431, 12, true}, host, parent) {}

CNavCardPage::Card* CNavCardPage::CardOf(const QWidget* control) {
  for (const auto& card : m_cards)
    if (control == card->type || control == card->value || control == card->target ||
        control == card->label)
      return card.get();
  return nullptr;
}

// The type entry the card's list shows (-1 for none), which decides its other controls.
int CNavCardPage::ShownType(const Card& card) const { return card.type->currentIndex(); }

bool CNavCardPage::IsListType(int type) const {
  return type == kCardType || type == kNetworkType || type == kScanListType ||
         (m_form.current && type == kFolderType);
}

// A card shows its number or its list, never both.
bool CNavCardPage::IsParameterVisible(const CParamIndex& index, QWidget* control) {
  const bool visible = CParameterDlg::IsParameterVisible(index, control);
  const Card* card = CardOf(control);
  if (!card) return visible;
  if (control == card->value) return visible && !IsListType(ShownType(*card));
  if (control == card->target) return visible && IsListType(ShownType(*card));
  return visible;
}

// Only a number card's number may be typed; the other numbers are shown disabled.
bool CNavCardPage::IsControlEnabled(QWidget* control, bool parameterEnabled) {
  const Card* card = CardOf(control);
  if (!card) return true;
  if (control == card->value) return parameterEnabled && ShownType(*card) == kNumberType;
  if (control == card->target) return parameterEnabled;
  return true;
}

// After Set to Default the whole card is shown again: its type decides its value's form.
void CNavCardPage::ShowStoredValue(const CParamIndex& index, QWidget* control) {
  if (Card* card = CardOf(control))
    ShowCard(*card);
  else
    CParameterDlg::ShowStoredValue(index, control);
}

void CNavCardPage::ShowCard(Card& card) {
  const long type = Number(Store().GetText(CParamIndex(m_form.number, card.number, 1)));
  card.type->Show(EntryOf(m_typeValues, type));
  FillTargets(card);
  const long value = Number(Store().GetText(CParamIndex(m_form.number, card.number, 2)));
  card.value->Edit()->setText(QString::number(value + 1));
  card.target->Show(EntryOf(card.targetValues, value));
}

void CNavCardPage::FillTargets(Card& card) {
  QStringList texts;
  card.targetValues.clear();
  const auto add = [&](const QString& text, long value) {
    texts.push_back(text);
    card.targetValues.push_back(value);
  };
  switch (const int type = ShownType(card); IsListType(type) ? type : -1) {
    case kCardType: {
      const auto names = Store().GetListTexts(CParamIndex(m_form.number, 1, 2));
      for (int entry = 0; entry < static_cast<int>(names.size()); ++entry)
        add(platform::qt::FromProgramText(names[entry]),
            m_form.current ? RemappedCard(entry) : entry);
      break;
    }
    case kNetworkType:
      add("Automatic Network Selection", 0);
      for (int network = 1; network <= kNetworks; ++network) {
        const std::string name = Store().GetText(CParamIndex(kNetworkNames, network));
        add(name.empty() ? QString(16, '-') : platform::qt::FromProgramText(name), network);
      }
      break;
    case kScanListType:
      add("Current Attached Groups", 0);
      for (int list = 1; list <= kScanLists; ++list) add(QString("UDSL%1").arg(list), list);
      break;
    case kFolderType: {
      add("Favourites", 0);
      for (int folder = 1; folder <= kUserFolders; ++folder) {
        const std::string name = Store().GetText(CParamIndex(kFolderNames, folder));
        add(name.empty()
                ? QString("Folder %1").arg(folder)
                : QString("Folder %1 (%2)").arg(folder).arg(platform::qt::FromProgramText(name)),
            folder);
      }
      long slot = kUserFolders;
      for (const char* text : {"All", "DGNA", "UDSL", "Background"}) add(text, ++slot);
      break;
    }
    default:
      break;
  }
  card.target->clear();
  card.target->addItems(texts);
}

// A type the user did not choose is committed as stored, an unlisted one included. A type other
// than the stored one starts the card afresh, however it is committed (chosen, or left after it
// was refused), so that no card keeps a value its former type gave it.
void CNavCardPage::CommitType(Card& card) {
  const CParamIndex index(m_form.number, card.number, 1);
  if (!card.type->IsChosen()) {
    SetParameter(index, card.type, Store().GetText(index));
    return;
  }
  const long chosen = m_typeValues.at(ShownType(card));
  if (chosen != Number(Store().GetText(index))) {
    StartType(card);
    return;
  }
  SetParameter(index, card.type, std::to_string(chosen));
}

// The edit shows the number one higher; text that is no number stands for 0 and is refused.
void CNavCardPage::CommitValue(Card& card) {
  const long shown = ShownNumber(*card.value->Edit());
  SetParameter(CParamIndex(m_form.number, card.number, 2), card.value, std::to_string(shown - 1));
}

// A target the user did not choose is committed as stored, unless it lies beyond a list of the
// radio's own (its networks, scan lists and folders). The cards' list is the rule's choice
// texts, which need not name every card a radio has: its stored card is left to the rule.
void CNavCardPage::CommitTarget(Card& card) {
  const CParamIndex index(m_form.number, card.number, 2);
  if (card.target->IsChosen()) {
    SetParameter(index, card.target,
                 std::to_string(card.targetValues.at(card.target->currentIndex())));
    return;
  }
  const std::string stored = Store().GetText(index);
  const long last = card.targetValues.empty()
                        ? 0
                        : *std::max_element(card.targetValues.begin(), card.targetValues.end());
  if (ShownType(card) != kCardType && Number(stored) > last) {
    RefuseValue(index, card.target, "Value out of Range (Range:0 to " + std::to_string(last) + ")");
    return;
  }
  SetParameter(index, card.target, stored);
}

// A new type starts its card at its list's first entry or at number 1; the value is stored
// before the type, whose rule may judge it. A folder card starts at the first folder there is
// (Favourites need not be one), and is refused while there is none.
void CNavCardPage::StartType(Card& card) {
  const CParamIndex typeIndex(m_form.number, card.number, 1);
  const CParamIndex valueIndex(m_form.number, card.number, 2);
  FillTargets(card);
  QWidget* shown = card.value;
  int entry = 0;
  if (IsListType(ShownType(card))) {
    if (ShownType(card) == kFolderType) entry = FirstFolderEntry(card);
    if (entry < 0) {
      RefuseValue(typeIndex, card.type, "No Talk Group Folder exists for the card to name");
      return;
    }
    card.target->Show(entry);
    shown = card.target;
  } else {
    card.value->Edit()->setText("1");
  }
  // A list stores its entry's value (0 for the first entry of every other list), a number 1 0.
  const long value = IsListType(ShownType(card)) ? card.targetValues.at(entry) : 0;
  if (SetParameter(valueIndex, shown, std::to_string(value)))
    SetParameter(typeIndex, card.type, std::to_string(m_typeValues.at(ShownType(card))));
}

// The entry of the first folder in use of a folder card's list, or -1 when no folder is.
int CNavCardPage::FirstFolderEntry(const Card& card) {
  const relations::RowList& folders = relations::List(relations::ListId::Folders);
  for (int entry = 0; entry < static_cast<int>(card.targetValues.size()); ++entry)
    if (relations::InUse(folders, Store(), 0, static_cast<int>(card.targetValues[entry])))
      return entry;
  return -1;
}

// A step starts from the number shown and stays within the rule's range, shown one higher.
void CNavCardPage::StepValue(Card& card, int delta) {
  const CParamIndex index(m_form.number, card.number, 2);
  const long lowest = Number(Store().GetMin(index)) + 1;
  const long highest = Number(Store().GetMax(index)) + 1;
  const long shown = ShownNumber(*card.value->Edit());
  card.value->Edit()->setText(QString::number(std::clamp(shown + delta, lowest, highest)));
  CommitValue(card);
}
