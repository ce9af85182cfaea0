// Rx and Miscellaneous Alignment Parameters on the real main frame against the simulated
// alignment radio: after OK the radio holds every value the dialog shows, and a write the radio
// refuses leaves the dialog open. Each dialog's requests and their faults are tested in virtual
// time (AlignParamRunTest).

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "AlignDialogWrites.h"
#include "AlignSessionFixture.h"
#include "alignment/AlignWrites.h"
#include "alignment/qt/AlignValueEdit.h"
#include "alignment/qt/MiscParameterDialog.h"
#include "alignment/qt/MiscParameterPages.h"
#include "alignment/qt/RxParameterDialog.h"
#include "alignment/qt/RxParameterPages.h"

namespace align_frame {
namespace {

using Bytes = std::vector<std::uint8_t>;

class RxMiscParameterDialogTest : public AlignSessionTest {
 protected:
  // The dialog ended with OK once its writes were answered.
  static bool Closed(QDialog& dialog) {
    return WaitUntil([&] { return !dialog.isVisible() && dialog.result() == QDialog::Accepted; });
  }
  // The radio holds each parameter as the session's store does.
  void ExpectRadioHolds(const DialogWrites& writes) {
    for (const auto& [request, number] : writes)
      EXPECT_EQ(alignmentRadio.Received(request),
                AlignWriteData(*tool->GetAlignParamStore(), number))
          << number;
  }
};

TEST_F(RxMiscParameterDialogTest, AfterOkTheRadioHoldsEveryRxValueTheDialogShows) {
  OpenSession("AK1TS0000000123");
  CRxParameterDialog dialog(*tool);
  dialog.show();
  auto* page = qobject_cast<CRxCalibFreqPage*>(dialog.CurrentPage());
  ASSERT_NE(page, nullptr);
  CAlignValueEdit* slopeRel = page->AgcEdit(937);
  slopeRel->setText("42");
  EXPECT_TRUE(slopeRel->Commit());
  for (int type : {CAlignStatus::kTx, CAlignStatus::kFrequency, CAlignStatus::kRx})
    tool->Status().SetComplete(type, true);
  dialog.OkButton()->click();
  ASSERT_TRUE(Closed(dialog));
  EXPECT_EQ(alignmentRadio.Received(25), Bytes{42});
  ExpectRadioHolds(kRxDialogWrites);
  // As the question before OK says: the frequency generation and the receiver, not the transmitter.
  EXPECT_TRUE(tool->Status().IsComplete(CAlignStatus::kTx));
  EXPECT_FALSE(tool->Status().IsComplete(CAlignStatus::kFrequency));
  EXPECT_FALSE(tool->Status().IsComplete(CAlignStatus::kRx));
}

TEST_F(RxMiscParameterDialogTest, AfterOkTheRadioHoldsEveryMiscValueTheDialogShows) {
  OpenSession("BK1TS0000000123");
  CMiscParameterDialog dialog(*tool);
  dialog.show();
  ASSERT_TRUE(dialog.SelectTab(1));
  auto* page = qobject_cast<CMiscVolCtrlPage*>(dialog.CurrentPage());
  ASSERT_NE(page, nullptr);
  // The serial numbers have no write: they are shown only.
  EXPECT_TRUE(page->SerialNumber(970)->isReadOnly());
  EXPECT_TRUE(page->SerialNumber(980)->isReadOnly());
  EXPECT_EQ(page->SerialNumber(970)->text(), "SN1");
  // The TEI the preparation read, unpacked from the radio's reply.
  EXPECT_EQ(page->Tei()->text(), "123456789012345");
  EXPECT_TRUE(page->PowerRating()->isEnabled());  // a mobile radio
  page->MicGain()->setCurrentIndex(15);
  page->PowerRating()->setCurrentIndex(1);
  dialog.OkButton()->click();
  ASSERT_TRUE(Closed(dialog));
  EXPECT_EQ(alignmentRadio.Received(4), Bytes{15});
  EXPECT_EQ(alignmentRadio.Received(156), (Bytes{0x03, 0xDE, 1}));
  ExpectRadioHolds(kMiscDialogWrites);
}

// Cancel at a busy radio's Retry ends the writes: the dialog stays open with OK and Cancel
// enabled, and the session's store keeps the new values.
TEST_F(RxMiscParameterDialogTest, AWriteGivenUpLeavesTheDialogOpenWithTheNewValuesStored) {
  OpenSession("AK1TS0000000123");
  CRxParameterDialog dialog(*tool);
  dialog.show();
  auto* page = qobject_cast<CRxCalibFreqPage*>(dialog.CurrentPage());
  ASSERT_NE(page, nullptr);
  page->AgcEdit(937)->setText("42");
  EXPECT_TRUE(page->AgcEdit(937)->Commit());
  answered.answers = {{"rejected by the radio", IDCANCEL}};
  alignmentRadio.RejectAsBusy(1);
  dialog.OkButton()->click();
  EXPECT_FALSE(dialog.CancelButton()->isEnabled());
  ASSERT_TRUE(WaitUntil([&] { return dialog.OkButton()->isEnabled(); }));
  EXPECT_TRUE(dialog.CancelButton()->isEnabled());
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(answered.Shown("rejected by the radio"));
  std::string text;
  tool->GetAlignParamStore()->GetText(CParamIndex(937), text);
  EXPECT_EQ(text, "42");
  EXPECT_TRUE(alignmentRadio.Received(35).empty());
}

}  // namespace
}  // namespace align_frame
