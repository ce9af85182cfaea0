/*
 * Builds the replies a simulated radio gives about its customisation from a store of rule-file
 * parameters. The constructor fills the store and works out once, by trial layout, which
 * parameters the radio lists and at what size; the list reply and the upload data both come from
 * those entries, so the two agree. Records taken from a downloaded image are kept beside the store
 * and replace the matching records of later uploads. InstallOn copies the finished replies onto a
 * SimRadio, so values and overrides have to be set before it is called.
 */
#include "tests/sim/SimCustomisation.h"

#include "model/CustomisationStore.h"
#include "model/RawText.h"
#include "radio/codec/DownloadImageEncoder.h"
#include "radio/codec/ParameterLayouts.h"
#include "radio/codec/ParameterListCheck.h"
#include "radio/codec/RadioText.h"
#include "radio/codec/ValueCodec.h"
#include "radio/link/CommsRequest.h"
#include "tests/sim/SimShownTexts.h"
#include "tests/sim/SimTei.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>

namespace sim {

namespace {

constexpr std::uint16_t kHardwareCode = 901;
constexpr std::uint8_t kHardwareCodeSize = 17;
constexpr std::uint16_t kKeyMaterial = 6001;
constexpr std::uint16_t kBuildStandard = 902;
constexpr std::uint16_t kTei = 960;
constexpr std::uint16_t kSerialNumber = 23;
constexpr char kDefaultSerialNumber[] = "SIM-0001";
constexpr char kDefaultTei[] = "262010000000001";
constexpr int kKeyMaterialEntries = 32;
constexpr std::uint16_t kLanguage = 8301;
constexpr std::uint8_t kWideStringType = 14;

// Writes the text into a field of fixed width whose last byte stays zero: "ABC" in 3 bytes becomes
// A, B, 0. A width of 0 appends nothing.
void AppendText(Bytes& out, const std::string& text, std::size_t bytes) {
  Bytes field(bytes, 0);
  std::copy_n(text.begin(), std::min(text.size(), bytes > 0 ? bytes - 1 : 0), field.begin());
  out.insert(out.end(), field.begin(), field.end());
}

void Append12nc(Bytes& out, const type12NC& value) {
  std::uint8_t characters[value_codec::k12ncBytes];
  value_codec::Pack12nc(value, characters);
  out.insert(out.end(), characters, characters + value_codec::k12ncBytes);
}

// One stored value in the layout of a single-parameter read.
Bytes ValueBytes(CustomisationStore& store, const CParamIndex& index) {
  Bytes out;
  // The store hands out untyped pointers, so each cast must match the type the rules give for this
  // index.
  switch (store.GetParameterType(index)) {
    case TYPE_12NC:
      Append12nc(out, *static_cast<type12NC*>(store[index]));
      break;
    case TYPE_STRING:
      // One byte more than the longest text the rules allow, so that AppendText can keep its
      // closing zero without cutting a full-length text.
      AppendText(out, *static_cast<std::string*>(store[index]),
                 static_cast<std::size_t>(store.GetSize(index)) + 1);
      break;
    case TYPE_WORD:
    case TYPE_FREQUENCY:
    case TYPE_TETRACHAN: {
      const std::uint16_t word = *static_cast<std::uint16_t*>(store[index]);
      // Words go high byte first: 0x1234 is sent as 12 34.
      out = {static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word)};
      break;
    }
    case TYPE_BYTE:
      out = {*static_cast<std::uint8_t*>(store[index])};
      break;
    case TYPE_PACKDATE: {
      const auto* date = static_cast<typePACKDATE*>(store[index]);
      out = {date->week, date->year};
      break;
    }
    // A type without a layout here yields no bytes, which ReadReply passes on as a successful but
    // empty reply.
    default:
      break;
  }
  return out;
}

// The key material: per entry its sealing byte and its version number.
Bytes KeyMaterialBytes(CustomisationStore& store) {
  Bytes out;
  for (int entry = 0; entry < kKeyMaterialEntries; ++entry) {
    // The version is stored as hexadecimal text: "0102" becomes 0x0102 and is sent as 01 02 after
    // the sealing byte. With 3 bytes for each of the 32 entries the reply is 96 bytes long.
    const auto version = static_cast<unsigned>(
        std::strtoul(static_cast<std::string*>(store[CParamIndex(kKeyMaterial, entry, 2)])->c_str(),
                     nullptr, 16));
    out.push_back(*static_cast<std::uint8_t*>(store[CParamIndex(kKeyMaterial, entry, 4)]));
    out.push_back(static_cast<std::uint8_t>(version >> 8));
    out.push_back(static_cast<std::uint8_t>(version));
  }
  return out;
}

// A radio holds a numeric value packed, two digits to a byte (an odd last digit beside a filler
// nibble), and reports the bytes it holds: of a list, those of all its elements.
int PackedNumericBytes(CustomisationStore& store, int number, bool list) {
  // Rounds up for an odd digit count: 15 digits take 8 bytes.
  if (!list) return (store.GetSize(CParamIndex(number)) + 1) / 2;
  const CParamIndex templateIndex(number, CParamIndex::kAny);
  const int first = store.GetListFirst(templateIndex), last = store.GetListLast(templateIndex);
  // Each element is rounded up on its own, so four elements of 3 digits take 4 * 2 = 8 bytes, not
  // 6. The first element's size stands for all of them.
  return (last - first + 1) * ((store.GetSize(CParamIndex(number, first)) + 1) / 2);
}

// The image of every record on the store's download list. A radio keeps and answers all the
// records it holds; only a download leaves out the folder blocks and talk-group tables not in use.
Bytes WholeImage(CustomisationStore& store, bool replacement, const RadioTextMapping& mapping) {
  // The buffer has exactly the size the store reckons for its download list, so the list must be
  // filled before this is called.
  Bytes image(static_cast<std::size_t>(store.GetDownloadListSize(false)), 0xFF);
  FillDownloadBuffer(store, image.data(), image.size(), replacement, mapping);
  return image;
}

using Record = std::pair<std::uint16_t, Bytes>;

// The records of a customisation image: each number with the value bytes its size field counts.
std::optional<std::vector<Record>> SplitRecords(const Bytes& image) {
  std::vector<Record> records;
  std::size_t at = 0;
  while (at < image.size()) {
    // Each record starts with 4 bytes, its number and its size, both high byte first: 00 17 00 02
    // 41 42 is record 23 with the value 41 42. A cut-off header or value rejects the whole image,
    // while an empty image is a valid list of no records.
    if (image.size() - at < 4) return std::nullopt;
    const auto number = static_cast<std::uint16_t>(image[at] << 8 | image[at + 1]);
    const std::size_t size = image[at + 2] << 8 | image[at + 3];
    at += 4;
    if (image.size() - at < size) return std::nullopt;
    records.emplace_back(number, Bytes(image.begin() + static_cast<std::ptrdiff_t>(at),
                                       image.begin() + static_cast<std::ptrdiff_t>(at + size)));
    at += size;
  }
  return records;
}

}  // namespace

bool ReplacementNumbering::FromRadioIndex(std::uint16_t& number) const {
  return radio::FromRadioIndex(number);
}

bool ReplacementNumbering::ToRadioIndex(std::uint16_t& number) const {
  return radio::ToRadioIndex(number);
}

SimCustomisation::SimCustomisation(const std::string& ruleFile, Numbering numbering)
    : store_(std::make_unique<CustomisationStore>(0, 0, ruleFile.c_str(), 3)),
      numbering_(numbering) {
  // The defaults go in first, since they would otherwise replace the two values set below.
  store_->SetDefaults();
  // A radio answers its serial number and TEI, which tell it from others of its model.
  SetValue(CParamIndex(kSerialNumber), kDefaultSerialNumber);
  SetValue(CParamIndex(kTei), kDefaultTei);
  // The list is built only here: a value changed later shows in the replies but does not change
  // which parameters are listed or their listed sizes.
  BuildList();
}

SimCustomisation::~SimCustomisation() = default;

void SimCustomisation::SetValue(const CParamIndex& index, const std::string& text) {
  SetRawText(*store_, index, text);
}

const RadioTextMapping& SimCustomisation::Mapping() const {
  // Both mappings are without state, so one of each serves all simulated radios and the returned
  // reference stays valid.
  static const LegacyNumbering legacy;
  static const ReplacementNumbering replacement;
  if (numbering_ == Numbering::Replacement) return replacement;
  return legacy;
}

// Every parameter number of the rules outside the hardware block, with the size the radio
// reports for it; a parameter whose record does not come out at that size is not held.
void SimCustomisation::BuildList() {
  const bool replacement = numbering_ == Numbering::Replacement;
  std::set<int> seen;
  std::vector<Entry> talkGroupTexts;
  std::size_t position = 0;
  for (const CParamIndex* rule = store_->GetFirstRuleIndex(position); rule;
       rule = store_->GetNextRuleIndex(position)) {
    const int number = rule->GetIndex();
    // The hardware block is kept out of the list; ReadReply answers 901, 902 and 960 by rules of
    // its own.
    if (number >= 900 && number <= 999) continue;
    // A number can come up in more than one rule, and a second entry would put its record into the
    // upload twice.
    if (!seen.insert(number).second) continue;
    std::uint16_t radioNumber = static_cast<std::uint16_t>(number);
    // ToRadioIndex rewrites radioNumber in place, so from here on it is the number the radio
    // lists, while number stays the store's.
    const bool mapped = replacement && radio::ToRadioIndex(radioNumber);
    // A number that is another parameter's replacement is not among this radio's parameters.
    if (std::uint16_t asRadio = static_cast<std::uint16_t>(number);
        !mapped && radio::FromRadioIndex(asRadio))
      continue;
    try {
      const bool list = store_->IsListParameter(number);
      const bool table = list && !store_->IsOneDimensionalList(number);
      // The type is asked of a sample index: element 1,1 of a table, the template index of a
      // simple list, or the parameter itself.
      int type = table ? store_->GetParameterType(CParamIndex(number, 1, 1))
                       : store_->GetParameterType(list ? CParamIndex(number, CParamIndex::kAny)
                                                       : CParamIndex(number));
      if (mapped && type == TYPE_STRING) type = kWideStringType;
      // The size depends on how the value travels. A mapped single value takes 16-bit characters
      // and a 16-bit terminator, so a store size of 12 gives 12 * 2 + 2 = 26 bytes. Talk-group
      // tables have a fixed packed size, the mapped language is one byte and unmapped numeric
      // values are packed digits; everything else takes the size the parameter check expects.
      int size;
      if (mapped && IsTalkGroupTable(number))
        size = kPackedTalkGroupBytes * kTalkGroupsPerTable;
      else if (mapped && number == kLanguage)
        size = 1;
      else if (mapped && !list)
        size = store_->GetSize(CParamIndex(number)) * 2 + 2;
      else if (!table && type == TYPE_NUMERIC)
        size = PackedNumericBytes(*store_, number, list);
      else
        size = ExpectedParameterSize(*store_, number, type);
      // The list reply has two bytes for a size, so nothing above 0xFFFF can be listed.
      if (size <= 0 || size > 0xFFFF) continue;
      // A packed talk-group table is laid out with the tables before it (their texts follow
      // them all), so it is not laid out alone.
      const bool packed = mapped && IsTalkGroupTable(number);
      // Holds uses the store's download list as scratch space and overwrites whatever was on it.
      if (!packed && !Holds(number, size)) continue;
      if (mapped && number == kLanguage)  // listed under its own number first
        entries_.push_back({kLanguage, static_cast<std::uint8_t>(type), 1, number});
      entries_.push_back(
          {radioNumber, static_cast<std::uint8_t>(type), static_cast<std::uint16_t>(size), number});
      // The texts of a packed table form a record of their own, numbered 140 above the table: 4000
      // has its texts in 4140. Document 0 marks the entry as one UploadData must not request.
      if (packed)
        talkGroupTexts.push_back({static_cast<std::uint16_t>(radioNumber + 140), kWideStringType,
                                  kTalkGroupTextRecordBytes, 0});
    } catch (const std::exception&) {
      // no layout for this parameter at the size the check expects: the radio lacks it
    }
  }
  // The text records are held back until now so that the list has them in the same place as the
  // image, behind all the tables.
  entries_.insert(entries_.end(), talkGroupTexts.begin(), talkGroupTexts.end());
  // The trial layouts leave their last parameter on the store's list, which must not reach a later
  // image.
  store_->ClearDownloadList();
}

// True when the record of `number` comes out at `size` in this radio's numbering.
bool SimCustomisation::Holds(int number, int size) {
  // The parameter has to be alone on the list, so that a failure to lay it out can only be its
  // own.
  store_->ClearDownloadList();
  store_->AddToDownloadList(number, size);
  try {
    // Only whether this throws matters; the image itself is dropped.
    WholeImage(*store_, numbering_ == Numbering::Replacement, Mapping());
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::vector<std::uint16_t> SimCustomisation::ListedNumbers() const {
  std::vector<std::uint16_t> numbers;
  for (const Entry& entry : entries_) numbers.push_back(entry.number);
  return numbers;
}

Bytes SimCustomisation::ParameterListReply() const {
  Bytes out;
  // Every entry is six bytes: number, type, a zero, size. The hardware code comes first here, as
  // its record does in UploadData.
  if (listsHardwareCode_)
    out = {kHardwareCode >> 8, kHardwareCode & 0xFF, TYPE_STRING, 0, 0, kHardwareCodeSize};
  for (const Entry& entry : entries_)
    out.insert(out.end(),
               {static_cast<std::uint8_t>(entry.number >> 8),
                static_cast<std::uint8_t>(entry.number), entry.type, 0,
                static_cast<std::uint8_t>(entry.size >> 8), static_cast<std::uint8_t>(entry.size)});
  return out;
}

Bytes SimCustomisation::UploadData() const {
  // An override is sent exactly as given, without the hardware code or any taken record added.
  if (hasUploadOverride_) return uploadOverride_;
  const bool replacement = numbering_ == Numbering::Replacement;
  store_->ClearDownloadList();
  for (const Entry& entry : entries_) {
    if (entry.document == 0) continue;  // the image adds the talk-group texts after the tables
    const bool packed = replacement && IsTalkGroupTable(entry.document);
    // The listed size of a packed table covers the table alone, so the room for its texts is added
    // to what the store is asked to lay out.
    store_->AddToDownloadList(entry.document,
                              entry.size + (packed ? kTalkGroupTextRecordAllowance : 0));
  }
  Bytes image = WholeImage(*store_, replacement, Mapping());
  store_->ClearDownloadList();
  // Taken values may differ in length from the store's, so the image is rebuilt record by record
  // with each size field written anew.
  if (!taken_.empty()) {
    Bytes held;
    auto records = SplitRecords(image);
    for (auto& [number, value] : *records) {
      if (const auto found = taken_.find(number); found != taken_.end()) value = found->second;
      held.insert(
          held.end(),
          {static_cast<std::uint8_t>(number >> 8), static_cast<std::uint8_t>(number),
           static_cast<std::uint8_t>(value.size() >> 8), static_cast<std::uint8_t>(value.size())});
      held.insert(held.end(), value.begin(), value.end());
    }
    image = std::move(held);
  }
  if (listsHardwareCode_) {
    Bytes record = {kHardwareCode >> 8, kHardwareCode & 0xFF, 0, kHardwareCodeSize};
    record.insert(record.end(), hardwareCode_.begin(), hardwareCode_.end());
    // Pads a short code with zeros or cuts a long one, so that the record always has the 17 value
    // bytes its header announces.
    record.resize(4 + kHardwareCodeSize);
    image.insert(image.begin(), record.begin(), record.end());
  }
  return image;
}

bool SimCustomisation::TakeImage(const Bytes& image) {
  // The image is split completely before anything is stored, so a bad one leaves the earlier
  // records untouched. A good one replaces records of the same number and leaves the others in
  // place.
  const auto records = SplitRecords(image);
  if (!records) return false;
  for (const auto& [number, value] : *records) taken_[number] = value;
  return true;
}

std::vector<std::uint16_t> SimCustomisation::WrittenNumbers() const {
  std::vector<std::uint16_t> numbers;
  // The numbers come in ascending order, whatever their order in the image.
  for (const auto& record : taken_) numbers.push_back(record.first);
  return numbers;
}

Bytes SimCustomisation::Written(std::uint16_t number) const {
  const auto found = taken_.find(number);
  // A record written with no value bytes looks the same as none at all; WrittenNumbers tells them
  // apart.
  return found == taken_.end() ? Bytes() : found->second;
}

std::map<std::uint32_t, std::u16string> SimCustomisation::ShownTexts() {
  return sim::ShownTexts(*store_, taken_, numbering_,
                         *static_cast<std::uint8_t*>((*store_)[CParamIndex(kLanguage)]));
}

SimReply SimCustomisation::ReadReply(std::uint16_t parameter) {
  // Overrides win over everything, the special numbers below included.
  if (const auto found = readOverrides_.find(parameter); found != readOverrides_.end())
    return found->second;
  if (parameter == kHardwareCode)
    return SimReply::Ok(Bytes(hardwareCode_.begin(), hardwareCode_.end()));
  if (parameter == kKeyMaterial) return SimReply::Ok(KeyMaterialBytes(*store_));
  if (parameter == kTei)
    return SimReply::Ok(PackedTei(*static_cast<std::string*>((*store_)[CParamIndex(kTei)])));
  if (parameter == kBuildStandard)
    return SimReply::Ok({static_cast<std::uint8_t>(buildStandard_ >> 8),
                         static_cast<std::uint8_t>(buildStandard_)});
  try {
    // A parameter unknown to the rules is answered with success and no data, as is one whose
    // lookup raises a rules error below.
    if (!store_->HasParameterNumber(parameter)) return SimReply::Ok();
    if (!store_->IsListParameter(parameter))
      return SimReply::Ok(ValueBytes(*store_, CParamIndex(parameter)));
    // A list is answered as its elements one after another, without separators or a count.
    Bytes out;
    const CParamIndex templateIndex(parameter, CParamIndex::kAny);
    for (int i = store_->GetListFirst(templateIndex), last = store_->GetListLast(templateIndex);
         i <= last; ++i) {
      const Bytes element = ValueBytes(*store_, CParamIndex(parameter, i));
      out.insert(out.end(), element.begin(), element.end());
    }
    return SimReply::Ok(out);
  } catch (const CRulesError&) {
    return SimReply::Ok();
  }
}

void SimCustomisation::InstallOn(SimRadio& radio) {
  radio.SetReply(radio::MSG_READ_PARAMETER_LIST, SimReply::Segmented(ParameterListReply()));
  radio.SetReply(radio::MSG_UPLOAD_CUSTOMISATION, SimReply::Segmented(UploadData()));
  std::map<std::uint16_t, SimReply> reads;
  // Only these numbers and the overridden ones get a real answer; a read of any other succeeds
  // with no data.
  for (std::uint16_t parameter : {901,  902,  960,  970,  21,   23,   27,   28,   29,   6001, 6115,
                                  7500, 7510, 7520, 7530, 7540, 7550, 7560, 7570, 7580, 7590})
    reads[parameter] = ReadReply(parameter);
  for (const auto& [parameter, reply] : readOverrides_) reads[parameter] = reply;
  // The responder owns its table of replies, so the radio's thread never touches the store and
  // this object need not outlive the installation.
  radio.SetResponder(radio::MSG_READ_PARAMETER, [reads = std::move(reads)](const Bytes& data) {
    if (data.size() != 2) return SimReply::Error(1);
    // The number comes high byte first: 03 85 asks for 901.
    const auto found = reads.find(static_cast<std::uint16_t>(data[0] << 8 | data[1]));
    return found == reads.end() ? SimReply::Ok() : found->second;
  });
}

}  // namespace sim
