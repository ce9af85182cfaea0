/*
 * Tests how a .drs file becomes a CSoftwareImage and what the loaded image then answers. The
 * fixture turns a DrsFile or raw bytes into a file in its own folder and loads it. One group of
 * tests covers loading: good files give their header fields and image bytes, while bad ones throw
 * SoftwareImageError and leave the object as it was. The other group asks a loaded image whether
 * it suits a build standard or a flash size.
 */
#include "radio/software/SoftwareImage.h"

#include "SoftwareFiles.h"

#include <gtest/gtest.h>

#include "tests/NamesOfNoFiles.h"

namespace {

using software::CSoftwareImage;
using software::SoftwareImageError;
using softwaretest::Bytes;
using softwaretest::DrsFile;
using softwaretest::SoftwareFolder;

class SoftwareImageTest : public testing::Test {
 protected:
  CSoftwareImage Load(const DrsFile& drs) { return LoadBytes(drs.Contents()); }
  CSoftwareImage LoadBytes(const Bytes& bytes) {
    CSoftwareImage image;
    image.Load(folder.Write("image.drs", bytes));
    return image;
  }
  // Returns the message of a refused load, or the word loaded if nothing was thrown, so that a
  // comparison with the expected message fails readably. The image starts out empty and must still
  // be empty after the refusal.
  std::string LoadError(const Bytes& bytes) {
    CSoftwareImage image;
    try {
      image.Load(folder.Write("bad.drs", bytes));
    } catch (const SoftwareImageError& error) {
      EXPECT_FALSE(image.IsLoaded());
      return error.what();
    }
    return "loaded";
  }

  SoftwareFolder folder;
};

TEST_F(SoftwareImageTest, AWellFormedFileGivesItsHeaderFieldsAndTheImageAfterTheHeader) {
  DrsFile drs;
  drs.text = "V1.2\r";
  // The two bytes differ, so reading them in the wrong order would give 0x3412 and show up.
  drs.buildStandard = 0x1234;
  drs.productLetter = 'C';
  drs.imageSize = 1000;
  const CSoftwareImage image = Load(drs);
  EXPECT_TRUE(image.IsLoaded());
  // The carriage return that ends the text in the file is not part of the header text.
  EXPECT_EQ(image.GetHeaderText(), "V1.2");
  EXPECT_EQ(image.GetBuildStandard(), 0x1234);
  EXPECT_EQ(image.GetProductType(), 'C');
  EXPECT_EQ(image.GetDownloadType(), 'M');
  // The file size counts the header: 170 + 1000 bytes.
  EXPECT_EQ(image.GetFileSize(), 1170u);
  EXPECT_EQ(image.GetImageSize(), 1000u);
  EXPECT_EQ(Bytes(image.Image().begin(), image.Image().end()), drs.Image());
}

TEST_F(SoftwareImageTest, HeaderTextIsBoundedByTheTextField) {
  DrsFile drs;
  drs.text = std::string(158, 'v') + "\r";  // 159 bytes and the zero: the longest text
  EXPECT_EQ(Load(drs).GetHeaderText(), std::string(158, 'v'));
  drs.text = "";
  EXPECT_EQ(Load(drs).GetHeaderText(), "");
}

TEST_F(SoftwareImageTest, MalformedFilesAreRefusedAsReadErrors) {
  // The image keeps its default 600 bytes, so the file has 770 bytes and 770 is the one size field
  // that matches. The cases claim 769, 771 and values further off.
  const auto withSize = [](std::int64_t size) {
    DrsFile drs;
    drs.sizeField = size;
    return drs.Contents();
  };
  DrsFile beyondOneTransfer;  // larger than the link carries in one bulk request
  // With the header this makes 0xFFFFAB bytes, which still fits the 24-bit size field. The field
  // is therefore correct, and the refusal must come from the size of the image.
  beyondOneTransfer.imageSize = 0xFFFF01;
  DrsFile noTextEnd;
  // Byte 160, right behind the text field, is the high byte of build standard 3 and so is zero. A
  // search for the end of the text that ran past the field would find that byte and accept the
  // file.
  noTextEnd.terminateText = false;
  Bytes cutHeader = DrsFile().Contents();
  // One byte less than the 170 bytes of a header.
  cutHeader.resize(169);
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"empty file", {}},
      {"169 bytes", cutHeader},
      {"size field 100", withSize(100)},
      {"size field 169", withSize(169)},
      {"size field of the header alone", withSize(170)},
      {"size field one beyond the file", withSize(170 + 601)},
      {"size field one short of the file", withSize(170 + 599)},
      {"size field of half the file", withSize(170 + 300)},
      {"size field far beyond the file", withSize(0xFFFFFF)},
      {"no zero in the header text", noTextEnd.Contents()},
      {"image beyond one transfer", beyondOneTransfer.Contents()},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadError(c.bytes), "File Read Error") << c.name;
}

TEST_F(SoftwareImageTest, AMissingFileCannotBeOpened) {
  CSoftwareImage image;
  EXPECT_THROW(
      {
        try {
          image.Load(folder.Path("missing.drs"));
        } catch (const SoftwareImageError& error) {
          EXPECT_STREQ(error.what(), "Can't open file");
          // Passes the exception on after its message is checked, because EXPECT_THROW fails if
          // nothing leaves the block.
          throw;
        }
      },
      SoftwareImageError);
}

// A name that holds no file is refused at once, saying what stands there, and the image held
// stays; so is a file too short to be an image.
TEST_F(SoftwareImageTest, ANameThatHoldsNoFileOrAShortFileIsRefusedAndTheImageKept) {
  DrsFile drs;
  CSoftwareImage image = Load(drs);
  ForEachNameOfNoFile(folder.Path(""), ".drs", [&](const std::string& path) {
    try {
      image.Load(path);
      // Reached when Load returns without throwing, which would otherwise go unnoticed.
      ADD_FAILURE() << "loaded";
    } catch (const SoftwareImageError& error) {
      EXPECT_TRUE(SaysIsNoFile(error.what(), path)) << error.what();
    }
    // The same object is used for all names, so the image from the first load has to survive each
    // refusal in turn.
    EXPECT_TRUE(image.IsLoaded());
  });
  for (const std::string& content : ShortFileContents()) {
    EXPECT_THROW(image.Load(folder.Write("short.drs", Bytes(content.begin(), content.end()))),
                 SoftwareImageError);
    EXPECT_TRUE(image.IsLoaded());
  }
}

TEST_F(SoftwareImageTest, AFailedLoadKeepsTheImageHeldBefore) {
  DrsFile drs;
  CSoftwareImage image = Load(drs);
  // 100 bytes are too few for a header. The image bytes are compared afterwards as well, since
  // IsLoaded alone would not show that they had been changed.
  EXPECT_THROW(image.Load(folder.Write("short.drs", Bytes(100, 1))), SoftwareImageError);
  EXPECT_TRUE(image.IsLoaded());
  EXPECT_EQ(Bytes(image.Image().begin(), image.Image().end()), drs.Image());
  // Free gives up the image on purpose, and its size and header text go with it.
  image.Free();
  EXPECT_FALSE(image.IsLoaded());
  EXPECT_EQ(image.GetImageSize(), 0u);
  EXPECT_EQ(image.GetHeaderText(), "");
}

// The file's standard must not be above the one passed in: 12 suits 12 but not 11. 0xFFFF would be
// -1 as a signed 16-bit number and would then wrongly lose against 12.
TEST_F(SoftwareImageTest, BuildCompatibilityComparesUnsignedStandards) {
  DrsFile drs;
  drs.buildStandard = 12;
  const CSoftwareImage image = Load(drs);
  EXPECT_TRUE(image.IsBuildCompatible(12));
  EXPECT_TRUE(image.IsBuildCompatible(0xFFFF));
  EXPECT_FALSE(image.IsBuildCompatible(11));
}

TEST_F(SoftwareImageTest, FlashFitByFlashCodeAndImageSize) {
  const struct {
    // Includes the 170-byte header, which the loop takes off again, because the limits apply to
    // the image alone. Flash code 0 takes 0xFFFFF image bytes but not 0x100000, and code 1 takes
    // 0x1FFFFF but not 0x200000.
    std::size_t fileSize;
    char flashCode;
    // When set, the flash code no longer matters: code 3 takes 0x400000 bytes with it, but without
    // it not even a file of 1000 bytes.
    bool largeFlash;
    bool fits;
  } cases[] = {
      {600'000, '0', false, true},         {1'200'000, '0', false, false},
      {170 + 0xFFFFF, '0', false, true},   {170 + 0x100000, '0', false, false},
      {170 + 0x100000, '1', false, true},  {170 + 0x1FFFFF, '1', false, true},
      {170 + 0x200000, '1', false, false}, {170 + 0x200000, '2', false, true},
      {170 + 0x400000, '2', false, false}, {170 + 0x400000, '3', true, true},
      {1000, '3', false, false},           {1000, '\0', false, false},
  };
  for (const auto& c : cases) {
    DrsFile drs;
    drs.imageSize = c.fileSize - 170;
    EXPECT_EQ(Load(drs).IsFlashLargeEnough(c.flashCode, c.largeFlash), c.fits)
        << c.fileSize << " on flash code " << c.flashCode;
  }
}

// 1,199,830 / 1024 is about 1171.7 and is rounded down to 1171. Flash code 3 has no known size, so
// its message names no sizes.
TEST_F(SoftwareImageTest, FlashSizeMessageGivesTheImageInKilobytesForFlashCodeZero) {
  DrsFile drs;
  drs.imageSize = 1'199'830;
  const CSoftwareImage image = Load(drs);
  EXPECT_EQ(image.GetFlashSizeMessage('0'),
            "The radio flash size is 1024Kb but the image is 1171Kb. The download process will be "
            "aborted.");
  EXPECT_EQ(image.GetFlashSizeMessage('3'),
            "This is an unknown flash device. The download process will be aborted.");
}

}  // namespace
