/*
 * Holds the two fixed tables of key parameters and the search for a function code among the
 * visible ones. The search expands each table row into its elements, asks each one's visibility
 * before its value, and stops at the first match. The tables live as long as the program, so the
 * spans handed out stay valid.
 */
#include "model/Level2KeySets.h"

namespace {

constexpr int kPlain = CParamIndex::kAbsent;

constexpr KeySetPart kShortcutKeys[] = {
    {3400, kPlain, kPlain}, {3410, kPlain, kPlain}, {3420, 0, 5},           {7040, kPlain, kPlain},
    {7050, kPlain, kPlain}, {7060, kPlain, kPlain}, {7065, kPlain, kPlain}, {7140, kPlain, kPlain},
    {6805, kPlain, kPlain}, {7310, kPlain, kPlain}, {7320, kPlain, kPlain}, {3440, 0, 11},
};

constexpr KeySetPart kQuickGroupKeys[] = {
    {3420, 0, 5},           {3440, 0, 11},          {3450, kPlain, kPlain}, {3451, kPlain, kPlain},
    {3452, kPlain, kPlain}, {3453, kPlain, kPlain}, {6805, kPlain, kPlain}, {6815, 0, 19},
    {7040, kPlain, kPlain}, {7050, kPlain, kPlain}, {7060, kPlain, kPlain}, {7065, kPlain, kPlain},
    {7140, kPlain, kPlain}, {7181, 0, 9},           {7310, kPlain, kPlain}, {7320, kPlain, kPlain},
};

// The order matters: IsVisible answers false for an element that the store does not hold, while
// Value throws CRulesError for it.
bool VisibleAndHolds(Level2RuleContext& context, const CParamIndex& key,
                     std::int64_t functionCode) {
  return context.IsVisible(key) && context.Value(key) == functionCode;
}

}  // namespace

std::span<const KeySetPart> ShortcutKeySet() { return kShortcutKeys; }
std::span<const KeySetPart> QuickGroupKeySet() { return kQuickGroupKeys; }

bool AnyVisibleKeyHolds(Level2RuleContext& context, std::span<const KeySetPart> set,
                        std::int64_t functionCode) {
  for (const KeySetPart& part : set) {
    if (part.firstSubIndex == kPlain) {
      if (VisibleAndHolds(context, CParamIndex(part.number), functionCode)) return true;
      continue;
    }
    // Both ends belong to the range: {3420, 0, 5} reads the six elements 3420.0 to 3420.5.
    for (int s = part.firstSubIndex; s <= part.lastSubIndex; ++s)
      if (VisibleAndHolds(context, CParamIndex(part.number, s), functionCode)) return true;
  }
  return false;
}
