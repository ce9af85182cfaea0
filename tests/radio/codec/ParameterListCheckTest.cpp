#include "radio/codec/ParameterListCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "CodecTestSupport.h"
#include "model/InstalledStoreFixture.h"
#include "radio/codec/DownloadImageEncoder.h"
#include "radio/codec/ParameterLayouts.h"

namespace {

class RecordingQuestions : public ParameterListQuestions {
 public:
  UnknownParameterAnswer AskCarryUnknown(const std::string& text) override {
    asked.push_back(text);
    return unknownAnswer;
  }
  bool AskIgnoreMismatch(const std::string& text) override {
    asked.push_back(text);
    return ignoreMismatch;
  }
  void Warning(const std::string& text) override { warnings.push_back(text); }
  void Critical(const std::string& text) override { criticals.push_back(text); }

  UnknownParameterAnswer unknownAnswer = UnknownParameterAnswer::YesToAll;
  bool ignoreMismatch = true;
  std::vector<std::string> asked, warnings, criticals;
};

class ParameterListCheckTest : public LayoutStoreFixture {
 protected:
  ParameterListCheckResult Check(std::vector<ParameterListEntry> entries, bool upload = true) {
    return CheckParameterList(*store, entries, upload, mapping, questions);
  }
  std::vector<std::pair<int, int>> DownloadList() {
    std::vector<std::pair<int, int>> list;
    store->RewindDownloadList();
    while (!store->IsDownloadListEnd()) {
      const int number = store->GetNextDownloadNumber();
      list.emplace_back(number, store->GetNextDownloadSize());
    }
    return list;
  }
  RecordingQuestions questions;
};

TEST_F(ParameterListCheckTest, ParsesSixByteEntriesAndDropsATrailingPart) {
  const std::uint8_t reply[] = {0x00, 0x6D, 0x83, 0,    0x00, 0x02, 0x18,
                                0x78, 0x04, 0,    0x00, 0x04, 0xAA};
  const auto entries = ParseParameterList(reply, sizeof reply);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].number, 109);
  EXPECT_EQ(entries[0].type, 3);
  EXPECT_EQ(entries[1].number, 6264);
  EXPECT_EQ(entries[1].size, 4);
}

TEST_F(ParameterListCheckTest, MatchingSizesBuildTheDownloadList) {
  // A string list counts each terminating zero; 6120 is packed two digits to a byte.
  const auto result = Check({{121, 5, 10}, {6120, 4, 4}, {109, 3, 2}, {101, 1, 2}, {8135, 2, 1}});
  EXPECT_EQ(result.outcome, ParameterListOutcome::Completed);
  EXPECT_TRUE(result.replacementNumbering);
  EXPECT_EQ(DownloadList(), (std::vector<std::pair<int, int>>{
                                {121, 10}, {6120, 4}, {109, 2}, {101, 2}, {8301, 1}}));
  EXPECT_TRUE(questions.criticals.empty());
}

// A numeric value travels packed, two digits to a byte, so the radio reports (digits + 1) / 2
// bytes for it, whatever its type code; the master PINs are no exception.
TEST_F(ParameterListCheckTest, NumericValuesAreExpectedAtTheirPackedSize) {
  struct Case {
    ParameterListEntry entry;
    int expected;
  };
  const Case cases[] = {
      {{112, 4, 2}, 2},   // four digits
      {{100, 4, 3}, 3},   // five digits: the last byte half filler
      {{112, 1, 2}, 2},   // listed with another type code
      {{122, 4, 6}, 6},   // a list of three elements of three digits
      {{6120, 4, 4}, 4},  // eight digits each
      {{6125, 4, 4}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry.number);
    EXPECT_EQ(ExpectedParameterSize(*store, c.entry.number, c.entry.type), c.expected);
    store->ClearDownloadList();
    EXPECT_EQ(Check({c.entry}).outcome, ParameterListOutcome::Completed);
    EXPECT_EQ(DownloadList(), (std::vector<std::pair<int, int>>{{c.entry.number, c.expected}}));
    // What the check takes is what the image carries.
    EXPECT_EQ(BuildDownloadImage(*store, false, mapping).size(),
              4u + static_cast<std::size_t>(c.expected));
  }
  EXPECT_TRUE(questions.asked.empty());
  EXPECT_TRUE(questions.criticals.empty());
}

// A radio that reported a numeric value's digits rather than its bytes is still refused.
TEST_F(ParameterListCheckTest, ANumericSizeOfItsDigitsIsAMismatch) {
  EXPECT_EQ(Check({{122, 4, 9}}).outcome, ParameterListOutcome::Completed);
  EXPECT_EQ(questions.asked,
            std::vector<std::string>{"Read parameter index size mismatch\nParameter index 122 is 6 "
                                     "in size\nRadio reports parameter 122 is 9 in size\nDo you "
                                     "wish to ignore this parameter and continue ?"});
  EXPECT_TRUE(store->GetIgnoreForComms(CParamIndex(122, CParamIndex::kAny)));

  EXPECT_EQ(Check({{100, 4, 5}}).outcome, ParameterListOutcome::Stopped);
  EXPECT_EQ(questions.criticals,
            std::vector<std::string>{"Read parameter index size mismatch\nParameter index 100 is 3 "
                                     "in size\nRadio reports parameter 100 is 5 in size\nThis "
                                     "process will now be terminated."});
  EXPECT_TRUE(DownloadList().empty());
}

TEST_F(ParameterListCheckTest, UnknownParametersAreCarriedOnlyDuringAnUpload) {
  EXPECT_EQ(Check({{5555, 2, 3}, {5556, 2, 2}}).outcome, ParameterListOutcome::Completed);
  EXPECT_EQ(questions.asked.size(), 1u);  // Yes To All asks once
  EXPECT_EQ(questions.asked[0].rfind("Parameter 5555 ", 0), 0u);
  EXPECT_EQ(store->GetExtraTypeDatabaseLength(5555), 3);
  EXPECT_EQ((*static_cast<ExtraBytes*>((*store)[CParamIndex(5555)]))[2], 0xFF);
  EXPECT_EQ(DownloadList(), (std::vector<std::pair<int, int>>{{5555, 3}, {5556, 2}}));

  store->ClearDownloadList();
  EXPECT_EQ(Check({{7777, 2, 3}}, false).outcome, ParameterListOutcome::Completed);
  EXPECT_FALSE(store->HasParameterNumber(7777));

  questions.unknownAnswer = UnknownParameterAnswer::Cancel;
  EXPECT_EQ(Check({{7778, 2, 3}}).outcome, ParameterListOutcome::Stopped);
}

TEST_F(ParameterListCheckTest, OutOfRangeAndUnknownTypesAreReportedAndSkipped) {
  Check({{10000, 2, 1}, {109, 21, 2}});
  EXPECT_EQ(questions.warnings,
            (std::vector<std::string>{
                "Parameter 10000 is out of the expected parameter range accepted by the programmer",
                "Parameter 109 has a type (21) which is unknown by the programmer."}));
  EXPECT_TRUE(DownloadList().empty());
}

TEST_F(ParameterListCheckTest, ListMismatchLeavesTheListOutOfTheExchange) {
  EXPECT_EQ(Check({{120, 3, 5}, {109, 3, 2}}).outcome, ParameterListOutcome::Completed);
  EXPECT_EQ(questions.asked[0],
            "Read parameter index size mismatch\nParameter index 120 is 6 in size\nRadio reports "
            "parameter 120 is 5 "
            "in size\nDo you wish to ignore this parameter and continue ?");
  EXPECT_TRUE(store->GetIgnoreForComms(CParamIndex(120, CParamIndex::kAny)));
  EXPECT_EQ(DownloadList(), (std::vector<std::pair<int, int>>{{109, 2}}));
}

TEST_F(ParameterListCheckTest, SingleMismatchStopsWithoutHiding) {
  const auto result = Check({{109, 3, 3}, {100, 4, 5}});
  EXPECT_EQ(result.outcome, ParameterListOutcome::Stopped);
  EXPECT_EQ(questions.criticals[0],
            "Read parameter index size mismatch\nParameter index 109 is 2 in size\nRadio reports "
            "parameter 109 is 3 "
            "in size\nThis process will now be terminated.");
  EXPECT_TRUE(store->IsParameterVisible(CParamIndex(100)));
}

TEST_F(ParameterListCheckTest, HidesWhatTheRadioDoesNotTakeButTheHardwareBlock) {
  host.linkWasUp = true;  // the visibility a radio gave decides only once a link has been up
  Check({{109, 3, 2}});
  EXPECT_TRUE(store->IsParameterVisible(CParamIndex(109)));
  EXPECT_FALSE(store->IsParameterVisible(CParamIndex(100)));
  EXPECT_FALSE(store->IsParameterVisible(CParamIndex(120, 2)));
  EXPECT_TRUE(store->IsParameterVisible(CParamIndex(925)));
}

TEST_F(ParameterListCheckTest, ExportWritesTheImageAndEmptiesTheList) {
  Check({{109, 3, 2}, {106, 5, 9}});
  const auto expected = BuildDownloadImage(*store, false, mapping);
  const std::string path = WriteRules("", "export.cvn");
  std::string error;
  ASSERT_TRUE(ExportDownloadImage(*store, path, mapping, error)) << error;
  std::ifstream file(path, std::ios::binary);
  EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {}), expected);
  EXPECT_TRUE(DownloadList().empty());

  Check({{109, 3, 2}});
  EXPECT_FALSE(ExportDownloadImage(*store, "/nonexistent-folder/x.cvn", mapping, error));
  EXPECT_EQ(error, "Can not create output file /nonexistent-folder/x.cvn.");
}

// An export chosen through a symbolic link replaces the file it leads to, which keeps its
// permissions; the link stays a link.
TEST_F(ParameterListCheckTest, ExportThroughASymbolicLinkReplacesTheFileItLeadsTo) {
  namespace fs = std::filesystem;
  Check({{109, 3, 2}});
  const auto expected = BuildDownloadImage(*store, false, mapping);
  const fs::path kept = WriteRules("old export", "kept.cvn");
  const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(kept, mode);
  const fs::path link = fs::path(Folder()) / "link.cvn";
  fs::create_symlink(kept, link);

  std::string error;
  ASSERT_TRUE(ExportDownloadImage(*store, link.string(), mapping, error)) << error;
  EXPECT_TRUE(fs::is_symlink(link));
  std::ifstream file(kept, std::ios::binary);
  EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {}), expected);
  EXPECT_EQ(fs::status(kept).permissions(), mode);
}

// The sizes the check expects of the installed rules' parameters are the sizes the image and the
// upload exchange: every two-dimensional list with a layout (3133 and the other record lists
// with all their rows, 3430, 3431 and the soft-key sequences among the tables), the numeric
// values single and in lists, and the UAK 6140 at 16 bytes.
class InstalledListCheckTest : public InstalledStoreFixture {};

TEST_F(InstalledListCheckTest, ExpectedSizesAreTheSizesTheImageCarries) {
  std::vector<int> numbers = {3107, 3133, 3161, 3390, 3430, 3431, 3460, 3461, 3653, 9000,
                              9100, 9200, 1101, 3226, 3470, 3733, 6120, 6125, 7180};
  for (int number : numbers) {
    SCOPED_TRACE(number);
    ASSERT_TRUE(store->HasParameterNumber(number));
    const int expected = ExpectedParameterSize(*store, number, 0);
    store->ClearDownloadList();
    store->AddToDownloadList(number, expected);
    std::size_t imageSize = 0;
    EXPECT_NO_THROW(imageSize = BuildDownloadImage(*store, false, TestMapping()).size());
    EXPECT_EQ(imageSize, 4u + static_cast<std::size_t>(expected));
  }
  const int rows = store->GetListLast(CParamIndex(3133, CParamIndex::kAny, 1)) -
                   store->GetListFirst(CParamIndex(3133, CParamIndex::kAny, 1)) + 1;
  EXPECT_GT(rows, 1);
  EXPECT_EQ(ExpectedParameterSize(*store, 3133, 0),
            rows * (store->GetSize(CParamIndex(3133, 1, 1)) + 1 + 1));
  EXPECT_EQ(ExpectedParameterSize(*store, 6140, 1), 16);
  EXPECT_EQ(store->GetSize(CParamIndex(6140)), 128);
}

// The K Value (UAK) is the user's to set: a radio that lists it at 16 bytes takes it into the
// download list, and the image carries the value typed.
TEST_F(InstalledListCheckTest, TheKValueGoesIntoTheImage) {
  RecordingQuestions questions;
  store->ClearDownloadList();
  EXPECT_FALSE(store->IsReadOnly(CParamIndex(6140)));
  store->SetText(CParamIndex(6140), "0123456789ABCDEF0123456789ABCDEF");
  const ParameterListCheckResult result =
      CheckParameterList(*store, {{6140, 1, 16}}, false, TestMapping(), questions);
  EXPECT_EQ(result.outcome, ParameterListOutcome::Completed);
  EXPECT_TRUE(questions.asked.empty());
  ASSERT_TRUE(store->IsInDownloadList(6140));
  const auto image = BuildDownloadImage(*store, false, TestMapping());
  ASSERT_EQ(image.size(), 4u + 16u);
  const std::vector<std::uint8_t> value(image.begin() + 4, image.end());
  EXPECT_EQ(value, (std::vector<std::uint8_t>{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x01,
                                              0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}));
}

// The key material is read and written by steps of its own: a radio that lists it at the size
// of its read is asked nothing about it, and the image never carries it.
TEST_F(InstalledListCheckTest, TheKeyMaterialMatchesItsReadAndStaysOutOfTheImage) {
  RecordingQuestions questions;
  store->ClearDownloadList();
  const ParameterListCheckResult result =
      CheckParameterList(*store, {{6001, 3, 96}, {1210, 3, 2}}, false, TestMapping(), questions);
  EXPECT_EQ(result.outcome, ParameterListOutcome::Completed);
  EXPECT_TRUE(questions.asked.empty());
  EXPECT_FALSE(store->IsInDownloadList(6001));
  EXPECT_TRUE(store->IsInDownloadList(1210));
  EXPECT_TRUE(store->IsParameterVisible(CParamIndex(6001, 0, 1)));
}

}  // namespace
