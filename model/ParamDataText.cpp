// CParamData's base conversion of values to and from text, and the 16-bit copies of texts.

#include <cstdio>
#include <string>

#include "model/CharacterSet.h"
#include "model/ModelHost.h"
#include "model/ParamData.h"
#include "model/ParameterData.h"

namespace {

// Thrown by both GetText and SetText, so the message alone does not tell which of them refused the
// type.
constexpr char kNoTextForType[] = "CParamData::GetText: Can't get text for this type";

// The result must fit 63 characters, as snprintf cuts off the rest. The longest use, three numbers
// with two separators, needs at most 3 * 20 + 2 = 62 even where unsigned long has 64 bits.
template <class... Args>
std::string Format(const char* format, Args... args) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

// Characters before the first 16-bit unit whose two bytes are zero.
int CharactersBeforeZero(const std::vector<unsigned char>& bytes) {
  // Counts two-byte units, so the bytes 41 00 42 00 00 00 give 2. Without a zero unit the count
  // covers every whole unit; a single odd byte at the end is not counted, and empty input gives 0.
  int characters = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2, ++characters)
    if (bytes[i] == 0 && bytes[i + 1] == 0) break;
  return characters;
}

// Stores `value` into `stored` when it differs; true when it did.
template <class T>
bool StoreIfDifferent(T& stored, const T& value) {
  if (stored == value) return false;
  stored = value;
  return true;
}

}  // namespace

// The first switch only sorts types, so that a refused type throws before the element is looked
// up. The second does the conversion and has no default: a type added to the first list alone
// would leave the text unchanged without an error.
void CParamData::GetText(const CParamIndex& index, std::string& text) {
  const int type = GetParameterType(index);
  switch (type) {
    // Returns without an error and leaves the caller's text as it was.
    case TYPE_EXTRA:
      return;
    case TYPE_BIT:
    case TYPE_BYTE:
    case TYPE_WORD:
    case TYPE_SWORD:
    case TYPE_SSI:
    case TYPE_BINARY:
    case TYPE_NUMERIC:
    case TYPE_STRING:
    case TYPE_TETRACHAN:
    case TYPE_TSI:
    case TYPE_12NC:
    case TYPE_PACKDATE:
      break;
    default:
      throw CRulesError(kNoTextForType, 0);
  }

  // The pointer carries no type, so each cast below must name exactly the type the store keeps for
  // that parameter type. A bit, for instance, is a 32-bit integer and not a byte.
  void* storage = (*this)[index];
  switch (type) {
    case TYPE_BIT:
      text = std::to_string(*static_cast<std::int32_t*>(storage));
      break;
    case TYPE_BYTE:
      text = std::to_string(*static_cast<std::uint8_t*>(storage));
      break;
    case TYPE_WORD:
      text = std::to_string(*static_cast<std::uint16_t*>(storage));
      break;
    case TYPE_SWORD:
      text = std::to_string(*static_cast<std::int16_t*>(storage));
      break;
    case TYPE_SSI:
      // Padded with zeros to eight digits: 1234 gives "00001234". The cast is needed because %lu
      // expects unsigned long, which can be wider than 32 bits.
      text = Format("%08lu", static_cast<unsigned long>(*static_cast<std::uint32_t*>(storage)));
      break;
    case TYPE_BINARY:
    case TYPE_NUMERIC:
    case TYPE_STRING:
      text = *static_cast<std::string*>(storage);
      break;
    case TYPE_TETRACHAN:
      text = TETRACHANtoStr(*static_cast<std::uint16_t*>(storage));
      break;
    case TYPE_TSI: {
      const auto& tsi = *static_cast<typeTSI*>(storage);
      text = Format("%lu:%lu:%lu", static_cast<unsigned long>(tsi.mcc),
                    static_cast<unsigned long>(tsi.mnc), static_cast<unsigned long>(tsi.ssi));
      break;
    }
    case TYPE_12NC: {
      const auto& nc = *static_cast<type12NC*>(storage);
      text = Format("%lu %lu %lu", static_cast<unsigned long>(nc.first),
                    static_cast<unsigned long>(nc.second), static_cast<unsigned long>(nc.third));
      break;
    }
    case TYPE_PACKDATE: {
      const auto& date = *static_cast<typePACKDATE*>(storage);
      // Week comes first, each number with at least two digits: week 5 of year 7 gives "05 07".
      text = Format("%02d %02d", date.week, date.year);
      break;
    }
  }
}

// Returns true only when something was stored. Numbers are compared after conversion, so "007"
// over a stored byte 7 gives false, while the string types compare the characters themselves.
bool CParamData::SetText(const CParamIndex& index, const std::string& text) {
  const int type = GetParameterType(index);
  // Each case converts the text first, so that a refused text leaves the store untouched.
  switch (type) {
    case TYPE_BIT: {
      const std::int32_t value = StrToBIT(text);
      return StoreIfDifferent(*static_cast<std::int32_t*>((*this)[index]), value);
    }
    case TYPE_BYTE: {
      const std::uint8_t value = StrToBYTE(text);
      return StoreIfDifferent(*static_cast<std::uint8_t*>((*this)[index]), value);
    }
    case TYPE_WORD:
    // Frequencies share the 16-bit storage and conversion of words. GetText has no case for them
    // and throws.
    case TYPE_FREQUENCY: {
      const std::uint16_t value = StrToWORD(text);
      return StoreIfDifferent(*static_cast<std::uint16_t*>((*this)[index]), value);
    }
    case TYPE_SSI: {
      const std::uint32_t value = StrToDWORD(text);
      return StoreIfDifferent(*static_cast<std::uint32_t*>((*this)[index]), value);
    }
    case TYPE_SWORD: {
      const std::int16_t value = StrToSWORD(text);
      return StoreIfDifferent(*static_cast<std::int16_t*>((*this)[index]), value);
    }
    case TYPE_BINARY:
    case TYPE_NUMERIC:
      return StoreIfDifferent(*static_cast<std::string*>((*this)[index]), text);
    case TYPE_STRING: {
      auto& stored = *static_cast<std::string*>((*this)[index]);
      // Leaves before the Unicode work, so setting the same text again keeps an existing 16-bit
      // copy unchanged.
      if (stored == text) return false;
      if (IsUnicodeTextParameter(index)) {
        // Only state 1 moves on to 2; any other state stays, and without a current host the step
        // is skipped.
        if (ModelHost* host = ModelHost::Current(); host && host->GetUnicodeState(*this) == 1)
          host->SetUnicodeState(*this, 2);
        // The copy is set before the text, so an exception from either call leaves the old text in
        // place. SetUnicode also marks the copy as present, and GetUnicode then returns it instead
        // of deriving one.
        const auto copy = character_set::WideCopyOf(*this, text, true);
        SetUnicode(index, copy.data(), static_cast<int>(copy.size()));
      }
      stored = text;
      return true;
    }
    case TYPE_TETRACHAN: {
      // Here the texts are compared, not the numbers. The conversion works on a local variable, so
      // a text refused by an exception leaves the stored channel alone.
      auto& channel = *static_cast<std::uint16_t*>((*this)[index]);
      if (TETRACHANtoStr(channel) == text) return false;
      std::uint16_t converted = channel;
      StrToTETRACHAN(text, &converted);
      channel = converted;
      return true;
    }
    case TYPE_TSI: {
      // The constructor parses the text before the element is looked up. The same order holds for
      // the two composite types below.
      const typeTSI value(text);
      auto& stored = *static_cast<typeTSI*>((*this)[index]);
      if (stored.mcc == value.mcc && stored.mnc == value.mnc && stored.ssi == value.ssi)
        return false;
      stored = value;
      return true;
    }
    case TYPE_12NC: {
      const type12NC value(text);
      auto& stored = *static_cast<type12NC*>((*this)[index]);
      if (stored.first == value.first && stored.second == value.second &&
          stored.third == value.third)
        return false;
      stored = value;
      return true;
    }
    case TYPE_PACKDATE: {
      const typePACKDATE value(text);
      auto& stored = *static_cast<typePACKDATE*>((*this)[index]);
      if (stored.week == value.week && stored.year == value.year) return false;
      stored = value;
      return true;
    }
    // Nothing is converted or stored for these types, and the caller sees "no change" instead of
    // an error.
    case TYPE_920:
    case TYPE_921:
      return false;
    // TYPE_EXTRA also ends here: GetText passes over it quietly, but setting it throws.
    default:
      throw CRulesError(kNoTextForType, 0);
  }
}

// Looks only at the parameter number, so every element of a listed table counts. Both ends of a
// range belong to it: 3309 is a text parameter, 8305 is listed singly, and 8306 to 8309 are not.
bool CParamData::IsUnicodeTextParameter(const CParamIndex& index) {
  static constexpr int kNumbers[] = {23,   25,   1121, 3100, 3120, 3365, 3605, 3665, 3667, 3720,
                                     3756, 3800, 8200, 8210, 8220, 8250, 8251, 8303, 8305};
  struct Range {
    int first, last;
  };
  static constexpr Range kRanges[] = {{3300, 3309}, {8310, 8999}};

  const int number = index.GetIndex();
  for (int listed : kNumbers)
    if (number == listed) return true;
  for (const auto& range : kRanges)
    if (number >= range.first && number <= range.last) return true;
  return false;
}

// A length of 0 or less stores an empty copy that still counts as present, so no copy is derived
// from the text afterwards. The bytes must not point into this record's own copy, which assign
// overwrites.
int CParamData::SetUnicode(const CParamIndex& index, const unsigned char* bytes, int length) {
  CParameterData& record = Record(index, "SetUnicode");
  record.unicodeBytes.assign(bytes, bytes + (length > 0 ? length : 0));
  record.unicodePresent = true;
  record.unicodeCharacters = CharactersBeforeZero(record.unicodeBytes);
  return 1;
}

// Tells "no copy was set" (nullopt) from "an empty copy was set" (empty vector).
// RestorePresentUnicode needs that difference to bring back the earlier state.
std::optional<std::vector<unsigned char>> CParamData::GetPresentUnicode(const CParamIndex& index) {
  const CParameterData& record = Record(index, "GetPresentUnicode");
  if (!record.unicodePresent) return std::nullopt;
  return record.unicodeBytes;
}

void CParamData::RestorePresentUnicode(const CParamIndex& index,
                                       const std::optional<std::vector<unsigned char>>& copy) {
  if (copy) {
    SetUnicode(index, copy->data(), static_cast<int>(copy->size()));
    return;
  }
  // No copy had been set, so the flag is cleared too; the next GetUnicode then derives its bytes
  // from the text again.
  CParameterData& record = Record(index, "RestorePresentUnicode");
  record.unicodePresent = false;
  record.unicodeBytes.clear();
  record.unicodeCharacters = 0;
}

void CParamData::GetUnicode(const CParamIndex& index, const unsigned char*& data, int& length) {
  int characters = 0;
  GetUnicodeAndLength(index, data, length, characters);
}

// The pointer handed out refers to the record's own bytes and holds only until they change.
// Setting or restoring a copy changes them, and so does another call here while no copy is
// present.
void CParamData::GetUnicodeAndLength(const CParamIndex& index, const unsigned char*& data,
                                     int& length, int& characters) {
  CParameterData& record = Record(index, "SetUnicode");
  if (!record.unicodePresent) {
    // Without a copy that was set, the copy follows the element's current text.
    const auto* text = std::get_if<std::string>(&record.value);
    if (!text) throw CRulesError("CParamData::GetUnicode: Parameter holds no text", 0);
    // unicodePresent stays false, so the copy is built anew on each call and follows later changes
    // of the text.
    record.unicodeBytes = character_set::WideCopyOf(*this, *text, false);
    record.unicodeCharacters = CharactersBeforeZero(record.unicodeBytes);
  }
  // The length is in bytes and includes any zero unit, while the characters stop before it: 41 00
  // 42 00 00 00 gives 6 and 2.
  length = static_cast<int>(record.unicodeBytes.size());
  characters = record.unicodeCharacters;
  data = length > 0 ? record.unicodeBytes.data() : nullptr;
}
