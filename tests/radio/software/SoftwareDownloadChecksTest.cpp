/*
 * Checks the decisions made before radio software is sent: what a radio's hardware code and build
 * text say about it, which step follows from its mode, and whether an image file suits it. The
 * first tests pass byte strings and numbers straight to free functions. The later ones fill a
 * DrsFile, write it through the fixture's folder, load it as a CSoftwareImage and hand that to the
 * check, together with a SoftwareCheckRadio where the radio matters. The expected verdict is to
 * confirm, to ask or to refuse, and the last two come with a text.
 */
#include "radio/software/SoftwareDownloadChecks.h"

#include "SoftwareFiles.h"

#include <gtest/gtest.h>

namespace {

using software::CSoftwareImage;
using software::SoftwareCheckRadio;
using Verdict = software::SoftwareCheckResult::Verdict;
using softwaretest::Bytes;
using softwaretest::DrsFile;
using softwaretest::SoftwareFolder;

const std::string kFlashQuestion =
    "Unknown flash device or image too big.\n\nDo you wish to continue ?";
const std::string kUnknownProduct =
    "The Programmer is unable to determine the type of product that is currently connected.\n\n"
    "Continue with software download?";
// Texts are compared character for character, so the run of spaces split over two literals and the
// spaces at the end are part of what is expected.
const std::string kWrongProduct =
    "The software in the file is not compatible with the type of product that is currently "
    "connected.\n"
    "Programming the wrong software into a product may cause it to operate incorrectly.            "
    "    \n\n"
    "Download will be stopped.                     ";

TEST(SoftwareTargetTest, HardwareCodeGivesProductTypeFlashCodeAndLargeFlash) {
  const auto target = [](const std::string& code) {
    return software::TargetOfHardwareCode(reinterpret_cast<const std::uint8_t*>(code.data()),
                                          code.size());
  };
  // The explicit length 17 keeps the closing zero byte, which a plain literal would lose. The type
  // is the first three characters, AK9, and the flash code is the character at index 10, here 2.
  const auto large = target(std::string("AK9VH0G1A02G0000\0", 17));
  ASSERT_TRUE(large);
  EXPECT_EQ(large->productType, "AK9");
  EXPECT_EQ(large->flashCode, '2');
  EXPECT_TRUE(large->largeFlash);
  // Looping over a std::string leaves out the literal's terminating zero. The codes differ in
  // their third character alone and have flash character 0, so largeFlash must come from the kind.
  // They are 18 bytes long, which shows that more than 17 bytes are accepted.
  for (char kind : std::string("FGH9EACD"))
    EXPECT_TRUE(target(std::string("AK") + kind + "VH0G1A00G000000")->largeFlash) << kind;
  for (char kind : std::string("5678BIK"))
    EXPECT_FALSE(target(std::string("AK") + kind + "VH0G1A00G000000")->largeFlash) << kind;
  EXPECT_FALSE(target("AK9VH0G1A02G0000"));  // 16 bytes: no whole code
  // A null pointer gives an empty result even though the length claims a whole code.
  EXPECT_FALSE(software::TargetOfHardwareCode(nullptr, 17));
}

// The build text is cut to 15 characters and ends earlier at a zero byte, so the X behind the zero
// is dropped. The build digit is the fourth character read as a hexadecimal digit: 000A gives 10,
// and 0009xx gives 9 because what follows is ignored. A text that is too short or has another
// character there gives 0.
TEST(SoftwareTargetTest, BuildTextAndItsDigit) {
  const std::string reply = "QW3A567890ABCDEFGH";
  EXPECT_EQ(
      software::BuildTextOfReply(reinterpret_cast<const std::uint8_t*>(reply.data()), reply.size()),
      "QW3A567890ABCDE");
  const std::uint8_t shortReply[] = {'Q', 'W', 0, 'X'};
  EXPECT_EQ(software::BuildTextOfReply(shortReply, sizeof shortReply), "QW");

  const struct {
    const char* text;
    int digit;
  } cases[] = {{"0007", 7}, {"000A", 10}, {"000F", 15}, {"0009xx", 9},
               {"000", 0},  {"", 0},      {"000G", 0},  {"000-", 0}};
  for (const auto& c : cases) EXPECT_EQ(software::BuildDigit(c.text), c.digit) << c.text;
}

// Modes 1 and 3 share step 53, and a mode outside 0 to 3 gives no step at all.
TEST(SoftwareTargetTest, RadioModeDecidesTheStepBeforeTheImage) {
  EXPECT_EQ(software::StepForRadioMode(0), 52);
  EXPECT_EQ(software::StepForRadioMode(1), 53);
  EXPECT_EQ(software::StepForRadioMode(2), 54);
  EXPECT_EQ(software::StepForRadioMode(3), 53);
  EXPECT_EQ(software::StepForRadioMode(4), std::nullopt);
  EXPECT_EQ(software::StepForRadioMode(-1), std::nullopt);
}

class SoftwareChecksTest : public testing::Test {
 protected:
  // A second call in the same test overwrites image.drs, so images are loaded one after another
  // from the same path.
  CSoftwareImage Load(const DrsFile& drs) {
    CSoftwareImage image;
    image.Load(folder.Write("image.drs", drs.Contents()));
    return image;
  }

  SoftwareFolder folder;
};

// An empty optional means that nothing speaks against the download. The default DrsFile has type
// M, so the first call must give that.
TEST_F(SoftwareChecksTest, OnlyDownloadTypeMMayBeSent) {
  DrsFile drs;
  EXPECT_EQ(software::DownloadTypeRefusal(Load(drs)), std::nullopt);
  drs.downloadType = 'X';
  EXPECT_EQ(software::DownloadTypeRefusal(Load(drs)),
            "This type of radio software download is not supported by the Programmer. The download "
            "process will "
            "be terminated.");
}

TEST_F(SoftwareChecksTest, ChecksOfFlashBuildStandardAndProductInOrder) {
  // Flash code 2 takes the 600-byte image, so a row names just the radio values that its own check
  // depends on.
  const auto radio = [](std::string type, char flash = '2', int digit = 0) {
    SoftwareCheckRadio r;
    r.productType = std::move(type);
    r.flashCode = flash;
    r.buildDigit = digit;
    return r;
  };
  const struct {
    const char* name;
    // Counts the image without its 170-byte header. The row with 1,199,830 bytes makes a file of
    // 1,200,000 bytes, beyond the 1024Kb of flash code 0, and the text rounds down to 1171Kb.
    std::size_t imageSize;
    // Rows about the build standard use 0. With that, AK9 passes at digit 6 and is refused at
    // digit 7, so the pair marks the limit.
    std::uint16_t buildStandard;
    char letter;
    SoftwareCheckRadio radio;
    Verdict verdict;
    // Empty in the rows that expect Confirm, which also proves that no text is given then.
    std::string text;
  } cases[] = {
      {"portable software on a portable", 600, 3, 'A', radio("AK5"), Verdict::Confirm, ""},
      {"H software on AK5", 600, 3, 'H', radio("AK5"), Verdict::Confirm, ""},
      {"C software on AKH", 600, 3, 'C', radio("AKH"), Verdict::Confirm, ""},
      {"W software on BK7", 600, 3, 'W', radio("BK7"), Verdict::Confirm, ""},
      {"G software on BKD", 600, 3, 'G', radio("BKD"), Verdict::Confirm, ""},
      {"mobile software on a portable", 600, 3, 'B', radio("AK9"), Verdict::Refuse, kWrongProduct},
      {"C software on AK5", 600, 3, 'C', radio("AK5"), Verdict::Refuse, kWrongProduct},
      {"unknown product letter", 600, 3, 'Z', radio("AK9"), Verdict::Ask, kUnknownProduct},
      {"build standard 0 on AK9 with build digit 6", 600, 0, 'C', radio("AK9", '2', 6),
       Verdict::Confirm, ""},
      {"build standard 0 on AK9 with build digit 7", 600, 0, 'C', radio("AK9", '2', 7),
       Verdict::Refuse,
       "Software incompatible with product. Hardware Build Standard (7), Software file Build "
       "Standard (0)."},
      {"build standard 0 on AK6 with any digit", 600, 0, 'A', radio("AK6", '2', 15),
       Verdict::Confirm, ""},
      {"build standard 0 on BKC with build digit 3", 600, 0, 'G', radio("BKC", '2', 3),
       Verdict::Refuse,
       "Software incompatible with product. Hardware Build Standard (3), Software file Build "
       "Standard (0)."},
      {"build standard 0 on AKE with build digit 3", 600, 0, 'C', radio("AKE", '2', 3),
       Verdict::Confirm, ""},
      {"build standard 0 on AKB", 600, 0, 'A', radio("AKB"), Verdict::Refuse,
       "Software incompatible with product. Hardware Build Standard (0), Software file Build "
       "Standard (0)."},
      // A radio of flash code 0 is told how big the image is.
      {"too big for flash code 0", 1'199'830, 3, 'A', radio("AK5", '0'), Verdict::Refuse,
       "The radio flash size is 1024Kb but the image is 1171Kb. The download process will be "
       "aborted."},
      // The flash question comes first: its Yes goes to the confirmation past the other checks.
      {"unknown flash device", 600, 0, 'B', radio("AK9", '7', 9), Verdict::Ask, kFlashQuestion},
  };
  for (const auto& c : cases) {
    // A fresh DrsFile for each row keeps the fields of one row out of the next.
    DrsFile drs;
    drs.imageSize = c.imageSize;
    drs.buildStandard = c.buildStandard;
    drs.productLetter = c.letter;
    const auto result = software::CheckSoftwareForRadio(Load(drs), c.radio);
    EXPECT_EQ(result.verdict, c.verdict) << c.name;
    EXPECT_EQ(result.text, c.text) << c.name;
  }
}

// An image of this size is refused for flash code 0 in the table above. Here the wrong product
// letter B must be the reason for the refusal instead, and with letter A nothing is left to object
// to.
TEST_F(SoftwareChecksTest, ARadioWithIncompleteSoftwareSkipsOnlyTheFlashCheck) {
  DrsFile drs;
  drs.productLetter = 'B';
  SoftwareCheckRadio radio;
  radio.productType = "AK9";
  radio.flashCode = '0';
  radio.softwareIncomplete = true;
  drs.imageSize = 1'199'830;
  const auto result = software::CheckSoftwareForRadio(Load(drs), radio);
  EXPECT_EQ(result.verdict, Verdict::Refuse);
  EXPECT_EQ(result.text, kWrongProduct);
  drs.productLetter = 'A';
  EXPECT_EQ(software::CheckSoftwareForRadio(Load(drs), radio).verdict, Verdict::Confirm);
}

// The image of 0x400000 bytes is four times what flash code 0 holds, so the confirmation can come
// from largeFlash alone.
TEST_F(SoftwareChecksTest, LargeFlashTakesAnyImage) {
  DrsFile drs;
  drs.imageSize = 0x400000;
  SoftwareCheckRadio radio;
  radio.productType = "AK9";
  radio.flashCode = '0';
  radio.largeFlash = true;
  EXPECT_EQ(software::CheckSoftwareForRadio(Load(drs), radio).verdict, Verdict::Confirm);
}

}  // namespace
