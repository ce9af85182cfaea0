#pragma once
// Test support of the codec: a store read from a small rule file of one parameter per layout,
// and a number mapping that knows the replacement numbers the tests use.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/CustomisationStore.h"
#include "model/RawText.h"
#include "model/RuleFileFixture.h"
#include "radio/codec/RadioTextMapping.h"

// The replacement numbers of the language and the talk-group tables; texts are left alone.
class TestMapping : public RadioTextMapping {
 public:
  bool FromRadioIndex(std::uint16_t& number) const override {
    if (number == 8135) return number = 8301, true;
    if (number >= 4000 && number <= 4009) return number -= 700, true;
    if (number >= 4140 && number <= 4149) return number -= 840, true;
    return false;
  }
  bool ToRadioIndex(std::uint16_t& number) const override {
    if (number == 8301) return number = 8135, true;
    if (number >= 3300 && number <= 3309) return number += 700, true;
    return false;
  }
  bool ConvertWideStrings(CustomisationStore&) const override {
    ++wideStringPasses;
    return true;
  }
  mutable int wideStringPasses = 0;
};

inline constexpr const char* kLayoutRules =
    "8301,TYPE_BYTE,0,255,1,Language\n"
    "3860,TYPE_BYTE,0,255,0,Current Folder\n"
    "@1,3300.?.1,1,200,TYPE_WORD,0,2047,2047,Talk Group Number\n"
    "100,TYPE_NUMERIC,,,0,Numeric Five,size=5\n"
    "101,TYPE_BINARY,,,0,Hex Twelve,size=12,base=16\n"
    "102,TYPE_BINARY,,,0,Decimal Twelve,size=12,base=10\n"
    "103,TYPE_SSI,0,16777215,0,Ssi\n"
    "104,TYPE_TSI,,,1:2:3,Tsi\n"
    "105,TYPE_12NC,,,0000 000 00000,Code\n"
    "106,TYPE_STRING,,,OLD,Name,size=8\n"
    "107,TYPE_BINARY,,,0,Octal,size=8,base=8\n"
    "108,TYPE_PACKDATE,,,01 01,Date\n"
    "109,TYPE_WORD,0,65535,0,Word\n"
    "110,TYPE_BINARY,,,0,Hex Sixteen,size=16,base=16\n"
    "111,TYPE_BINARY,,,0,Decimal Eight,size=8,base=10\n"
    "112,TYPE_NUMERIC,,,0,Numeric Four,size=4\n"
    "6120,TYPE_NUMERIC,0,99999999,0,Master PIN,size=8\n"
    "6125,TYPE_NUMERIC,0,99999999,0,Master Reset PIN,size=8\n"
    "925,TYPE_BYTE,0,255,0,Count\n"
    "@1,120.?,1,3,TYPE_WORD,0,65535,0,Words\n"
    "@1,121.?,1,2,TYPE_STRING,,,,Texts,size=4\n"
    "@1,122.?,1,3,TYPE_NUMERIC,,,0,Numerics,size=3\n";

// A customisation store of the layout rules, every value at its default, as the window's document.
class LayoutStoreFixture : public RuleFileFixture {
 protected:
  LayoutStoreFixture() {
    store = std::make_unique<CustomisationStore>(0, 0, WriteRules(kLayoutRules).c_str(), 3);
    store->SetDefaults();
    host.documentStore = store.get();
  }
  ~LayoutStoreFixture() override { host.documentStore = nullptr; }

  std::string Raw(const CParamIndex& index) { return RawText(*store, index); }

  std::unique_ptr<CustomisationStore> store;
  TestMapping mapping;
};

// Appends one parameter record header.
inline void AppendHeader(std::vector<std::uint8_t>& data, int number, int size) {
  data.insert(data.end(),
              {static_cast<std::uint8_t>(number >> 8), static_cast<std::uint8_t>(number),
               static_cast<std::uint8_t>(size >> 8), static_cast<std::uint8_t>(size)});
}
inline std::vector<std::uint8_t> Record(int number, std::vector<std::uint8_t> value) {
  std::vector<std::uint8_t> data;
  AppendHeader(data, number, static_cast<int>(value.size()));
  data.insert(data.end(), value.begin(), value.end());
  return data;
}
inline std::vector<std::uint8_t> Concat(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}
