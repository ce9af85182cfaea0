// A session's questions and pages open while the session ends on another radio, through the window
// against the simulated alignment radio: the save question of Close Session and of Close
// Alignment Tool, and a wizard page. The cable goes to radio B (the session's hardware code,
// another TEI and serial number), which asks for the link and is read: the session ends on it,
// what was open closes, its answer saves and writes nothing, and radio B is only read.

#include <gtest/gtest.h>

#include <QPointer>

#include <string>

#include "AlignSessionFixture.h"
#include "alignment/qt/AlignPlainPage.h"

namespace align_frame {
namespace {

constexpr char kSessionCode[] = "BK1TS0000000009";
constexpr char kAnotherRadio[] =
    "The radio connected now is not the radio of this alignment session";

class SessionEndTest : public AlignSessionTest {
 protected:
  void SetUp() override {
    AlignSessionTest::SetUp();
    OpenSession(kSessionCode);
    radioB.SetHardwareCode(kSessionCode);
    radioB.SetTei("123456789012999");
    radioB.SetParameter(970, {'S', 'N', '9'});
    radioB.SetEngineeringMode(true);
  }
  void TearDown() override {
    AlignSessionTest::TearDown();
    radioB.DetachFrom(radio);
  }

  // The cable goes to radio B, which asks for the link; true once the session has ended on it.
  bool MoveToRadioB() {
    alignmentRadio.DetachFrom(radio);
    radioB.AttachTo(radio);
    radio.RestartLink();
    return WaitUntil([&] { return answered.Shown(kAnotherRadio); });
  }
  void ExpectRadioBOnlyRead() const {
    for (const sim::SimRequest& request : radioB.Requests())
      EXPECT_TRUE(radio::IsReadRequest(request.code)) << int(request.code);
  }

  AlignmentRadio radioB{kSessionCode};
};

class SaveQuestionTest : public SessionEndTest, public testing::WithParamInterface<int> {};

// Yes to the save question, given once the session has ended on radio B, prepares, saves and
// restarts nothing.
TEST_P(SaveQuestionTest, TheSaveQuestionOutlivedByTheSessionSavesNothing) {
  bool asked = false;
  answered.whileAsked = [&](const std::string& text) {
    if (asked || text.find("Save Alignment Data to Radio") == std::string::npos) return;
    asked = true;
    EXPECT_TRUE(MoveToRadioB());
  };
  Run(GetParam());
  ASSERT_TRUE(asked);
  ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
  ExpectRadioBOnlyRead();
  EXPECT_EQ(tool->GetAlignParamStore(), nullptr);
  EXPECT_TRUE(answered.Shown("Its alignment values were not saved in radio"));
}

INSTANTIATE_TEST_SUITE_P(Closes, SaveQuestionTest,
                         testing::Values(cmd::CloseAlignSession, cmd::CloseAlignmentTool));

// The Tx wizard's first page is open as the session ends on radio B: the page closes and the
// wizard goes no further, so no bias page writes into radio B.
TEST_F(SessionEndTest, AWizardPageClosesWhenTheSessionEnds) {
  QPointer<QDialog> page;
  bool moved = false;
  DialogScript script;
  script.Then<CAlignPlainPage>([&](CAlignPlainPage& shown) {
    page = &shown;
    moved = MoveToRadioB();
    EXPECT_TRUE(WaitUntil([&] { return !page || !page->isVisible(); })) << "the page closed";
  });
  Run(cmd::AlignTx);
  ASSERT_TRUE(script.Finished());
  EXPECT_TRUE(moved);
  ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
  ExpectRadioBOnlyRead();
  EXPECT_FALSE(Enabled(cmd::AlignTx));
}

}  // namespace
}  // namespace align_frame
