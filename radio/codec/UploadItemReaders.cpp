/*
 * Turns one radio reply into customisation values and names the read that comes next. The table
 * holds the whole chain: tag 83 leads to 6, 78, 7, 8, 9 and 10, and the battery type then decides
 * whether 11 to 19 follow or the upload ends. ReadUploadItem finds the tag's row, settles failure
 * replies and key material, checks the byte count and lets StoreValue decode. Values gather in a
 * StoreWrites and reach the store at Apply, the last step, so an error before it leaves the
 * customisation unchanged.
 */
#include "radio/codec/UploadItemReaders.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "model/CustomisationStore.h"
#include "radio/codec/ParameterLayouts.h"
#include "radio/codec/StoreWrites.h"
#include "radio/codec/ValueCodec.h"

namespace upload_items {

namespace {

enum class Kind {
  TwelveNc,
  SoftwareVersions,
  KeyMaterial,
  SerialNumber,
  BatteryType,
  Text,
  Word,
  Byte,
  PackDate
};
// The byte count a reply must have, from the parameter's rule size.
enum class Count { Size, SizePlusOne, SoftwareVersions, KeyMaterial };

// One row of the chain. `next` is the tag of the read that follows, except for the battery type,
// whose successor StoreValue works out from the text received.
struct ItemRead {
  int tag;
  int parameter;
  Kind kind;
  Count count;
  int next;
  const char* failure;
  // A failure reply stores a stand-in and the upload goes on.
  bool toleratesFailure;
};

constexpr int kKeyMaterialTag = 78;
constexpr int kSerialNumberTag = 7;
constexpr int kIntelligentBatteryNext = 11;

// Tags must be unique, since FindItemRead stops at the first match. Each `next` needs a row here
// or must be kEndOfUpload, or the reply to it is answered as Failed.
constexpr ItemRead kItemReads[] = {
    {83, 27, Kind::TwelveNc, Count::Size, 6, "Error reading Console 2 Code", false},
    {6, 21, Kind::SoftwareVersions, Count::SoftwareVersions, 78, "Error reading software version",
     false},
    {kKeyMaterialTag, 6001, Kind::KeyMaterial, Count::KeyMaterial, 7, "Error reading SSCK material",
     true},
    {kSerialNumberTag, 23, Kind::SerialNumber, Count::SizePlusOne, 8, "Error reading serial number",
     true},
    {8, 28, Kind::TwelveNc, Count::Size, 9, "Error reading language block", true},
    {9, 29, Kind::TwelveNc, Count::Size, 10, "Error reading secure processor", true},
    {10, 7500, Kind::BatteryType, Count::SizePlusOne, kEndOfUpload, "Error reading battery type",
     false},
    {11, 7510, Kind::Word, Count::Size, 12, "Error reading Battery Remaining Capacity", false},
    {12, 7520, Kind::Word, Count::Size, 13, "Error reading battery full capacity", false},
    {13, 7530, Kind::Word, Count::Size, 14, "Error reading battery design capacity", false},
    {14, 7540, Kind::Byte, Count::Size, 15, "Error reading Battery Capacity Inacuracy", false},
    {15, 7550, Kind::Word, Count::Size, 16, "Error reading battery cycles count", false},
    {16, 7560, Kind::Text, Count::SizePlusOne, 17, "Error reading battery serial number", false},
    {17, 7570, Kind::Text, Count::SizePlusOne, 18, "Error reading battery manufacturer", false},
    {18, 7580, Kind::Text, Count::SizePlusOne, 19, "Error reading Battery Cell Type", false},
    {19, 7590, Kind::PackDate, Count::Size, kEndOfUpload, "Error reading battery pack date", false},
};

constexpr int kSoftwareVersions = 4;
constexpr std::size_t kKeyMaterialBytes = kKeyMaterialReadBytes;
constexpr char kNoSerialNumber[] = "N/A for V5";
constexpr char kZero12nc[] = "0000 000 00000";
constexpr char kIntelligentBattery[] = "Intelligent";

const ItemRead* FindItemRead(int tag) {
  const auto* found = std::find_if(std::begin(kItemReads), std::end(kItemReads),
                                   [tag](const ItemRead& read) { return read.tag == tag; });
  return found == std::end(kItemReads) ? nullptr : found;
}

std::size_t RequiredCount(CustomisationStore& store, const ItemRead& read) {
  switch (read.count) {
    case Count::Size:
      return static_cast<std::size_t>(store.GetSize(CParamIndex(read.parameter)));
    case Count::SizePlusOne:
      return static_cast<std::size_t>(store.GetSize(CParamIndex(read.parameter))) + 1;
    // Row 0 gives the size of one version, and the reply holds four in a row: a size of 12 asks
    // for 48 bytes.
    case Count::SoftwareVersions:
      return kSoftwareVersions *
             static_cast<std::size_t>(store.GetSize(CParamIndex(read.parameter, 0)));
    case Count::KeyMaterial:
      return kKeyMaterialBytes;
  }
  return 0;
}

std::string SizeMismatch(int parameter, std::size_t required, std::size_t count) {
  char text[256];
  std::snprintf(text, sizeof text,
                "Read parameter index size mismatch\nParameter index %d is %d in size\nRadio "
                "reports parameter %d "
                "is %d in size\nThis process will now be terminated.",
                parameter, static_cast<int>(required), parameter, static_cast<int>(count));
  return text;
}

void StoreKeyMaterial(CustomisationStore& store, StoreWrites& writes, const std::uint8_t* data) {
  for (int entry = 0; entry < kKeyMaterialEntries; ++entry) {
    const std::uint8_t* bytes = data + entry * kKeyMaterialEntryBytes;
    // Fields 1 and 3 are not taken from the reply; they get their defaults, so no earlier text
    // stays beside the new version.
    for (int field : {1, 3}) {
      const CParamIndex index(6001, entry, field);
      writes.StoreText(index, store.GetDefault(index));
    }
    writes.Store<std::uint8_t>(CParamIndex(6001, entry, 4), {TYPE_BYTE}, bytes[0]);
    char version[8];
    // High byte first: 0x01 and 0x2A give "012A", and small versions are padded to four digits.
    std::snprintf(version, sizeof version, "%04X", static_cast<unsigned>(bytes[1] << 8 | bytes[2]));
    writes.StoreText(CParamIndex(6001, entry, 2), version);
  }
}

// The bytes the value's layout reads, whatever the rule's size says.
std::size_t LayoutBytes(Kind kind) {
  switch (kind) {
    case Kind::TwelveNc:
      return value_codec::k12ncBytes;
    case Kind::SoftwareVersions:
      return kSoftwareVersions * value_codec::k12ncBytes;
    case Kind::Word:
    case Kind::PackDate:
      return 2;
    case Kind::Byte:
    case Kind::BatteryType:
    case Kind::Text:
      // StoreValue takes one byte off the count of a text, so this minimum must stop an empty
      // reply: 0 - 1 would wrap to a huge length.
      return 1;
    case Kind::KeyMaterial:
    case Kind::SerialNumber:
      return 0;
  }
  return 0;
}

// Stores the value of a good reply of the required size; returns the next step.
int StoreValue(CustomisationStore& store, StoreWrites& writes, const ItemRead& read,
               const std::uint8_t* data, std::size_t count) {
  const CParamIndex index(read.parameter);
  // A rule whose size is too small for its layout must not make the read run past the reply.
  if (count < LayoutBytes(read.kind) ||
      (read.kind == Kind::SoftwareVersions && count % kSoftwareVersions != 0) ||
      (read.kind == Kind::SoftwareVersions && count / kSoftwareVersions < value_codec::k12ncBytes))
    throw CRulesError(
        "The rule size of parameter " + std::to_string(read.parameter) + " does not hold its value",
        0);
  switch (read.kind) {
    case Kind::TwelveNc:
      writes.Store<type12NC>(index, {TYPE_12NC}, type12NC(TwelveNcText(data)));
      break;
    case Kind::SoftwareVersions: {
      // The stride is the received size of one version, which may exceed the 12 characters
      // decoded: 52 bytes put the versions at 0, 13, 26 and 39.
      const std::size_t size = count / kSoftwareVersions;
      const int first = store.GetListFirst(CParamIndex(read.parameter, CParamIndex::kAny));
      for (int k = 0; k < kSoftwareVersions; ++k)
        writes.Store<type12NC>(CParamIndex(read.parameter, first + k), {TYPE_12NC},
                               type12NC(TwelveNcText(data + k * size)));
      break;
    }
    case Kind::KeyMaterial:
      StoreKeyMaterial(store, writes, data);
      break;
    case Kind::SerialNumber:
      writes.StoreText(index, SerialNumberText(data, count));
      break;
    case Kind::BatteryType:
    case Kind::Text: {
      // The last byte is left out, matching the one that SizePlusOne adds; an earlier zero byte
      // ends the text sooner.
      const std::string text = value_codec::FieldText(data, count - 1);
      writes.StoreText(index, text);
      // The exact text "Intelligent" leads on to the battery reads from tag 11; another type ends
      // the upload. The text has 11 characters, so a smaller rule size could not match it.
      if (read.kind == Kind::BatteryType)
        return text == kIntelligentBattery ? kIntelligentBatteryNext : kEndOfUpload;
      break;
    }
    case Kind::Word:
      // High byte first: 0x01 0xF4 is 500.
      writes.Store<std::uint16_t>(index, {TYPE_WORD},
                                  static_cast<std::uint16_t>(data[0] << 8 | data[1]));
      break;
    case Kind::Byte:
      writes.Store<std::uint8_t>(index, {TYPE_BYTE}, data[0]);
      break;
    case Kind::PackDate: {
      typePACKDATE date;
      date.week = data[0];
      date.year = data[1];
      writes.Store<typePACKDATE>(index, {TYPE_PACKDATE}, date);
      break;
    }
  }
  return read.next;
}

// What a tolerated failure reply stores in place of the radio's value.
void StoreFailureStandIn(StoreWrites& writes, const ItemRead& read) {
  // Rows 7, 8 and 9 come here, since key material is handled earlier. 8 and 9 are 12NCs, which
  // leaves the serial number, parameter 23, for the other branch.
  if (read.kind == Kind::TwelveNc)
    writes.Store<type12NC>(CParamIndex(read.parameter), {TYPE_12NC}, type12NC(kZero12nc));
  else
    writes.StoreText(CParamIndex(23), kNoSerialNumber);
}

}  // namespace

bool IsItemTag(int tag) { return FindItemRead(tag) != nullptr; }

// The count bounds the search too: a reply of 9 bytes without a zero gives 9 characters, and
// nothing past it is read.
std::string SerialNumberText(const std::uint8_t* data, std::size_t count) {
  return value_codec::FieldText(data, std::min(count, kSerialNumberCharacters));
}

std::string TwelveNcText(const std::uint8_t* characters) {
  return value_codec::Unpack12ncText(characters).value_or(kZero12nc);
}

ItemReadResult ReadUploadItem(CustomisationStore& store, int tag, bool good,
                              const std::uint8_t* data, std::size_t count) {
  const ItemRead* read = FindItemRead(tag);
  ItemReadResult result;
  if (read == nullptr) {
    result.outcome = ItemReadResult::Outcome::Failed;
    result.message = "Unexpected reply to an upload read";
    return result;
  }
  StoreWrites writes(store);
  try {
    if (!good && !read->toleratesFailure) throw CRulesError(read->failure, 0);
    // Key material is taken before the size check because a wrong length must not stop the upload
    // here.
    if (tag == kKeyMaterialTag) {
      // A reply of another length is not decoded; the read goes on either way.
      if (good && count == kKeyMaterialBytes) StoreKeyMaterial(store, writes, data);
      // Parameter 23 holds this text until the next step, the serial number read, replaces it or
      // stores the same text on failure.
      writes.StoreText(CParamIndex(23), kNoSerialNumber);
      result.keyMaterialVisible = good;
      result.nextStep = read->next;
    } else if (!good) {
      StoreFailureStandIn(writes, *read);
      result.nextStep = read->next;
    } else {
      const std::size_t required = RequiredCount(store, *read);
      if (count != required) {
        result.outcome = ItemReadResult::Outcome::SizeMismatch;
        result.message = SizeMismatch(read->parameter, required, count);
        return result;
      }
      result.nextStep = StoreValue(store, writes, *read, data, count);
    }
    writes.Apply();
  } catch (const CRulesError&) {
    // The next step and the visibility may already be set if the error comes as late as Apply, so
    // the result starts afresh and nextStep falls back to kEndOfUpload.
    result = {};
    result.outcome = ItemReadResult::Outcome::Failed;
    // The row's text replaces that of the caught error, so StoreValue's remark on the rule size
    // does not reach the caller.
    result.message = read->failure;
  }
  return result;
}

}  // namespace upload_items
