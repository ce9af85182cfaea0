#pragma once
// Stores filled with values drawn from each parameter's own rule, for the checks that must hold
// over every parameter (round trips through files, visits of every page): a check that holds
// on the default customisation proves little, since most faults hide where a value is not the
// default.
//
// "Drawn from the rule" means, for every stored element of a known parameter, a value its own
// rule admits, drawn with std::mt19937 from the seed:
// - a number (BYTE, WORD, SSI, NUMERIC, BINARY of base 10) inside the rule's range (the type's
//   whole range when the rule has none), now and then its minimum or its maximum;
// - a BINARY of base 16 in its size's bits, written as the radio's codec writes it: upper-case
//   digits, two to each of its (size + 7) / 8 bytes;
// - a NUMERIC in decimal without leading zeros, zero-filled to the rule's width= where it has
//   one (the PINs), as the pages and the radio's codec write it;
// - a talk group's mode (field 5 of 3300 to 3309) without bit 4, where the files' and the
//   radio's layout of a talk group carries its field 9 (no page sets that bit);
// - an SCK entry's key (6001 field 1) of 20 or 30 hexadecimal digits and its RSO (field 3)
//   empty or of 20, drawn again until they fit the entry's sealing type as the radio's write
//   takes them (a page refuses any other), or left at their defaults (no key);
// - a navigation card's target (3431 field 2) within the radio's own list its card type names
//   (networks, scan lists, folders), the only targets its page offers;
// - BIT 0 or 1 (9000 its rule's two texts); a 12NC, TSI, or pack date of valid parts;
// - a text of at most the rule's width in characters that every character set of the radio
//   holds (letters, digits and printable ASCII signs), not ending in a blank: a .cst pads its
//   texts with blanks, so a trailing blank does not come back from it; in a store drawn for a
//   character set, most texts also hold letters of the set's code page (Latin 1's accented
//   letters, or the Cyrillic letters of Windows-1251, which the 16-bit sets keep their texts in)
//   that the set's radio shows as themselves, hidden and disabled texts too;
// - a channel (FREQUENCY, TETRACHAN) of the rule's range, odd ones included where the band
//   steps by two (an older radio in XB), a carrier (1220) now and then switched off;
// - now and then the rule's default, which is the "out of use" marker of the lists that have one.
// Each value is set through the store's own text path (CustomisationStore::SetText), as a load
// or a page sets it, and only once the store's level-1 check accepts it; a channel is stored
// whole, as a file or the radio gives it, since its frequency text keeps only even channels
// where the band steps by two. A value a level-1 rule refuses once a neighbour changed is drawn
// again. Other level-2 rules are not consulted: a drawn store may break them.
//
// The hardware code (901) keeps what the store holds, so the caller chooses the product type
// and band first (the host's radio type and band, then CustomisationStore::SetHardwareCode).

#include <ostream>
#include <string>
#include <vector>

class CustomisationStore;

// A product type the rules treat apart, with a band to draw its frequencies in.
struct RuleProductType {
  std::string code;  // 901.1
  std::string band;  // 901.2
  // The 15-character hardware code of such a radio.
  std::string HardwareCode() const;
};

// Names the type in the test names and messages of parameterised tests.
inline void PrintTo(const RuleProductType& type, std::ostream* os) {
  *os << type.code << " in band " << type.band;
}

// One product type of each kind the rules distinguish (older and newer portables and mobiles,
// the gateway-capable mobiles, the types with product-type defaults or rules of their own),
// spread over bands with different channel layouts (an older radio in XB, whose frequency texts
// step by two channels, among them).
std::vector<RuleProductType> RuleProductTypes();

// Gives every element of a known parameter, except the hardware code, a value drawn from its
// rule (see above). The same store and seed give the same values. With a `characterSet` (a
// value of 8301: character_set::kListed), the store holds that set and its texts are drawn
// from the set's letters too; with 0 the set is drawn like any other value.
void FillFromRules(CustomisationStore& store, unsigned seed, int characterSet = 0);
