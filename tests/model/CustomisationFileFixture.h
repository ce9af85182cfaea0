/*
 * Builds customisation stores whose elements, values, clock and radio identity are fixed, so that
 * tests can compare saved files byte by byte and loaded stores by snapshot. The rule text is
 * written to a file, a store is made over it, its elements are added and then given values; Save
 * and Load carry such a store through bytes under a file name whose extension picks the format.
 * The values are picked to exercise the formats: signs, quotes, control characters and carried
 * fields that are set in one row and zero in the other.
 */
#pragma once
// A customisation store over a small rule file with one element of every file type, a talk-group
// table with its carried fields, and helpers to save and load through named archives.

#include <memory>
#include <string>

#include "ArchiveInMemory.h"
#include "RuleFileFixture.h"
#include "StoreSnapshot.h"
#include "model/BinaryArchive.h"
#include "model/CustomisationFileBinary.h"
#include "model/CustomisationLoad.h"
#include "model/CustomisationStore.h"
#include "model/ElementValue.h"

// Tests derive from this and change single values with Set. Calling FilledStore twice gives two
// separate stores with equal contents, which is how a test gets a clean receiver or an expected
// snapshot.
class CustomisationFileFixture : public RuleFileFixture {
 protected:
  // The parameters that never reach a file come first: the hardware code's parts, the format
  // version and the security state that a load resets, and the master PINs it restores.
  static constexpr const char* kRules =
      "901.1,TYPE_STRING,,,BK1,Product Type,size=3\n"
      "901.2,TYPE_STRING,,,TS,Frequency Band,size=2\n"
      "901.3,TYPE_STRING,,,0,Hardware Code Character 6,size=1\n"
      "901.4,TYPE_STRING,,,00,Hardware Code Characters 7 and 8,size=2\n"
      "901.5,TYPE_STRING,,,0,Hardware Code Character 9,size=1\n"
      "901.6,TYPE_STRING,,,0,Hardware Code Character 10,size=1\n"
      "901.7,TYPE_STRING,,,0,Hardware Code Character 11,size=1\n"
      "901.8,TYPE_STRING,,,0000,Hardware Code Characters 12 to 15,size=4\n"
      "996,TYPE_WORD,0,65535,3,Customisation Format Version\n"
      "6120,TYPE_NUMERIC,0,9999,0000,Master PIN,size=4\n"
      "6125,TYPE_NUMERIC,0,99999999,00000000,Master Reset PIN,size=8\n"
      "6140,TYPE_BYTE,0,255,0,Security Programming State\n"
      // One parameter of each group that exists in a legacy and a replacement form: a file that
      // holds them all needs no conversion.
      "1101,TYPE_WORD,0,65535,0,Network Identity\n"
      "1160,TYPE_WORD,0,65535,0,Band Definition\n"
      "3011,TYPE_WORD,0,65535,0,Subject Menu\n"
      "3360,TYPE_WORD,0,65535,0,Multigroup\n"
      "3503,TYPE_WORD,0,65535,0,Alert Tone\n"
      "3667,TYPE_WORD,0,65535,0,Quick Status Text\n"
      "6001,TYPE_WORD,0,65535,0,Cipher Key\n"
      "6201,TYPE_WORD,0,65535,0,Authentication\n"
      "8250,TYPE_WORD,0,65535,0,Switch Text\n"
      "925,TYPE_BYTE,0,255,0,Radio Programming Count\n"
      "1001,TYPE_BIT,0,1,0,A Bit\n"
      "1002,TYPE_BINARY,,,0,A Binary,size=12,base=16\n"
      "1003,TYPE_NUMERIC,,,0,A Numeric,size=4\n"
      "1004,TYPE_STRING,,,,A String,size=4\n"
      "1005,TYPE_SWORD,,,0,A Signed Word\n"
      "1006,TYPE_TETRACHAN,,,0,A Channel\n"
      "1007,TYPE_TSI,,,0 0 0,A TSI\n"
      "1008,TYPE_12NC,,,0000 000 00000,A 12NC\n"
      "1009,TYPE_SSI,,,0,An SSI\n"
      "1011,TYPE_PACKDATE,,,1 1,A Date\n"
      "1012,TYPE_FREQUENCY,,,800,A Frequency\n"
      "@1,1100.?,1,3,TYPE_WORD,0,1023,0,A List\n"
      "@1,3300.?.1,1,2,TYPE_WORD,0,2047,0,Talk Group Number\n"
      "@1,3300.?.2,1,2,TYPE_STRING,,,,Talk Group Alias,size=8\n"
      "@1,3300.?.3,1,2,TYPE_TSI,,,0 0 0,Talk Group TSI\n"
      "@1,3300.?.4,1,2,TYPE_NUMERIC,0,7,0,Talk Group Key,size=1\n"
      "@1,3300.?.5,1,2,TYPE_NUMERIC,0,35,0,Talk Group Attributes,size=2\n"
      "@1,3300.?.6,1,2,TYPE_FREQUENCY,800,4000,800,Direct Mode Frequency\n"
      "@1,3300.?.7,1,2,TYPE_NUMERIC,0,7,0,Direct Mode Key,size=1\n"
      "@1,3300.?.8,1,2,TYPE_NUMERIC,0,7,0,Talk Group Eight,size=1\n"
      "@1,3300.?.9,1,2,TYPE_BIT,0,1,0,Talk Group Nine\n"
      "@1,3300.?.10,1,2,TYPE_NUMERIC,0,31,0,Talk Group Ten,size=2\n";

  CustomisationFileFixture() {
    // Band and type are the ones in the hardware code that the binary tests write,
    // BK7TS0000000000.
    host.radioBand = "TS";
    host.radioType = "BK7";
    // A tm counts years from 1900 and months from 0, so this is 4 March 2006, 05:06:07. A fixed
    // time is what makes a file header repeatable.
    host.now.tm_year = 2006 - 1900;
    host.now.tm_mon = 2;
    host.now.tm_mday = 4;
    host.now.tm_hour = 5;
    host.now.tm_min = 6;
    host.now.tm_sec = 7;
  }

  // A store holding every element of kRules with a value of its own; `moreRules` are added to the
  // rule file, their elements left to the caller.
  std::unique_ptr<CustomisationStore> FilledStore(int accessLevel = 3,
                                                  const std::string& moreRules = {}) {
    // The path that WriteRules returns is a temporary, which lives until the end of this statement
    // and so outlasts the constructor call that uses its characters.
    auto store = std::make_unique<CustomisationStore>(0, 0, WriteRules(kRules + moreRules).c_str(),
                                                      accessLevel);
    CustomisationStore& s = *store;
    AddUnfiledParameters(s);
    // No values are set for these further down; they are here so that the store has a member of
    // each group.
    for (const LegacyGroup& group : kLegacyGroups)
      s.AddParameter(CParamIndex(group.number), TYPE_WORD);
    const std::pair<int, int> singles[] = {
        {925, TYPE_BYTE},    {1001, TYPE_BIT},   {1002, TYPE_BINARY},    {1003, TYPE_NUMERIC},
        {1004, TYPE_STRING}, {1005, TYPE_SWORD}, {1006, TYPE_TETRACHAN}, {1007, TYPE_TSI},
        {1008, TYPE_12NC},   {1009, TYPE_SSI},   {1011, TYPE_PACKDATE},  {1012, TYPE_FREQUENCY}};
    for (auto [number, type] : singles) s.AddParameter(CParamIndex(number), type);
    s.AddList(1100, 1, 3, TYPE_WORD);
    const int columns[] = {TYPE_WORD,      TYPE_STRING,  TYPE_TSI,     TYPE_NUMERIC, TYPE_NUMERIC,
                           TYPE_FREQUENCY, TYPE_NUMERIC, TYPE_NUMERIC, TYPE_BIT,     TYPE_NUMERIC};
    // Fields count from 1 and the array from 0, so field 9 takes columns[8], TYPE_BIT. Each call
    // adds one field for rows 1 and 2.
    for (int column = 1; column <= 10; ++column)
      s.AddListAtSubIndex2(3300, 1, 2, column, columns[column - 1]);

    // The exact C++ type matters in these calls, as it selects the alternative of ElementValue: a
    // BYTE is given a uint8_t, a BIT an int32_t, and the digit types a string.
    Set(s, CParamIndex(925), std::uint8_t{7});
    Set(s, CParamIndex(1001), std::int32_t{1});
    Set(s, CParamIndex(1002), std::string("1023"));
    Set(s, CParamIndex(1003), std::string("12"));
    Set(s, CParamIndex(1004), std::string("AB"));
    // A negative number shows whether a format keeps the sign, which a small positive one would
    // not.
    Set(s, CParamIndex(1005), std::int16_t{-1});
    Set(s, CParamIndex(1006), std::uint16_t{1234});
    Set(s, CParamIndex(1007), typeTSI("0262 00001 00123456"));
    Set(s, CParamIndex(1008), type12NC("9999 123 45678"));
    Set(s, CParamIndex(1009), std::uint32_t{0xABCDEF});
    typePACKDATE date;
    date.week = 12;
    date.year = 6;
    Set(s, CParamIndex(1011), date);
    Set(s, CParamIndex(1012), std::uint16_t{900});
    // Gives 100, 200 and 300, so elements of the list that changed places would show in a
    // snapshot.
    for (int i = 1; i <= 3; ++i) Set(s, CParamIndex(1100, i), static_cast<std::uint16_t>(i * 100));
    for (int row = 1; row <= 2; ++row) {
      Set(s, CParamIndex(3300, row, 1), static_cast<std::uint16_t>(100 + row));
      // Quotes, a backslash and a form feed are characters a text format has to escape; both
      // aliases stay within the size of 8.
      Set(s, CParamIndex(3300, row, 2), std::string(row == 1 ? "Al \"1\"" : "B\f\\2"));
      Set(s, CParamIndex(3300, row, 3), typeTSI("0001 00002 00000003"));
      Set(s, CParamIndex(3300, row, 4), std::string("5"));
      // Below 16, so the .cst image has room to add field 9 to it: row 1 is written as 19, row 2
      // as 3.
      Set(s, CParamIndex(3300, row, 5), std::string("3"));
      Set(s, CParamIndex(3300, row, 6), static_cast<std::uint16_t>(800 + row));
      Set(s, CParamIndex(3300, row, 7), std::string("1"));
      Set(s, CParamIndex(3300, row, 8), std::string("2"));
      // Row 1 has both carried fields set and row 2 has both at zero, so one table covers the two
      // cases.
      Set(s, CParamIndex(3300, row, 9), std::int32_t{row == 1 ? 1 : 0});
      Set(s, CParamIndex(3300, row, 10), std::string(row == 1 ? "5" : "0"));
    }
    return store;
  }

  // The elements of the parameters that files leave out but every load writes.
  static void AddUnfiledParameters(CustomisationStore& store) {
    // The parts are sub-indexes 1 to 8 of the one number 901, as in the rules. Tests that build a
    // store without FilledStore call this themselves before loading or saving.
    for (int part = 1; part <= 8; ++part) store.AddParameter(CParamIndex(901, part), TYPE_STRING);
    store.AddParameter(CParamIndex(996), TYPE_WORD);
    store.AddParameter(CParamIndex(6120), TYPE_NUMERIC);
    store.AddParameter(CParamIndex(6125), TYPE_NUMERIC);
    store.AddParameter(CParamIndex(6140), TYPE_BYTE);
  }

  // The value's alternative has to suit the type under which the element was added, and the
  // element has to exist already.
  static void Set(CustomisationStore& store, const CParamIndex& index, ElementValue value) {
    WriteElementValue(store, index, value);
  }

  // The name decides the format: "a.bin" gives typed records and "a.cst" radio images of the same
  // store.
  static std::string Save(CustomisationStore& store, const std::string& name) {
    return SaveToBytes(store, name);
  }
  // Writes into a store that already has its elements; values the file does not mention are not a
  // way to tell that a load worked, so tests change some beforehand.
  static void Load(CustomisationStore& store, const std::string& name, const std::string& bytes) {
    LoadFromBytes(store, name, bytes);
  }
};
