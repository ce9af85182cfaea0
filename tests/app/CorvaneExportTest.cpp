// File > Save As Corvane with the real main frame offscreen against a simulated radio: the
// radio's parameter list is checked and the image a download would send is written to the file.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "SimRadioFrameFixture.h"
#include "app/FileCommands.h"
#include "app/FrameSession.h"
#include "model/RawText.h"
#include "radio/codec/CustomisationDecoder.h"
#include "radio/codec/DownloadImageEncoder.h"
#include "radio/codec/ParameterListCheck.h"
#include "radio/session/SessionTextMapping.h"
#include "tests/radio/session/RecordedQuestions.h"

namespace {

using namespace sim_frame;

Bytes FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class CorvaneExportTest : public SimRadioFrameTest {
 protected:
  // Chooses `typed` in the save dialog, runs the command and waits until the engine is idle
  // after the radio's parameter list was read.
  void Export(const std::string& typed) {
    CFileCommands::Choosers choosers;
    choosers.savePath = [typed](const std::vector<FileFilter>&) { return typed; };
    frame->FileCommands().SetChoosers(choosers);
    const int lists = ListReads();
    frame->FileCommands().OnSaveAsCorvane();
    ASSERT_TRUE(WaitUntil([&] { return ListReads() == lists + 1 && Idle(); }));
  }
  int ListReads() const {
    int n = 0;
    for (const sim::SimRequest& request : radio.Requests())
      n += request.code == radio::MSG_READ_PARAMETER_LIST;
    return n;
  }
  std::string Folder() const { return dir.path().toStdString() + "/"; }
};

TEST_F(CorvaneExportTest, WritesTheImageTheEncoderBuildsFromTheRadiosList) {
  Connect();
  SetRawText(Doc(), CParamIndex(1210), "77");
  Export(Folder() + "fleet");

  const std::string path = Folder() + "fleet.cvn";
  EXPECT_EQ(frame->FileCommands().ExportFile(), path);
  EXPECT_TRUE(messages.shown.empty()) << testing::PrintToString(Texts());
  EXPECT_FALSE(Doc().IsInDownloadList(1210)) << "the list is emptied after the export";
  EXPECT_FALSE(fs::exists(path + ".part"));
  const Bytes written = FileBytes(path);
  ASSERT_FALSE(written.empty());

  // The same check of the same list gives the list the encoder builds the image from.
  session_test::RecordedQuestions questions;
  const Bytes list = customisation->ParameterListReply();
  ASSERT_EQ(CheckParameterList(Doc(), ParseParameterList(list.data(), list.size()), false,
                               frame->RadioSession().TextMapping(), questions)
                .outcome,
            ParameterListOutcome::Completed);
  EXPECT_TRUE(questions.asked.empty()) << testing::PrintToString(questions.asked);
  EXPECT_EQ(static_cast<int>(written.size()), Doc().GetDownloadListSize(true));
  EXPECT_EQ(BuildDownloadImage(Doc(), false, frame->RadioSession().TextMapping()), written);
  Doc().ClearDownloadList();

  // The file holds the document's values and the export's stamps.
  CustomisationStore decoded(0, 0, (Folder() + "TestRule.dat").c_str(), 3);
  decoded.SetDefaults();
  ASSERT_TRUE(DecodeCustomisationData(decoded, written.data(), written.size(),
                                      frame->RadioSession().TextMapping(), {})
                  .succeeded);
  EXPECT_EQ(RawText(decoded, CParamIndex(1210)), "77");
  EXPECT_TRUE(std::regex_match(RawText(decoded, CParamIndex(25)),
                               std::regex(R"(\d\d/\d\d/\d\d \d\d:\d\d)")))
      << RawText(decoded, CParamIndex(25));
}

TEST_F(CorvaneExportTest, AFileThatCannotBeCreatedIsReportedAndNothingIsLeft) {
  Connect();
  const std::string path = Folder() + "missing/fleet.cvn";
  Export(path);

  ASSERT_EQ(messages.shown.size(), 1u) << testing::PrintToString(Texts());
  EXPECT_EQ(messages.shown[0].text, "Can not create output file " + path + ".");
  EXPECT_EQ(messages.shown[0].kind, CMessage::Kind::Critical);
  EXPECT_FALSE(fs::exists(Folder() + "missing"));
  EXPECT_FALSE(Doc().IsInDownloadList(1210));
}

}  // namespace
