// Values at and beyond the limits the customisation file readers enforce: in every format each
// one either saves and reads back equal or is refused with a message naming it, and a file that
// holds one beyond them is refused at load. No save writes a file that does not load again.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "CustomisationFileFixture.h"
#include "ModelTestSupport.h"
#include "model/CustomisationFileLimits.h"

namespace {

constexpr const char* kFormats[] = {"csa", "csu", "cst", "ctt", "dat"};

// Parameter 1013 may hold longer texts than any file: its rule allows 9000 characters, which
// also makes its .cst image larger than a record holds.
constexpr const char* kLongTextRule = "1013,TYPE_STRING,,,,A Long String,size=9000\n";
// A BINARY of base 10, whose text files and .cst image take decimal digits only.
constexpr const char* kDecimalRule = "1014,TYPE_BINARY,,,0,A Decimal,size=6,base=10\n";

class CustomisationFileLimits : public CustomisationFileFixture {
 protected:
  std::unique_ptr<CustomisationStore> Store(bool longText) {
    auto store = FilledStore(3, std::string(kDecimalRule) + (longText ? kLongTextRule : ""));
    store->AddParameter(CParamIndex(1014), TYPE_BINARY);
    Set(*store, CParamIndex(1014), std::string("42"));
    if (longText) store->AddParameter(CParamIndex(1013), TYPE_STRING);
    return store;
  }

  // Loads a saved file. A template leaves out 1160, whose absence converts a legacy group that
  // this small rule file lacks, so its records are read and stored without the after-load steps.
  void ReadBack(CustomisationStore& store, const std::string& name, const std::string& bytes) {
    if (!name.ends_with(".ctt")) return Load(store, name, bytes);
    CArchive ar(CArchive::load, name, bytes);
    CustomisationLoad load(store);
    ReadBinaryCustomisation(load, ar);
    load.Commit();
    store.SetHardwareCode(load.hardwareCode, false);
  }
};

TEST_F(CustomisationFileLimits, EachValueSavesAndReadsBackOrTheSaveIsRefused) {
  const std::string code255 = "BK7TS" + std::string(250, '7');
  const std::string hardwareCode =
      "A hardware code of 256 characters is longer than the 255 a customisation file holds";
  const std::string text8001 =
      "Param 1013: a text of 8001 characters is longer than the 8000 a customisation file holds";
  const std::string bufferTooSmall = "CParamData::ConvertToExtar: Buffer Too small";
  const auto csuLine = [](int units) {
    return "Param 1013: its line of " + std::to_string(units) +
           " characters is longer than the 1022 a .csu file holds";
  };
  const auto textExtra = [](int bytes) {
    return "Parameter 7777 holds " + std::to_string(bytes) +
           " bytes of extra data; a text file holds 1 to 254. Save it as a .cst file instead.";
  };
  const std::string binaryExtra =
      "Param 7777: 8001 bytes of extra data are more than the 8000 a customisation file holds";
  // A .cst file holds each value in the radio's layout, which some values do not fit.
  const auto cstReadsBack = [](const std::string& param, const std::string& value,
                               const std::string& readBack) {
    return "Param " + param + ": the value \"" + value +
           "\" cannot be written to a .cst file: it would read back as \"" + readBack + "\"";
  };
  const auto textToken = [](const std::string& param, const std::string& value,
                            const std::string& reason) {
    return "Param " + param + ": the value \"" + value +
           "\" cannot be written to a text file: " + reason;
  };

  struct Case {
    const char* what;
    bool longText;
    std::function<void(CustomisationStore&)> set;
    // The formats whose save is refused, with the message; every other format reads back equal.
    std::map<std::string, std::string> refused;
  };
  const Case cases[] = {
      {"hardware code of 255",
       false,
       [&](CustomisationStore& s) { s.SetHardwareCode(code255, false); },
       {}},
      {"hardware code of 256",
       false,
       [&](CustomisationStore& s) { s.SetHardwareCode(code255 + "7", false); },
       {{"csa", hardwareCode},
        {"csu", hardwareCode},
        {"cst", hardwareCode},
        {"ctt", hardwareCode},
        {"dat", hardwareCode}}},
      // The .csu line of [1013] is 45 units besides the text.
      {"text on a full .csu line",
       true,
       [](CustomisationStore& s) { Set(s, CParamIndex(1013), std::string(977, 's')); },
       {{"cst", bufferTooSmall}}},
      {"text one beyond a .csu line",
       true,
       [](CustomisationStore& s) { Set(s, CParamIndex(1013), std::string(978, 's')); },
       {{"csu", csuLine(1023)}, {"cst", bufferTooSmall}}},
      {"text of 8000",
       true,
       [](CustomisationStore& s) { Set(s, CParamIndex(1013), std::string(8000, 's')); },
       {{"csu", csuLine(8045)}, {"cst", bufferTooSmall}}},
      {"text of 8001",
       true,
       [](CustomisationStore& s) { Set(s, CParamIndex(1013), std::string(8001, 's')); },
       {{"csa", text8001},
        {"csu", text8001},
        {"cst", bufferTooSmall},
        {"ctt", text8001},
        {"dat", text8001}}},
      {"extra data of 8000",
       false,
       [](CustomisationStore& s) { s.AddExtraParameter(7777, 8000); },
       {{"csa", textExtra(8000)}, {"csu", textExtra(8000)}}},
      {"extra data of 8001",
       false,
       [](CustomisationStore& s) { s.AddExtraParameter(7777, 8001); },
       {{"csa", textExtra(8001)},
        {"csu", textExtra(8001)},
        {"cst", binaryExtra},
        {"ctt", binaryExtra},
        {"dat", binaryExtra}}},
      // Values no rule admits, which a file or a radio may still give a disabled parameter:
      // every format that holds them as they are carries them, the others refuse them.
      {"decimal text that is no number",
       false,
       [](CustomisationStore& s) { Set(s, CParamIndex(1014), std::string("x")); },
       {{"csa", textToken("1014", "x", "Bad Decimal String")},
        {"csu", textToken("1014", "x", "Bad Decimal String")},
        {"cst", cstReadsBack("1014", "x", "33")}}},
      {"decimal number beyond its bits",
       false,
       [](CustomisationStore& s) { Set(s, CParamIndex(1014), std::string("300")); },
       {{"cst", cstReadsBack("1014", "300", "44")}}},
      {"hexadecimal digits beyond its bits",
       false,
       [](CustomisationStore& s) { Set(s, CParamIndex(1002), std::string("12345")); },
       {{"cst", cstReadsBack("1002", "12345", "2345")}}},
      {"numeric of more digits than its size",
       false,
       [](CustomisationStore& s) { Set(s, CParamIndex(1003), std::string("12345")); },
       {{"cst", cstReadsBack("1003", "12345", "1234")}}},
      {"text longer than its size",
       false,
       [](CustomisationStore& s) { Set(s, CParamIndex(1004), std::string("ABCDE")); },
       {{"cst", cstReadsBack("1004", "ABCDE", "ABCD")}}},
      {"identity beyond 48 bits",
       false,
       [](CustomisationStore& s) { Set(s, CParamIndex(1007), typeTSI("1024 00001 00123456")); },
       {{"cst", cstReadsBack("1007", "1024 1 123456", "0 1 123456")}}},
      {"12NC part of five digits",
       false,
       [](CustomisationStore& s) {
         type12NC code("9999 123 45678");
         code.first = 12345;
         Set(s, CParamIndex(1008), code);
       },
       {{"cst", cstReadsBack("1008", "12345 123 45678", "1234 512 34567")}}},
      {"SSI beyond 24 bits",
       false,
       [](CustomisationStore& s) { Set(s, CParamIndex(1009), std::uint32_t{0x1000000}); },
       {{"cst", cstReadsBack("1009", "16777216", "0")}}},
      // A talk group's image carries field 10 in field 1's top five bits and field 9 in bit 4 of
      // field 5.
      {"talk-group number beyond 11 bits",
       false,
       [](CustomisationStore& s) { Set(s, CParamIndex(3300, 2, 1), std::uint16_t{3000}); },
       {{"cst", cstReadsBack("3300[2][1]", "3000", "952")}}},
      {"UDSL number beyond 5 bits",
       false,
       [](CustomisationStore& s) { Set(s, CParamIndex(3300, 1, 10), std::string("40")); },
       {{"cst", cstReadsBack("3300[1][10]", "40", "8")}}},
      {"talk-group mode holding field 9's bit",
       false,
       [](CustomisationStore& s) { Set(s, CParamIndex(3300, 2, 5), std::string("19")); },
       {{"cst", cstReadsBack("3300[2][5]", "19", "3")}}},
  };
  for (const Case& c : cases)
    for (const std::string format : kFormats) {
      SCOPED_TRACE(std::string(c.what) + " in ." + format);
      auto store = Store(c.longText);
      c.set(*store);
      const std::string name = "limits." + format;
      if (const auto refusal = c.refused.find(format); refusal != c.refused.end()) {
        EXPECT_TRUE(ThrowsRulesError([&] { Save(*store, name); }, refusal->second, 0));
        continue;
      }
      const std::string bytes = Save(*store, name);
      auto loaded = Store(c.longText);
      host.answers = {kAnswerYesToAll};
      ASSERT_NO_THROW(ReadBack(*loaded, name, bytes));
      EXPECT_EQ(loaded->GetHardwareCode(), store->GetHardwareCode());
      EXPECT_EQ(Snapshot(*loaded), Snapshot(*store));
    }
}

// A hand-written or foreign file holding a value beyond the limits is refused whole, with a
// message naming the value, rather than loaded into a store that no save could write.
TEST_F(CustomisationFileLimits, AFileHoldingAValueBeyondTheLimitsIsRefusedAtLoad) {
  std::string header =
      "  Programmer_ID 9473 \r\n  Programmer_Version 1443234563 \r\n  File_ID 1 \r\n"
      "  Date 04/03/2006  Time 05:06:07 \r\n  User_Text_Description    x \r\n";
  std::string groups;
  for (int group = 0; group < 13; ++group)
    groups += "    TAB_Group_" + std::to_string(group) + "  Validated\r\n";
  const std::string longCodeLine = "  Hardware_Code BK7TS" + std::string(251, '0') + "\r\n";
  const std::string longText = "[1013] STRING \"" + std::string(8001, 's') + "\"";
  const std::string longNumeric = "[1003] NUMERIC " + std::string(8001, '1');
  const std::string validHeader = header + "  Hardware_Code BK7TS0000000000\r\n" + groups;

  struct Case {
    const char* what;
    std::string file;
    std::string message;
  };
  const Case cases[] = {
      {"hardware code", header + longCodeLine + groups,
       "A hardware code of 256 characters is longer than the 255 a customisation file holds"},
      {"string", validHeader + longText + "\r\n",
       longText + "\r\n\r\nParam 1013: a text of 8001 characters is longer than the 8000 a "
                  "customisation file holds"},
      {"numeric", validHeader + longNumeric + " # name\r\n",
       longNumeric + " \r\n\r\nParam 1003: a text of 8001 characters is longer than the 8000 a "
                     "customisation file holds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto store = Store(true);
    const auto before = Snapshot(*store);
    const std::string codeBefore = store->GetHardwareCode();
    host.criticals.clear();
    EXPECT_TRUE(ThrowsRulesError([&] { Load(*store, "long.csa", c.file); }, c.message, 0));
    EXPECT_EQ(host.criticals.size(), 1u);
    EXPECT_EQ(Snapshot(*store), before);
    EXPECT_EQ(store->GetHardwareCode(), codeBefore);
  }
}

}  // namespace
