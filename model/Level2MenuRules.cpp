// Cross-parameter rules of the general menu, the subject cards, network selection and the
// navigate-to-card shortcuts.

#include <array>
#include <utility>

#include "model/CrossRuleFamilies.h"
#include "model/Level2KeySets.h"
#include "model/RelationRules.h"
#include "model/UiCrossRule.h"

namespace {

// Ends a list before its last element; CheckUniqueInList compares nothing from this mark on.
constexpr std::int64_t kListEnd = 0xFF;
constexpr std::int64_t kCardStatus = 1;
constexpr std::int64_t kCardNetworkSelection = 6;
constexpr std::int64_t kCardScanLists = 7;
constexpr std::int64_t kCardFolders = 8;
constexpr std::int64_t kShortcutAnyMenuEntry = 254;

// Returns the first and last sub-index of the list. Callers that walk from the first one take a
// negative value as a list without elements, so they must test it before building an index from
// it.
std::pair<int, int> ListRange(Level2RuleContext& context, int number) {
  const CParamIndex list(number, CParamIndex::kAny);
  return {context.Store().GetListFirst(list), context.Store().GetListLast(list)};
}

// Looks at the whole range and does not stop at an end mark, unlike CheckUniqueInList. A list
// without elements holds nothing.
bool ListHolds(Level2RuleContext& context, int number, std::int64_t value) {
  const auto [first, last] = ListRange(context, number);
  if (first < 0) return false;
  for (int s = first; s <= last; ++s)
    if (context.Value(CParamIndex(number, s)) == value) return true;
  return false;
}

// An unused network identity holds a number from 0xFFC000 to 0xFFFFFF.
bool IsUnusedNetworkIdentity(std::int64_t identity) {
  return identity >= 0xFFC000 && identity <= 0xFFFFFF;
}

// With the UTF-16 set, spaces and tabs are skipped and the first other character decides: a zero
// there ends the text, so space, space, zero is blank whatever follows. With the 8-bit set only
// spaces are skipped, so a tab counts as text. An empty text is blank in both.
bool IsBlankText(Level2RuleContext& context, const CParamIndex& index) {
  if (context.IsUtf16CharacterSet()) {
    if (context.Utf16CharacterCount(index) == 0) return true;
    for (char16_t c : context.Utf16(index)) {
      if (c == u' ' || c == u'\t') continue;
      return c == 0;
    }
    return true;
  }
  return context.Text(index).find_first_not_of(' ') == std::string::npos;
}

// The later elements of the list, up to its first end mark, must not repeat this element.
bool CheckUniqueInList(Level2RuleContext& context, const CParamIndex& index, std::string& message) {
  const int number = index.GetIndex();
  const std::int64_t value = context.Value(index);
  const int last = ListRange(context, number).second;
  // Looking only at later elements reports a pair once, at its earlier element: in 4, 7, 4, 0xFF
  // the first 4 fails and the second passes. The end mark is tested before the comparison, so a
  // run of 0xFF at the tail is not reported as repeated entries.
  for (int s = index.GetSubIndex1() + 1; s <= last; ++s) {
    const std::int64_t later = context.Value(CParamIndex(number, s));
    if (later == kListEnd) break;
    if (later == value) {
      message += "Subject File entry not unique";
      return false;
    }
  }
  return true;
}

// Needs at least two elements of 1101 outside the unused range, then a text in 8645. A list
// without elements leaves the count at 0 and fails with the first message.
bool CheckNetworkSelectionCard(Level2RuleContext& context, std::string& message) {
  const auto [first, last] = ListRange(context, 1101);
  int configured = 0;
  for (int s = first; first >= 0 && s <= last; ++s)
    if (!IsUnusedNetworkIdentity(context.Value(CParamIndex(1101, s)))) ++configured;
  if (configured < 2) {
    message += "More than one MNI must be configured in [1101.s]";
    return false;
  }
  if (IsBlankText(context, CParamIndex(8645))) {
    message += "SUBJECT_SELECTION_TEXT [8645] must not be null or all spaces";
    return false;
  }
  return true;
}

// Bit value 4 of 3363.0 to 3363.9 is the enable tested here, so a value of 5 counts as enabled and
// a value of 3 does not.
bool AnyScanListCardEnabled(Level2RuleContext& context) {
  for (int list = 0; list <= 9; ++list)
    if (context.Value(CParamIndex(3363, list)) & 4) return true;
  return false;
}

bool CheckGeneralMenu(Level2RuleContext& context, const CParamIndex& index, std::string& message) {
  return CheckUniqueInList(context, index, message);
}

// The card number picks an extra condition. Folders and scan lists go on to the uniqueness test
// when their condition holds; the network selection card returns the answer of its own check
// directly.
bool CheckSubjectCard(Level2RuleContext& context, const CParamIndex& index, std::string& message) {
  switch (context.Value(index)) {
    case kCardFolders:
      if (!context.IsVisible(CParamIndex(3800, 0))) {
        message += "Invalid option for the connected radio";
        return false;
      }
      break;
    case kCardNetworkSelection:
      return CheckNetworkSelectionCard(context, message);
    case kCardScanLists:
      // One source is enough: a nonzero 3350 or an enabled entry in 3363. The ten elements of 3363
      // are read only when 3350 is 0.
      if (context.Value(CParamIndex(3350)) == 0 && !AnyScanListCardEnabled(context)) {
        message += "One Card on the Scan List Subject Menu Must be Enabled";
        return false;
      }
      break;
  }
  return CheckUniqueInList(context, index, message);
}

// Only the value 1 brings conditions with it: card 6 must stand in list 3011 and the text 8646
// must not be blank. The card is checked first, so when both are wrong the message is about the
// card.
bool CheckNetworkSelection(Level2RuleContext& context, const CParamIndex& index,
                           std::string& message) {
  if (context.Value(index) != 1) return true;
  if (!ListHolds(context, 3011, kCardNetworkSelection)) {
    message += "If Allowed then Network Selection Subject Card must be selected in [3011.z]";
    return false;
  }
  if (IsBlankText(context, CParamIndex(8646))) {
    message += context.IsUtf16CharacterSet()
                   ? "SUBJECT_SELECTION_TEXT [8646] must not be null or all spaces"
                   : "NTWL_AUTOMATIC_SELECTION_TEXT [8646] must not be null or all spaces";
    return false;
  }
  return true;
}

// The card-enable parameter of each card index 0 to 14 of a navigate-to-card shortcut.
constexpr std::array<int, 15> kCardEnables = {3200, 3210, 3220, 3250, 3260, 3280, 3290, 3240,
                                              3205, 3295, 3297, 3298, 3215, 3282, 3275};
// Card indices beyond 14 that have an enable parameter of their own.
constexpr std::array<std::pair<int, int>, 3> kLaterCardEnables = {
    {{21, 3211}, {23, 3228}, {25, 3232}}};

// Refuses a card outside the range of its parameter, then finds the enable that belongs to it. For
// 3431, card 12 needs 3215, card 17 needs 3226.2, card 21 needs 3211 and card 24 needs 3229; for
// 3430, card 13 is already refused by the range.
bool CheckCardShortcut(Level2RuleContext& context, int number, std::int64_t card,
                       std::string& message) {
  if (number == 3430 && card > 12) {
    message += "Invalid value : Range 0 to 12";
    return false;
  }
  if (number == 3431 && (card > 25 || card == 20 || card == 22)) {
    message += "Invalid value : Range 0 to 19, 21, 23 to 25";
    return false;
  }
  // Stays 0 for a card that neither table lists, which skips the test below. The bounds check
  // keeps the subscript within the 15 entries.
  int enable = 0;
  if (card >= 0 && card < static_cast<std::int64_t>(kCardEnables.size()))
    enable = kCardEnables[card];
  for (const auto& [laterCard, parameter] : kLaterCardEnables)
    if (card == laterCard) enable = parameter;
  if (enable != 0 && context.Value(CParamIndex(enable)) == 0) {
    message += "Card not enabled in [" + std::to_string(enable) + "]";
    return false;
  }
  if (card == 24 && context.Value(CParamIndex(3229)) == 0) {
    message += "Card not enabled in [3229]";
    return false;
  }
  if (card >= 15 && card <= 19 &&
      context.Value(CParamIndex(3226, static_cast<int>(card - 15))) == 0) {
    message += "Card not enabled in [3226." + std::to_string(card - 15) + "]";
    return false;
  }
  return true;
}

// List numbers count from 1 while 3363 counts from 0: list 10 reads 3363.9. List 0 is the attached
// list, enabled by 3350. A number above 10 meets neither condition and passes.
bool CheckScanListShortcut(Level2RuleContext& context, std::int64_t list, std::string& message) {
  if (list >= 1 && list <= 10 &&
      !(context.Value(CParamIndex(3363, static_cast<int>(list - 1))) & 4)) {
    message += "Card not enabled in Scan List Subject Menu [3363]";
    return false;
  }
  if (list == 0 && context.Value(CParamIndex(3350)) == 0) {
    message += "Display Current Attached Scan List [3350] not enabled in Scan List Subject Menu ";
    return false;
  }
  return true;
}

// Shortcuts 1 to 4 are keys 20 to 23, shortcuts 5 to 12 keys 33 to 40.
std::int64_t ShortcutFunctionCode(int shortcut) {
  if (shortcut >= 1 && shortcut <= 4) return 19 + shortcut;
  if (shortcut >= 5 && shortcut <= 12) return 28 + shortcut;
  // A shortcut number outside 1 to 12 gets this code, and the key search then runs with it like
  // any other.
  return 255;
}

// A shortcut is checked from its element .1, which holds the menu entry; the target is read from
// element .2 beside it. It passes when no visible key holds its code: 3430.5.1 is examined further
// only if some key holds 33.
bool CheckShortcut(Level2RuleContext& context, const CParamIndex& index, std::string& message) {
  if (index.GetSubIndex2() != 1) return true;
  const int number = index.GetIndex();
  const int shortcut = index.GetSubIndex1();
  if (!AnyVisibleKeyHolds(context, ShortcutKeySet(), ShortcutFunctionCode(shortcut))) return true;

  // The visibility of 3010.1 decides which of the two menus must list the entry; the other is not
  // consulted.
  const int menu = context.IsVisible(CParamIndex(3010, 1)) ? 3010 : 3011;
  const std::int64_t entry = context.Value(index);
  // Entry 254 need not be listed itself, but the chosen menu must still have elements.
  if (ListRange(context, menu).first < 0 ||
      (entry != kShortcutAnyMenuEntry && !ListHolds(context, menu, entry))) {
    message += "Must be enabled in General Menu Parameters [3010 /3011]";
    return false;
  }
  // Read for every entry, even one without a target check, so a shortcut whose element .2 is not
  // stored ends in CRulesError here.
  const std::int64_t target = context.Value(CParamIndex(number, shortcut, 2));
  switch (entry) {
    case 4:
      return CheckCardShortcut(context, number, target, message);
    case kCardStatus:
    case kCardNetworkSelection:
      // The target names a status or a network: the table of relations knows which. It checks
      // a folder card's target itself, whether a key opens the card or not.
      return relations::CheckNamedRow(context, CParamIndex(number, shortcut, 2), message);
    case 7:
      return CheckScanListShortcut(context, target, message);
  }
  return true;
}

// Both shortcut parameters share one check, which tells them apart by the number in the index it
// is given.
constexpr CrossRule kRules[] = {
    {3010, 3010, AsCrossRule<CheckGeneralMenu>},
    {3011, 3011, AsCrossRule<CheckSubjectCard>},
    {3150, 3150, AsCrossRule<CheckNetworkSelection>},
    {3430, 3431, AsCrossRule<CheckShortcut>},
};

}  // namespace

std::span<const CrossRule> MenuCrossRules() { return kRules; }
