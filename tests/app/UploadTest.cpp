// File > Upload Customisation with the real main frame offscreen against a simulated radio on a
// pseudo-terminal that holds a customisation of the installation's rules, in a staged
// installation with the rule file and the blank template.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "DialogScript.h"
#include "SimRadioFrameFixture.h"
#include "app/ArchiveFileAccess.h"
#include "app/CustomisationUpload.h"
#include "app/FileCommands.h"
#include "app/FrameSession.h"
#include "app/PromptDialogs.h"
#include "app/QMVFormView.h"
#include "app/core/FileHardwareCode.h"
#include "model/CustomisationLoad.h"
#include "model/FreeDirectoryEntry.h"
#include "model/QuietModelHost.h"
#include "model/RawText.h"
#include "radio/session/ServiceSteps.h"
#include "tests/sim/TalkGroupValues.h"

namespace {

using namespace sim_frame;

// Every stored element of `store` in walk order.
std::vector<CParamIndex> Elements(CustomisationStore& store) {
  std::vector<CParamIndex> indices;
  try {
    CParamIndex index;
    for (store.FirstParameter(index);; store.NextParameter(index)) indices.push_back(index);
  } catch (const CRulesError&) {
    // the walk's normal end
  }
  return indices;
}

// The value the radio's element becomes in the document. The texts the radio keeps in fixed
// fields come back in them: the talk-group names and the 9100 entries padded with blanks to
// their size, and an empty directory entry as a field of 0xFF characters. A talk group not in
// use travels with the number 0xFFFF, whose top five bits are its UDSL number.
std::string AsRead(CustomisationStore& radioStore, const CParamIndex& index) {
  std::string text = RawText(radioStore, index);
  const int number = index.GetIndex();
  const bool talkGroup = number >= 3300 && number <= 3309;
  const auto size = static_cast<std::size_t>(std::max(radioStore.GetSize(index), 0));
  if ((talkGroup && index.GetSubIndex2() == 2) || number == 9100) text.resize(size, ' ');
  if (talkGroup && index.GetSubIndex2() == 10 &&
      *static_cast<std::uint16_t*>(radioStore[CParamIndex(number, index.GetSubIndex1(), 1)]) >=
          2047)
    text = "31";
  if (number == 3107 && index.GetSubIndex2() == 1 && text.empty()) text.assign(size, '\xFF');
  return text;
}

// A program run without a window that carries the parameters the rules do not know.
struct AcceptingHost : QuietModelHost {
  using QuietModelHost::QuietModelHost;
  int AskUnknownParameter(const std::string&) override { return kAnswerYesToAll; }
};

class UploadTest : public SimRadioFrameTest {
 protected:
  // The parameters read one by one after the customisation data, in order.
  std::vector<int> ReadsAfterData(std::size_t from) const {
    std::vector<int> numbers;
    bool data = false;
    const auto requests = radio.Requests();
    for (std::size_t i = from; i < requests.size(); ++i) {
      if (requests[i].code == radio::MSG_UPLOAD_CUSTOMISATION)
        data = true;
      else if (data && requests[i].code == radio::MSG_READ_PARAMETER &&
               requests[i].data.size() == 2)
        numbers.push_back(requests[i].data[0] << 8 | requests[i].data[1]);
    }
    return numbers;
  }
  // Runs the upload and waits for it to end.
  void Upload() {
    frame->RadioSession().Upload().Start();
    ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
  }
};

TEST_F(UploadTest, ReadsEveryValueOfTheRadiosCustomisation) {
  customisation->SetValue(CParamIndex(23), "SIM-SERIAL-0001");
  customisation->SetValue(CParamIndex(27), "1111 222 33333");
  customisation->SetValue(CParamIndex(21, 2), "4444 555 66666");
  customisation->SetValue(CParamIndex(28), "1234 567 89012");
  customisation->SetValue(CParamIndex(7500), "Intelligent");
  customisation->SetValue(CParamIndex(7510), "1234");
  customisation->SetValue(CParamIndex(7590), "12 24");
  customisation->SetValue(CParamIndex(6001, 3, 2), "ABCD");
  // A directory entry with digits, and one the radio holds empty, which it sends as zeros.
  customisation->SetValue(CParamIndex(3107, 1, 1), "0123456");
  customisation->SetValue(CParamIndex(3107, 2, 1), "");
  // Every talk-group table in use but the last, whose second half is not.
  for (const auto& [index, text] : sim::TalkGroupsInUse(1, 1900))
    customisation->SetValue(index, text);
  ASSERT_GT(customisation->ListedNumbers().size(), 100u);
  for (int table = 3300; table <= 3309; ++table) {
    const auto listed = customisation->ListedNumbers();
    ASSERT_NE(std::find(listed.begin(), listed.end(), table), listed.end()) << table;
  }
  Connect();
  const std::size_t before = radio.Requests().size();
  Upload();

  EXPECT_TRUE(messages.shown.empty()) << testing::PrintToString(Texts());
  EXPECT_EQ(frame->StatusPanes().Message(), "Customisation Upload Complete");
  EXPECT_EQ(frame->GetFormView()->GetCurrentTab(), 0);
  EXPECT_EQ(Doc().GetTitle(), "untitled.cst");
  EXPECT_TRUE(fs::exists(dir.path().toStdString() + "/Temp.cst"));
  EXPECT_EQ(ReadsAfterData(before), (std::vector<int>{21, 6001, 23, 28, 29, 7500, 7510, 7520, 7530,
                                                      7540, 7550, 7560, 7570, 7580, 7590}));

  const auto listed = customisation->ListedNumbers();
  const std::set<int> held(listed.begin(), listed.end());
  CustomisationStore& radioStore = customisation->Store();
  int compared = 0, talkGroupFields = 0;
  for (const CParamIndex& index : Elements(radioStore)) {
    if (!held.count(index.GetIndex())) continue;
    SCOPED_TRACE(testing::PrintToString(index.GetIndex()) + "." +
                 std::to_string(index.GetSubIndex1()) + "." + std::to_string(index.GetSubIndex2()));
    EXPECT_EQ(RawText(Doc(), index), AsRead(radioStore, index));
    ++compared;
    if (index.GetIndex() >= 3300 && index.GetIndex() <= 3309) ++talkGroupFields;
  }
  EXPECT_GT(compared, 1000);
  EXPECT_EQ(talkGroupFields, 2000 * 10);
  EXPECT_EQ(RawText(Doc(), sim::TalkGroupField(1900, 2)), "GROUP 1900      ");
  EXPECT_EQ(RawText(Doc(), sim::TalkGroupField(1900, 3)), "262:1900:1001900");
  EXPECT_EQ(RawText(Doc(), CParamIndex(7590)), "12 24");
  EXPECT_EQ(RawText(Doc(), CParamIndex(3107, 1, 1)), "0123456");
  EXPECT_EQ(RawText(Doc(), CParamIndex(3107, 2, 1)), kFreeDirectoryEntry);
  EXPECT_EQ(RawText(Doc(), CParamIndex(901, 1)), "BK1");
}

TEST_F(UploadTest, AConsoleTwoRadioReadsItsCodeBeforeTheSoftwareVersion) {
  customisation->SetHardwareCode("BK6TS0000000123XY");
  customisation->SetValue(CParamIndex(27), "1111 222 33333");
  Connect();
  const std::size_t before = radio.Requests().size();
  Upload();
  const auto reads = ReadsAfterData(before);
  ASSERT_GE(reads.size(), 2u);
  EXPECT_EQ(reads[0], 27);
  EXPECT_EQ(reads[1], 21);
  EXPECT_EQ(RawText(Doc(), CParamIndex(27)), "1111 222 33333");
  EXPECT_EQ(frame->StatusPanes().Message(), "Customisation Upload Complete");
}

// A radio's code of 15 characters (padded with zeros to the 17 bytes of the reply) reaches the
// customisation whole, and File > Save As with the radio connected keeps it in every format.
TEST_F(UploadTest, AFifteenCharacterHardwareCodeReachesEverySavedFile) {
  const std::string code = "BK1TS0000000000";
  customisation->SetHardwareCode(code + std::string(2, '\0'));
  Connect();
  Upload();
  ASSERT_EQ(Doc().GetHardwareCode(), code);
  ASSERT_EQ(RawText(Doc(), CParamIndex(901, 8)), "0000");

  for (const char* extension : {".cst", ".csa"}) {
    const std::string path = dir.path().toStdString() + "/uploaded" + extension;
    CFileCommands::Choosers choosers;
    choosers.savePath = [path](const std::vector<FileFilter>&) { return path; };
    frame->FileCommands().SetChoosers(choosers);
    DialogScript script;
    script.Then<CUserTextDialog>([](CUserTextDialog& dialog) { dialog.accept(); });
    frame->ServiceSteps().StartSave(CServiceSteps::SaveAs);
    ASSERT_TRUE(WaitUntil([&] { return script.Finished() && Idle(); })) << extension;
    EXPECT_EQ(Doc().GetHardwareCode(), code) << extension;
    EXPECT_EQ(RawText(Doc(), CParamIndex(901, 8)), "0000") << extension;
    EXPECT_EQ(ReadFileHardwareCode(path), code) << extension;

    // Read back as another program run would, without this window's radio.
    ModelHost* program = ModelHost::Current();
    const std::string ruleFile = dir.path().toStdString() + "/TestRule.dat";
    CustomisationStore reopened(0, 0, ruleFile.c_str(), 3);
    {
      AcceptingHost elsewhere(ruleFile);
      reopened.SetDefaults();
      CArchiveFileAccess().Load(reopened, path);
    }
    ModelHost::Install(program);
    EXPECT_EQ(reopened.GetHardwareCode(), code) << extension;
    EXPECT_EQ(RawText(reopened, CParamIndex(901, 8)), "0000") << extension;
  }
  EXPECT_TRUE(messages.shown.empty()) << testing::PrintToString(Texts());
}

TEST_F(UploadTest, AStandardBatteryEndsTheReadsAfterTheBatteryType) {
  Connect();
  const std::size_t before = radio.Requests().size();
  Upload();
  const auto reads = ReadsAfterData(before);
  ASSERT_FALSE(reads.empty());
  EXPECT_EQ(reads.front(), 21);
  EXPECT_EQ(reads.back(), 7500);
  EXPECT_EQ(RawText(Doc(), CParamIndex(7510)), Doc().GetDefault(CParamIndex(7510)));
  EXPECT_EQ(frame->StatusPanes().Message(), "Customisation Upload Complete");
}

TEST_F(UploadTest, CancelAtTheSavePromptSendsNothing) {
  Connect();
  SetRawText(Doc(), CParamIndex(7510), "4321");
  Doc().SetModifiedFlag(true);
  messages.shown.clear();
  MessageRecorder cancel(IDCANCEL);
  const std::size_t before = radio.Requests().size();
  frame->RadioSession().Upload().Start();
  QCoreApplication::processEvents();
  ASSERT_EQ(cancel.shown.size(), 1u);
  EXPECT_EQ(cancel.shown[0].text, "Save changes to untitled?");
  // The poll of an idle radio may read 901; nothing of the upload goes out.
  for (std::size_t i = before; i < radio.Requests().size(); ++i)
    EXPECT_EQ(radio.Requests()[i].data, ReadOf(901));
  EXPECT_TRUE(Idle());
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_EQ(RawText(Doc(), CParamIndex(7510)), "4321");
  EXPECT_EQ(frame->GetLinkState(), radio::LINK_IDLE);
}

struct BadDataCase {
  const char* name;
  std::function<Bytes(const Bytes& good)> data;
  std::string messageStart;
};

TEST_F(UploadTest, BadCustomisationDataIsReportedAndLeavesTheDocumentAsItWas) {
  const BadDataCase cases[] = {
      {"truncated", [](const Bytes& good) { return Bytes(good.begin(), good.end() - 3); },
       "Corrupt Data Received From Radio On Index "},
      {"record of a number the rules do not know",
       [](const Bytes& good) {
         Bytes data = good;
         data.insert(data.end(), {0x27, 0x0E, 0x00, 0x01, 0x00});  // 9998
         return data;
       },
       "Read Customisation Data Failed on Index 9998 .\n"},
      {"oversized",
       [](const Bytes& good) {
         Bytes data = good;
         data.insert(data.end(), good.begin(), good.begin() + 7);
         return data;
       },
       "Corrupt Data Received From Radio On Index "},
  };
  Connect();
  const Bytes good = customisation->UploadData();
  for (const BadDataCase& c : cases) {
    SCOPED_TRACE(c.name);
    customisation->SetUploadData(c.data(good));
    customisation->InstallOn(radio);
    SetRawText(Doc(), CParamIndex(7510), "4321");
    Doc().SetPathName(dir.path().toStdString() + "/mine.cst");
    Doc().SetModifiedFlag(false);
    messages.shown.clear();
    Upload();
    ASSERT_EQ(messages.shown.size(), 1u) << testing::PrintToString(Texts());
    EXPECT_EQ(messages.shown[0].text.rfind(c.messageStart, 0), 0u) << messages.shown[0].text;
    EXPECT_EQ(RawText(Doc(), CParamIndex(7510)), "4321");
    EXPECT_EQ(Doc().GetTitle(), "mine.cst");
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_NE(frame->StatusPanes().Message(), "Customisation Upload Complete");
  }
}

TEST_F(UploadTest, AnItemOfTheWrongSizeEndsTheUploadAndLeavesTheDocumentAsItWas) {
  customisation->SetValue(CParamIndex(7500), "Intelligent");
  customisation->SetReadReply(7510, sim::SimReply::Ok({1, 2, 3}));
  Connect();
  SetRawText(Doc(), CParamIndex(7520), "999");
  Upload();
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         "Read parameter index size mismatch\nParameter index 7510 is 2 in size\n"
                         "Radio reports parameter 7510 is 3 in size\n"
                         "This process will now be terminated."});
  EXPECT_EQ(RawText(Doc(), CParamIndex(7520)), "999");
  EXPECT_EQ(frame->GetFormView()->GetCurrentTab(), 0);
}

TEST_F(UploadTest, ToleratedFailureRepliesStoreTheirStandIns) {
  customisation->SetReadReply(23, sim::SimReply::Error(1, {0}));
  customisation->SetReadReply(28, sim::SimReply::Error(1, {0}));
  Connect();
  Upload();
  EXPECT_EQ(RawText(Doc(), CParamIndex(23)), "N/A for V5");
  EXPECT_EQ(RawText(Doc(), CParamIndex(28)), "0 0 0");
  EXPECT_EQ(frame->StatusPanes().Message(), "Customisation Upload Complete");
}

// The upload that an upgrade runs first hands over to the software download after the battery
// type instead of ending with its completion text: the software step takes the file chosen
// beforehand (here one that cannot be read, which ends the chain with one message).
TEST_F(UploadTest, AnUploadBeforeASoftwareDownloadGoesOnWithoutTheCompletionText) {
  Connect();
  frame->FileCommands().SetPresetSoftwareFile("/nonexistent-folder/radio.drs");
  frame->Session().SetUploadBeforeSoftware(true);
  const std::size_t before = radio.Requests().size();
  Upload();
  const auto reads = ReadsAfterData(before);
  ASSERT_FALSE(reads.empty());
  EXPECT_EQ(reads.back(), 7500) << "nothing is read after the battery type for a software file "
                                   "that cannot be read";
  EXPECT_FALSE(frame->FileCommands().TakePresetSoftwareFile())
      << "the software step took the chosen file";
  EXPECT_EQ(messages.shown.size(), 1u) << testing::PrintToString(Texts());
  EXPECT_FALSE(frame->Session().IsUploadBeforeSoftware());
  EXPECT_NE(frame->StatusPanes().Message(), "Customisation Upload Complete");
}

}  // namespace
