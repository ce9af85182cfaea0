#pragma once
// The installed program with a value typed into a page's control and not yet left: the user
// types, then reaches for a tool-bar button, a key or a menu instead of Tab.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

#include "InstalledProgram.h"
#include "app/FrameSession.h"
#include "app/FrameStatusPanes.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/SessionEngine.h"
#include "radio/session/StepTable.h"
#include "tests/sim/SimCustomisation.h"

class TypedValueProgram : public InstalledProgram {
 protected:
  // The program started, with its window active.
  void SetUp() override {
    InstalledProgram::SetUp();
    if (HasFatalFailure()) return;
    ActivateFrame();
  }

  // Replaces the text of the parameter's edit by typing; the focus stays. The edit is gone to
  // as the user's Goto does (the page left takes what was typed on it), in the active window
  // (a dialog shown before took the activation); Tab moves on to `part` of a three-part entry.
  QLineEdit* TypeWithoutLeaving(const CParamIndex& index, const char* text, int part = 0) {
    QApplication::setActiveWindow(&Frame());
    editing->Commands().Navigator().GotoParameter(index, true);
    for (int i = 0; i < part; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    EXPECT_NE(edit, nullptr) << index.GetIndex();
    if (!edit) return nullptr;
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    return edit;
  }
  void ClickToolBarButton(int command) {
    QWidget* button =
        Frame().Commands().ToolBar()->widgetForAction(Frame().Commands().Action(command));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }

  // The simulated radio answers with a customisation of the installation's rules; the window
  // has read it (the reconnection's reads end with its key material), shows it connected and is
  // idle, and checks for it only when a test asks.
  void ConnectRadio() {
    sim::SimCustomisation(Installed("TestRule.dat")).InstallOn(radio);
    radio.SetReply(radio::MSG_READ_DISABLED_STATE, sim::SimReply::Ok({0, 0}));
    radio.SetReply(radio::MSG_READ_RADIO_MODE, sim::SimReply::Ok({RADIO_MODE_ENGINEERING}));
    radio.SetReply(radio::MSG_READ_ADC, sim::SimReply::Ok({0, 200, 0}));
    Engine().SetRebootPause(10);
    radio.SetSilent(false);
    Engine().PollRadio();
    const auto keyMaterialRead = [this] {
      for (const sim::SimRequest& request : radio.Requests())
        if (request.code == radio::MSG_READ_PARAMETER && request.data == sim::Bytes{0x17, 0x71})
          return true;
      return false;
    };
    ASSERT_TRUE(WaitUntil(
        [&] { return Frame().StatusPanes().LinkText() == "R" && keyMaterialRead() && Idle(); }));
    Engine().SetPollInterval(kNoPresenceCheckMs);
  }
  // The radio goes away; the window shows it gone.
  void PullTheCable() {
    Engine().SetPollInterval(100);  // the timer that tries the port again
    radio.Unplug();
    ASSERT_TRUE(WaitUntil([&] { return Frame().StatusPanes().LinkText() != "R"; }));
    RunPostedEvents();
  }
  CSessionEngine& Engine() { return Frame().RadioSession().Engine(); }
  bool Idle() {
    return Engine().CurrentStep() == session::STEP_IDLE &&
           Engine().ReplyTag() == session::STEP_IDLE && !Frame().IsBusy();
  }
  int Requests(std::uint8_t code) const {
    int n = 0;
    for (const sim::SimRequest& request : radio.Requests()) n += request.code == code;
    return n;
  }
};
