// Every way the running program reads a customisation or template the user names refuses, at
// once, a name that holds no file (a named pipe, a folder, a device, a link to nothing or to one
// of these), saying what stands there, and keeps the customisation that was open: its values,
// its name and its unsaved changes. A test that returns has shown that nothing waited.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "InstalledProgram.h"
#include "app/FrameUserHost.h"
#include "app/ViewDownloadCommands.h"
#include "model/RawText.h"
#include "tests/NamesOfNoFiles.h"

namespace {

const CParamIndex kByte(1350);

class NamedFilesThatAreNoFilesTest;

// A reader as the user reaches it, handed the name.
struct Reader {
  const char* name;
  const char* extension;
  std::function<void(NamedFilesThatAreNoFilesTest& test, const std::string& path)> read;
};
void PrintTo(const Reader& reader, std::ostream* os) { *os << reader.name; }

class NamedFilesThatAreNoFilesTest : public InstalledProgram,
                                     public ::testing::WithParamInterface<Reader> {
 public:
  // What the readers reach of the program.
  void OpenFile(const std::string& path) { Open(path); }
  void FindFile(const std::string& path) {
    Choose(path);
    Run(cmd::FindFile);
  }
  void NewFrom(const std::string& path) {
    Choose(std::filesystem::path(path).filename().string());
    Run(cmd::FileNew);
  }
  void DownloadFrom(const std::string& path) {
    Choose(path);
    Frame().DownloadCommands().OnDownloadCustomisationFromFile();
  }
  CMainFrame& TheFrame() { return Frame(); }
};

const Reader kReaders[] = {
    {"FileOpen", ".cst",
     [](NamedFilesThatAreNoFilesTest& test, const std::string& path) { test.OpenFile(path); }},
    {"FindFile", ".cst",
     [](NamedFilesThatAreNoFilesTest& test, const std::string& path) { test.FindFile(path); }},
    {"FindFileOfATemplate", ".ctt",
     [](NamedFilesThatAreNoFilesTest& test, const std::string& path) {
       test.TheFrame().FileCommands().OpenFoundFile(path);
     }},
    {"FileNewOfATemplate", ".ctt",
     [](NamedFilesThatAreNoFilesTest& test, const std::string& path) { test.NewFrom(path); }},
    {"DroppedFile", ".csa",
     [](NamedFilesThatAreNoFilesTest& test, const std::string& path) {
       test.TheFrame().FileCommands().OnDropFiles({path});
     }},
    {"CommandLine", ".csu",
     [](NamedFilesThatAreNoFilesTest& test, const std::string& path) {
       test.TheFrame().Users().OpenCommandLineFile(path);
     }},
    {"DownloadCustomisationFromFile", ".cst",
     [](NamedFilesThatAreNoFilesTest& test, const std::string& path) { test.DownloadFrom(path); }},
};

TEST_P(NamedFilesThatAreNoFilesTest, EachIsRefusedAtOnceAndTheOpenCustomisationKept) {
  const Reader& reader = GetParam();
  SetRawText(Doc(), kByte, "77");
  Doc().SetModifiedFlag(true);
  SaveWith(cmd::SaveAs, Installed("Edited.cst"));
  SetRawText(Doc(), kByte, "78");
  Doc().SetModifiedFlag(true);
  const auto kept = Values();
  ForEachNameOfNoFile(Folder(), reader.extension, [&](const std::string& path) {
    // Find File and New take a file by its extension, which the machine's device has not; the
    // link to one stands for it.
    if (!path.ends_with(reader.extension)) return;
    shown.clear();
    reader.read(*this, path);
    RunPostedEvents();
    EXPECT_EQ(Text(kByte), "78");
    EXPECT_EQ(Doc().GetPathName(), Installed("Edited.cst"));
    EXPECT_TRUE(Doc().IsModified());
    bool told = false;
    for (const ShownMessage& message : shown) told = told || SaysIsNoFile(message.text, path);
    EXPECT_TRUE(told) << (shown.empty() ? "nothing shown" : shown.back().text);
  });
  EXPECT_EQ(Differences(kept, Values()), "");
}

INSTANTIATE_TEST_SUITE_P(EveryReader, NamedFilesThatAreNoFilesTest, ::testing::ValuesIn(kReaders),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
