// The text customisation files .csa and .csu: line images, round trips and refused lines.

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "CustomisationFileFixture.h"
#include "ModelTestSupport.h"
#include "model/CharacterSet.h"
#include "model/CustomisationFileText.h"

namespace {

class CustomisationFileText : public CustomisationFileFixture {
 protected:
  // A 16-bit file's bytes as 8-bit text (every second byte), for reading lines.
  static std::string LowBytes(const std::string& utf16) {
    std::string text;
    // Starts at 2 to step over the byte order mark, then takes the low byte of each little-endian
    // unit. The high byte is dropped, so the result is only true to the file for characters below
    // 256.
    for (std::size_t i = 2; i < utf16.size(); i += 2) text.push_back(utf16[i]);
    return text;
  }

  // 8-bit text as a 16-bit file: the byte order mark, then each character and a zero byte.
  static std::string Utf16(const std::string& text) {
    std::string bytes = "\xFF\xFE";
    // The braces build a string of exactly two characters, the character and its zero high byte.
    // The mark is added once, so pieces of a file must be joined as 8-bit text first and converted
    // together.
    for (char c : text) bytes += std::string{c, '\0'};
    return bytes;
  }

  // Six fixed lines in the order the reader expects them, then one line for each tab group. Tests
  // cut this text at "  File_ID", "  Date" and "  User_Text", so those leading blanks must stay as
  // they are.
  static std::string Header() {
    std::string header =
        "  Programmer_ID 9473 \r\n  Programmer_Version 1443234563 \r\n  File_ID 1 \r\n"
        "  Date 04/03/2006  Time 05:06:07 \r\n  User_Text_Description    x \r\n"
        "  Hardware_Code BK7TS0000000000\r\n";
    for (int group = 0; group < 13; ++group)
      header += "    TAB_Group_" + std::to_string(group) + "  Validated\r\n";
    return header;
  }

  // A line for one parameter of each legacy group, so that a hand-written file needs no
  // conversion.
  static std::string ReplacementLines() {
    std::string lines;
    for (const LegacyGroup& group : kLegacyGroups)
      lines += "[" + std::to_string(group.number) + "] WORD 0\r\n";
    return lines;
  }
};

TEST_F(CustomisationFileText, LinesArePaddedAndNamedAsWritten) {
  auto store = FilledStore();
  // The expected name "Not Known To Programmer" is what the writer puts after the '#' for this
  // parameter, in place of a name from a rule.
  store->AddParameter(CParamIndex(1000), TYPE_WORD);
  Set(*store, CParamIndex(1000), std::uint16_t{5});
  const std::string text = Save(*store, "a.csa");
  // The value starts at column 28: 15 for the padded index, 2 for "= " and 11 for the padded type.
  // It is filled with blanks to 50 characters, here 1 digit and 49 blanks, before the blank and
  // '#' that open the name.
  EXPECT_NE(text.find("\r\n  [1000]       = WORD       5" + std::string(49, ' ') +
                      " #Not Known To Programmer\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("  [1005]       = SWORD      65535"), std::string::npos);
  // In the file this reads "B\f\\2" within quotes: a form feed is written as a backslash and an f,
  // and a backslash is doubled, so neither can upset the line or the closing quote.
  EXPECT_NE(text.find("STRING     \"B\\f\\\\2\""), std::string::npos);
  // An array element's index is written with dots and padded to the same 15 columns as a plain
  // one.
  EXPECT_NE(text.find("  [3300.1.9]   = BIT        TRUE"), std::string::npos);
  EXPECT_EQ(text.substr(0, 23), "  Programmer_ID 9473 \r\n");
}

TEST_F(CustomisationFileText, LongExtraDataContinuesUnderTheFirstByte) {
  auto store = FilledStore();
  store->AddExtraParameter(7777, 20);
  host.answers = {kAnswerYesToAll};
  const std::string text = Save(*store, "e.csa");
  // Nine bytes fit before the break: each takes five characters with its comma, so the line is 28
  // + 45 = 73 long. The comma left at the end tells the reader that more data follows on the next
  // line.
  const std::string first =
      "  [7777]       = TYPE_EXTRA 0xff,0xff,0xff,0xff,0xff,0xff,0xff,0xff,0xff,\r\n";
  ASSERT_NE(text.find(first), std::string::npos);
  EXPECT_NE(text.find(first + std::string(28, ' ') + "0xff,"), std::string::npos);

  // This store lacks 7777, so the snapshots can match only if the load puts all the bytes together
  // again from the continued lines.
  auto loaded = FilledStore();
  Load(*loaded, "e.csa", text);
  EXPECT_EQ(Snapshot(*loaded), Snapshot(*store));
}

// Only extra data continues: a text with commas past the break stays on its line.
TEST_F(CustomisationFileText, ALongTextWithCommasStaysOnItsLine) {
  // 56 characters, within the rule's size of 64. With its quotes it takes 58, more than the 50 the
  // value is padded to, so the '#' follows after a single blank.
  const std::string commas = "North, South, East, West, Up, Down, Left, Right, In, Out";
  for (const char* name : {"t.csa", "t.csu"}) {
    // The rule and the parameter are given to both stores, since neither is part of the common
    // filling; the target gets the parameter without the text, which must come from the file.
    auto store = FilledStore(3, "1013,TYPE_STRING,,,,Long Text,size=64\n");
    store->AddParameter(CParamIndex(1013), TYPE_STRING);
    Set(*store, CParamIndex(1013), commas);
    const std::string bytes = Save(*store, name);
    const std::string text = std::string(name) == "t.csu" ? LowBytes(bytes) : bytes;
    EXPECT_NE(text.find("STRING     \"" + commas + "\" #Long Text\r\n"), std::string::npos);

    auto loaded = FilledStore(3, "1013,TYPE_STRING,,,,Long Text,size=64\n");
    loaded->AddParameter(CParamIndex(1013), TYPE_STRING);
    ASSERT_NO_THROW(Load(*loaded, name, bytes)) << name;
    EXPECT_EQ(Snapshot(*loaded), Snapshot(*store)) << name;
  }
}

TEST_F(CustomisationFileText, BothTextFormsRoundTripElementForElement) {
  for (const char* name : {"full.csa", "full.csu"}) {
    auto original = FilledStore();
    // Added to the original alone, so the load has to create it in the target.
    original->AddExtraParameter(7777, 3);
    const std::string bytes = Save(*original, name);
    auto loaded = FilledStore();
    // A plain parameter and an array element are given another value first, so the snapshots match
    // only if the load writes the original's values over them.
    for (const auto& index : {CParamIndex(1003), CParamIndex(3300, 2, 2)})
      Set(*loaded, index, std::string("9"));
    host.answers = {kAnswerYes};
    host.documentStore = loaded.get();
    Load(*loaded, name, bytes);
    EXPECT_EQ(Snapshot(*loaded), Snapshot(*original)) << name;
    EXPECT_EQ(host.unicodeState, std::string(name) == "full.csu" ? 1 : 0);
    // The host holds a bare pointer to a store that dies at the end of this pass, so it is cleared
    // before then.
    host.documentStore = nullptr;
  }
}

// A 16-bit set's text keeps every character of UCS-2 in its 16-bit copy; the program's 8-bit
// text holds each in its code page (Windows-1251), '?' for one it has none for.
TEST_F(CustomisationFileText, SixteenBitFilesKeepCharactersBeyondEightBits) {
  const std::string kSetRule = "8301,TYPE_BYTE,0,60,1,Character Set\n";
  // Both the saved and the loading store are set to UCS-2 beforehand, so the character set is in
  // force on either side.
  const auto storeOfUcs2 = [&] {
    auto store = FilledStore(3, kSetRule);
    store->AddParameter(CParamIndex(character_set::kParameter), TYPE_BYTE);
    Set(*store, CParamIndex(character_set::kParameter), std::uint8_t{character_set::kUcs2});
    return store;
  };
  auto store = storeOfUcs2();
  character_set::SetLetters(*store, CParamIndex(3300, 1, 2), u"Да中");
  const std::string bytes = Save(*store, "c.csu");
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");

  auto loaded = storeOfUcs2();
  Load(*loaded, "c.csu", bytes);
  // The two Cyrillic letters are C4 and E0 in Windows-1251; the Chinese character has no place
  // there and becomes '?'.
  EXPECT_EQ(Describe(ReadElementValue(*loaded, CParamIndex(3300, 1, 2))), "\"\xC4\xE0?\"");
  const unsigned char* copy = nullptr;
  int length = 0;
  loaded->GetUnicode(CParamIndex(3300, 1, 2), copy, length);
  // Three characters of two bytes each.
  ASSERT_EQ(length, 6);
  // The copy in the store has the high byte first (U+0414 is 04 14), the reverse of the order in
  // the file. None of these bytes is zero; a character such as 'A' would put a zero byte in the
  // literal and end the expected string early.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(copy), 6), "\x04\x14\x04\x30\x4E\x2D");
}

TEST_F(CustomisationFileText, HandWrittenLinesLoadAndNumbersAreDecimal) {
  auto store = FilledStore();
  // The lines vary what a writer would keep fixed: a tab in front, the '=' left out or set without
  // blanks, a trailing remark, and a [901.1] line with no data type, which is accepted all the
  // same.
  Load(*store, "h.csa",
       Header() +
           "\t[1006] TETRACHAN 010 # ignored\r\n  [925] = BYTE 0x1f\r\n"
           "[1001]=BIT FALSE\r\n[901.1] anything at all\r\n" +
           ReplacementLines());
  // 010 is read as ten, not as octal eight; the 0x prefix of the next value still selects
  // hexadecimal, giving 31.
  EXPECT_EQ(Describe(ReadElementValue(*store, CParamIndex(1006))), "10");
  EXPECT_EQ(Describe(ReadElementValue(*store, CParamIndex(925))), "31");
  EXPECT_EQ(Describe(ReadElementValue(*store, CParamIndex(1001))), "0");
  EXPECT_TRUE(store->GetTabGroupValidated(12));
}

// Lines the reader refuses: each names the line, shows it once and changes nothing.
TEST_F(CustomisationFileText, RefusedLinesNameTheLineAndChangeNothing) {
  // For a parameter line the message is the line itself, an empty line and the reason; for a
  // header line it is the reason alone.
  struct Case {
    std::string file;
    std::string message;
  };
  const std::string h = Header();
  // Neighbouring cases fail at different stages. BYTE 300 exceeds the type written on the line,
  // while WORD 256 is a good WORD that does not fit the parameter's own TYPE_BYTE. STRING for a
  // numeric parameter is refused for its type before any value counts. The trailing comma in
  // "0x01," promises a further line, so the reader runs into the end of the file.
  const Case cases[] = {
      {"  programmer_id 1\r\n", "Expected \"Programmer_ID\"...."},
      {"  Programmer_ID 70000\r\n", "Bad Number"},
      {h.substr(0, h.find("  Date")) + "  Date 1/2/2006  Time 05:06:07\r\n", "Bad Date Format"},
      {h + "[925] BYTE 300\r\n",
       "[925] BYTE 300\r\n\r\n\"300\" Out of range, the largest value is 255"},
      {h + "[925] BYTE 08x\r\n",
       "[925] BYTE 08x\r\n\r\n\"08x\" Unexpected, value should be numeric"},
      {h + "[925] BYTE -1\r\n", "[925] BYTE -1\r\n\r\n\"-1\" Unexpected, value should be numeric"},
      {h + "[1.2.3.4] BYTE 1\r\n", "[1.2.3.4] BYTE 1\r\n\r\nExpected \"[<index>]\""},
      {h + "[925] BYTES 1\r\n", "[925] BYTES 1\r\n\r\nExpected \"[<index>] <data_type>....\""},
      {h + "[925] STRING \"1\"\r\n",
       "[925] STRING \"1\"\r\n\r\nCParamData::LoadParameter: Parameter Type Disagreement"},
      {h + "[925] WORD 256\r\n",
       "[925] WORD 256\r\n\r\nCParamData::LoadParameter: the number 256 that the file holds does "
       "not fit the parameter's type, TYPE_BYTE"},
      {h + "[1004] STRING \"a\\q\"\r\n", "[1004] STRING \"a\\q\"\r\n\r\nBad Escape Sequence"},
      {h + "[1004] STRING \"abc\r\n", "[1004] STRING \"abc\r\n\r\nExpected \" at end of string"},
      {h + "[3300.257.1] WORD 1\r\n",
       "[3300.257.1] WORD 1\r\n\r\nCParamData::LoadParameter: Index out of range"},
      {h + "[925] TYPE_EXTRA 0x01,\r\n", "[925] TYPE_EXTRA 0x01,\r\n\r\nUnexpected end of file"},
      {h + "[925] TYPE_EXTRA **** Error No Data ****\r\n",
       "[925] TYPE_EXTRA **** Error No Data ****\r\n\r\nExpected data (or more data)"},
  };
  for (const Case& c : cases) {
    auto store = FilledStore();
    const auto before = Snapshot(*store);
    // The host is shared by all cases, so messages of the previous one must go before they are
    // counted again.
    host.criticals.clear();
    EXPECT_TRUE(ThrowsRulesError([&] { Load(*store, "bad.csa", c.file); }, c.message, 0)) << c.file;
    EXPECT_EQ(host.criticals.size(), 1u) << c.file;
    EXPECT_EQ(Snapshot(*store), before) << c.file;
  }
}

// A line of a 16-bit file longer than the format holds refuses the file, naming that line.
TEST_F(CustomisationFileText, ALineTooLongForASixteenBitFileNamesItsLine) {
  const auto utf16 = Utf16;
  const std::string h = Header();
  const std::string longLine(1100, 'x');
  const std::string tooLong = "Line longer than 1022 characters";
  struct Case {
    const char* what;
    std::string bytes;
    std::string critical;
  };
  const Case cases[] = {
      {"third header line",
       utf16(h.substr(0, h.find("  File_ID")) + longLine + "\r\n" + h.substr(h.find("  Date"))),
       "Error in long.csu at line 3 \"" + std::string(1022, 'x') + "\"\n" + tooLong},
      {"parameter line", utf16(h + "[925] BYTE 1\r\n" + longLine + "\r\n"),
       "Error in long.csu at line 21  :   " + tooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto store = FilledStore();
    const auto before = Snapshot(*store);
    host.criticals.clear();
    // The exception carries only the reason; the file name and line number appear in the message
    // shown to the user, checked below.
    EXPECT_TRUE(ThrowsRulesError([&] { Load(*store, "long.csu", c.bytes); }, tooLong, 0));
    // An ASSERT, because the lines below read element 0. Only the start and the end of that
    // message are compared.
    ASSERT_EQ(host.criticals.size(), 1u);
    EXPECT_EQ(host.criticals[0].substr(0, c.critical.size()), c.critical);
    EXPECT_TRUE(host.criticals[0].ends_with(tooLong));
    EXPECT_EQ(Snapshot(*store), before);
  }
}

// A file whose first line is not text of the encoding its name gives is refused at line 1 with
// that reason, showing nothing of what was read, and changes nothing.
TEST_F(CustomisationFileText, AFileNotInTheEncodingOfItsNameIsRefusedAtItsFirstLine) {
  const std::string notSixteenBit =
      "The file is not a 16-bit (UTF-16) text file: its first line has no 16-bit line end.";
  // The added sentence is expected only where the content really is 8-bit text; the 16-bit file
  // cut short in its first line gets the plain reason.
  const std::string eightBit = notSixteenBit + " It holds 8-bit text, as a .csa file does.";
  const std::string fullEightBitFile = Save(*FilledStore(), "full.csa");
  struct Case {
    const char* what;
    const char* name;
    std::string bytes;
    std::string reason;
  };
  const Case cases[] = {
      {"8-bit file under 2 KB", "x.csu", Header() + ReplacementLines(), eightBit},
      {"8-bit file of normal size", "x.csu", fullEightBitFile, eightBit},
      {"16-bit file cut short in its first line", "x.csu", Utf16("  Programmer_ID 9473 "),
       notSixteenBit},
      {"16-bit file", "x.csa", Utf16(Header() + ReplacementLines()),
       "The file is not an 8-bit text file: its first line holds zero bytes, as 16-bit (UTF-16) "
       "text does (a .csu file)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto store = FilledStore();
    const auto before = Snapshot(*store);
    host.criticals.clear();
    EXPECT_TRUE(ThrowsRulesError([&] { Load(*store, c.name, c.bytes); }, c.reason, 0));
    ASSERT_EQ(host.criticals.size(), 1u);
    // The quotes are empty because text read in the wrong encoding would be unreadable.
    EXPECT_EQ(host.criticals[0],
              "Error in " + std::string(c.name) + " at line 1 \"\"\n" + c.reason);
    EXPECT_EQ(Snapshot(*store), before);
  }
}

// A header that ends early names the line that is missing or cut short, in either encoding. An
// 8-bit line cut short is read as it stands; a 16-bit one is the file's end.
TEST_F(CustomisationFileText, AHeaderCutShortNamesTheLineItEndsIn) {
  const std::string h = Header();
  const std::string fourLines = h.substr(0, h.find("  User_Text"));
  const std::string expected = " at line 5 \"\"\nExpected \"User_Text_Description\"....";
  // The same cut gives different messages: the 8-bit file shows the fragment "  User_Te", while
  // the 16-bit one shows empty quotes, just as if the line were not there.
  const std::tuple<const char*, std::string, std::string> cases[] = {
      {"cut.csa", fourLines, "Error in cut.csa" + expected},
      {"cut.csa", fourLines + "  User_Te",
       "Error in cut.csa at line 5 \"  User_Te\"\nExpected \"User_Text_Description\"...."},
      {"cut.csu", Utf16(fourLines), "Error in cut.csu" + expected},
      {"cut.csu", Utf16(fourLines + "  User_Te"), "Error in cut.csu" + expected},
  };
  for (const auto& [name, bytes, critical] : cases) {
    auto store = FilledStore();
    host.criticals.clear();
    EXPECT_THROW(Load(*store, name, bytes), CRulesError);
    ASSERT_EQ(host.criticals.size(), 1u);
    EXPECT_EQ(host.criticals[0], critical);
  }
}

TEST_F(CustomisationFileText, ExtraDataATextFileCannotHoldRefusesTheSave) {
  // The two lengths just outside the range of 1 to 254: no data at all, and 255 bytes. The cast
  // gives both elements of the braced list one type, which the loop needs.
  for (int length : {0, int(kMaxTextExtraBytes) + 1}) {
    auto store = FilledStore();
    store->AddExtraParameter(7777, length);
    EXPECT_TRUE(ThrowsRulesError(
        [&] { Save(*store, "x.csa"); },
        "Parameter 7777 holds " + std::to_string(length) +
            " bytes of extra data; a text file holds 1 to 254. Save it as a .cst file instead.",
        0));
  }
  // The longest data allowed, 254 bytes, must save and come back whole.
  auto store = FilledStore();
  store->AddExtraParameter(7777, kMaxTextExtraBytes);
  auto loaded = FilledStore();
  host.answers = {kAnswerYes};
  Load(*loaded, "x.csa", Save(*store, "x.csa"));
  EXPECT_EQ(Snapshot(*loaded), Snapshot(*store));
}

// The description is free text: a '#' in it is kept, in the text forms as in the binary one.
TEST_F(CustomisationFileText, ADescriptionWithAHashComesBackWhole) {
  for (const char* name : {"d.csa", "d.csu", "d.cst"}) {
    auto store = FilledStore();
    // The description comes from the host at save time, not from the store; after the load it is
    // found in the loaded store's file header.
    host.userText = "Release #2 for fleet";
    const std::string bytes = Save(*store, name);
    auto loaded = FilledStore();
    ASSERT_NO_THROW(Load(*loaded, name, bytes)) << name;
    EXPECT_EQ(loaded->GetFileHeader().GetUserText(), "Release #2 for fleet") << name;
  }
}

// Values that a text file's reader would refuse or read back otherwise refuse the save, named.
TEST_F(CustomisationFileText, ValuesALineCannotHoldRefuseTheSave) {
  struct Case {
    // A case alters either the store or the host's description; the last one leaves the store
    // alone, as the description is not kept there when saving.
    std::function<void(CustomisationStore&)> set;
    std::string userText;
    std::string message;
  };
  const std::string token =
      "cannot be written to a text file: it is empty or holds a blank, a tab, a '#' or a line "
      "break";
  // A bare value ends at a blank or a '#', so "1 2" or "7#" would come back shortened and an empty
  // one would leave nothing to read. The description is refused for a line break only, since a '#'
  // in it is kept. Messages name an element as 3300[2][4], though the file writes 3300.2.4.
  const Case cases[] = {
      {[](CustomisationStore& s) { Set(s, CParamIndex(1003), std::string("1 2")); }, "",
       "Param 1003: the value \"1 2\" " + token},
      {[](CustomisationStore& s) { Set(s, CParamIndex(1003), std::string()); }, "",
       "Param 1003: the value \"\" " + token},
      {[](CustomisationStore& s) { Set(s, CParamIndex(3300, 2, 4), std::string("7#")); }, "",
       "Param 3300[2][4]: the value \"7#\" " + token},
      {[](CustomisationStore& s) { Set(s, CParamIndex(1002), std::string("12G")); }, "",
       "Param 1002: the value \"12G\" cannot be written to a text file: Bad Hex String"},
      {[](CustomisationStore& s) { s.SetHardwareCode("BK7TS#000000000", false); }, "",
       "The hardware code \"BK7TS#000000000\" cannot be written to a text file: it holds a line "
       "break or a '#'"},
      {[](CustomisationStore&) {}, "two\r\nlines",
       "The user text description \"two\r\nlines\" cannot be written to a text file: it holds a "
       "line break"},
  };
  for (const Case& c : cases)
    for (const char* name : {"x.csa", "x.csu"}) {
      auto store = FilledStore();
      c.set(*store);
      // Set for every case, empty or not, so that no description stays behind in the host from an
      // earlier one.
      host.userText = c.userText;
      EXPECT_TRUE(ThrowsRulesError([&] { Save(*store, name); }, c.message, 0)) << name;
    }
}

}  // namespace
