/*
 * Writes delivery files of sealed keys to a test folder, reads them with CSsckDeliveryFile and
 * checks either the stored fields or the error's text and line. Texts come from DeliveryFileText,
 * and ReadError carries them through the file and turns the exception into a pair that can be
 * compared. The With... helpers change the delivery first and compute the trailer afterwards, so
 * it is the field's own check that refuses the file, not the CRC. A refused file must leave the
 * object as it was, which the later tests check by reading a good file first.
 */
#include "radio/keys/SsckDeliveryFile.h"

#include "tests/radio/keys/DeliveryFileText.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/NamesOfNoFiles.h"
#include "tests/TestFolder.h"

namespace {

using keytest::DeliveryFileText;
using keytest::KeyRecordText;
using keytest::Rso;
using keytest::Ssck;

// Reads `text` as a delivery file; the error's text and line, or "" and 0 when it was accepted.
std::pair<std::string, int> ReadError(const std::string& text, CSsckDeliveryFile* file = nullptr) {
  const TestFolder folder("qv-delivery");
  const std::string path = folder.File("case.txt");
  keytest::WriteFile(path, text);
  // Used when the caller passes no object. A caller that passes its own can look at what a refused
  // file left in it.
  CSsckDeliveryFile local;
  // Other exceptions are let through and fail the test, so a refusal has to arrive as
  // CDeliveryFileError.
  try {
    (file ? *file : local).Read(path);
  } catch (const CDeliveryFileError& error) {
    return {error.Text(), error.Line()};
  }
  return {"", 0};
}

TEST(Crc32Bzip2Test, CheckValueOfTheNineDigits) {
  // Split over two calls, so the register must carry over from one Update to the next. FC891918 is
  // the published check value of CRC-32/BZIP2; the tests' bitwise version is held to it as well,
  // since the trailers of the other tests depend on it.
  ssck::Crc32Bzip2 crc;
  crc.Update("1234");
  crc.Update("56789");
  EXPECT_EQ(crc.Value(), 0xFC891918u);
  EXPECT_EQ(keytest::BitwiseCrc32Bzip2("123456789"), 0xFC891918u);
}

TEST(SsckDeliveryFileTest, ReadsHeaderAndKeysInTheirStoredForm) {
  CSsckDeliveryFile file;
  ASSERT_EQ(ReadError(DeliveryFileText::ThreeKeys().Text(), &file).first, "");
  EXPECT_EQ(file.GetSender(), "KEYSUP");
  EXPECT_EQ(file.GetReceiver(), "DEALER01");
  EXPECT_EQ(file.GetBatchNumber(), "B0042");
  EXPECT_EQ(file.GetThreeFieldInfo(), "INFO1 ; INFO2 ; INFO3");
  EXPECT_EQ(file.GetTimeAndDate().IsoText(), "2026-12-01 09:30:00");
  ASSERT_EQ(file.GetKeyCount(), 3);
  const auto& keys = file.GetRecords();
  // The three versions are written differently but mean the same: "0X0012" and "0x12" are
  // hexadecimal, "000018" is decimal, and 18 = 0x12. The third record still has 82 characters, as
  // its 4 + 4 for key number and version equal the usual 2 + 6.
  EXPECT_EQ(keys[0].tei, "100000000000001");
  EXPECT_EQ(keys[0].sckn, "05");
  EXPECT_EQ(keys[0].sckVn, "0012");
  EXPECT_EQ(keys[0].ssck, Ssck('A'));
  EXPECT_EQ(keys[0].rso, Rso('1'));
  EXPECT_EQ(keys[1].sckVn, "0012");  // decimal 18
  EXPECT_EQ(keys[2].sckn, "1F");     // lower-case "0x" form
  EXPECT_EQ(keys[2].sckVn, "0012");  // two digits widened to the four the radio takes
}

TEST(SsckDeliveryFileTest, BlanksAroundFieldsAndWindowsLineEndsAreAccepted) {
  DeliveryFileText delivery = DeliveryFileText::ThreeKeys();
  delivery.lineEnd = "\r\n";
  // The trailer covers these blanks but not the line ends. The reader therefore has to take a
  // field into the CRC before trimming it, and to leave CR and LF out.
  delivery.header[3] = "  KEYSUP ";
  CSsckDeliveryFile file;
  ASSERT_EQ(ReadError(delivery.Text(), &file).first, "");
  EXPECT_EQ(file.GetSender(), "KEYSUP");
  EXPECT_EQ(file.GetKeyCount(), 3);
  EXPECT_EQ(file.GetRecords()[2].rso, Rso('3'));
}

TEST(SsckDeliveryFileTest, ShortRecordIsReadAsIfPadded) {
  DeliveryFileText delivery = DeliveryFileText::ThreeKeys();
  // The one-digit key number shifts everything after it one place to the left. The full RSO below
  // shows that the fields behind it are still found.
  delivery.records[0] =
      KeyRecordText("100000000000001", "5", "0X0012", Ssck('A'), Rso('1'));  // 81 characters
  CSsckDeliveryFile file;
  ASSERT_EQ(ReadError(delivery.Text(), &file).first, "");
  EXPECT_EQ(file.GetRecords()[0].sckn, "05");
  EXPECT_EQ(file.GetRecords()[0].rso, Rso('1'));
}

struct BadFileCase {
  const char* name;
  // A function rather than a string, so that a case can build its text in several steps. Those
  // that capture by reference use `good`, which must outlive the table.
  std::function<std::string()> text;
  const char* error;
  int line;  // header fields are on lines 1 to 16, the key count on 17, records from 18
};

std::string WithRecord(int index, const std::string& record) {
  DeliveryFileText delivery = DeliveryFileText::ThreeKeys();
  delivery.records[index] = record;
  return delivery.Text();
}

// Header field `index` counts from 0 and stands on line index + 1.
std::string WithHeader(int index, const std::string& field) {
  DeliveryFileText delivery = DeliveryFileText::ThreeKeys();
  delivery.header[index] = field;
  return delivery.Text();
}

// An empty count cannot be tried this way: DeliveryFileText then writes the number of records
// instead.
std::string WithKeyCount(const std::string& count) {
  DeliveryFileText delivery = DeliveryFileText::ThreeKeys();
  delivery.keyCount = count;
  return delivery.Text();
}

// The delivery with `tail` after the ";" of field `index` on its line, under a CRC that covers
// it, as the CRC covers the text after a line's last field.
std::string WithTextAfterField(std::size_t index, const std::string& tail) {
  const std::vector<std::string> fields = DeliveryFileText::ThreeKeys().Fields();
  std::string covered, text;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // The tail goes into the CRC and the "\n" does not, so the trailer is right and the tail
    // itself must be what the reader refuses.
    const std::string line = fields[i] + ";" + (i == index ? tail : "");
    covered += line;
    text += line + "\n";
  }
  return text + keytest::CrcLine(covered) + "\n";
}

// The defaults make a valid record, so a case spells out just the part it damages.
std::string Record(const std::string& sckn, const std::string& sckVn,
                   const std::string& ssck = Ssck('A'), const std::string& rso = Rso('1')) {
  return KeyRecordText("100000000000001", sckn, sckVn, ssck, rso);
}

TEST(SsckDeliveryFileTest, MalformedFilesAreRefusedNamingTheLine) {
  const std::string good = DeliveryFileText::ThreeKeys().Text();
  const BadFileCase cases[] = {
      {"bad CRC",
       [&] {
         std::string text = good;
         // The last ":" ends the trailer, so the character before it is the CRC's last digit;
         // flipping its lowest bit always changes it.
         text[text.rfind(':') - 1] ^= 1;
         return text;
       },
       "Bad CRC32", 21},
      {"changed field under a good CRC",
       [&] {
         std::string text = good;
         // The length stays the same and the field is still a valid receiver, so nothing but the
         // CRC can tell.
         text[text.find("DEALER01")] = 'X';
         return text;
       },
       "Bad CRC32", 21},
      {"two keys of three",
       [] {
         DeliveryFileText delivery = DeliveryFileText::ThreeKeys();
         delivery.keyCount = "3";
         delivery.records.pop_back();
         return delivery.Text();
       },
       "Bad Key Count", 20},
      {"four keys of three",
       [] {
         DeliveryFileText delivery = DeliveryFileText::ThreeKeys();
         delivery.keyCount = "3";
         delivery.records.push_back(Record("06", "000001"));
         return delivery.Text();
       },
       "Bad Key Count", 21},
      {"key count of a billion", [] { return WithKeyCount("1000000000"); }, "Bad Key Count", 17},
      {"key count not a number", [] { return WithKeyCount("3x"); }, "Bad Key Count", 17},
      {"record of 81 characters, RSO cut",
       [] { return WithRecord(1, Record("07", "000018", Ssck('B'), Rso('2').substr(1))); },
       "Bad RSO", 19},
      {"record of 83 characters", [] { return WithRecord(1, Record("007", "000018")); },
       "Bad Key Record Length", 19},
      {"SCKN x", [] { return WithRecord(0, Record("x", "0000018")); }, "Bad SCKN", 18},
      {"SCKN 0x with no digits", [] { return WithRecord(0, Record("0x", "000018")); }, "Bad SCKN",
       18},
      {"SCKN 32", [] { return WithRecord(0, Record("32", "000018")); }, "Bad SCKN", 18},
      {"SCKN 0x20", [] { return WithRecord(0, Record("0x20", "0x12")); }, "Bad SCKN", 18},
      {"SCK-VN 65536", [] { return WithRecord(0, Record("05", "065536")); }, "Bad SCK-VN", 18},
      {"SCK-VN 0xg", [] { return WithRecord(0, Record("05", "0x00g1")); }, "Bad SCK-VN", 18},
      {"TEI one digit short, its comma read as its last character",
       [] {
         return WithRecord(0, KeyRecordText("10000000000000", "15", "1", Ssck('A'), Rso('1')));
       },
       "Bad TEI", 18},
      {"TEI with a letter, which no radio gives",
       [] {
         // "A" is a hexadecimal digit and would pass in the sealed key or the RSO, but a TEI takes
         // decimal digits alone.
         return WithRecord(0, KeyRecordText("10000000000000A", "05", "1", Ssck('A'), Rso('1')));
       },
       "Bad TEI", 18},
      {"RSO of 21 digits in a short record",
       [] { return WithRecord(1, Record("7", "18", Ssck('B'), Rso('2') + "2")); }, "Bad RSO", 19},
      {"RSO followed by ZZ",
       [] { return WithRecord(1, Record("7", "18", Ssck('B'), Rso('2') + "ZZ")); }, "Bad RSO", 19},
      {"sealed key of 31 digits", [] { return WithRecord(1, Record("7", "18", Ssck('B') + "B")); },
       "Bad SSCK", 19},
      {"SSCK not hexadecimal", [] { return WithRecord(2, Record("05", "000018", Ssck('G'))); },
       "Bad SSCK", 20},
      {"RSO not hexadecimal",
       [] { return WithRecord(2, Record("05", "000018", Ssck('A'), Rso('-'))); }, "Bad RSO", 20},
      {"TEI carrying SQL splits into fields",
       [] {
         return WithRecord(
             0, KeyRecordText("x';DROP TABLE SSCK;--", "05", "000018", Ssck('A'), Rso('1')));
       },
       "Bad TEI", 18},
      {"empty record", [] { return WithRecord(1, "   "); }, "Empty Key Record", 19},
      {"line of 300 characters", [] { return WithHeader(13, std::string(300, 'I')); },
       "Line Too Long", 14},
      {"no trailer", [&] { return good.substr(0, good.rfind('\n', good.size() - 2) + 1); },
       "Bad File Format: no CRC trailer", 20},
      {"trailer before the key count",
       [] { return "1,1;\n20261201;\n" + keytest::CrcLine("1,1;20261201;") + "\n"; },
       "Bad File Format", 3},
      {"format 2,0", [] { return WithHeader(0, "2,0"); }, "Bad File Format", 1},
      {"month 13", [] { return WithHeader(1, "20261301"); }, "Bad Date Format", 2},
      {"30 February", [] { return WithHeader(1, "20260230"); }, "Bad Date Format", 2},
      {"time of 5 characters", [] { return WithHeader(2, "09300"); }, "Bad Time Format", 3},
      {"hour 24", [] { return WithHeader(2, "240000"); }, "Bad Time Format", 3},
      {"CRC name", [] { return WithHeader(6, "CRC16"); }, "Bad CRC Name", 7},
      {"infocode", [] { return WithHeader(7, "141"); }, "Bad INFOCODE", 8},
      {"text after the last field",
       [&] {
         std::string text = good;
         return text.replace(text.find("DEALER01;\n"), 10, "DEALER01;x\n");
       },
       "No End of Field Marker Found", 5},
      {"a field cut short after a blank", [] { return WithTextAfterField(4, " x"); },
       "No End of Field Marker Found", 5},
      {"text after the last key record", [] { return WithTextAfterField(19, " 0"); },
       "No End of Field Marker Found", 20},
  };
  for (const BadFileCase& c : cases) {
    const auto [error, line] = ReadError(c.text());
    EXPECT_EQ(error, c.error) << c.name;
    EXPECT_EQ(line, c.line) << c.name;
  }
}

// Every character of a record's TEI, key number, version, sealed key and RSO, and of the
// separators between them, damaged in turn under a correct CRC: the record is refused, naming
// its line, whatever the damage.
TEST(SsckDeliveryFileTest, AKeyRecordDamagedInAnyCharacterIsRefusedNamingItsLine) {
  const std::string record = Record("05", "0X0012");
  ASSERT_EQ(record.size(), ssck::kKeyRecordLength);
  // Starts at 1 because place 0 is the marker. The TEI fills 1 to 15, the key number 17 and 18,
  // the version 20 to 25, the sealed key 29 to 58 and the RSO 62 to 81.
  for (std::size_t at = 1; at < record.size(); ++at)
    for (const char damage : {' ', ',', ';', '\0', 'Z'}) {
      std::string damaged = record;
      damaged[at] = damage;
      // A comma put on a comma, at 16, 19, 26 and 59, leaves a good record that would rightly be
      // accepted.
      if (damaged == record) continue;
      const auto [error, line] = ReadError(WithRecord(1, damaged));
      EXPECT_NE(error, "") << "character " << at << " as " << static_cast<int>(damage);
      EXPECT_EQ(line, 19) << "character " << at << " as " << static_cast<int>(damage) << ": "
                          << error;
    }
}

TEST(SsckDeliveryFileTest, BlankTextAfterTheLastFieldEntersTheCrc) {
  // All 17 fields stand on one line, with two blanks after the last ";". A key count of 0 with no
  // records is a valid delivery.
  const std::string covered = "1,1;20261201;093000;S;R;B;CRC32;140;;;;;;I1;I2;I3;0;  ";
  std::string text = "1,1;20261201;093000;S;R;B;CRC32;140;;;;;;I1;I2;I3;0;  \n";
  CSsckDeliveryFile file;
  EXPECT_EQ(ReadError(text + keytest::CrcLine(covered) + "\n", &file).first, "");
  EXPECT_EQ(file.GetKeyCount(), 0);
  // Cutting the last two characters gives the CRC without the blanks, which must not match.
  EXPECT_EQ(ReadError(text + keytest::CrcLine(covered.substr(0, covered.size() - 2)) + "\n").first,
            "Bad CRC32");
}

TEST(SsckDeliveryFileTest, RefusedFileLeavesTheObjectAsItWas) {
  CSsckDeliveryFile file;
  ASSERT_EQ(ReadError(DeliveryFileText::ThreeKeys().Text(), &file).first, "");
  // The bad record is the last of three, so the header and two keys have been read when it is
  // refused. Read may change the object only once the whole file is accepted.
  EXPECT_EQ(ReadError(WithRecord(2, Record("x", "000018")), &file).first, "Bad SCKN");
  EXPECT_EQ(file.GetKeyCount(), 3);
  EXPECT_EQ(file.GetSender(), "KEYSUP");

  try {
    file.Read(TestFolder("qv-delivery").File("missing.txt"));
    ADD_FAILURE() << "a missing file was read";
  } catch (const CDeliveryFileError& error) {
    // There is no line to name here, so what() is the bare text.
    EXPECT_STREQ(error.what(), "File Not Found");
  }
  EXPECT_EQ(file.GetKeyCount(), 3);
}

// A name that holds no file is refused at once, saying what stands there; a file too short to
// be a delivery file is refused as one; the file read before stays.
TEST(SsckDeliveryFileTest, ANameThatHoldsNoFileOrAShortFileIsRefused) {
  CSsckDeliveryFile file;
  ASSERT_EQ(ReadError(DeliveryFileText::ThreeKeys().Text(), &file).first, "");
  const TestFolder folder("qv-delivery");
  // The same object goes through all the names; the key count at the end shows that none of the
  // refusals touched it.
  ForEachNameOfNoFile(folder.Folder(), ".txt", [&](const std::string& path) {
    try {
      file.Read(path);
      ADD_FAILURE() << "read";
    } catch (const CDeliveryFileError& error) {
      EXPECT_TRUE(SaysIsNoFile(error.what(), path)) << error.what();
    }
  });
  // Asks for some error and not a certain one, since the check that fails depends on where the
  // content breaks off.
  for (const std::string& content : ShortFileContents())
    EXPECT_NE(ReadError(content, &file).first, "") << content.size() << " bytes";
  EXPECT_EQ(file.GetKeyCount(), 3);
}

TEST(SsckDeliveryFileTest, ErrorTextNamesTheLine) {
  // what() adds the line to the text, while Text(), which ReadError compares, leaves it out.
  EXPECT_STREQ(CDeliveryFileError("Bad SCKN", 18).what(), "Bad SCKN at line 18");
}

}  // namespace
