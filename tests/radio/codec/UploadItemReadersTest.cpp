/*
 * Feeds raw reply bytes to ReadUploadItem and checks the outcome, the text left in the parameter
 * store and the step that follows. The next step is itself an item tag, so the results chain the
 * upload: 83, 6, 78, 7, 8, 9, 10, and from there either the battery items or kEndOfUpload. Replies
 * that fail, have the wrong length or cannot be read are checked for what they leave in the store
 * as well as for their message.
 */
#include "radio/codec/UploadItemReaders.h"

#include <gtest/gtest.h>

#include "model/InstalledStoreFixture.h"
#include "model/ModelTestSupport.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Outcome = upload_items::ItemReadResult::Outcome;
using upload_items::kEndOfUpload;

// Gives the reply the exact length its item expects: a shorter text is filled up with zero bytes,
// a longer one would be cut. The length matters because the reader compares it with the
// parameter's size.
Bytes Text(const std::string& text, std::size_t size) {
  Bytes bytes(text.begin(), text.end());
  bytes.resize(size, 0);
  return bytes;
}

class ItemReaderTest : public InstalledStoreFixture {
 protected:
  // `good` false plays a failure reply from the radio, whose bytes may be missing altogether.
  upload_items::ItemReadResult Read(int tag, const Bytes& data, bool good = true) {
    return upload_items::ReadUploadItem(*store, tag, good, data.data(), data.size());
  }
};

struct StoredCase {
  int tag;
  Bytes reply;
  CParamIndex index;
  std::string text;
  int next;
};

TEST_F(ItemReaderTest, StoresEachItemAndNamesTheNextStep) {
  // Twelve digits are stored as three numbers of 4, 3 and 5 digits, so leading zeros go: 0001 112
  // 22333 becomes "1 112 22333". Two bytes are read high byte first, 0x1234 = 4660. Tag 10 appears
  // twice because its text picks the next step: "Standard" ends the upload, "Intelligent" goes on
  // to 11.
  const StoredCase cases[] = {
      {83, Text("123456789012", 12), CParamIndex(27), "1234 567 89012", 6},
      {7, Text("SERIAL-0000001", 20), CParamIndex(23), "SERIAL-0000001", 8},
      {8, Text("000111222333", 12), CParamIndex(28), "1 112 22333", 9},
      {9, Text("999988877777", 12), CParamIndex(29), "9999 888 77777", 10},
      {10, Text("Standard", 17), CParamIndex(7500), "Standard", kEndOfUpload},
      {10, Text("Intelligent", 17), CParamIndex(7500), "Intelligent", 11},
      {11, {0x12, 0x34}, CParamIndex(7510), "4660", 12},
      {14, {1}, CParamIndex(7540), "1", 15},
      {16, Text("BAT-77", 17), CParamIndex(7560), "BAT-77", 17},
      {19, {12, 24}, CParamIndex(7590), "12 24", kEndOfUpload},
  };
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.tag);
    const auto result = Read(c.tag, c.reply);
    EXPECT_EQ(result.outcome, Outcome::Stored);
    EXPECT_EQ(result.nextStep, c.next);
    EXPECT_EQ(Raw(c.index), c.text);
  }
}

TEST_F(ItemReaderTest, SerialNumberTakesOnlyTheFirstSixteenBytes) {
  ASSERT_EQ(Read(7, Text("ABCDEFGHIJKLMNOPQRS", 20)).outcome, Outcome::Stored);
  EXPECT_EQ(Raw(CParamIndex(23)), "ABCDEFGHIJKLMNOP");
}

TEST_F(ItemReaderTest, SoftwareVersionsFillEveryElement) {
  // The reply is four elements of 12 bytes, 48 in all, placed one after the other in the order of
  // the parameter's last index.
  Bytes reply;
  for (const char* code : {"111122233333", "444455566666", "1234", "777788899999"}) {
    const Bytes element = Text(code, 12);
    reply.insert(reply.end(), element.begin(), element.end());
  }
  const auto result = Read(6, reply);
  ASSERT_EQ(result.outcome, Outcome::Stored);
  EXPECT_EQ(result.nextStep, 78);
  EXPECT_EQ(Raw(CParamIndex(21, 0)), "1111 222 33333");
  EXPECT_EQ(Raw(CParamIndex(21, 1)), "4444 555 66666");
  // Fewer than twelve characters is no 12NC: the element becomes zeros.
  EXPECT_EQ(Raw(CParamIndex(21, 2)), "0 0 0");
  EXPECT_EQ(Raw(CParamIndex(21, 3)), "7777 888 99999");
}

TEST_F(ItemReaderTest, KeyMaterialEntriesAndTheSerialNumberStandIn) {
  // Changed beforehand so that a reset to the default can be told from a value left alone.
  SetRaw(CParamIndex(6001, 5, 1), "CHANGED");
  Bytes reply(96, 0);
  // The 96 bytes are 32 entries of three: a flag, then two bytes shown as four hexadecimal digits.
  // Entry 5 starts at 15, so 01 AB 0C gives "1" in element 4 and "AB0C" in element 2.
  reply[5 * 3] = 1;
  reply[5 * 3 + 1] = 0xAB;
  reply[5 * 3 + 2] = 0x0C;
  const auto result = Read(78, reply);
  ASSERT_EQ(result.outcome, Outcome::Stored);
  EXPECT_EQ(result.nextStep, 7);
  EXPECT_EQ(result.keyMaterialVisible, std::optional<bool>(true));
  EXPECT_EQ(Raw(CParamIndex(6001, 5, 2)), "AB0C");
  EXPECT_EQ(Raw(CParamIndex(6001, 5, 4)), "1");
  EXPECT_EQ(Raw(CParamIndex(6001, 5, 1)), store->GetDefault(CParamIndex(6001, 5, 1)));
  EXPECT_EQ(Raw(CParamIndex(6001, 0, 2)), "0000");
  EXPECT_EQ(Raw(CParamIndex(23)), "N/A for V5");
}

TEST_F(ItemReaderTest, KeyMaterialOfAnotherLengthIsNotDecoded) {
  SetRaw(CParamIndex(6001, 0, 2), "1234");
  // One byte short of 96. Unlike the items below, this one reports no size mismatch: the upload
  // goes on to 7 and the entries keep their values.
  const auto result = Read(78, Bytes(95, 0xFF));
  EXPECT_EQ(result.outcome, Outcome::Stored);
  EXPECT_EQ(result.nextStep, 7);
  EXPECT_EQ(Raw(CParamIndex(6001, 0, 2)), "1234");
}

TEST_F(ItemReaderTest, ToleratedFailureRepliesStoreTheirStandIns) {
  // A value other than zeros, so that the "0 0 0" expected below has to come from the failure
  // reply.
  SetRaw(CParamIndex(28), "1111 222 33333");
  struct Case {
    int tag;
    CParamIndex index;
    std::string text;
    int next;
  };
  for (const Case& c :
       {Case{7, CParamIndex(23), "N/A for V5", 8}, Case{8, CParamIndex(28), "0 0 0", 9},
        Case{9, CParamIndex(29), "0 0 0", 10}}) {
    SCOPED_TRACE(c.tag);
    // Two bytes are far from the 12 or 20 that a good reply of these items carries, yet the
    // outcome is Stored: the length of a tolerated failure reply is not held against it.
    const auto result = Read(c.tag, {0x9F, 0x01}, false);
    EXPECT_EQ(result.outcome, Outcome::Stored);
    EXPECT_EQ(result.nextStep, c.next);
    EXPECT_EQ(Raw(c.index), c.text);
  }
  const auto keyMaterial = Read(78, {}, false);
  EXPECT_EQ(keyMaterial.keyMaterialVisible, std::optional<bool>(false));
  EXPECT_EQ(keyMaterial.nextStep, 7);
}

TEST_F(ItemReaderTest, SizeMismatchNamesTheParameterAndStoresNothing) {
  const std::string before = Raw(CParamIndex(7510));
  const auto result = Read(11, {1, 2, 3});
  EXPECT_EQ(result.outcome, Outcome::SizeMismatch);
  EXPECT_EQ(result.message,
            "Read parameter index size mismatch\nParameter index 7510 is 2 in size\nRadio reports "
            "parameter 7510 is 3 "
            "in size\nThis process will now be terminated.");
  EXPECT_EQ(Raw(CParamIndex(7510)), before);
  // The sizes are those of the whole parameter, 4 * 12 = 48, not of one element.
  EXPECT_EQ(Read(6, Bytes(47, '1')).message,
            "Read parameter index size mismatch\nParameter index 21 is 48 in size\nRadio reports "
            "parameter 21 is 47 "
            "in size\nThis process will now be terminated.");
  EXPECT_EQ(Read(83, {}).outcome, Outcome::SizeMismatch);
}

TEST_F(ItemReaderTest, AnUnreadable12ncFailsWithTheItemsTextAndStoresNothing) {
  const auto result = Read(83, Text("12345678901X", 12));
  EXPECT_EQ(result.outcome, Outcome::Failed);
  EXPECT_EQ(result.message, "Error reading Console 2 Code");
  EXPECT_EQ(Raw(CParamIndex(27)), "0 0 0");

  // The first element is good and the other three are not. Element 0 must stay "0 0 0", so the
  // reader may store nothing until all four have been read. A wrong character fails the item,
  // whereas too few characters merely give zeros.
  Bytes versions = Text("111122233333", 12);
  const Bytes bad = Text("44445556666X", 12);
  for (int k = 0; k < 3; ++k) versions.insert(versions.end(), bad.begin(), bad.end());
  EXPECT_EQ(Read(6, versions).message, "Error reading software version");
  EXPECT_EQ(Raw(CParamIndex(21, 0)), "0 0 0");
}

TEST_F(ItemReaderTest, AFailureReplyOfAnItemThatDoesNotTolerateItFails) {
  const auto result = Read(15, {}, false);
  EXPECT_EQ(result.outcome, Outcome::Failed);
  EXPECT_EQ(result.message, "Error reading battery cycles count");
}

}  // namespace
