/*
 * Checks how a hardware code is cut into parts, how one part is replaced, and what is reported
 * when a radio's code differs from the product type and band in use. The assessment tests pass the
 * radio's code, the current type, two bands and a flag that is false where the band is unknown,
 * then compare the message boxes along with bandChanged and typeChanged. Expected boxes are put
 * together from shared paragraphs, so wording, spacing and order all count. The last test covers
 * the length limit of the file header's user text.
 */
#include "model/HardwareCode.h"

#include <gtest/gtest.h>

#include "model/CustomisationFileHeader.h"

namespace {

const std::string kFewerTalkGroups =
    "WARNING  The Connected radio has less talkgroups than the programmers previous radio "
    "type.\nOnly the number of talk groups supported by the connected radio will be uploaded "
    "or downloaded to/from the programmer. ";
// Ends in a blank line because kClosing follows it in the same box.
const std::string kTypeReset =
    "Customisation data not applicable to this product type reset to default values. \n\n";
const std::string kClosing =
    "WARNING : If you save the customisation data it will be saved with the above changes.";

// The parts are 3, 2, 1, 2, 1, 1, 1 and 4 characters long, 15 together, and their sub-indices
// count from 1. A short code yields what it has: AK5T gives the band T, and a part starting past
// the end gives an empty text.
TEST(HardwareCodeTest, PartsOfAFullCodeAndOfAShortOne) {
  const std::string code = "BK1TS0123456789";
  const std::vector<std::string> expected = {"BK1", "TS", "0", "12", "3", "4", "5", "6789"};
  for (std::size_t i = 0; i < kHardwareCodeParts.size(); ++i) {
    EXPECT_EQ(kHardwareCodeParts[i].subIndex, static_cast<int>(i) + 1);
    EXPECT_EQ(PartOfCode(code, kHardwareCodeParts[i]), expected[i]);
  }
  EXPECT_EQ(ProductTypeOfCode("AK"), "AK");
  EXPECT_EQ(BandOfCode("AK5T"), "T");
  EXPECT_EQ(PartOfCode("AK5T", kHardwareCodeParts[2]), "");
}

// A gap before the replaced part is filled with zeros to keep the part at its offset: B becomes
// B00 before XB goes in at position 3. Nothing is added after the part.
TEST(HardwareCodeTest, ReplacingAPartFillsAShortCodeFirst) {
  EXPECT_EQ(WithPartReplaced("BK1TS0000000000", kHardwareCodeParts[0], "AK5"), "AK5TS0000000000");
  EXPECT_EQ(WithPartReplaced("BK1TS0000000000", kHardwareCodeParts[1], "XB"), "BK1XB0000000000");
  EXPECT_EQ(WithPartReplaced("B", kHardwareCodeParts[1], "XB"), "B00XB");
}

TEST(HardwareCodeTest, SameTypeAndBandChangesNothing) {
  const HardwareCodeChange change =
      AssessHardwareCodeChange("BK1TS0000000000", "BK1", "TS", "TS", true);
  EXPECT_TRUE(change.messages.empty());
  EXPECT_FALSE(change.bandChanged);
  EXPECT_FALSE(change.typeChanged);
}

TEST(HardwareCodeTest, FewerTalkGroupsBoxComesFirstThenTheTypeBox) {
  const HardwareCodeChange change =
      AssessHardwareCodeChange("BK1TS0000000000", "BK6", "TS", "TS", true);
  ASSERT_EQ(change.messages.size(), 2u);
  EXPECT_EQ(change.messages[0], kFewerTalkGroups);
  EXPECT_EQ(change.messages[1], kTypeReset + kClosing);
  EXPECT_TRUE(change.typeChanged);
  EXPECT_FALSE(change.bandChanged);
}

// Type and band both differ here, yet one box carries it all: first portable against mobile, then
// the band, then the type reset and the closing warning.
TEST(HardwareCodeTest, PortableRadioOnAMobileConfigurationAndAKnownBand) {
  const HardwareCodeChange change =
      AssessHardwareCodeChange("AK1TG0000000000", "BK1", "TS", "TS", true);
  ASSERT_EQ(change.messages.size(), 1u);
  EXPECT_EQ(change.messages[0],
            "The programmer is currently set for a Mobile radio. The connected radio is a "
            "Portable. The hardware code will be updated with that from the radio.\n\n"
            "The programmer is currently set for frequency band TS. The connected radio is for "
            "frequency band TG.  The programmer will be automatically re-configured for "
            "frequency band TG and all frequency related parameters within the programmer will "
            "be set to the defaults values for band TG.\n\n" +
                kTypeReset + kClosing);
  EXPECT_TRUE(change.bandChanged);
  EXPECT_TRUE(change.typeChanged);
}

TEST(HardwareCodeTest, MobileRadioOnAPortableConfigurationNamesTheMobile) {
  const HardwareCodeChange change =
      AssessHardwareCodeChange("BK1TS0000000000", "AK1", "TS", "TS", true);
  ASSERT_EQ(change.messages.size(), 1u);
  EXPECT_EQ(change.messages[0],
            "The programmer is currently set for a Portable radio. The connected radio is a "
            "Mobile. The hardware code will be updated with that from the radio.\n\n" +
                kTypeReset + kClosing);
}

// AK1 against BK1 would give the portable paragraph, but the unknown band QQ discards it. The type
// reset is added afterwards and so survives.
TEST(HardwareCodeTest, UnknownBandReplacesWhatWasGatheredAndChangesNoRules) {
  const HardwareCodeChange change =
      AssessHardwareCodeChange("AK1QQ0000000000", "BK1", "TS", "TS", false);
  ASSERT_EQ(change.messages.size(), 1u);
  EXPECT_EQ(change.messages[0],
            "THE RADIO CONTAINS AN UNKNOWN FREQUENCY BAND QQ DEFAULTS CAN NOT BE SET.\n\n" +
                kTypeReset + kClosing);
  EXPECT_FALSE(change.bandChanged);
  EXPECT_TRUE(change.typeChanged);
}

// The two bands passed differ, TS and TN, and the text must name the second. rfind with position 0
// matches at the start of the message only, which makes this a prefix check.
TEST(HardwareCodeTest, BandChangeNamesTheCustomisationsOwnBand) {
  const HardwareCodeChange change =
      AssessHardwareCodeChange("BK1XB0000000000", "BK1", "TS", "TN", true);
  ASSERT_EQ(change.messages.size(), 1u);
  EXPECT_EQ(change.messages[0].rfind("The programmer is currently set for frequency band TN. ", 0),
            0u);
  EXPECT_TRUE(change.bandChanged);
  EXPECT_FALSE(change.typeChanged);
}

TEST(HardwareCodeTest, ShortOrEmptyCodesAreAssessedWithoutFault) {
  for (const std::string code : {"", "B", "BK", "BK1T"}) {
    const HardwareCodeChange change = AssessHardwareCodeChange(code, "BK6", "TS", "TS", false);
    EXPECT_FALSE(change.bandChanged) << code;
    EXPECT_FALSE(change.messages.empty()) << code;
  }
}

// A text of 200 characters is cut to 127, which leaves the last element of the field for the zero.
TEST(CustomisationFileHeaderTest, UserTextKeepsItsTerminatingZero) {
  CustomisationFileHeader header;
  EXPECT_EQ(header.GetUserText(), "");
  header.SetUserText("Fleet 7");
  EXPECT_EQ(header.GetUserText(), "Fleet 7");
  header.SetUserText(std::string(200, 'x'));
  EXPECT_EQ(header.GetUserText(), std::string(127, 'x'));
  EXPECT_EQ(header.userText.back(), '\0');
}

}  // namespace
