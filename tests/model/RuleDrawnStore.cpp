#include "model/RuleDrawnStore.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>

#include "model/CharacterSet.h"
#include "model/ControlChannelCarrier.h"
#include "model/CustomisationStore.h"
#include "model/ElementValue.h"
#include "model/SckMaterial.h"
#include "model/StoreSnapshot.h"

namespace {

constexpr int kHardwareCode = 901;
// Attempts at a value its level-1 check accepts before the element keeps what it has.
constexpr int kDraws = 20;
// Sweeps over the whole store after a neighbour's value changed what a rule admits.
constexpr int kSweeps = 4;

// The characters of a drawn text: every one is in each character set of the radio, and the
// text file formats escape the quote and the backslash.
constexpr char kTextCharacters[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,:;-+*/#()!?\"\\'";

// The letters beyond ASCII of the code page a character set keeps its texts in: Latin 1's
// accented letters, or Windows-1251's Cyrillic alphabet.
std::string LettersOf(int characterSet) {
  std::string letters;
  if (character_set::TextCodePage(characterSet) == platform::CodePage::Latin1) {
    for (int byte = 0xC0; byte <= 0xFF; ++byte)
      if (byte != 0xD7 && byte != 0xF7) letters += static_cast<char>(byte);  // not a sign
  } else {
    for (int byte = 0xC0; byte <= 0xFF; ++byte) letters += static_cast<char>(byte);
    letters += "\xA8\xB8";  // the capital and small IO
  }
  return letters;
}

std::optional<std::uint64_t> Decimal(const std::string& text) {
  if (text.empty() || text.size() > 19 ||
      !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
    return std::nullopt;
  return std::stoull(text);
}

// A talk group's mode (field 5 of 3300 to 3309): its bit 4 is where the files' and the radio's
// layout of a talk group carries field 9, and no page sets it.
constexpr std::uint64_t kCarriedBit = 16;
bool IsTalkGroupMode(const CParamIndex& index) {
  return index.GetIndex() >= 3300 && index.GetIndex() <= 3309 && index.GetSubIndex2() == 5;
}

// A navigation card (3431) to one of the radio's own lists, its networks (card type 6), scan
// lists (7) or folders (8), goes to one of their entries: its page offers no other. The last
// entry of the card's list; nothing for a card of another type.
std::optional<std::uint64_t> NavigationListEnd(CustomisationStore& store,
                                               const CParamIndex& index) {
  if (index.GetIndex() != 3431 || index.GetSubIndex2() != 2) return std::nullopt;
  switch (*static_cast<std::uint8_t*>(store[CParamIndex(3431, index.GetSubIndex1(), 1)])) {
    case 6:
      return 30;
    case 7:
      return 10;
    case 8:
      return 204;
    default:
      return std::nullopt;
  }
}

class RuleDraw {
 public:
  // `letters`: characters beyond those every set holds that texts are drawn from as well.
  RuleDraw(CustomisationStore& store, unsigned seed, std::string letters = {})
      : m_store(store), m_random(seed), m_letters(std::move(letters)) {}

  // A channel value of the rule of `index` (FREQUENCY, TETRACHAN): any channel of its range,
  // odd ones included where the band steps by two, now and then the rule's default, and a
  // carrier now and then switched off.
  std::uint16_t Channel(const CParamIndex& index) {
    const CParamRule& rule = m_store.MatchRule(index);
    if (OneIn(8)) return CParamData::StrToWORD(m_store.GetDefault(index));
    if (index.GetIndex() == kControlChannelCarriers && OneIn(4)) return kCarrierOff;
    return static_cast<std::uint16_t>(Number(rule, 800, 4000));
  }

  // A text of a value the rule of `index` admits.
  std::string Value(const CParamIndex& index) {
    const CParamRule& rule = m_store.MatchRule(index);
    if (OneIn(8)) return m_store.GetDefaultText(index);
    if (sck_material::IsKeyMaterial(index)) return KeyMaterial(index);
    switch (rule.GetType()) {
      case TYPE_BIT:
        if (index.GetIndex() == 9000) return OneIn(2) ? rule.GetMin() : rule.GetMax();
        return OneIn(2) ? "1" : "0";
      case TYPE_BYTE:
        if (const auto end = NavigationListEnd(m_store, index))
          return std::to_string(Between(0, *end));
        return std::to_string(Number(rule, 0, 255));
      case TYPE_WORD:
        return std::to_string(Number(rule, 0, 65535));
      case TYPE_SSI:
        return std::to_string(Number(rule, 0, 16777215));
      case TYPE_NUMERIC:
        return NumericText(rule);
      case TYPE_BINARY:
        if (rule.GetBase() == 16) return HexText(rule);
        if (IsTalkGroupMode(index)) return std::to_string(BinaryNumber(rule) & ~kCarriedBit);
        return std::to_string(BinaryNumber(rule));
      case TYPE_STRING:
        return Text(rule.GetWidth() > 0 ? rule.GetWidth() : rule.GetSize());
      case TYPE_TSI:
        return std::to_string(Below(1024)) + ":" + std::to_string(Below(16384)) + ":" +
               std::to_string(Below(16777216));
      case TYPE_12NC:
        return std::to_string(Below(10000)) + " " + std::to_string(Below(1000)) + " " +
               std::to_string(Below(100000));
      case TYPE_PACKDATE: {
        char date[16];
        std::snprintf(date, sizeof date, "%02u %02u", static_cast<unsigned>(1 + Below(53)),
                      static_cast<unsigned>(Below(100)));
        return date;
      }
      default:
        return m_store.GetDefaultText(index);
    }
  }

 private:
  bool OneIn(unsigned n) { return Below(n) == 0; }
  std::uint64_t Below(std::uint64_t n) {
    return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(m_random);
  }
  std::uint64_t Between(std::uint64_t low, std::uint64_t high) {
    if (high < low) return low;
    switch (Below(8)) {
      case 0:
        return low;
      case 1:
        return high;
      default:
        return std::uniform_int_distribution<std::uint64_t>(low, high)(m_random);
    }
  }

  // A number of the rule's decimal range, or of [low, high] when the rule has none.
  std::uint64_t Number(const CParamRule& rule, std::uint64_t low, std::uint64_t high) {
    if (rule.HasRange()) {
      low = Decimal(rule.GetMin()).value_or(low);
      high = Decimal(rule.GetMax()).value_or(high);
    }
    return Between(low, high);
  }

  std::string NumericText(const CParamRule& rule) {
    std::string digits = std::to_string(Number(rule, 0, MaxOfDigits(rule.GetSize())));
    const auto width = static_cast<std::size_t>(std::max(rule.GetWidth(), 0));
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
  }

  static std::uint64_t MaxOfDigits(int digits) {
    std::uint64_t max = 0;
    for (int i = 0; i < std::clamp(digits, 1, 18); ++i) max = max * 10 + 9;
    return max;
  }

  std::uint64_t BinaryNumber(const CParamRule& rule) {
    const int bits = std::clamp(rule.GetSize(), 1, 63);
    return Number(rule, 0, (std::uint64_t{1} << bits) - 1);
  }

  // `size` bits as two upper-case digits to a byte; the range's limits, like the level-1 check,
  // are compared by their digits, so a drawn value beyond them is drawn again by the caller.
  std::string HexText(const CParamRule& rule) {
    const int size = std::max(rule.GetSize(), 1);
    const std::size_t digits = 2 * static_cast<std::size_t>((size + 7) / 8);
    std::string text(digits, '0');
    for (int bit = 0; bit < size; bit += 4) {
      const int bitsHere = std::min(4, size - bit);
      const auto digit = Below(std::uint64_t{1} << bitsHere);
      text[digits - 1 - static_cast<std::size_t>(bit / 4)] = "0123456789ABCDEF"[digit];
    }
    return text;
  }

  // A key of either length a sealing type takes, or an RSO (empty or of its 20 digits); the
  // sweep draws again the one that does not fit its entry's sealing type.
  std::string KeyMaterial(const CParamIndex& index) {
    if (index.GetSubIndex2() == sck_material::kKey) return HexDigits(OneIn(2) ? 20 : 30);
    return OneIn(4) ? std::string() : HexDigits(sck_material::kRsoDigits);
  }

  std::string HexDigits(std::size_t count) {
    std::string digits;
    for (std::size_t i = 0; i < count; ++i) digits += "0123456789ABCDEF"[Below(16)];
    return digits;
  }

  // Now and then a text of the common characters alone, which a rule refusing the set's own
  // letters takes; otherwise about half of its characters are the set's letters.
  std::string Text(int width) {
    const std::size_t length = Below(static_cast<std::uint64_t>(std::max(width, 0)) + 1);
    const bool withLetters = !m_letters.empty() && !OneIn(4);
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
      text += withLetters && OneIn(2) ? m_letters[Below(m_letters.size())]
                                      : kTextCharacters[Below(sizeof kTextCharacters - 1)];
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  CustomisationStore& m_store;
  std::mt19937 m_random;
  std::string m_letters;
};

// Every element of a known parameter but the hardware code, in key order.
std::vector<CParamIndex> DrawnElements(CustomisationStore& store) {
  std::vector<CParamIndex> indices = StoredElements(store);
  std::erase_if(indices, [&](const CParamIndex& index) {
    return index.GetIndex() == kHardwareCode || store.GetParameterType(index) == TYPE_EXTRA;
  });
  return indices;
}

bool IsChannel(CustomisationStore& store, const CParamIndex& index) {
  const int type = store.GetParameterType(index);
  return type == TYPE_FREQUENCY || type == TYPE_TETRACHAN;
}

// A text holds only letters its radio shows as themselves; the download refuses any other, of
// a hidden or disabled text too, which the level-1 check passes over.
bool RadioShows(CustomisationStore& store, const CParamIndex& index, const std::string& text) {
  return store.GetParameterType(index) != TYPE_STRING ||
         !character_set::LetterTheRadioCannotShow(store, index, text,
                                                  character_set::TravelsAs(index));
}

// The level-1 check accepts the element, its radio shows its letters, and an SCK entry's key
// material fits its sealing type.
bool Accepted(CustomisationStore& store, const CParamIndex& index) {
  std::string message;
  if (!store.ValidateParameter(index, message)) return false;
  if (store.GetParameterType(index) == TYPE_STRING &&
      !RadioShows(store, index, *static_cast<const std::string*>(store[index])))
    return false;
  if (index.GetIndex() != sck_material::kParameter) return true;
  const int entry = index.GetSubIndex1();
  return sck_material::EntryFault(sck_material::ReadEntry(store, entry), entry).empty();
}

// A channel is stored whole, as a file or the radio gives it: its text is the frequency, which
// keeps only even channels where the band steps by two. A channel the level-1 check refuses
// leaves the value as it was.
bool SetDrawnChannel(CustomisationStore& store, RuleDraw& draw, const CParamIndex& index) {
  const ElementValue kept = ReadElementValue(store, index);
  for (int attempt = 0; attempt < kDraws; ++attempt) {
    WriteElementValue(store, index, draw.Channel(index));
    if (Accepted(store, index)) return true;
  }
  WriteElementValue(store, index, kept);
  return false;
}

// Draws values for `index` until the level-1 check accepts one and the store takes it; true
// when one was set.
bool SetDrawnValue(CustomisationStore& store, RuleDraw& draw, const CParamIndex& index) {
  if (IsChannel(store, index)) return SetDrawnChannel(store, draw, index);
  for (int attempt = 0; attempt < kDraws; ++attempt) {
    const std::string text = draw.Value(index);
    std::string message;
    if (!store.Validate(index, text, message) || !RadioShows(store, index, text)) continue;
    try {
      store.SetText(index, text);
      return true;
    } catch (const CRulesError&) {
      continue;
    }
  }
  return false;
}

}  // namespace

std::string RuleProductType::HardwareCode() const { return code + band + "0000000000"; }

std::vector<RuleProductType> RuleProductTypes() {
  return {
      {"AK1", "TS"},  // older portable with audio rules and parameters of its own
      {"AK2", "TL"},  // older portable whose third character hides a group of its own
      {"AK4", "XB"},  // older portable with defaults of its own; odd channels in XB too
      {"AK5", "TS"},  // the first newer portable
      {"AKE", "TK"},  // a later newer portable with the parameters only AKE and AKF have
      {"AKH", "XB"},  // a later newer portable; every channel in XB
      {"BK1", "TS"},  // the older mobile of the blank customisation
      {"BK2", "U0"},  // an older mobile of another third character
      {"BK6", "W2"},  // a newer mobile
      {"BK7", "XB"},  // a gateway-capable newer mobile
  };
}

void FillFromRules(CustomisationStore& store, unsigned seed, int characterSet) {
  std::vector<CParamIndex> elements = DrawnElements(store);
  std::string letters;
  if (characterSet != 0) {
    const CParamIndex set(character_set::kParameter);
    store.SetText(set, std::to_string(characterSet));
    std::erase(elements, set);
    letters = LettersOf(characterSet);
  }
  RuleDraw draw(store, seed, letters);
  for (const CParamIndex& index : elements) SetDrawnValue(store, draw, index);
  // A value drawn early may be refused once a later one changed what its rule admits.
  for (int sweep = 0; sweep < kSweeps; ++sweep) {
    bool refused = false;
    for (const CParamIndex& index : elements) {
      if (Accepted(store, index)) continue;
      refused = true;
      if (!SetDrawnValue(store, draw, index)) store.SetDefaultValue(index);
    }
    if (!refused) return;
  }
}
