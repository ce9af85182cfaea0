// Print The Radio User Guide in the running program: the radio session that reads the radio's
// hardware code, 960 and 970 against a simulated radio, then the one-page print job to PDF.
// Whatever way the session ends, the print mode is 0 again and both print commands are
// offered.

#include <QAction>
#include <QFile>
#include <QPrintDialog>

#include "PdfOutput.h"
#include "SimRadioFrameFixture.h"
#include "app/FrameCommands.h"
#include "app/QMVFormView.h"
#include "app/ViewPrintCommands.h"
#include "app/core/CommandIds.h"
#include "model/ParamIndex.h"

namespace sim_frame {
namespace {

class RadioUserGuideTest : public SimRadioFrameTest {
 protected:
  void SetUp() override {
    SimRadioFrameTest::SetUp();
    output = dir.path() + "/guide.pdf";
    TestApp().GetPrinting()->SetPrintDialogRunner([this](QPrintDialog& dialog) {
      ++printDialogs;
      modeDuringDialog = frame->GetFormView()->GetPrintMode();
      ToPdf(*dialog.printer(), output);
      return true;
    });
  }

  // Runs the command and waits until its session and print job have ended.
  void PrintGuide() {
    QAction* guide = frame->Commands().Action(cmd::PrintRadioUserGuide);
    ASSERT_TRUE(guide->isEnabled());
    guide->trigger();
    EXPECT_EQ(frame->GetFormView()->GetPrintMode(), 2);
    EXPECT_FALSE(guide->isEnabled());
    EXPECT_FALSE(frame->Commands().Action(cmd::PrintCustomisation)->isEnabled());
    ASSERT_TRUE(
        WaitUntil([&] { return frame->GetFormView()->GetPrintMode() == 0 && !frame->IsBusy(); }));
    EXPECT_TRUE(guide->isEnabled());
    EXPECT_TRUE(frame->Commands().Action(cmd::PrintCustomisation)->isEnabled());
  }

  QString output;
  int printDialogs = 0;
  int modeDuringDialog = -1;
};

TEST_F(RadioUserGuideTest, APortablePrintsItsGuideWithTheRadiosTexts) {
  Connect();
  customisation->SetHardwareCode("AK3TN101T30C0XB");
  customisation->SetValue(CParamIndex(960), "123456789012345");
  customisation->SetValue(CParamIndex(970), "Variant 7");
  customisation->InstallOn(radio);
  const int hardwareCodeReads = Count(ReadOf(901));
  PrintGuide();
  EXPECT_EQ(printDialogs, 1);
  EXPECT_EQ(modeDuringDialog, 2);
  EXPECT_GT(Count(ReadOf(901)), hardwareCodeReads);
  EXPECT_EQ(Count(ReadOf(960)), 1);
  EXPECT_EQ(Count(ReadOf(970)), 1);
  const std::string text = PdfText(output);
  EXPECT_EQ(PageCount(text), 1);
  EXPECT_NE(text.find("Radio Variant Text: Variant 7"), std::string::npos) << text;
  EXPECT_NE(text.find("TEI: 123456789012345"), std::string::npos) << text;
  EXPECT_NE(text.find("Product Type: NXA5000 (With Keypad)"), std::string::npos) << text;
  EXPECT_TRUE(Texts().empty());
}

TEST_F(RadioUserGuideTest, EveryOtherEndOfTheSessionEndsThePrintMode) {
  struct Case {
    const char* name;
    std::function<void()> radioSetUp;
    std::string message;
    bool linkLost = false;
  };
  const Case cases[] = {
      {"mobile radio", [&] { customisation->SetHardwareCode("BK1TS0000000123XY"); },
       "The connected radio has not been recognized as a portable:\nThe Radio User Guide will "
       "not be printed."},
      {"970 refused",
       [&] {
         customisation->SetHardwareCode("AK3TN101T30C0XB");
         customisation->SetReadReply(970, sim::SimReply::Error(1));
       },
       "Unspecified failure received from radio. The process will be aborted."},
      {"960 never answered",
       [&] {
         customisation->SetHardwareCode("AK3TN101T30C0XB");
         customisation->SetReadReply(960, sim::SimReply::Silence());
         frame->RadioSession().Comms().SetReplyTimeout(
             1000);  // the link gives it up sooner than in 40 s
       },
       "The link to the radio was lost while the radio's texts for its user guide were being "
       "read.\nThe radio user guide was not printed: print it again.",
       true},
  };
  Connect();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.shown.clear();
    const int radioReadings = Count(ReadOf(6001));
    c.radioSetUp();
    customisation->InstallOn(radio);
    PrintGuide();
    EXPECT_EQ(printDialogs, 0);
    if (!c.linkLost) {
      EXPECT_EQ(Texts(), std::vector<std::string>{c.message});
      continue;
    }
    // Once the link is back the radio is read again, which tells of the portable that took the
    // place of the mobile the customisation was made for: after the session's own message.
    ASSERT_TRUE(WaitUntil([&] { return Count(ReadOf(6001)) > radioReadings && Idle(); }));
    ASSERT_EQ(Texts().size(), 2u) << testing::PrintToString(Texts());
    EXPECT_EQ(Texts()[0], c.message);
    EXPECT_NE(Texts()[1].find("The connected radio is a Portable."), std::string::npos);
  }
  EXPECT_FALSE(QFile::exists(output));
}

TEST_F(RadioUserGuideTest, WithoutARadioNothingIsPrinted) {
  PrintGuide();
  EXPECT_EQ(printDialogs, 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Programmer unable to communicate with radio."});
}

}  // namespace
}  // namespace sim_frame
