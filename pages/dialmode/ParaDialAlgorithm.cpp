/*
 * Edits one dialling algorithm at a time, picked from a list. The constructor builds and connects
 * the controls, then ShowRecord fills them from the store and checks the category. The duplex and
 * half-duplex lists share one stored number, which ShowCallTypes splits and CommitCallTypes joins
 * again. IsControlEnabled applies the rules that depend on the algorithm, the category and the
 * leading digit, using PartsOf for the identity cells. The record number ties these together, so
 * it must be set before values are shown or committed.
 */
#include <QComboBox>
#include <QPushButton>
#include <cstdlib>

#include "editing/EditingStore.h"
#include "editing/EntryControls.h"
#include "editing/ListGridRules.h"
#include "editing/PageControls.h"
#include "model/TabIndex.h"
#include "pages/dialmode/DialModePages.h"
#include "platform/qt/ProgramText.h"

// The number is used as an index without a check, so the caller must keep it within 1 to 21: 4
// reads kNames[3] and gives "4 : PABX #1".
std::string AlgorithmName(int algorithm) {
  static const char* const kNames[] = {
      "Home TETRA Network",
      "Shortened Dialling to Home TETRA Network",
      "Relative Dialling to Home TETRA Network",
      "PABX #1",
      "PABX #2",
      "PABX #3",
      "PABX #4",
      "E164 / PSTN #1",
      "E164 / PSTN #2",
      "E164 / PSTN #3",
      "E164 / PSTN #4",
      "ISDN",
      "Predefined TETRA Network",
      "Visited TETRA Network",
      "Any TETRA Network",
      "Short Number Dialling",
      "Reserved #1",
      "Reserved #2",
      "Reserved #3",
      "Reserved #4",
      "Reserved #5",
  };
  return std::to_string(algorithm) + " : " + kNames[algorithm - 1];
}

namespace {

constexpr int kAlgorithms = 21;
// These controls are looked up again by the code below; ids that appear only in the page's table
// are written there as plain numbers.
constexpr int kDuplex = 1283, kHalfDuplex = 1284, kCategory = 1276, kLeadingDigit = 1282;
constexpr int kForward = 1239, kIncoming = 1235, kOutgoing = 1280;
constexpr int kIncomingMni = 1026, kOutgoingMni = 1027, kSelect = 1317;
// These are parameter numbers, not control ids: 9200 is addressed by algorithm and field, 9210 by
// algorithm alone.
constexpr int kAlgorithmTable = 9200, kCallTypes = 9210;
constexpr int kPhone = 1;  // the Category item

// Which identity parts an algorithm takes: MCC, MNC, SSI.
struct IdentityParts {
  bool mcc, mnc, ssi;
};
// A false part leads to a disabled cell in both identities. The mcc part also governs the two MNI
// buttons, so algorithm 3, which takes only an SSI, has them disabled.
IdentityParts PartsOf(int algorithm) {
  switch (algorithm) {
    case 1:
    case 2:
    case 14:
    case 15:
      return {false, false, false};
    case 3:
      return {false, false, true};
    case 13:
      return {true, true, false};
    default:
      return {true, true, true};
  }
}

// The dial modes and "Disabled", stored as 255.
std::vector<page::Item> DialModesOrDisabled() {
  std::vector<page::Item> items = page::DialModes();
  items.push_back({"Disabled", "255"});
  return items;
}

std::vector<page::Item> AlgorithmItems() {
  // The items are given bare character pointers, so the names live in a static vector that
  // outlasts the page. The pointers are taken only after the vector is complete, because growing
  // it could move the strings.
  static std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (int n = 1; n <= kAlgorithms; ++n) all.push_back(AlgorithmName(n));
    return all;
  }();
  std::vector<page::Item> items;
  for (const std::string& name : names) items.push_back({name.c_str()});
  return items;
}

// The row number is used directly as the stored bit, so ENABLED must stay at row 0 and DISABLED at
// row 1.
const std::vector<page::Item> kEnabledItems = {{"ENABLED"}, {"DISABLED"}};

// The leading digits the list offers, each stored as its character code; "None" stands for
// every other value.
const std::vector<page::Item> kLeadingDigits = {
    {"0", "48"}, {"1", "49"}, {"2", "50"}, {"3", "51"}, {"4", "52"},    {"5", "53"},
    {"6", "54"}, {"7", "55"}, {"8", "56"}, {"9", "57"}, {"*", "42"},    {"#", "35"},
    {"A", "65"}, {"B", "66"}, {"C", "67"}, {"D", "68"}, {"None", "255"}};
// Must equal the code of the "None" item, or ShownText would return a value the list can't show.
const char* const kNoLeadingDigit = "255";

}  // namespace

CParaDialAlgorithm::CParaDialAlgorithm(CPageHost& host, int algorithm, QWidget* parent)
    : CSteppingPage(kDialogId, host, algorithm, kAlgorithms,
                    "Invalid Dial Mode Group Selection - %d", parent) {
  using namespace page;
  // kRecord stands for the algorithm shown, so the controls are built once and serve each record.
  const auto field = [](int f) { return P(kAlgorithmTable, kRecord, f); };
  const CParamIndex callTypes = P(kCallTypes, kRecord);
  BuildPage(
      kDialTab,
      {
          {"Selection",
           {Own(Combo(kSelect, "Select Algorithm:", field(1), AlgorithmItems())).ControlRule()},
           {P(kCallTypes, 1), P(kAlgorithmTable, 1, 1)}},
          {"Outgoing Individual Voice Call Types",
           {Own(Combo(kDuplex, "Duplex Calls:", callTypes, kEnabledItems)),
            Own(Combo(kHalfDuplex, "Half-duplex Calls:", callTypes, kEnabledItems))}},
          {"Parameters",
           {ComboPlusOne(kCategory, "Category:", field(1), {{"Home"}, {"Phone"}, {"Other"}})
                .ControlRule(),
            ComboMapped(1236, "Dial Mode:", field(2), DialModesOrDisabled()),
            ComboPlusOne(1278, "Minimum Dial String Length:", field(3), NumberItems(1, 24)),
            ComboPlusOne(1237, "Maximum Dial String Length:", field(4), NumberItems(1, 24)),
            ComboMapped(kLeadingDigit, "Leading Digit:", field(5), kLeadingDigits),
            Combo(kForward, "Forward Leading Digit:", field(6), {{"Do Not Forward"}, {"Forward"}})
                .ControlRule(),
            Tsi(kIncoming, "Incoming Identity:", field(7)).ControlRule(),
            Button(kIncomingMni, "Set All Network MNI", field(7)).ControlRule(),
            Tsi(kOutgoing, "Outgoing Identity:", field(8)).ControlRule(),
            Button(kOutgoingMni, "Set All Network MNI", field(8)).ControlRule()}},
      });
  AddSelector(Control(kSelect));
  // Both lists edit the same parameter, so a choice in either commits the pair; losing the focus
  // commits too, which covers a visit without a choice.
  for (int id : {kDuplex, kHalfDuplex}) {
    auto* combo = Control<CPageCombo>(id);
    connect(combo, &QComboBox::activated, this, [this, combo] { CommitCallTypes(combo); });
    connect(combo, &CPageCombo::focusLost, this, [this, combo] { CommitCallTypes(combo); });
  }
  // Rows count from 0 and algorithms from 1, so row 3 selects algorithm 4. Picking the algorithm
  // already shown does nothing.
  connect(Control<QComboBox>(kSelect), &QComboBox::activated, this, [this](int item) {
    // A refused change leaves the selector on the algorithm shown.
    if (item + 1 != GetRecordNumber() && !SelectRecord(item + 1))
      Control<CPageCombo>(kSelect)->Show(GetRecordNumber() - 1);
  });
  ConnectButton(Control<QPushButton>(kIncomingMni), [this] { SetAllNetworkMni(kIncoming); });
  ConnectButton(Control<QPushButton>(kOutgoingMni), [this] { SetAllNetworkMni(kOutgoing); });
  // The first record is shown here because a virtual call from a base constructor would not reach
  // this class's ShowRecord.
  ShowRecord(GetRecordNumber());
  Control(kSelect)->setFocus();
}

void CParaDialAlgorithm::ShowRecord(int algorithm) {
  // Has to come first, as ShowCallTypes reads the call types of the current record number.
  ShowRecordValues(algorithm);
  Control<CPageCombo>(kSelect)->Show(algorithm - 1);
  ShowCallTypes();
  // The category is checked as the algorithm is shown; the refresh applies its rules.
  CheckStored(page::P(kAlgorithmTable, page::kRecord, 1), kCategory);
}

// The call types show in their two lists.
void CParaDialAlgorithm::ShowStoredValue(const CParamIndex& index, QWidget* control) {
  // One number feeds two lists, so a refresh of either redraws both.
  if (index.GetIndex() == kCallTypes) return ShowCallTypes();
  CParameterDlg::ShowStoredValue(index, control);
}

void CParaDialAlgorithm::ShowCallTypes() {
  // A negative result leaves both lists without a selection. Otherwise a set bit means disabled: 2
  // shows duplex calls as ENABLED and half-duplex calls as DISABLED. Higher bits are not shown.
  const long bits = GridRules().GetStoredNumber(CParamIndex(kCallTypes, GetRecordNumber()));
  Control<CPageCombo>(kDuplex)->Show(bits < 0 ? -1 : static_cast<int>(bits & 1));
  Control<CPageCombo>(kHalfDuplex)->Show(bits < 0 ? -1 : static_cast<int>((bits >> 1) & 1));
}

// A visit without a choice checks the stored value as it is.
bool CParaDialAlgorithm::CommitCallTypes(QWidget* from) {
  const CParamIndex index(kCallTypes, GetRecordNumber());
  auto* duplex = Control<CPageCombo>(kDuplex);
  auto* halfDuplex = Control<CPageCombo>(kHalfDuplex);
  std::string text = Store().GetText(index);
  // A new number is made only if the user chose something and both lists have a row, since a row
  // of -1 would distort the sum. Duplex disabled with half-duplex enabled gives 1 + 2 × 0 = 1;
  // both disabled gives 3.
  if ((duplex->IsChosen() || halfDuplex->IsChosen()) && duplex->currentIndex() >= 0 &&
      halfDuplex->currentIndex() >= 0)
    text = std::to_string(duplex->currentIndex() + 2 * halfDuplex->currentIndex());
  // ValidatePage passes no control, and the duplex list then stands for the pair.
  return SetParameter(index, from ? from : duplex, text);
}

bool CParaDialAlgorithm::ValidatePage() {
  if (!CParameterDlg::ValidatePage()) return false;
  // The call types are committed only after the other values pass, and only if their list is not
  // hidden within the page. isVisibleTo(this) answers that even while the page itself is not on
  // screen.
  return !Control(kDuplex)->isVisibleTo(this) || CommitCallTypes(nullptr);
}

void CParaDialAlgorithm::SetAllNetworkMni(int identity) {
  auto* entry = Control(identity)->findChild<CEditTSI*>();
  std::string mcc, mnc, ssi;
  // The SSI is read first and put back, so only the MCC and MNC change.
  entry->GetTexts(mcc, mnc, ssi);
  entry->SetTexts("1000", "00000", ssi);
  entry->Redraw();
  // The rebuilt identity is committed at once, to field 7 for the incoming and field 8 for the
  // outgoing one.
  SetParameter(page::P(kAlgorithmTable, page::kRecord, identity == kIncoming ? 7 : 8),
               Control(identity), entry->BuildTsiText());
}

// A leading digit the list has no item for shows as "None"; like any value the user did not
// choose, it is kept as stored.
std::string CParaDialAlgorithm::ShownText(const CParamIndex& index, const std::string& stored) {
  if (index.GetIndex() != kAlgorithmTable || index.GetSubIndex2() != 5) return stored;
  // Codes are compared as numbers, so leading zeros make no difference. A stored 52 matches the
  // item "4" and is returned as it is; 36 matches none and shows as "None". Text that is no number
  // reads as 0, which also matches none.
  const long code = std::strtol(stored.c_str(), nullptr, 10);
  for (const page::Item& digit : kLeadingDigits)
    if (std::strtol(digit.value, nullptr, 10) == code) return stored;
  return kNoLeadingDigit;
}

// The selector shows while the call types or the categories show, whichever algorithm is shown.
bool CParaDialAlgorithm::IsParameterVisible(const CParamIndex& index, QWidget* control) {
  if (control == Control(kSelect))
    return Store().IsParameterVisible(CParamIndex(kCallTypes, 1)) ||
           Store().IsParameterVisible(CParamIndex(kAlgorithmTable, 1, 1));
  return CParameterDlg::IsParameterVisible(index, control);
}

bool CParaDialAlgorithm::IsControlEnabled(QWidget* control, bool parameterEnabled) {
  const int algorithm = GetRecordNumber();
  const IdentityParts parts = PartsOf(algorithm);
  if (control == Control(kIncomingMni) || control == Control(kOutgoingMni))
    return parts.mcc && parameterEnabled;
  // The category can be changed for algorithms 16 to 21 only.
  if (control == Control(kCategory)) return algorithm >= 16 && parameterEnabled;
  if (control == Control(kForward)) {
    // Both conditions are read from the lists as shown, not from the store: there must be a
    // leading digit to forward, and the category must be Phone.
    auto* leading = Control<QComboBox>(kLeadingDigit);
    return leading->currentText() != "None" &&
           Control<QComboBox>(kCategory)->currentIndex() == kPhone && parameterEnabled;
  }
  if (control == Control(kIncoming) || control == Control(kOutgoing)) {
    // Asking about an identity also sets its cells. The control as a whole follows only
    // parameterEnabled, so for algorithm 1 it can be enabled while its three cells are disabled.
    auto* entry = control->findChild<CEditTSI*>();
    entry->DisableMccCell(!parts.mcc);
    entry->DisableMncCell(!parts.mnc);
    entry->DisableSsiCell(!parts.ssi);
    return parameterEnabled;
  }
  // The algorithm selector ends here and stays enabled, so the user can still move to another
  // algorithm.
  return true;
}
