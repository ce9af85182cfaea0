/*
 * Turns the document's stored texts and the security pages' choices into step decisions and
 * request bytes; it sends nothing and keeps no state between calls. A write starts with the
 * parameter number and then appends its digits through the PIN or the hex packer, which share one
 * nibble packer. The SCK functions all judge an entry by the same material checks. Text that
 * cannot be used as a number, or an SCK entry that must not go out, ends in a CRulesError instead
 * of a block.
 */
#include "radio/session/DownloadWrites.h"

#include "model/CustomisationStore.h"
#include "model/HardwareCode.h"
#include "model/ParamIndex.h"
#include "model/RawText.h"
#include "model/RulesError.h"
#include "model/SckMaterial.h"

#include <algorithm>
#include <cctype>

namespace download {

namespace {

constexpr int kHardwareCode = 901;
constexpr int kSecuritySetting = 6115;
constexpr int kMasterPin = 6120;
constexpr int kResetPin = 6125;
constexpr int kUak = 6140;
constexpr int kPortableMinimum = 160;
constexpr int kOtherMinimum = 128;

// The casts keep one byte each: 6115 is 0x17E3 and gives 0x17, 0xE3.
Block NumberHeader(int number) {
  return {static_cast<std::uint8_t>(number >> 8), static_cast<std::uint8_t>(number)};
}

std::string Trimmed(const std::string& text, const char* blanks) {
  const auto first = text.find_first_not_of(blanks);
  // Text of blanks alone becomes empty; without this test substr would throw on the npos start.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}
std::string TrimmedPin(const std::string& pin) { return Trimmed(pin, " "); }
std::string TrimmedStoreText(CustomisationStore& store, int number) {
  return Trimmed(RawText(store, CParamIndex(number)), " \t\r\n\v\f");
}

// `text` right-aligned in `width` characters, "0"-padded, keeping the last `width` when longer.
std::string RightAligned(const std::string& text, std::size_t width) {
  // With width 4, "7" becomes "0007" and "12345" becomes "2345".
  if (text.size() >= width) return text.substr(text.size() - width);
  return std::string(width - text.size(), '0') + text;
}

int HexValue(char c) {
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper >= '0' && upper <= '9') return upper - '0';
  if (upper >= 'A' && upper <= 'F') return upper - 'A' + 10;
  // A character that is no hexadecimal digit counts as 0 and raises no error.
  return 0;
}

// Packs `nibbles` nibbles, the first of a pair in the high half; `digit(i)` gives nibble i.
template <typename Digit>
void PackNibbles(Block& block, int nibbles, Digit digit) {
  for (int i = 0; i < nibbles; i += 2) {
    const int high = digit(i);
    // An odd nibble count leaves the low half of the last byte 0.
    const int low = i + 1 < nibbles ? digit(i + 1) : 0;
    block.push_back(static_cast<std::uint8_t>(((high & 0x0F) << 4) | (low & 0x0F)));
  }
}

int StoredNumber(CustomisationStore& store, const CParamIndex& index) {
  const std::string text = RawText(store, index);
  // stoi throws different exceptions for text without a number and for one out of range; both
  // become a CRulesError, the type the callers handle.
  try {
    return std::stoi(text);
  } catch (const std::exception&) {
    throw CRulesError("Parameter " + std::to_string(index.GetIndex()) + " holds no number: " + text,
                      0);
  }
}

bool UakDiffersFromDefault(CustomisationStore& store) {
  // The parameter's presence is tested first, so a document without it is never read for it and
  // the UAK step is left out.
  if (!store.HasParameterNumber(kUak)) return false;
  const CParamIndex uak(kUak);
  return RawText(store, uak) != store.GetDefault(uak);
}

}  // namespace

HardwareCodeParts PartsOfCode(const std::string& code) {
  return {PartOfCode(code, kHardwareCodeParts[0]), PartOfCode(code, kHardwareCodeParts[1]),
          PartOfCode(code, kHardwareCodeParts[2])};
}

HardwareCodeParts PartsOfStore(CustomisationStore& store) {
  return {RawText(store, CParamIndex(kHardwareCode, 1)),
          RawText(store, CParamIndex(kHardwareCode, 2)),
          RawText(store, CParamIndex(kHardwareCode, 3))};
}

// Only parts 1 to 3 decide; a difference in the later parts alone still counts as a match.
bool PartsMatch(const HardwareCodeParts& stored, const std::string& radioCode) {
  const HardwareCodeParts radio = PartsOfCode(radioCode);
  return stored.type == radio.type && stored.band == radio.band && stored.sixth == radio.sixth;
}

std::string MismatchQuestion(CustomisationStore& store, const HardwareCodeParts& stored,
                             const std::string& radioCode) {
  std::string code = stored.type + stored.band + stored.sixth;
  for (int sub = 4; sub <= 8; ++sub) code += RawText(store, CParamIndex(kHardwareCode, sub));
  return "Stored Hardware Code (" + code + ") differs from Radio Hardware Code (" + radioCode +
         "). Continue with download ?";
}

int MinimumVoltage(const std::string& productType) {
  // The empty test guards the index; an empty product type takes the lower limit of 128.
  return !productType.empty() && productType[0] == 'A' ? kPortableMinimum : kOtherMinimum;
}

int NextSecurityStep(ChainPoint point, const SecuritySelections& security,
                     CustomisationStore& store) {
  // Each case falls through to the next write when its own is not wanted. Entered at MasterPin
  // with no full PIN and a changed UAK, the result is 31. The caller must enter at the point after
  // a finished write, since the same point gives the same step again.
  switch (point) {
    case ChainPoint::SecuritySetting:
      if (security.HasFullPin() && security.updateSecuritySetting && security.longPinEntered)
        return 60;
      [[fallthrough]];
    case ChainPoint::MasterPin:
      // The long PIN is not required here, because this write can carry the entered PIN in 4
      // digits; the other two PIN writes have a fixed 8-digit field for it.
      if (security.HasFullPin() && security.updateMasterPin) return 29;
      [[fallthrough]];
    case ChainPoint::ResetPin:
      if (security.HasFullPin() && security.updateResetPin && security.longPinEntered) return 30;
      [[fallthrough]];
    case ChainPoint::Uak:
      // The UAK depends on no entered PIN, only on the document's text differing from its default.
      if (UakDiffersFromDefault(store)) return 31;
      [[fallthrough]];
    case ChainPoint::Reboot:
      break;
  }
  return 33;
}

// "1234" in 8 nibbles gives 0x12, 0x34, 0xFF, 0xFF; digits beyond the field are dropped.
void PackPinDigits(Block& block, const std::string& text, int nibbles) {
  PackNibbles(block, nibbles, [&text](int i) {
    return i < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i)] - '0' : 0x0F;
  });
}

// Missing digits are filled at the end: "ABC" in 4 nibbles gives 0xAB, 0xC0. A value that needs
// leading zeros must be right-aligned before it is passed in.
void PackHexDigits(Block& block, const std::string& text, int nibbles) {
  PackNibbles(block, nibbles, [&text](int i) {
    return i < static_cast<int>(text.size()) ? HexValue(text[static_cast<std::size_t>(i)]) : 0;
  });
}

Block SecuritySettingWrite(CustomisationStore& store, const SecuritySelections& security) {
  Block block = NumberHeader(kSecuritySetting);
  // The setting goes out as two bytes ahead of the entered PIN, so the block is 8 bytes long.
  const int setting = StoredNumber(store, CParamIndex(kSecuritySetting));
  block.push_back(static_cast<std::uint8_t>(setting >> 8));
  block.push_back(static_cast<std::uint8_t>(setting));
  PackPinDigits(block, TrimmedPin(security.pin), 8);
  return block;
}

Block MasterPinWrite(CustomisationStore& store, const SecuritySelections& security) {
  Block block = NumberHeader(kMasterPin);
  // The document's PIN comes first and the entered one second, the reverse of the reset PIN write.
  // The block is 6 bytes with a short entered PIN and 8 with a long one.
  PackPinDigits(block, TrimmedStoreText(store, kMasterPin), 4);
  PackPinDigits(block, TrimmedPin(security.pin), security.longPinEntered ? 8 : 4);
  return block;
}

Block ResetPinWrite(CustomisationStore& store, const SecuritySelections& security) {
  Block block = NumberHeader(kResetPin);
  // Both fields are 8 digits wide, which makes 10 bytes with the number.
  PackPinDigits(block, TrimmedPin(security.pin), 8);
  PackPinDigits(block, TrimmedStoreText(store, kResetPin), 8);
  return block;
}

Block UakWrite(CustomisationStore& store) {
  Block block = NumberHeader(kUak);
  // The stored size is divided by 8 to get bytes: a size of 128 gives 16 bytes, filled from 32
  // hexadecimal digits.
  const int bytes = store.GetSize(CParamIndex(kUak)) / 8;
  PackHexDigits(block,
                RightAligned(TrimmedStoreText(store, kUak), static_cast<std::size_t>(bytes) * 2),
                bytes * 2);
  return block;
}

// The key and the RSO have the lengths their sealing type takes, so aligning them changes
// nothing; the version number is a number and takes leading zeros.
Block SckEntryWrite(CustomisationStore& store, int entry) {
  // The refusal comes before any byte is laid out, so a caller gets a whole block or an exception.
  if (const std::string refusal = SckEntryRefusal(store, entry); !refusal.empty())
    throw CRulesError(refusal, 0);
  Block block = NumberHeader(sck_material::kParameter);
  const int type = StoredNumber(store, sck_material::FieldIndex(entry, sck_material::kSealing));
  block.push_back(static_cast<std::uint8_t>(entry));
  block.push_back(static_cast<std::uint8_t>(type));
  const auto field = [&store, entry](int sub, std::size_t width) {
    return RightAligned(RawText(store, sck_material::FieldIndex(entry, sub)), width);
  };
  // The sealing type sets the length after the four leading bytes: type 0 adds 10 bytes, type 1
  // adds 12 with the version, and type 2 adds 27 with version and RSO.
  switch (type) {
    case 0:
      PackHexDigits(block, field(1, 20), 20);
      break;
    case 1:
      PackHexDigits(block, field(1, 20) + field(2, 4), 24);
      break;
    case 2:
      PackHexDigits(block, field(1, 30) + field(2, 4) + field(3, 20), 54);
      break;
    default:
      PackHexDigits(block, {}, 36);
      break;
  }
  return block;
}

std::string SckEntryRefusal(CustomisationStore& store, int entry) {
  const sck_material::Entry material = sck_material::ReadEntry(store, entry);
  // A misfit is reported ahead of a missing key, so the user sees the more specific reason.
  if (std::string fault = sck_material::EntryFault(material, entry); !fault.empty()) return fault;
  if (!sck_material::IsWritten(material))
    return ParamMessagePrefix(sck_material::FieldIndex(entry, sck_material::kKey)) +
           "No key entered";
  return {};
}

int NextWrittenSckEntry(CustomisationStore& store, int entry) {
  // The bound is tested first, so no entry past the last is read; a start at or beyond the end is
  // returned unchanged.
  while (entry < sck_material::kEntries &&
         !sck_material::IsWritten(sck_material::ReadEntry(store, entry)))
    ++entry;
  return entry;
}

bool SckMaterialWanted(CustomisationStore& store, const SecuritySelections& security) {
  // The first entry's visibility stands for all of them, as SetKeyMaterialVisible sets them
  // together.
  return security.updateSckMaterial && store.HasParameterNumber(sck_material::kParameter) &&
         store.IsParameterVisible(sck_material::FieldIndex(0, sck_material::kKey));
}

std::vector<int> WrittenSckEntries(CustomisationStore& store, const SecuritySelections& security) {
  std::vector<int> entries;
  if (!SckMaterialWanted(store, security)) return entries;
  // The search resumes at entry + 1, as it would otherwise find the same entry forever. Keys in 0
  // and 5 give {0, 5}.
  for (int entry = NextWrittenSckEntry(store, 0); entry < sck_material::kEntries;
       entry = NextWrittenSckEntry(store, entry + 1))
    entries.push_back(entry);
  return entries;
}

std::string SckMaterialFault(CustomisationStore& store) {
  // Every entry is checked whatever the security pages ask, and the lowest faulty one is reported.
  for (int entry = 0; entry < sck_material::kEntries; ++entry)
    if (std::string fault = sck_material::EntryFault(sck_material::ReadEntry(store, entry), entry);
        !fault.empty())
      return fault;
  return {};
}

}  // namespace download
