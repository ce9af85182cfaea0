// The window of every alignment page that talks to the radio, end to end against the simulated
// alignment radio: the radio's test transmitter left on when the cable is pulled goes off when
// the cable is back, though the page has gone; the debug terminal follows the page; and ADC
// Outputs. The run base's paths and faults are tested in virtual time (tests/alignment).

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "AlignPageFixture.h"
#include "alignment/qt/AdcOutputs.h"
#include "alignment/qt/FreqP1Dialog.h"
#include "alignment/qt/PrepForAlignDialog.h"
#include "app/DebugTerminal.h"
#include "app/FrameRadioDialogs.h"
#include "app/FrameSession.h"
#include "radio/session/qt/CommsHost.h"

namespace align_frame {
namespace {

using namespace std::chrono_literals;

using CommsPageTest = AlignPageTest;

// The frequency page has the test transmitter on when the cable is pulled; the user closes the
// page; when the cable is back, the transmitter is switched off.
TEST_F(CommsPageTest, ATransmitterLeftOnWithoutALinkGoesOffWhenTheLinkIsBack) {
  UseAdapterName();
  Store().SetText(CParamIndex(910), "100");
  {
    CFreqP1Dialog page(*tool);
    page.show();
    page.Button(alignEndOk)->click();
    ASSERT_TRUE(WaitUntil([&] { return page.TcxoSpin()->isEnabled(); }));
    ASSERT_TRUE(alignmentRadio.IsTransmitterOn());
    const std::size_t before = Requests().size();

    PullOut();
    // The lost connection ends the run: Close acts again.
    ASSERT_TRUE(WaitUntil([&] { return page.Button(alignEndCancel)->isEnabled(); }));
    page.Button(alignEndCancel)->click();
    ASSERT_TRUE(Ended(page, alignEndCancel));
    EXPECT_EQ(Requests().size(), before);
  }
  ASSERT_TRUE(frame->RadioSession().Comms().HasSecondaryHost())
      << "the switch-off outlives the page";
  EXPECT_TRUE(alignmentRadio.IsTransmitterOn());

  const std::size_t beforeRelink = Requests().size();
  PlugIn();
  ASSERT_TRUE(WaitUntil([&] { return !alignmentRadio.IsTransmitterOn(); }));
  ExpectSwitchedOffOnceTheRadioIsRead(Requests(beforeRelink), 108);
  EXPECT_TRUE(
      WaitUntil([&] { return !frame->RadioSession().Comms().HasSecondaryHost() && LinkIdle(); }));
}

// An open debug terminal belongs to the page while it exists, so that the page's modality leaves
// it usable, and goes back to the frame when the page goes.
TEST_F(CommsPageTest, TheDebugTerminalFollowsThePage) {
  CFrameRadioDialogs& dialogs = frame->RadioSession().RadioDialogs();
  dialogs.OnDebugTerminal();
  ASSERT_TRUE(dialogs.IsDebugTerminalOpen());
  {
    CPrepForAlignDialog page(*tool);
    ASSERT_TRUE(dialogs.IsDebugTerminalOpen());
    EXPECT_EQ(dialogs.DebugTerminalWindow()->parentWidget(), &page);
  }
  ASSERT_TRUE(dialogs.IsDebugTerminalOpen());
  EXPECT_EQ(dialogs.DebugTerminalWindow()->parentWidget(), frame);
}

TEST_F(CommsPageTest, AdcOutputsShowsEachReadingAndStopsAtABadReply) {
  for (std::uint8_t subType = 0; subType < 7; ++subType)
    alignmentRadio.SetAdcReading(subType, static_cast<std::uint8_t>(200 + subType));
  DialogScript script;
  script.ThenWhen<CAdcOutputs>([this](CAdcOutputs& dialog) {
    for (int subType = 0; subType < CAdcOutputs::kSubTypes; ++subType)
      if (dialog.Reading(subType)->text() != QString::number(200 + subType)) return false;
    // Another sub-type than the one asked for: polling stops, the readings stay.
    radio.SetResponder(radio::MSG_READ_ADC, [](const sim::Bytes&) {
      return sim::SimReply::Ok({9, 1, 0});
    });
    return true;
  });
  script.ThenWhen<CAdcOutputs>([this](CAdcOutputs& dialog) {
    if (!answered.Shown("An error was found in data received")) return false;
    EXPECT_EQ(dialog.Reading(3)->text(), "203");
    dialog.CloseButton()->click();
    return true;
  });
  tool->OnAdcOutputs();
  EXPECT_TRUE(script.Finished());
  // One cycle at a time: the requests alternate through the sub-types in order.
  const std::vector<sim::SimRequest> requests = alignmentRadio.Requests();
  for (std::size_t i = 0; i < requests.size() && i < 14; ++i)
    EXPECT_EQ(requests[i].data, sim::Bytes{static_cast<std::uint8_t>(i % 7)}) << i;
  EXPECT_EQ(frame->RadioSession().Comms().HasSecondaryHost(), false);
}

}  // namespace
}  // namespace align_frame
