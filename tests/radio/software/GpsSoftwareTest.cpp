/*
 * Tests the loading of GPS software from a flash loader file and an application file, the report
 * on which of the two can't be opened, and the choice of radios that take it. The loading tests
 * write real files into a SoftwareFolder, pass their paths on and compare the prefixed bytes that
 * come back. Refusals go through ErrorOf, which turns the thrown error into its text so that a
 * whole message can be compared.
 */
#include "radio/software/GpsSoftware.h"

#include "SoftwareFiles.h"

#include <gtest/gtest.h>

#include "tests/NamesOfNoFiles.h"

namespace {

using software::GpsSoftwareError;
using softwaretest::Bytes;
using softwaretest::Pattern;
using softwaretest::SoftwareFolder;

Bytes Prefixed(Bytes prefix, const Bytes& file) {
  prefix.insert(prefix.end(), file.begin(), file.end());
  return prefix;
}

// Success gives "loaded", so an unexpected success shows up as a text mismatch. Only
// GpsSoftwareError is caught; another exception type leaves the helper and fails the test.
std::string ErrorOf(const std::string& loader, const std::string& application) {
  try {
    software::LoadGpsSoftware(loader, application);
  } catch (const GpsSoftwareError& error) {
    return error.what();
  }
  return "loaded";
}

TEST(GpsSoftwareTest, EachFileGoesAfterItsSizeBigEndian) {
  SoftwareFolder folder;
  // 65,535 is 0xFFFF, the largest size that the loader's two-byte prefix can hold. The
  // application's prefix has four bytes: 70,000 is 0x00011170, hence 00 01 11 70.
  const Bytes loader = Pattern(65'535);
  const Bytes application = Pattern(70'000, 3);
  const auto gps = software::LoadGpsSoftware(folder.Write("loader.hex", loader),
                                             folder.Write("app.bin", application));
  EXPECT_EQ(gps.loader, Prefixed({0xFF, 0xFF}, loader));
  EXPECT_EQ(gps.application, Prefixed({0x00, 0x01, 0x11, 0x70}, application));
}

TEST(GpsSoftwareTest, AFlashLoaderOf64KilobytesOrMoreIsRefused) {
  SoftwareFolder folder;
  const std::string application = folder.Write("app.bin", Pattern(10));
  // 65,536 is the first size that two bytes can't hold.
  for (std::size_t size : {65'536u, 70'000u}) {
    const std::string loader = folder.Write("loader.hex", Pattern(size));
    EXPECT_EQ(ErrorOf(loader, application),
              "The GPS flash loader file \"" + loader +
                  "\" is too large: a flash loader must be smaller than 64 KB.")
        << size;
  }
}

TEST(GpsSoftwareTest, UnreadableFilesAreRefused) {
  SoftwareFolder folder;
  const std::string loader = folder.Write("loader.hex", Pattern(100));
  const std::string application = folder.Write("app.bin", Pattern(100));
  const std::string missing = folder.Path("missing.bin");
  // The text is the same for either file and names neither.
  const std::string readFailure =
      "Could not allocate buffers or open file for GPS software download";
  EXPECT_EQ(ErrorOf(missing, application), readFailure);
  EXPECT_EQ(ErrorOf(loader, missing), readFailure);
}

// A name that holds no file is refused at once, saying what stands there, whichever of the two
// it is.
TEST(GpsSoftwareTest, ANameThatHoldsNoFileIsRefusedAtOnce) {
  SoftwareFolder folder;
  const std::string loader = folder.Write("loader.hex", Pattern(100));
  const std::string application = folder.Write("app.bin", Pattern(100));
  ForEachNameOfNoFile(folder.Path(""), ".bin", [&](const std::string& path) {
    // The bad name stands once as loader and once as application, with a good file in the other
    // place, so the error can only be about the bad name.
    for (const std::string& error : {ErrorOf(path, application), ErrorOf(loader, path)})
      EXPECT_TRUE(SaysIsNoFile(error, path)) << error;
  });
}

TEST(GpsSoftwareTest, MissingFilesAreNamedLoaderFirst) {
  SoftwareFolder folder;
  const std::string loader = folder.Write("loader.hex", Pattern(100));
  const std::string application = folder.Write("app.bin", Pattern(100));
  const std::string missing = folder.Path("missing.hex");
  EXPECT_EQ(software::MissingGpsFile(loader, application), std::nullopt);
  // With both names missing, the loader is the one reported.
  EXPECT_EQ(software::MissingGpsFile(missing, missing),
            "Can't open flash loader file \"" + missing + "\"");
  EXPECT_EQ(software::MissingGpsFile(loader, missing),
            "Can't open application file \"" + missing + "\"");
}

}  // namespace

namespace {

// Only portables of the GPS product types with the GPS module fitted take GPS software.
TEST(GpsSoftwareTest, OnlyAPortableWithItsGpsModuleTakesGpsSoftware) {
  struct Case {
    const char* productType;
    const char* modules;  // element 8 of the hardware code
    bool takes;
  };
  // The G counts as the second character: "1G" and "0G3" pass whatever stands around it, while a
  // lone "G" in first place does not.
  const Case cases[] = {
      {"AK5", "1G", true},  {"AKH", "0G3", true}, {"AK5", "1N", false}, {"AK5", "", false},
      {"AK5", "G", false},  {"BK6", "1G", false},  // a mobile, although listed
      {"AK1", "1G", false}, {"", "1G", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.productType) + " " + c.modules);
    EXPECT_EQ(software::TakesGpsSoftware(c.productType, c.modules), c.takes);
  }
}

}  // namespace
