#pragma once
// The alignment wizard pages and parameter dialogs on their own, outside the sequencer: an
// open session on the radio connected, a radio in engineering mode, and the page run modelessly.

#include <QDialog>
#include <QTest>

#include <string>

#include "AlignmentFrameFixture.h"
#include "alignment/qt/AlignRunPage.h"
#include "app/MainFrame.h"
#include "app/StatusBarWithButton.h"
#include "radio/session/AlignComms.h"

namespace align_frame {

class AlignPageTest : public AlignmentFrameTest {
 protected:
  void SetUp() override {
    AlignmentFrameTest::SetUp();
    alignmentRadio.SetEngineeringMode(true);
    tool->OpenAlignParamStore();
    // The pages write to the radio of an open session, checked on the link as it is now.
    tool->SessionRadio().Open({"AK1TS0000000123", sim::AlignmentRadio::kDefaultTei,
                               sim::AlignmentRadio::kDefaultSerialNumber},
                              CAlignComms::IssueToken());
  }
  void TearDown() override {
    frame->Alignment().Values().SetAlignBandIndex(0);
    AlignmentFrameTest::TearDown();
  }
  CAlignParamStore& Store() { return *tool->GetAlignParamStore(); }
  std::string Text(CAlignParamStore& store, const CParamIndex& index) {
    std::string text;
    store.GetText(index, text);
    return text;
  }
  void SetRadio(bool portable, const std::string& band) {
    frame->Alignment().Values().SetPortableRadio(portable ? 1 : 0);
    frame->Alignment().Values().SetAlignBand(band);
  }
  // Shown and active, so that focus moves as a user's clicks move it.
  static void ShowActive(QDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  }
  // The status bar's Default button.
  static void PressDefault(CAlignRunPage& page) {
    CStatusBarWithButton* bar = page.StatusBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->ButtonRect().center());
    QCoreApplication::processEvents();
  }
  // The page's result once it has closed.
  static bool Ended(QDialog& page, int code) {
    return WaitUntil([&] { return !page.isVisible() && page.result() == code; });
  }
  bool TestsOff() const {
    return !alignmentRadio.IsTransmitterOn() && !alignmentRadio.IsRxTestOn();
  }
  bool LinkIdle() const { return frame->GetLinkState() == LINK_IDLE; }
};

}  // namespace align_frame
