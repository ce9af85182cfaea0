#pragma once
// An alignment session opened as the user opens it, through the preparation, on a radio of a
// given hardware code.

#include <initializer_list>
#include <string>
#include <vector>

#include "AlignmentFrameFixture.h"
#include "alignment/qt/AlignPlainPage.h"
#include "alignment/qt/PrepForAlignDialog.h"

namespace align_frame {

class AlignSessionTest : public AlignmentFrameTest {
 protected:
  void SetUp() override {
    AlignmentFrameTest::SetUp();
    // What the preparation reads besides the receiver's values.
    alignmentRadio.SetAlignmentData({0x03, 0x8E, 0x00, 0x01, 0x42});  // 910
    alignmentRadio.SetTei("123456789012345");
    alignmentRadio.SetParameter(970, {'S', 'N', '1'});
  }

  // OK on the preparation, then Close on the Tx start page that follows.
  void OpenSession(const std::string& hardwareCode) {
    alignmentRadio.SetHardwareCode(hardwareCode);
    frame->SwitchMenu(menuset::Alignment);
    DialogScript script;
    script.ThenWhen<CPrepForAlignDialog>(Press(&CPrepForAlignDialog::OkButton, frame))
        .ThenWhen<QDialog>(EndWhenShown<CAlignPlainPage>(alignEndCancel));
    Run(cmd::OpenAlignSession);
    ASSERT_TRUE(script.Finished());
    ASSERT_NE(tool->GetAlignParamStore(), nullptr);
  }

  // The radio has been read again since it had seen `keyReads` reads of its key material (the
  // last read after a link-up), the presence check runs, and `commands` act.
  void ExpectReadAgainAndUsable(int keyReads, std::initializer_list<int> commands) {
    ASSERT_TRUE(WaitUntil([&] { return Count(ReadOf(6001)) > keyReads && Idle(); }));
    frame->RadioSession().Engine().SetPollInterval(100);
    const int checks = Count(ReadOf(901));
    ASSERT_TRUE(WaitUntil([&] { return Count(ReadOf(901)) > checks && Idle(); }));
    for (int id : commands) EXPECT_TRUE(Enabled(id)) << id;
  }
};

}  // namespace align_frame
