// The frequency alignment page end to end against the simulated alignment radio: "+" held on
// the TCXO writes one step at a time and Accept runs the lock tests; a second lock failure ends
// the run with the transmitter off; Esc and the close box leave a running page alone. What the
// run does in every case is tested in virtual time (tests/alignment/FreqP1RunTest.cpp).

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "AlignPageFixture.h"
#include "alignment/qt/FreqP1Dialog.h"

namespace align_frame {
namespace {

constexpr std::uint8_t kWriteTcxo = 9;

class FreqWizardTest : public AlignPageTest {
 protected:
  void SetUp() override {
    AlignPageTest::SetUp();
    Store().SetText(CParamIndex(910), "100");
  }
  // OK, and the run up to the TCXO adjustment with the transmitter on TxF4.
  void StartAdjusting(CFreqP1Dialog& page) {
    page.show();
    page.Button(alignEndOk)->click();
    for (int code : {alignEndPrev, alignEndNext, alignEndCancel})
      EXPECT_FALSE(page.Button(code)->isEnabled());
    ASSERT_TRUE(WaitUntil([&] { return page.TcxoSpin()->isEnabled(); }));
    EXPECT_EQ(page.TcxoSpin()->value(), 100);
    EXPECT_TRUE(alignmentRadio.IsTransmitterOn());
  }
  // "+" held down: the key repeats faster than the radio answers.
  static void HoldPlus(QWidget* target, int repeats) {
    for (int k = 0; k < repeats; ++k) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, "+", k > 0);
      QCoreApplication::sendEvent(target, &press);
    }
  }
  int CountOf(std::uint8_t code) const {
    int n = 0;
    for (const sim::SimRequest& request : Requests())
      if (request.code == code) ++n;
    return n;
  }
};

TEST_F(FreqWizardTest, HeldPlusStepsAreWrittenOneAtATimeAndAcceptRunsTheLockTests) {
  *static_cast<std::uint16_t*>(Store()[CParamIndex(900, 4)]) = 0;
  CFreqP1Dialog page(*tool);
  EXPECT_EQ(page.CarrierEdit()->text(), "365.00225");
  StartAdjusting(page);
  HoldPlus(page.TcxoSpin(), 5);
  EXPECT_EQ(page.TcxoSpin()->value(), 105);
  // The steps made while a write was outstanding go out with its reply, the last value last.
  ASSERT_TRUE(WaitUntil(
      [&] { return alignmentRadio.Received(kWriteTcxo) == sim::Bytes{105} && LinkIdle(); }));
  EXPECT_LT(CountOf(kWriteTcxo), 5);
  EXPECT_FALSE(answered.Shown("unable to communicate"));
  // Nothing is stored before Accept.
  EXPECT_EQ(Text(Store(), CParamIndex(910)), "100");

  const std::size_t before = Requests().size();
  page.AcceptButton()->click();
  ASSERT_TRUE(Ended(page, IDOK));
  EXPECT_EQ(Text(Store(), CParamIndex(910)), "105");
  EXPECT_TRUE(tool->Status().IsPhaseDone(CAlignStatus::kFrequency, 1));
  EXPECT_EQ(
      Shapes(Requests(before)),
      (std::vector<std::string>{"108:0", "36:1", "107:0", "108:0", "36:1", "107:0", "112:1",
                                "108:0", "37:1", "109:0", "110:0", "37:1", "109:0", "110:0"}));
  EXPECT_TRUE(TestsOff());
}

TEST_F(FreqWizardTest, ASecondLockFailureEndsTheRunWithTheTransmitterOff) {
  CFreqP1Dialog page(*tool);
  StartAdjusting(page);
  alignmentRadio.FailLockTests(2);  // TxF0, and its retry
  const std::size_t before = Requests().size();
  page.AcceptButton()->click();
  ASSERT_TRUE(WaitUntil([&] { return page.Button(alignEndOk)->isEnabled() && TestsOff(); }));
  EXPECT_TRUE(answered.Shown("The Radio would not lock on Tx test frequency"));
  EXPECT_EQ(Shapes(Requests(before)), (std::vector<std::string>{"108:0", "36:1", "107:0", "108:0",
                                                                "36:1", "107:0", "108:0"}));
  EXPECT_FALSE(tool->Status().IsPhaseDone(CAlignStatus::kFrequency, 1));
  EXPECT_TRUE(page.isVisible());
}

TEST_F(FreqWizardTest, EscAndTheCloseBoxDoNotEndARunningPage) {
  CFreqP1Dialog page(*tool);
  StartAdjusting(page);
  page.close();
  QTest::keyClick(&page, Qt::Key_Escape);
  EXPECT_TRUE(page.isVisible());
  EXPECT_TRUE(alignmentRadio.IsTransmitterOn());
}

}  // namespace
}  // namespace align_frame
