// The binary customisation files: byte images, round trips and damaged files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "CustomisationFileFixture.h"
#include "ModelTestSupport.h"
#include "model/CustomisationFileBinary.h"
#include "model/CustomisationFileText.h"
#include "model/ExtraTypeImages.h"
#include "tests/NamesOfNoFiles.h"

using namespace std::string_literals;

namespace {

// Takes ints because a braced list of char would reject 0xFF as narrowing where char is signed.
// Pushing the values one at a time also keeps zero bytes, at which a plain C string would end.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int value : values) bytes.push_back(static_cast<char>(value));
  return bytes;
}

// Adds what the byte tests need: a fixed user text for the header, a store small enough to spell
// out its records by hand, and the offset at which the records begin.
class CustomisationFileBinary : public CustomisationFileFixture {
 protected:
  CustomisationFileBinary() { host.userText = "Fleet A"; }

  // A store holding only the WORD 1000 with 5 and the hardware code.
  std::unique_ptr<CustomisationStore> WordStore() {
    auto store = std::make_unique<CustomisationStore>(0, 0, WriteRules(kRules).c_str(), 3);
    // These elements are in the store but leave no record in its file: the byte test below finds
    // 1000 directly before the end marker.
    AddUnfiledParameters(*store);
    store->AddParameter(CParamIndex(1000), TYPE_WORD);
    Set(*store, CParamIndex(1000), std::uint16_t{5});
    // The 15 characters are as many as the eight parts of 901 hold together: 3 + 2 + 1 + 2 + 1 + 1
    // + 1 + 4.
    store->SetHardwareCode("BK7TS0000000000", false);
    return store;
  }

  // The header takes 512 bytes, the hardware code 16 (a length byte and 15 characters) and a run
  // of zeros 52, so the first record is at offset 580. A hardware code of another length would
  // move it.
  static constexpr std::size_t kRecordsStart = 512 + 16 + 52;
};

// A name that holds no file is refused before anything is read, as no file rather than a damaged
// one, saying what stands there.
TEST_F(CustomisationFileBinary, ANameThatHoldsNoFileIsRefusedAsNoFile) {
  ForEachNameOfNoFile(Folder(), ".cst", [](const std::string& path) {
    try {
      // The call has to throw CNotAFileError; coming back from it is the failure, and another type
      // of exception is not handled here.
      CArchive::OpenForLoading(path);
      ADD_FAILURE() << "opened";
    } catch (const CNotAFileError& error) {
      EXPECT_TRUE(SaysIsNoFile(error.what(), path)) << error.what();
    }
  });
}

TEST_F(CustomisationFileBinary, HeaderHardwareCodeRecordsAndEndMarkerAreByteExact) {
  auto store = WordStore();
  const std::string typed = Save(*store, "a.bin");
  // The last seven bytes are the fixture's clock: 0xD6 0x07 is 2006 with the low byte first, then
  // month 3 (tm_mon 2 counted from one), day 4 and the time 5:06:07.
  EXPECT_EQ(typed.substr(0, 14),
            Bytes({0x01, 0x25, 0x03, 0x03, 0x06, 0x56, 0x01, 0xD6, 0x07, 3, 4, 5, 6, 7}));
  EXPECT_EQ(typed.substr(14, 8), "Fleet A\0"s);
  EXPECT_EQ(typed.substr(142, 370), std::string(370, '\0'));
  // The literal is in two pieces because a hex escape takes in every hex digit that follows: the B
  // of BK7 would otherwise become part of \x0F.
  EXPECT_EQ(typed.substr(512, 16),
            "\x0F"
            "BK7TS0000000000");
  EXPECT_EQ(typed.substr(528, 52), std::string(52, '\0'));
  // A typed record is four 32-bit numbers, low byte first, then the value: 0xE8 0x03 is 1000, the
  // two unused sub-indexes are -1, 3 is TYPE_WORD and 5, 0 is the value. The last four bytes are
  // the end marker.
  EXPECT_EQ(typed.substr(kRecordsStart),
            Bytes({0xE8, 3, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                   0xFF, 3, 0, 0, 0,    5,    0,    0xFF, 0xFF, 0,    0}));

  const std::string extra = Save(*store, "a.cst");
  // The same element as a .cst record: type code 0x12 stands where TYPE_WORD did, a 32-bit count
  // of 2 follows, and the value is now a radio image with its high byte first, 0, 5.
  EXPECT_EQ(extra.substr(kRecordsStart),
            Bytes({0xE8, 3, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x12,
                   0,    0, 0, 2, 0,    0,    0,    0,    5,    0xFF, 0xFF, 0,    0}));
}

TEST_F(CustomisationFileBinary, ElementImagesFollowTheRadioLayout) {
  struct Case {
    const char* what;
    ElementValue value;
    int type;
    int width;
    DigitForm form;
    std::string image;
    std::string readBack;
  };
  // The first number is the base, the second the digits to keep when reading: the image "0012"
  // comes back as "12" with decimal but as "0012" with pin.
  const DigitForm hex{16, 0}, decimal{10, 0}, pin{10, 4};
  // Numbers read back in the form the pages and the radio give them, whatever the fill.
  const Case cases[] = {
      {"STRING padded with blanks", std::string("AB"), TYPE_STRING, 5, decimal, "AB  \0"s,
       "\"AB\""},
      {"NUMERIC padded with zeros", std::string("12"), TYPE_NUMERIC, 4, decimal, "0012", "\"12\""},
      {"NUMERIC zero", std::string("0"), TYPE_NUMERIC, 2, decimal, "00", "\"0\""},
      {"NUMERIC of a rule width", std::string("0012"), TYPE_NUMERIC, 4, pin, "0012", "\"0012\""},
      {"NUMERIC cut to its size", std::string("123456"), TYPE_NUMERIC, 4, decimal, "1234",
       "\"1234\""},
      {"NUMERIC with more zeros than fit", std::string("0000012"), TYPE_NUMERIC, 4, decimal, "0012",
       "\"12\""},
      {"BINARY zero in hex", std::string("0"), TYPE_BINARY, 2, hex, Bytes({0, 0}), "\"0000\""},
      {"BINARY hex", std::string("3f1"), TYPE_BINARY, 2, hex, Bytes({0x03, 0xF1}), "\"03F1\""},
      {"BINARY zero in decimal", std::string("000"), TYPE_BINARY, 1, decimal, Bytes({0}), "\"0\""},
      {"BINARY decimal", std::string("35"), TYPE_BINARY, 1, decimal, Bytes({35}), "\"35\""},
      {"WORD high byte first", std::uint16_t{0x1234}, TYPE_WORD, 2, decimal, Bytes({0x12, 0x34}),
       "4660"},
      {"SSI in three bytes", std::uint32_t{0xABCDEF}, TYPE_SSI, 3, decimal,
       Bytes({0xAB, 0xCD, 0xEF}), "11259375"},
      {"TSI in 48 bits", typeTSI("0001 00002 00000003"), TYPE_TSI, 6, decimal,
       Bytes({0x00, 0x40, 0x02, 0x00, 0x00, 0x03}), "TSI 1:2:3"},
      {"12NC as digits", type12NC("9999 123 45678"), TYPE_12NC, 12, decimal, "999912345678",
       "12NC 9999 123 45678"},
  };
  for (const Case& c : cases) {
    std::string image;
    // Writing needs just the base, while reading back takes the whole form, since the digit count
    // matters when a number is turned into text again.
    AppendElementImage(image, c.value, c.type, c.width, c.form.base);
    EXPECT_EQ(image, c.image) << c.what;
    EXPECT_EQ(Describe(DecodeElementImage(reinterpret_cast<const unsigned char*>(image.data()),
                                          image.size(), c.type, c.form, 1)),
              c.readBack)
        << c.what;
  }
}

TEST_F(CustomisationFileBinary, TalkGroupRowsCarryFieldsNineAndTenInFiveAndOne) {
  auto store = FilledStore();
  // Row 1: field 9 is 1, field 5 is 3, field 10 is 5, field 1 is 101.
  const std::string image = BuildParameterImage(*store, CParamIndex(3300, 1, 1));
  // The widths of fields 1 to 8, 24 bytes a row; the STRING of size 8 takes 9 with its closing
  // zero. Fields 9 and 10 have no bytes of their own, so a ninth width here would break the size
  // check.
  const std::size_t rowWidth = 2 + 9 + 6 + 1 + 2 + 2 + 1 + 1;
  ASSERT_EQ(image.size(), 2 * rowWidth);
  // Field 1 goes up to 2047 and so needs 11 bits, which leaves the top five of its word for field
  // 10: 5 << 3 is the high byte and 101 the low one.
  EXPECT_EQ(image.substr(0, 2), Bytes({(5 << 3) | 0, 101}));
  // Field 5 follows 2 + 9 + 6 + 1 = 18 bytes. Field 9 adds 16 to it, so 3 is written as "19".
  EXPECT_EQ(image.substr(18, 2), "19");
  EXPECT_EQ(image.substr(rowWidth + 18, 2), "03");  // row 2: field 9 is 0

  // Field 5 that already has bit 4 would read back without it: the image is refused.
  Set(*store, CParamIndex(3300, 1, 5), std::string("19"));
  // 19 is 16 + 3, and the 16 would be taken for field 9 on reading, leaving 3. The error names
  // field 5 although the image was asked for from field 1.
  EXPECT_TRUE(ThrowsRulesError(
      [&] { BuildParameterImage(*store, CParamIndex(3300, 1, 1)); },
      "Param 3300[1][5]: the value \"19\" cannot be written to a .cst file: it would read back "
      "as \"3\"",
      0));

  auto loaded = FilledStore();
  // Both carried fields are cleared in the receiving store first; otherwise it would already hold
  // the expected 1 and 5, and the comparison would pass even if the load left them alone.
  Set(*loaded, CParamIndex(3300, 1, 9), std::int32_t{0});
  Set(*loaded, CParamIndex(3300, 1, 10), std::string("0"));
  Load(*loaded, "t.cst", Save(*FilledStore(), "t.cst"));
  EXPECT_EQ(Snapshot(*loaded), Snapshot(*FilledStore()));
}

TEST_F(CustomisationFileBinary, EveryBinaryFormRoundTripsElementForElement) {
  // The upper-case name checks that the extension is recognised whatever its case.
  for (const char* name : {"full.cst", "full.bin", "FULL.CSA"}) {
    auto original = FilledStore(2);
    const std::string bytes = Save(*original, name);
    auto blank = FilledStore(2);
    // Two values are made different from the file's, a single parameter and a table cell, so that
    // equal snapshots prove the load wrote them.
    for (const auto& index : {CParamIndex(1003), CParamIndex(3300, 2, 2)})
      Set(*blank, index, std::string("9"));
    Load(*blank, name, bytes);
    EXPECT_EQ(Snapshot(*blank), Snapshot(*original)) << name;
    // The user text was taken from the host when saving, so finding it in the other store shows
    // that the header was read too.
    EXPECT_EQ(blank->GetFileHeader().GetUserText(), "Fleet A");
    EXPECT_TRUE(blank->GetTabGroupValidated(6));
  }
}

TEST_F(CustomisationFileBinary, TemplateLeavesOutTheValuesOfOneRadio) {
  auto store = FilledStore();
  store->AddParameter(CParamIndex(1000), TYPE_WORD);
  store->AddList(1220, 1, 2, TYPE_WORD);
  const std::string bytes = Save(*store, "English.ctt");
  CArchive ar(CArchive::load, "English.ctt", bytes);
  // The file is read into a CustomisationLoad and not applied, because the store has these
  // parameters itself and could not show which numbers the file held.
  CustomisationLoad load(*store);
  ReadBinaryCustomisation(load, ar);
  EXPECT_FALSE(load.HasNumber(1000));
  EXPECT_FALSE(load.HasNumber(1220));
  EXPECT_TRUE(load.HasNumber(3300));
  // The search key is the index part of a record: 3300 (0x0CE4, low byte first), row 1, field 6.
  // Number 3300 as a whole stays in the template, so this field has to be looked for by its bytes.
  const auto image = bytes.find(Bytes({0xE4, 0x0C, 0, 0, 1, 0, 0, 0, 6, 0, 0, 0}));
  EXPECT_EQ(image, std::string::npos) << "3300.1.6 must not be in a template";
}

TEST_F(CustomisationFileBinary, UnknownParametersAskAndComeBackAsRawBytes) {
  auto source = FilledStore();
  source->AddExtraParameter(7777, 3);
  source->AddExtraParameter(7778, 2);
  const std::string bytes = Save(*source, "u.cst");

  for (int answer : {kAnswerYes, kAnswerYesToAll}) {
    // One answer for each of the two unknown numbers. With kAnswerYes both are used;
    // kAnswerYesToAll settles 7778 along with 7777, so a single question is counted.
    host.answers = {answer, answer};
    host.questions.clear();
    auto store = FilledStore();
    Load(*store, "u.cst", bytes);
    EXPECT_EQ(host.questions.size(), answer == kAnswerYes ? 2u : 1u);
    // The source gave 7777 a size of 3 but no value, and its bytes come back as 0xFF.
    EXPECT_EQ(Describe(ReadElementValue(*store, CParamIndex(7777))), "EXTRA \xFF\xFF\xFF");
    auto again = FilledStore();
    host.answers = {kAnswerYesToAll};
    // Saving what was just loaded and loading it into a third store shows that the raw bytes also
    // survive a second trip.
    Load(*again, "u.cst", Save(*store, "u.cst"));
    EXPECT_EQ(Snapshot(*again), Snapshot(*source));
  }

  host.answers = {kAnswerCancel};
  auto store = FilledStore();
  EXPECT_TRUE(ThrowsRulesError([&] { Load(*store, "u.cst", bytes); },
                               "Param 7777: CParamData::LoadParameter: New Index rejected by user ",
                               0));
  // Asking for the type throws because the refused parameter was not added to the store.
  EXPECT_THROW(store->GetParameterType(CParamIndex(7777)), CRulesError);
}

// A record that does not fit the store names its parameter in the error, as the record gives
// it; a file cut inside a record stays the archive's failure.
TEST_F(CustomisationFileBinary, ARecordThatDoesNotFitNamesItsParameter) {
  const std::string extra = Save(*FilledStore(), "n.cst");
  const std::string typed = Save(*FilledStore(), "n.bin");
  // The .cst record of the STRING 1004 (size 4) holds its 5-byte image.
  const std::string stringRecord =
      Bytes({0xEC, 0x03, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 18, 0, 0, 0, 5});
  // The typed record of the talk-group alias 3300.1.2, a STRING.
  const std::string aliasRecord = Bytes({0xE4, 0x0C, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0});
  const auto stringAt = extra.find(stringRecord);
  const auto aliasAt = typed.find(aliasRecord);
  ASSERT_NE(stringAt, std::string::npos);
  ASSERT_NE(aliasAt, std::string::npos);

  std::string lengthened = extra;
  // The count is at offset 16 and the image starts at 20. Raising the count to 6 and inserting a
  // blank keeps the following records in step, so the length of 1004 is the one thing wrong.
  lengthened[stringAt + 16] = 6;
  lengthened.insert(stringAt + 21, 1, ' ');
  std::string retyped = typed;
  retyped[aliasAt + 12] = TYPE_WORD;
  auto store = FilledStore();
  EXPECT_TRUE(ThrowsRulesError([&] { Load(*store, "n.cst", lengthened); },
                               "Param 1004: CParamData::LoadParameter: Incorrect extra data Length",
                               0));
  EXPECT_TRUE(ThrowsRulesError(
      [&] { Load(*store, "n.bin", retyped); },
      "Param 3300[1][2]: CParamData::LoadParameter: Parameter Type Disagreement", 0));
  try {
    // The index and type take 16 bytes, so the cut leaves the alias its length byte and first
    // letter.
    Load(*store, "n.bin", typed.substr(0, aliasAt + 18));
    ADD_FAILURE() << "a file cut inside a record loaded";
  } catch (const CArchiveException& error) {
    EXPECT_EQ(error.GetMessage().rfind("Param 3300[1][2]: ", 0), 0u) << error.GetMessage();
  }
}

// Damaged files: each is refused with an error and leaves the store as it was.
TEST_F(CustomisationFileBinary, DamagedFilesAreRefusedAndChangeNothing) {
  const std::string good = Save(*FilledStore(), "d.cst");
  const std::string typed = Save(*FilledStore(), "d.bin");
  // Overwrites in place and keeps the file's length, so the records after the patch stay where
  // they were.
  auto patched = [](std::string bytes, std::size_t at, std::string with) {
    return bytes.replace(at, with.size(), with);
  };
  // Offsets in the typed file: the first record is 925 (BYTE), the next 1001.
  const std::size_t first = kRecordsStart;
  struct Case {
    const char* what;
    const char* name;
    std::string bytes;
  };
  // A length byte of 0xFF passes on to a 16-bit length, and 0xFFFF there to a 32-bit one, here
  // 0x7FFFFFFF. In the record patches, offset 2 is the upper half of the number (925 becomes
  // 66461), 4 the first sub-index (257), 12 the type and 16 the .cst count.
  std::vector<Case> cases = {
      {"empty file", "d.cst", ""},
      {"hardware code length beyond the data", "d.cst",
       patched(good, 512, "\xFF\xFF\xFF\xFF\xFF\xFF\x7F")},
      {"extra record count enlarged", "d.cst",
       patched(good, first + 16, Bytes({0xFF, 0xFF, 0xFF, 0x7F}))},
      {"extra record count one byte more", "d.cst", patched(good, first + 16, Bytes({2, 0, 0, 0}))},
      {"type code outside the table", "d.bin", patched(typed, first + 12, Bytes({9, 0, 0, 0}))},
      {"type disagreement", "d.bin", patched(typed, first + 12, Bytes({3, 0, 0, 0}))},
      {"sub-index beyond the key", "d.bin", patched(typed, first + 4, Bytes({1, 1, 0, 0}))},
      {"number beyond the key", "d.bin", patched(typed, first + 2, Bytes({1, 0}))},
      {"no end marker", "d.cst", good.substr(0, good.size() - 4)},
      {"text under an unknown extension", "d.xyz", "  Programmer_ID 9473 \r\n"},
  };
  for (std::size_t length = 0; length < typed.size(); length += 7)
    cases.push_back({"truncated", "d.bin", typed.substr(0, length)});
  for (std::size_t at = first; at < typed.size(); at += 5) {
    std::string flipped = typed;
    // XOR with a value other than zero changes the byte whatever it was.
    flipped[at] = static_cast<char>(flipped[at] ^ 0xA5);
    cases.push_back({"flipped byte", "d.bin", flipped});
  }

  for (const Case& c : cases) {
    auto store = FilledStore();
    // The files hold 7 for this first record, so 99 would be lost if a load wrote anything before
    // it met the damage.
    Set(*store, CParamIndex(925), std::uint8_t{99});
    const auto before = Snapshot(*store);
    const std::string codeBefore = store->GetHardwareCode();
    try {
      Load(*store, c.name, c.bytes);
      // A flipped byte inside a value may still make a valid file; it must then load whole.
      EXPECT_STREQ(c.what, "flipped byte");
      continue;
    } catch (const CRulesError& error) {
      EXPECT_FALSE(error.GetMessage().empty()) << c.what;
    }
    EXPECT_EQ(Snapshot(*store), before) << c.what;
    EXPECT_EQ(store->GetHardwareCode(), codeBefore) << c.what;
  }
}

}  // namespace

namespace {

TEST_F(CustomisationFileBinary, AFailedSaveLeavesTheFileAsItWas) {
  const std::string path = WriteRules("old contents", "kept.cst");
  auto store = FilledStore();
  // One extra parameter has no bytes, the other one byte more than kMaxTextExtraBytes. The .csa
  // archive refuses this store, while the .cst archive below carries both.
  store->AddExtraParameter(7777, 0);
  store->AddExtraParameter(7778, int(kMaxTextExtraBytes) + 1);
  CArchive text(CArchive::store, path.substr(0, path.size() - 3) + "csa");
  EXPECT_THROW(store->Serialize(text), CRulesError);

  CArchive binary(CArchive::store, path);
  store->Serialize(binary);
  binary.WriteFile();
  auto loaded = FilledStore();
  host.answers = {kAnswerYesToAll};
  CArchive in = CArchive::OpenForLoading(path);
  loaded->Serialize(in);
  EXPECT_EQ(Snapshot(*loaded), Snapshot(*store));
  EXPECT_FALSE(std::filesystem::exists(path + ".saving"));

  // The path leads into a folder that does not exist, so the archive can be made but not written.
  CArchive unwritable(CArchive::store, path + ".missing/x.cst");
  EXPECT_THROW(unwritable.WriteFile(), CArchiveException);
}

}  // namespace

namespace {

// A save over an existing file writes through a symbolic link to its target, keeps a 0600
// file's mode and refuses a read-only file, which keeps its content.
TEST_F(CustomisationFileBinary, ASaveRespectsTheFileItReplaces) {
  namespace fs = std::filesystem;
  auto store = FilledStore();
  // A fresh FilledStore holds 7 here, so the later comparison fails unless the saved 99 was really
  // read.
  Set(*store, CParamIndex(925), std::uint8_t{99});
  const auto save = [&](const std::string& path) {
    CArchive ar(CArchive::store, path);
    store->Serialize(ar);
    ar.WriteFile();
  };
  const auto content = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };

  const std::string target = WriteRules("old", "target.cst");
  const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
  fs::permissions(target, ownerOnly);
  const std::string link = (fs::path(target).parent_path() / "link.cst").string();
  // The link's target is a relative name, which is resolved from the link's own folder.
  fs::create_symlink("target.cst", link);
  save(link);
  // Putting a new file in the link's place would make it a regular file and leave the target old.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::status(target).permissions(), ownerOnly);
  auto loaded = FilledStore();
  CArchive in = CArchive::OpenForLoading(target);
  loaded->Serialize(in);
  EXPECT_EQ(Snapshot(*loaded), Snapshot(*store));

  const std::string locked = WriteRules("old", "locked.cst");
  fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_TRUE(ThrowsRulesError([&] { save(locked); },
                               "The file " + locked + " is read-only: it cannot be written.", 0));
  EXPECT_EQ(content(locked), "old");
}

}  // namespace
