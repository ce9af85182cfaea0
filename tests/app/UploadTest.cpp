// File > Upload Customisation with the real main frame offscreen against a simulated radio on a
// pseudo-terminal that holds a customisation of the installation's rules, in a staged
// installation with the rule file and the blank template: the document's side of the upload
// (the working copy, the save prompt, the document put back after a failure) and a success and
// a failure over the real link.

#include <gtest/gtest.h>

#include <fstream>

#include <QDropEvent>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>

#include "DialogScript.h"
#include "SimRadioFrameFixture.h"
#include "app/ArchiveFileAccess.h"
#include "app/CustomisationUpload.h"
#include "app/FileCommands.h"
#include "app/FrameCommands.h"
#include "app/FrameSession.h"
#include "app/PromptDialogs.h"
#include "app/QMVFormView.h"
#include "app/ValidationCommands.h"
#include "app/core/CommandIds.h"
#include "app/core/FileHardwareCode.h"
#include "model/CustomisationLoad.h"
#include "model/FreeDirectoryEntry.h"
#include "model/QuietModelHost.h"
#include "model/RawText.h"
#include "radio/session/ServiceSteps.h"
#include "radio/session/StepTable.h"
#include "tests/sim/TalkGroupValues.h"

namespace {

using namespace sim_frame;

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

// The upload over the real link: the values reach a fresh untitled customisation (its working
// copy kept as Temp.cst) shown on the first tab. (What the upload reads and every fault at
// every request are tested against the session engine in virtual time.)
TEST_F(UploadTest, ReadsTheRadiosCustomisationIntoAnUntitledDocument) {
  customisation->SetValue(CParamIndex(23), "SIM-SERIAL-0001");
  customisation->SetValue(CParamIndex(7500), "Intelligent");
  customisation->SetValue(CParamIndex(7590), "12 24");
  // A directory entry with digits, and one the radio holds empty, which it sends as zeros.
  customisation->SetValue(CParamIndex(3107, 1, 1), "0123456");
  customisation->SetValue(CParamIndex(3107, 2, 1), "");
  for (const auto& [index, text] : sim::TalkGroupsInUse(1, 20))
    customisation->SetValue(index, text);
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
  EXPECT_EQ(RawText(Doc(), CParamIndex(23)), "SIM-SERIAL-0001");
  EXPECT_EQ(RawText(Doc(), sim::TalkGroupField(20, 2)), "GROUP 20");  // without the padding
  EXPECT_EQ(RawText(Doc(), CParamIndex(7590)), "12 24");
  EXPECT_EQ(RawText(Doc(), CParamIndex(3107, 1, 1)), "0123456");
  EXPECT_EQ(RawText(Doc(), CParamIndex(3107, 2, 1)), kFreeDirectoryEntry);
  EXPECT_EQ(RawText(Doc(), CParamIndex(901, 1)), "BK1");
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
    frame->RadioSession().ServiceSteps().StartSave(CServiceSteps::SaveAs);
    ASSERT_TRUE(WaitUntil([&] { return script.Finished() && Idle(); })) << extension;
    EXPECT_EQ(Doc().GetHardwareCode(), code) << extension;
    EXPECT_EQ(RawText(Doc(), CParamIndex(901, 8)), "0000") << extension;
    EXPECT_EQ(ReadFileHardwareCode(path, Doc().GetAccessLevel()), code) << extension;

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

// The save prompt comes before anything else: Cancel leaves the document as it was and starts
// nothing (a started upload would have its first step set at once).
TEST_F(UploadTest, CancelAtTheSavePromptStartsNothing) {
  Connect();
  SetRawText(Doc(), CParamIndex(7510), "4321");
  Doc().SetModifiedFlag(true);
  messages.shown.clear();
  MessageRecorder cancel(IDCANCEL);
  frame->RadioSession().Upload().Start();
  ASSERT_EQ(cancel.shown.size(), 1u);
  EXPECT_EQ(cancel.shown[0].text, "Save changes to untitled?");
  EXPECT_EQ(frame->RadioSession().Engine().NextStep(), session::STEP_IDLE);
  EXPECT_FALSE(frame->RadioSession().Progress().Dialog());
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_EQ(RawText(Doc(), CParamIndex(7510)), "4321");
  EXPECT_EQ(frame->GetLinkState(), radio::LINK_IDLE);
}

// The upload asks the one question before it reads anything, at every level that uploads: Cancel,
// a failed save and a cancelled Save As start nothing and keep the customisation with its change;
// No and Yes with a good save let the radio's customisation replace it.
TEST_F(UploadTest, TheOpenCustomisationGivesWayOnlyAfterYesWithAGoodSaveOrNo) {
  Connect();
  CFileCommands::Choosers choosers;
  choosers.savePath = [](const std::vector<FileFilter>&) { return std::string(); };
  frame->FileCommands().SetChoosers(choosers);
  const std::string edited = dir.path().toStdString() + "/Edited.cst";
  enum class Save { None, Fails, Cancelled, Good };
  struct Case {
    const char* name;
    int answer;
    Save save;
    bool replaces;
  };
  const Case cases[] = {{"Cancel", IDCANCEL, Save::None, false},
                        {"YesWithAFailedSave", IDYES, Save::Fails, false},
                        {"YesWithSaveAsCancelled", IDYES, Save::Cancelled, false},
                        {"No", IDNO, Save::None, true},
                        {"YesWithAGoodSave", IDYES, Save::Good, true}};
  for (const int level : {1, 2, 3})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at level " + std::to_string(level));
      TestApp().GetLogon().accessLevel = level;
      Doc().SetAccessLevel(level);
      // The customisation's own file, which a save replaces (or fails to, read-only).
      std::error_code ignored;
      fs::remove(edited, ignored);
      fs::copy_file(dir.path().toStdString() + "/English.ctt", edited);
      Doc().SetPathName(c.save == Save::Cancelled ? std::string() : edited);
      if (c.save == Save::Fails) fs::permissions(edited, fs::perms::owner_read);
      SetRawText(Doc(), CParamIndex(7510), "4321");
      Doc().SetModifiedFlag(true);
      MessageRecorder answers(c.answer);
      DialogScript script;
      if (c.save == Save::Fails || c.save == Save::Good)
        script.Then<CUserTextDialog>([](CUserTextDialog& dialog) { dialog.accept(); });
      const bool started = frame->RadioSession().Upload().Start();
      EXPECT_TRUE(script.Finished());
      EXPECT_EQ(started, c.replaces);
      if (started) {
        ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
      }
      EXPECT_EQ(RawText(Doc(), CParamIndex(7510)) != "4321", c.replaces);
      if (!c.replaces) {
        EXPECT_EQ(frame->RadioSession().Engine().NextStep(), session::STEP_IDLE);
        EXPECT_TRUE(Doc().IsModified());
        EXPECT_EQ(Doc().GetPathName(), c.save == Save::Cancelled ? std::string() : edited);
      }
    }
}

// Without a blank template that loads (none installed, or one that is no customisation), the
// radio's customisation is read into a new untitled document: never under the name of the file
// that was open, which a Save would then fill with another radio's values.
TEST_F(UploadTest, WithoutABlankTemplateThatLoadsTheRadiosCustomisationIsUntitled) {
  Connect();
  const std::string blank = dir.path().toStdString() + "/English.ctt";
  for (const bool present : {false, true}) {
    SCOPED_TRACE(present ? "a template that fails to load" : "no template");
    if (present)
      std::ofstream(blank, std::ios::trunc) << "no template";
    else
      fs::remove(blank);
    Doc().SetPathName(dir.path().toStdString() + "/mine.cst");
    Doc().SetModifiedFlag(false);
    Upload();
    EXPECT_EQ(frame->StatusPanes().Message(), "Customisation Upload Complete");
    EXPECT_EQ(Doc().GetTitle(), "untitled");
  }
}

// A file dropped on the window is opened only when File > Open is offered: not while the radio's
// customisation is read (it would be read into the file, which a save would then fill with a
// mixture of both), nor for a Quick Access user.
TEST_F(UploadTest, AFileDroppedDuringTheUploadIsNotOpened) {
  const std::string dropped = dir.path().toStdString() + "/English.ctt";
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(QString::fromStdString(dropped))});
  Connect();
  frame->RadioSession().Upload().Start();
  ASSERT_TRUE(frame->IsBusy());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  static_cast<QObject&>(*frame).event(&drop);
  ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
  EXPECT_EQ(frame->StatusPanes().Message(), "Customisation Upload Complete");
  EXPECT_EQ(Doc().GetTitle(), "untitled.cst");
  TestApp().GetLogon().accessLevel = 0;
  static_cast<QObject&>(*frame).event(&drop);
  RunPostedEvents();
  EXPECT_EQ(Doc().GetTitle(), "untitled.cst");
}

// Data the radio should not send ends the upload with its text, and the open customisation is
// put back as it was: its values, its name, its unmodified state and what the last check of a
// radio's parameter list hid.
TEST_F(UploadTest, BadCustomisationDataIsReportedAndLeavesTheDocumentAsItWas) {
  Connect();
  const Bytes good = customisation->UploadData();
  customisation->SetUploadData(Bytes(good.begin(), good.end() - 3));
  customisation->InstallOn(radio);
  SetRawText(Doc(), CParamIndex(7510), "4321");
  // As the check of a radio without a Commercial 12NC leaves it; this radio lists one.
  Doc().SetParameterVisible(CParamIndex(1), false);
  Doc().SetPathName(dir.path().toStdString() + "/mine.cst");
  Doc().SetModifiedFlag(false);
  messages.shown.clear();
  Upload();
  ASSERT_EQ(messages.shown.size(), 1u) << testing::PrintToString(Texts());
  EXPECT_EQ(messages.shown[0].text.rfind("Corrupt Data Received From Radio On Index ", 0), 0u)
      << messages.shown[0].text;
  EXPECT_EQ(RawText(Doc(), CParamIndex(7510)), "4321");
  EXPECT_FALSE(Doc().IsParameterVisible(CParamIndex(1))) << "General shows no Commercial 12NC";
  EXPECT_EQ(Doc().GetTitle(), "mine.cst");
  EXPECT_FALSE(Doc().IsModified());
  EXPECT_NE(frame->StatusPanes().Message(), "Customisation Upload Complete");
}

// The radio's cable is pulled while it sends its customisation data: the user is told that the
// upload was cut off and the customisation open before it is kept, and it is, whole and
// unmodified; once the cable is back the radio is read again and its commands are enabled.
TEST_F(UploadTest, ACablePulledDuringTheUploadKeepsTheOpenCustomisation) {
  UseAdapterName();
  Connect();
  SetRawText(Doc(), CParamIndex(7510), "4321");
  Doc().SetPathName(dir.path().toStdString() + "/mine.cst");
  Doc().SetModifiedFlag(false);
  messages.shown.clear();
  radio.CutOffAfter(radio::MSG_UPLOAD_CUSTOMISATION, sim::SimRadio::CutOff::Unplug, 500ms);
  const int keyReads = Count(ReadOf(6001));
  frame->RadioSession().Upload().Start();
  ASSERT_TRUE(WaitUntil([&] { return !Texts().empty(); }));
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         "The link to the radio was lost while the radio's customisation was "
                         "being read.\nCustomisation Upload Unsuccessful: the radio is unchanged, "
                         "and the customisation open before the upload is kept. Upload the "
                         "customisation again."});
  EXPECT_EQ(RawText(Doc(), CParamIndex(7510)), "4321");
  EXPECT_EQ(Doc().GetTitle(), "mine.cst");
  EXPECT_FALSE(Doc().IsModified());
  ASSERT_TRUE(WaitUntil([&] { return Count(ReadOf(6001)) > keyReads && Idle(); }));
  EXPECT_EQ(RawText(Doc(), CParamIndex(7510)), "4321") << "the new reading keeps it too";
  EXPECT_NE(frame->StatusPanes().Message(), "Customisation Upload Complete");
  EXPECT_TRUE(frame->Commands().Action(cmd::UploadCustomisation)->isEnabled());
  EXPECT_TRUE(frame->Commands().Action(cmd::DownloadCustomisation)->isEnabled());
}

// A validation pass that waits at a violation while the radio's customisation is read goes on
// over what was read from its start: it stops where a fresh pass stops, after as many steps.
TEST_F(UploadTest, AWaitingValidationPassGoesOnOverTheReadCustomisationFromItsStart) {
  const CParamIndex folderName(3800, 0), peiProfile(8181), pmEnable(8192);
  customisation->SetValue(folderName, "All Groups");
  customisation->SetValue(pmEnable, "250");  // 0 to 1
  Connect();
  Doc().SetText(folderName, "All Groups");
  Doc().SetText(peiProfile, "250");  // 1 to 3
  CValidationCommands& validation = frame->Validation();
  const auto runPass = [&](const std::function<void()>& command) {
    // The stop's message stands while the page holds on its value and until the user acts; the
    // user's choice of the command ends both, so that only the pass's own end shows a message.
    frame->SetParameterError(false);
    QTest::mouseClick(frame->statusBar(), Qt::LeftButton);
    frame->SetStatusText("");
    messages.shown.clear();
    command();
    return WaitUntil(
        [&] { return !frame->StatusPanes().Message().empty() || !messages.shown.empty(); });
  };
  const auto stoppedAt = [&](const CParamIndex& index) {
    return frame->StatusPanes().Message().rfind("Param " + std::to_string(index.GetIndex()) + ": ",
                                                0) == 0;
  };
  ASSERT_TRUE(runPass([&] { validation.OnValidate(); }));
  ASSERT_TRUE(stoppedAt(peiProfile)) << frame->StatusPanes().Message();

  Upload();
  ASSERT_EQ(frame->StatusPanes().Message(), "Customisation Upload Complete");
  ASSERT_TRUE(runPass([&] { validation.OnValidateContinue(); }));
  EXPECT_TRUE(messages.shown.empty()) << testing::PrintToString(Texts());
  EXPECT_TRUE(stoppedAt(pmEnable)) << frame->StatusPanes().Message();
  const int stepsContinued = validation.ValidationSteps();

  ASSERT_TRUE(runPass([&] { validation.OnValidate(); }));
  EXPECT_TRUE(stoppedAt(pmEnable)) << frame->StatusPanes().Message();
  EXPECT_EQ(validation.ValidationSteps(), stepsContinued);
}

}  // namespace
