#pragma once
// The customisation a simulated radio holds: a store of a rule file's parameters with the
// values the test tells it, and the replies a radio gives about it: its hardware code, its
// parameter list, the customisation data of an upload and the single-parameter reads. The
// radio lists every parameter of the rules whose record it can lay out, under its own number or,
// for a radio of the replacement numbering, under the number that replaces it.
// A radio that took a customisation image keeps each of its records as it came and answers
// them in its customisation data from then on, as a radio holds what it was written.
// InstallOn puts the replies on a SimRadio; call it again after changing values.

#include "tests/sim/SimRadio.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/ParamIndex.h"
#include "radio/codec/RadioTextMapping.h"

class CustomisationStore;

namespace sim {

// The numbering of a radio without the replacement numbers: every number is its own and texts
// travel as they are.
class LegacyNumbering final : public RadioTextMapping {
 public:
  bool FromRadioIndex(std::uint16_t&) const override { return false; }
  bool ToRadioIndex(std::uint16_t&) const override { return false; }
  bool ConvertWideStrings(CustomisationStore&) const override { return true; }
};

// The numbering of a radio that holds some parameters under replacement numbers: the
// talk-group tables packed as 4000-4009 with their texts as 4140-4149, the language also as
// 8135, and the mapped texts as 16-bit characters.
class ReplacementNumbering final : public RadioTextMapping {
 public:
  bool FromRadioIndex(std::uint16_t& number) const override;
  bool ToRadioIndex(std::uint16_t& number) const override;
  bool ConvertWideStrings(CustomisationStore&) const override { return true; }
};

enum class Numbering { Legacy, Replacement };

class SimCustomisation {
 public:
  // Every value at its rule default, but a serial number (23) and TEI (960) of its own; the rules
  // are read with the current model host's band.
  explicit SimCustomisation(const std::string& ruleFile, Numbering numbering = Numbering::Legacy);
  ~SimCustomisation();
  SimCustomisation(const SimCustomisation&) = delete;
  SimCustomisation& operator=(const SimCustomisation&) = delete;

  CustomisationStore& Store() { return *store_; }
  // The value's text as the store keeps it, without the rules' checks.
  void SetValue(const CParamIndex& index, const std::string& text);
  // The 17 characters answered to a read of 901.
  void SetHardwareCode(const std::string& code) { hardwareCode_ = code; }
  // The hardware build standard answered to a read of 902.
  void SetBuildStandard(std::uint16_t standard) { buildStandard_ = standard; }
  // Some radios list their hardware code (901, 17 bytes) first and send it with the data.
  void SetListsHardwareCode(bool lists) { listsHardwareCode_ = lists; }

  // Replaces what a read of `parameter` answers (a failure, a reply of the wrong size).
  void SetReadReply(std::uint16_t parameter, SimReply reply) {
    readOverrides_[parameter] = std::move(reply);
  }
  // Replaces the customisation data (truncated or garbled data).
  void SetUploadData(Bytes data) {
    uploadOverride_ = std::move(data);
    hasUploadOverride_ = true;
  }

  // Keeps the records of a downloaded customisation image, each under its radio number; false
  // (and nothing kept) when the image does not split into whole records.
  bool TakeImage(const Bytes& image);
  // The radio numbers whose records a download wrote.
  std::vector<std::uint16_t> WrittenNumbers() const;
  // The record a download wrote under a radio number; empty when it wrote none.
  Bytes Written(std::uint16_t number) const;
  // The texts a download wrote as this radio shows them (SimShownTexts.h), by the key of the
  // document element each shows.
  std::map<std::uint32_t, std::u16string> ShownTexts();

  // The numbers the radio lists, in list order.
  std::vector<std::uint16_t> ListedNumbers() const;
  Bytes ParameterListReply() const;
  Bytes UploadData() const;
  // The reply to a read of `parameter`: its value in the radio's layout.
  SimReply ReadReply(std::uint16_t parameter);

  // Answers MSG_READ_PARAMETER_LIST, MSG_UPLOAD_CUSTOMISATION and MSG_READ_PARAMETER on `radio`
  // with the customisation as it is now.
  void InstallOn(SimRadio& radio);

 private:
  struct Entry {
    std::uint16_t number;  // as the radio lists it
    std::uint8_t type;
    std::uint16_t size;
    int document;  // the customisation's number; 0 for a record the image adds on its own
  };
  void BuildList();
  bool Holds(int number, int size);
  const RadioTextMapping& Mapping() const;

  std::unique_ptr<CustomisationStore> store_;
  Numbering numbering_;
  std::vector<Entry> entries_;
  std::string hardwareCode_ = "BK1TS0000000123XY";
  std::uint16_t buildStandard_ = 3;
  std::map<std::uint16_t, SimReply> readOverrides_;
  std::map<std::uint16_t, Bytes> taken_;  // downloaded records by radio number
  Bytes uploadOverride_;
  bool hasUploadOverride_ = false;
  bool listsHardwareCode_ = false;
};

}  // namespace sim
