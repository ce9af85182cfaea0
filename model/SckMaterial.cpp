/*
 * Judges whether the key and RSO texts of an entry can go to the radio. ReadEntry gathers an
 * entry's texts from the store, MakeEntry turns the sealing text into a number, and the checks
 * then work on that Entry alone. The sealing type sets the key length, but lengths are checked
 * only for an entry that holds a key of its own.
 */
#include "model/SckMaterial.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "model/Level1Rules.h"
#include "model/ParamIndex.h"
#include "model/RawText.h"

namespace sck_material {

namespace {

constexpr std::size_t kUnsealedKeyDigits = 20;
constexpr std::size_t kSealedKeyDigits = 30;
constexpr char kNotHexadecimal[] = "Key material must be hexadecimal digits";

bool IsHex(const std::string& text) {
  // True for an empty text, so an empty key or RSO passes this test. The unsigned char parameter
  // keeps bytes above 127 from reaching isxdigit as negative values.
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isxdigit(c) != 0; });
}

bool SameIgnoringCase(const std::string& left, const std::string& right) {
  // Both ends are given, so texts of different length compare unequal.
  return std::equal(
      left.begin(), left.end(), right.begin(), right.end(),
      [](unsigned char a, unsigned char b) { return std::toupper(a) == std::toupper(b); });
}

// The sealing type as the page's list names it.
std::string SealingName(long sealing) {
  switch (sealing) {
    case kUnsealedWithoutVn:
      return "Unsealed without VN";
    case kUnsealedWithVn:
      return "Unsealed with VN";
    // Only kSealed gets here, as DigitsFault is called just for types that have a key length.
    default:
      return "Sealed (using K) with VN";
  }
}

std::string DigitsFault(const char* what, std::size_t digits, long sealing) {
  return std::string(what) + " must be " + std::to_string(digits) + " hexadecimal digits for " +
         SealingName(sealing);
}

}  // namespace

Entry MakeEntry(std::string key, std::string keyDefault, std::string rso,
                const std::string& sealing) {
  Entry entry{std::move(key), std::move(keyDefault), std::move(rso), -1};
  long value = -1;
  const char* end = sealing.data() + sealing.size();
  // The whole text must be a number: "2" gives 2, while "2x", " 2" or a number too large for long
  // leaves -1.
  if (std::from_chars(sealing.data(), end, value).ptr == end && !sealing.empty())
    entry.sealing = value;
  return entry;
}

CParamIndex FieldIndex(int entry, int field) { return CParamIndex(kParameter, entry, field); }

Entry ReadEntry(CLevel1Rules& store, int entry) {
  const CParamIndex key = FieldIndex(entry, kKey);
  return MakeEntry(RawText(store, key), store.GetDefault(key),
                   RawText(store, FieldIndex(entry, kRso)),
                   RawText(store, FieldIndex(entry, kSealing)));
}

bool IsKeyMaterial(const CParamIndex& index) {
  return index.GetIndex() == kParameter &&
         (index.GetSubIndex2() == kKey || index.GetSubIndex2() == kRso);
}

std::string HexadecimalFault(const std::string& material) {
  return IsHex(material) ? std::string() : kNotHexadecimal;
}

std::size_t KeyDigits(long sealing) {
  switch (sealing) {
    case kUnsealedWithoutVn:
    case kUnsealedWithVn:
      return kUnsealedKeyDigits;
    case kSealed:
      return kSealedKeyDigits;
    default:
      return 0;
  }
}

bool HoldsKey(const Entry& entry) {
  return !entry.key.empty() && !SameIgnoringCase(entry.key, entry.keyDefault);
}

// Type 255 or -1 has no key length, so such an entry is written even with an empty key; type 0
// with an empty key is not.
bool IsWritten(const Entry& entry) { return KeyDigits(entry.sealing) == 0 || HoldsKey(entry); }

std::string Fault(const Entry& entry, int field) {
  switch (field) {
    case kKey: {
      if (!IsHex(entry.key)) return kNotHexadecimal;
      const std::size_t digits = KeyDigits(entry.sealing);
      // A 20-digit key of the user's with type 2 fails here, since 30 are needed; a key at its
      // default passes at any length.
      if (digits != 0 && HoldsKey(entry) && entry.key.size() != digits)
        return DigitsFault("Key", digits, entry.sealing);
      return {};
    }
    case kRso:
      if (!IsHex(entry.rso)) return kNotHexadecimal;
      if (entry.sealing == kSealed && HoldsKey(entry) && entry.rso.size() != kRsoDigits)
        return DigitsFault("RSO", kRsoDigits, entry.sealing);
      return {};
    default:
      return {};
  }
}

std::string EntryFault(const Entry& entry, int entryNumber) {
  // The key is checked first, so its fault hides one in the RSO.
  for (int field : {kKey, kRso})
    if (std::string fault = Fault(entry, field); !fault.empty())
      return ParamMessagePrefix(FieldIndex(entryNumber, field)) + fault;
  return {};
}

}  // namespace sck_material
