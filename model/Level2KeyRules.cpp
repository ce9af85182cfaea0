// Cross-parameter rules of the soft keys, the stack-change sequences, the remote-control keys
// and the keypad keys.

#include <string>
#include <vector>

#include "model/CrossRuleFamilies.h"
#include "model/UiCrossRule.h"

namespace {

// Function codes compared with the stored values. The first two concern CheckSoftKey and the last
// two CheckRemoteControlKey.
constexpr std::int64_t kToggleDisplayMode = 31;
constexpr std::int64_t kReservedSwitchStackToRepeater = 73;
constexpr std::int64_t kRcuAlarm = 10;
constexpr std::int64_t kToneSignalling = 76;

// The two language conditions are independent, so both texts can appear in one message. The
// reserved function is refused whatever the language.
bool CheckSoftKey(Level2RuleContext& context, const CParamIndex& index, std::string& message) {
  const std::int64_t function = context.Value(index);
  bool result = true;
  if (function == kToggleDisplayMode && context.IsWideLanguageVariant()) {
    message += "Toggle Display Mode soft key function invalid for configured language";
    result = false;
  }
  if (function == kToggleDisplayMode && context.HasArabicText()) {
    message += "Toggle Display Mode soft key function invalid for arabic language";
    result = false;
  }
  if (function == kReservedSwitchStackToRepeater) {
    message += "Reserved for Switch stack to repeater, do not use";
    return false;
  }
  return result;
}

bool CheckStackChangeSequence(Level2RuleContext& context, const CParamIndex& index,
                              std::string& message) {
  // One call reads all eight steps, so the rule runs for the first step only and reports a bad
  // sequence once.
  if (index.GetSubIndex2() != 1) return true;
  int stackChanges = 0;
  for (int step = 1; step <= 8; ++step) {
    const std::int64_t action = context.Value(CParamIndex(3460, index.GetSubIndex1(), step));
    // Actions 71 to 74 all count as stack changes. The total counts steps and not distinct
    // actions, so 71 used twice fails just as 71 with 74 does.
    if (action >= 71 && action <= 74) ++stackChanges;
  }
  if (stackChanges > 1) {
    message += "More than one stack change action in sequence";
    return false;
  }
  return true;
}

// Elements 1 and 2, and 3 and 4, of a remote-control key are the two halves of one key/mode pair.
int PairPartner(int element) {
  // The result 0 means the element has no partner; CheckRemoteControlKey relies on it being no
  // valid element number.
  switch (element) {
    case 1:
      return 2;
    case 2:
      return 1;
    case 3:
      return 4;
    case 4:
      return 3;
    default:
      return 0;
  }
}

bool CheckRemoteControlKey(Level2RuleContext& context, const CParamIndex& index,
                           std::string& message) {
  const std::int64_t function = context.Value(index);
  const int element = index.GetSubIndex1();
  // The alarm is barred from element 1 only; the other elements may hold 10.
  if (element == 1 && function == kRcuAlarm) {
    message += "RCU normal mode on press cannot be set to Alarm (10)";
    return false;
  }
  if (function == kToneSignalling) {
    const int partner = PairPartner(element);
    // Tone signalling takes up the whole pair: 76 in element 3 needs 0 in element 4. The test for
    // a missing partner comes first, so element 0 is never read, and tone signalling on an element
    // outside the two pairs fails.
    if (partner == 0 || context.Value(CParamIndex(index.GetIndex(), partner)) != 0) {
      message += "If Tone Signalling used then other in pair of same key/mode must be none";
      return false;
    }
  }
  return true;
}

// The characters of a keypad key as the duplicate check reads them: with the UTF-16 character
// set the 16-bit copy up to its first zero character (a key without copy bytes has none).
std::u16string KeypadCharacters(Level2RuleContext& context, int key) {
  return context.RuleCharacters(CParamIndex(3667, key));
}

// Every character code can be marked, so keys of any length are checked in full.
class SeenCharacters {
 public:
  // Marks c and tells whether it was marked before.
  bool MarkSeen(char16_t c) {
    // Any char16_t is a valid position, because the vector has one flag for each of the 65536
    // codes.
    const bool seen = m_seen[c];
    m_seen[c] = true;
    return seen;
  }

 private:
  // Starts with all flags clear, so each new object begins a separate check.
  std::vector<bool> m_seen = std::vector<bool>(0x10000, false);
};

// Joins parts 0 to 7 into one string. The caller only asks whether a character occurs in it, so
// the order of the parts has no effect on the outcome.
std::u16string AlphabeticInputCharacterSet(Level2RuleContext& context) {
  std::u16string set;
  for (int part = 0; part <= 7; ++part) set += context.RuleCharacters(CParamIndex(8250, part));
  return set;
}

// Runs two checks in turn: no character may repeat on this key or on an earlier one, and each must
// belong to the alphabetic input set when that set applies. Keys outside 1 to 12 are passed over.
bool CheckKeypadKey(Level2RuleContext& context, const CParamIndex& index, std::string& message) {
  const int key = index.GetSubIndex1();
  if (key < 1 || key > 12) return true;
  SeenCharacters seen;
  // Marks the characters of the lower-numbered keys and ignores the result, so a clash is reported
  // on the later key. If key 2 holds ABC and key 3 holds DEA, checking key 3 fails on A, while
  // checking key 2 passes.
  for (int earlier = 1; earlier < key; ++earlier)
    for (char16_t c : KeypadCharacters(context, earlier)) seen.MarkSeen(c);
  const std::u16string characters = KeypadCharacters(context, key);
  for (char16_t c : characters) {
    // Marking while testing also finds a character that occurs twice on the key itself.
    if (!seen.MarkSeen(c)) continue;
    if (context.IsUtf16CharacterSet()) {
      message += "Duplicate character (Unicode) in Keypad Key";
    } else {
      message += "Duplicate character ";
      // Only the 8-bit branch shows the character, as a 16-bit code need not fit in a char.
      message += static_cast<char>(c);
      message += " in Keypad Key";
    }
    return false;
  }

  // The set counts only while 8250.1 is visible. Leaving early for an empty key also avoids
  // building the set for nothing.
  if (!context.IsVisible(CParamIndex(8250, 1)) || characters.empty()) return true;
  const std::u16string set = AlphabeticInputCharacterSet(context);
  for (char16_t c : characters) {
    if (set.find(c) == std::u16string::npos) {
      message += "Character not in Alphabetic Input Character Set ";
      return false;
    }
  }
  return true;
}

constexpr CrossRule kRules[] = {
    {3400, 3400, AsCrossRule<CheckSoftKey>},
    {3410, 3410, AsCrossRule<CheckSoftKey>},
    {3420, 3420, AsCrossRule<CheckSoftKey>},
    {3440, 3440, AsCrossRule<CheckSoftKey>},
    {3450, 3453, AsCrossRule<CheckSoftKey>},
    {6805, 6805, AsCrossRule<CheckSoftKey>},
    {6815, 6815, AsCrossRule<CheckSoftKey>},
    {7040, 7040, AsCrossRule<CheckSoftKey>},
    {7050, 7050, AsCrossRule<CheckSoftKey>},
    {7060, 7060, AsCrossRule<CheckSoftKey>},
    {7065, 7065, AsCrossRule<CheckSoftKey>},
    {7140, 7140, AsCrossRule<CheckSoftKey>},
    {7181, 7181, AsCrossRule<CheckSoftKey>},
    {7310, 7310, AsCrossRule<CheckSoftKey>},
    {7320, 7320, AsCrossRule<CheckSoftKey>},
    {3460, 3460, AsCrossRule<CheckStackChangeSequence>},
    {7351, 7355, AsCrossRule<CheckRemoteControlKey>},
    {3667, 3667, AsCrossRule<CheckKeypadKey>},
};

}  // namespace

std::span<const CrossRule> KeyCrossRules() { return kRules; }
