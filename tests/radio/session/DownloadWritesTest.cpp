// The download's decisions and the byte layouts of its parameter writes.

#include <gtest/gtest.h>

#include <memory>

#include "model/CustomisationStore.h"
#include "model/RawText.h"
#include "model/RuleFileFixture.h"
#include "model/RulesError.h"
#include "radio/session/DownloadWrites.h"
#include "radio/session/KeyMaterialVisibility.h"
#include "tests/radio/session/SecurityRules.h"

namespace {

using download::Block;
using download::ChainPoint;

// Checks which parameter writes a download sends, in what order, and which bytes they hold. A
// store built from a rule file and set to its defaults stands for the document; tests put raw text
// into its parameters and pass it, with the user's security selections, to the free functions in
// download. Those functions either build a block, name the next step or entry, or give a refusal
// text. The blocks checked here begin with the parameter's index, high byte first, so 6115 is sent
// as 0x17 0xE3, followed by any element index and the packed data.
class DownloadWritesTest : public RuleFileFixture {
 protected:
  DownloadWritesTest() {
    store = std::make_unique<CustomisationStore>(
        0, 0, WriteRules(session_test::kSecurityRules).c_str(), 3);
    store->SetDefaults();
    host.documentStore = store.get();
  }
  // The host holds a plain pointer to the store. This body runs before the members are destroyed,
  // so the pointer is cleared while the store still exists.
  ~DownloadWritesTest() override { host.documentStore = nullptr; }

  void Set(const CParamIndex& index, const std::string& text) { SetRawText(*store, index, text); }
  // Builds the selections as if this PIN had been typed. Leading spaces don't count towards the
  // eight characters that make it long, but trailing ones do: " 12345678 " leaves nine and is
  // long, "4321" leaves four and is not.
  static SecuritySelections Pin(const std::string& pin) {
    SecuritySelections security;
    security.pin = pin;
    security.pinEntered = true;
    // The npos test must come first: for a blank or empty PIN, substr(npos) would throw
    // std::out_of_range.
    security.longPinEntered = pin.find_first_not_of(' ') != std::string::npos &&
                              pin.substr(pin.find_first_not_of(' ')).size() >= 8;
    return security;
  }

  std::unique_ptr<CustomisationStore> store;
};

TEST_F(DownloadWritesTest, PinWritesPackTwoDigitsToAByteWithMissingDigitsAsF) {
  Set(CParamIndex(6115), "258");  // 0x0102
  // The spaces around the digits must not reach the block: the expected bytes are 0x12 0x34 with
  // no filler.
  Set(CParamIndex(6120), " 1234 ");
  Set(CParamIndex(6125), "87654321");
  const SecuritySelections longPin = Pin(" 12345678 ");
  const SecuritySelections shortPin = Pin("4321");

  EXPECT_EQ(download::SecuritySettingWrite(*store, longPin),
            (Block{0x17, 0xE3, 0x01, 0x02, 0x12, 0x34, 0x56, 0x78}));
  // The stored master PIN goes first and the entered one after it. The entered part takes four
  // bytes for a long PIN and two for a short one, so the block's length varies.
  EXPECT_EQ(download::MasterPinWrite(*store, longPin),
            (Block{0x17, 0xE8, 0x12, 0x34, 0x12, 0x34, 0x56, 0x78}));
  EXPECT_EQ(download::MasterPinWrite(*store, shortPin),
            (Block{0x17, 0xE8, 0x12, 0x34, 0x43, 0x21}));
  // The order is the reverse of the master PIN's: the entered PIN leads and the stored reset PIN,
  // 87654321, follows.
  EXPECT_EQ(download::ResetPinWrite(*store, longPin),
            (Block{0x17, 0xED, 0x12, 0x34, 0x56, 0x78, 0x87, 0x65, 0x43, 0x21}));
  // A short entered PIN in an eight-digit field: the missing digits are 0xF.
  EXPECT_EQ(download::ResetPinWrite(*store, shortPin),
            (Block{0x17, 0xED, 0x43, 0x21, 0xFF, 0xFF, 0x87, 0x65, 0x43, 0x21}));
}

TEST_F(DownloadWritesTest, UakIsPackedRightAlignedIntoSixteenBytesCaseBlind) {
  Set(CParamIndex(6140), "abC");
  Block expected{0x17, 0xFC};
  // Sixteen bytes hold 32 digits. "abC" fills the last three, so 14 zero bytes come first and the
  // odd digit leaves a zero in the high half of 0x0A.
  expected.resize(2 + 14, 0x00);
  expected.insert(expected.end(), {0x0A, 0xBC});
  EXPECT_EQ(download::UakWrite(*store), expected);
}

TEST_F(DownloadWritesTest, SckEntryLayoutsFollowTheEntrysType) {
  struct Case {
    int type;
    std::size_t length;
  };
  // The lengths a radio expects: type 0 14 bytes, 1 16, 2 31, others 22.
  for (const Case c : {Case{0, 14}, Case{1, 16}, Case{2, 31}, Case{3, 22}}) {
    // The key has exactly the digits its type takes, 27 + 3 = 30 for type 2 and 17 + 3 = 20 for
    // the others, because a key of another length is refused for types 0 to 2.
    Set(CParamIndex(6001, 7, 1), std::string(c.type == 2 ? 27 : 17, '0') + "ABC");
    // Five digits, one more than the block has room for, so the test shows which end is dropped:
    // 2345 stays.
    Set(CParamIndex(6001, 7, 2), "12345");
    Set(CParamIndex(6001, 7, 3), std::string(19, '0') + "9");
    Set(CParamIndex(6001, 7, 4), std::to_string(c.type));
    const Block block = download::SckEntryWrite(*store, 7);
    // Stops the test on a wrong length, since the iterators and indexes below rely on these sizes.
    // Each length is four header bytes plus the data: 4 + 10, 4 + 12, 4 + 27 and 4 + 18.
    ASSERT_EQ(block.size(), c.length) << "type " << c.type;
    EXPECT_EQ((Block{block.begin(), block.begin() + 4}),
              (Block{0x17, 0x71, 7, static_cast<std::uint8_t>(c.type)}));
    const Block nibbles(block.begin() + 4, block.end());
    switch (c.type) {
      case 0:  // the key right-aligned in 20 digits
        EXPECT_EQ(nibbles, (Block{0, 0, 0, 0, 0, 0, 0, 0, 0x0A, 0xBC}));
        break;
      case 1:  // then the last four digits of the version
        EXPECT_EQ(nibbles, (Block{0, 0, 0, 0, 0, 0, 0, 0, 0x0A, 0xBC, 0x23, 0x45}));
        break;
      case 2:  // the key in 30, the version in 4, the extension in 20
        // Bytes 0 to 14 hold the key, 15 and 16 the version, and 17 to 26 the extension, so the
        // indexes checked are where each part ends.
        ASSERT_EQ(nibbles.size(), 27u);
        EXPECT_EQ(nibbles[13], 0x0A);
        EXPECT_EQ(nibbles[14], 0xBC);
        EXPECT_EQ(nibbles[15], 0x23);
        EXPECT_EQ(nibbles[16], 0x45);
        EXPECT_EQ(nibbles[26], 0x09);
        break;
      default:
        // The key set above must not appear: this type sends 18 zero bytes. The parentheses
        // matter, as Block{18, 0} would be a block of two bytes.
        EXPECT_EQ(nibbles, Block(18, 0));
        break;
    }
  }
}

// A key the write would have to cut or pad, or an entry without a key of the user's, is never
// sent: the write refuses it with the reason, naming the key.
TEST_F(DownloadWritesTest, AnSckEntryIsWrittenOnlyWithTheKeyItsSealingTypeTakes) {
  struct Case {
    int type;
    std::string key;
    std::string refusal;  // "" = written
  };
  const std::string unsealed = "Param 6001[7][1]: Key must be 20 hexadecimal digits for ";
  const std::string sealed =
      "Param 6001[7][1]: Key must be 30 hexadecimal digits for Sealed (using K) with VN";
  const Case cases[] = {
      {0, "0123456789ABCDEF0123456789ABCD", unsealed + "Unsealed without VN"},
      {0, "0123456789ABCDEF012", unsealed + "Unsealed without VN"},
      {0, "0123456789ABCDEF0123", ""},
      {1, "0123456789ABCDEF01234", unsealed + "Unsealed with VN"},
      {2, "12345", sealed},
      {2, "0123456789ABCDEF0123", sealed},
      {2, "0123456789ABCDEF0123456789ABCDE", sealed},
      {2, "0123456789ABCDEF0123456789ABCD", ""},
      {1, "", "Param 6001[7][1]: No key entered"},
      {255, "", ""},
  };
  // A valid RSO for every case, so that a type 2 entry can be refused only for its key.
  Set(CParamIndex(6001, 7, 3), std::string(20, '5'));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " \"" + c.key + "\"");
    Set(CParamIndex(6001, 7, 1), c.key);
    Set(CParamIndex(6001, 7, 4), std::to_string(c.type));
    // The refusal text and the write must agree: an empty text goes with a write that succeeds,
    // any other with one that throws. Type 255 passes with no key at all.
    EXPECT_EQ(download::SckEntryRefusal(*store, 7), c.refusal);
    if (c.refusal.empty())
      EXPECT_NO_THROW(download::SckEntryWrite(*store, 7));
    else
      EXPECT_THROW(download::SckEntryWrite(*store, 7), CRulesError);
  }
}

TEST_F(DownloadWritesTest, OnlyEntriesWithTheUsersKeyOrAnUnusedMarkAreWritten) {
  for (int entry = 0; entry < 32; ++entry) Set(CParamIndex(6001, entry, 4), "2");
  // The search begins at the given entry and includes it; 32, one past the last entry, means that
  // none is left.
  EXPECT_EQ(download::NextWrittenSckEntry(*store, 0), 32) << "no key anywhere";
  Set(CParamIndex(6001, 3, 1), std::string(30, 'A'));
  Set(CParamIndex(6001, 9, 4), "255");
  EXPECT_EQ(download::NextWrittenSckEntry(*store, 0), 3);
  EXPECT_EQ(download::NextWrittenSckEntry(*store, 4), 9);
  EXPECT_EQ(download::NextWrittenSckEntry(*store, 10), 32);
  // Entry 3 has a valid key of 30 digits but no valid RSO yet, so it is the one reported. The
  // entries without a key and the one marked 255 raise no fault.
  EXPECT_EQ(download::SckMaterialFault(*store),
            "Param 6001[3][3]: RSO must be 20 hexadecimal digits for Sealed (using K) with VN");
  Set(CParamIndex(6001, 3, 3), std::string(20, '5'));
  EXPECT_EQ(download::SckMaterialFault(*store), "");
}

// What the download notice lists: the entries written, only when the SSCK key page asked for
// them and the radio takes them.
TEST_F(DownloadWritesTest, TheWrittenSckEntriesAreThoseTheDownloadSends) {
  for (int entry = 0; entry < 32; ++entry) Set(CParamIndex(6001, entry, 4), "0");
  SecuritySelections security;
  security.updateSckMaterial = true;
  EXPECT_EQ(download::WrittenSckEntries(*store, security), std::vector<int>{})
      << "every key at its default, as after an upload";
  Set(CParamIndex(6001, 2, 1), std::string(20, 'A'));
  // The last entry, marked unused, shows that the list reaches the end of the table and takes such
  // an entry without a key.
  Set(CParamIndex(6001, 31, 4), "255");
  EXPECT_EQ(download::WrittenSckEntries(*store, security), (std::vector<int>{2, 31}));

  host.linkWasUp = true;  // a radio was read, and it has no key material
  SetKeyMaterialVisible(*store, false);
  EXPECT_EQ(download::WrittenSckEntries(*store, security), std::vector<int>{});
  // Made visible again so that the empty list below can come only from the cleared selection.
  SetKeyMaterialVisible(*store, true);
  security.updateSckMaterial = false;
  EXPECT_EQ(download::WrittenSckEntries(*store, security), std::vector<int>{});
  host.linkWasUp = false;
}

TEST_F(DownloadWritesTest, SecurityChainWritesOnlyWhatThePagesAskedWithTheRightPin) {
  struct Case {
    const char* what;
    SecuritySelections security;
    std::vector<int> steps;  // the chain's steps from its start, ending with the reboot
  };
  SecuritySelections all = Pin("12345678");
  all.updateSecuritySetting = all.updateMasterPin = all.updateResetPin = true;
  // Copied after the three update flags are set, so the variants below ask for the same writes and
  // differ only in their PIN.
  SecuritySelections allShort = all;
  allShort.pin = "1234";
  allShort.longPinEntered = false;
  SecuritySelections noPin = all;
  noPin.pinEntered = false;
  SecuritySelections tooShort = allShort;
  tooShort.pin = "12";
  SecuritySelections resetTooShort = all;
  // longPinEntered stays true while the PIN has four digits. The digits are checked against that
  // flag, so even the master PIN, which accepts four digits when the flag is false, is not
  // written.
  resetTooShort.pin = "1234";  // a Reset PIN has eight digits
  const Case cases[] = {
      {"nothing asked", {}, {33}},
      {"eight-digit PIN", all, {60, 29, 30, 33}},
      {"four-digit PIN writes the master PIN only", allShort, {29, 33}},
      {"no PIN entered writes no PIN", noPin, {33}},
      {"a PIN short of its digits writes no PIN", tooShort, {33}},
      {"a Reset PIN short of its digits writes no PIN", resetTooShort, {33}},
  };
  for (const Case& c : cases) {
    std::vector<int> steps;
    // Walks the chain as a download would, asking for the next step and resuming at the point
    // after it. With an eight-digit PIN this gives 60, 29, 30, then 33. The UAK must stay at its
    // default here: step 31 would lead back to the Uak point, and the loop ends only on 33.
    ChainPoint point = ChainPoint::SecuritySetting;
    for (int step = 0; step != 33;) {
      step = download::NextSecurityStep(point, c.security, *store);
      steps.push_back(step);
      point = step == 60   ? ChainPoint::MasterPin
              : step == 29 ? ChainPoint::ResetPin
                           : ChainPoint::Uak;
    }
    EXPECT_EQ(steps, c.steps) << c.what;
  }
}

TEST_F(DownloadWritesTest, UakIsWrittenOnlyWhenItDiffersFromItsDefault) {
  // The selections are empty in both calls, so the UAK step depends on the stored value alone and
  // needs no PIN.
  EXPECT_EQ(download::NextSecurityStep(ChainPoint::Uak, {}, *store), 33);
  Set(CParamIndex(6140), "1F");
  EXPECT_EQ(download::NextSecurityStep(ChainPoint::Uak, {}, *store), 31);
}

TEST_F(DownloadWritesTest, HardwareCodeComparesTypeBandAndSixthCharacter) {
  const download::HardwareCodeParts stored = download::PartsOfStore(*store);
  // Only the first six characters count: BK1, TS and 0 agree, and the nines after them are
  // ignored. The three codes that follow each change one of these parts.
  EXPECT_TRUE(download::PartsMatch(stored, "BK1TS0999999999"));
  EXPECT_FALSE(download::PartsMatch(stored, "BK1TT0000000000"));
  EXPECT_FALSE(download::PartsMatch(stored, "BK1TS1000000000"));
  EXPECT_FALSE(download::PartsMatch(stored, "AK5TS0000000000"));
  EXPECT_EQ(
      download::MismatchQuestion(*store, stored, "BK1TT0000000000"),
      "Stored Hardware Code (BK1TS0000000000) differs from Radio Hardware Code (BK1TT0000000000). "
      "Continue with download ?");
  // Six characters are enough to take the parts from, and they match a full code that begins with
  // them.
  EXPECT_TRUE(download::PartsMatch(download::PartsOfCode("AK5TR2"), "AK5TR2000000000"));
}

TEST(DownloadVoltage, PortablesNeedMoreThanOtherRadios) {
  EXPECT_EQ(download::MinimumVoltage("AK5"), 160);
  EXPECT_EQ(download::MinimumVoltage("BK1"), 128);
  // An empty type is not an error; it gets the lower limit.
  EXPECT_EQ(download::MinimumVoltage(""), 128);
}

}  // namespace
