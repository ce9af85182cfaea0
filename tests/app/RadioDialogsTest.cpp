// The radio dialogs in the running program against a simulated radio: Radio Information
// reading through the frame's routing, the Environment dialog re-opening the link after a port
// or baud-rate change, and the debug terminal in its two roles.

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <fstream>

#include "DialogScript.h"
#include "SimRadioFrameFixture.h"
#include "app/DebugTerminal.h"
#include "app/EnvironmentDialog.h"
#include "app/FrameCommands.h"
#include "app/FrameRadioDialogs.h"
#include "app/FrameSession.h"
#include "app/FrameSessionHost.h"
#include "app/RadioInfoDialog.h"
#include "app/StatusBarWithButton.h"
#include "app/core/CommandIds.h"
#include "app/core/ProgrammerSettings.h"
#include "app/core/SettingsTestHosts.h"
#include "model/CustomisationStore.h"
#include "platform/IniFile.h"
#include "radio/codec/RadioInformation.h"
#include "radio/session/ServiceSteps.h"

namespace sim_frame {
namespace {

constexpr char kCannotCommunicate[] = "Programmer unable to communicate with radio.";

class RadioDialogsTest : public SimRadioFrameTest {
 protected:
  // Runs a frame command while `script` plays the user of its dialogs.
  void Run(int command, DialogScript& script) {
    QAction* action = frame->Commands().Action(command);
    ASSERT_TRUE(action->isEnabled()) << command;
    action->trigger();
    EXPECT_TRUE(WaitUntil([&] { return script.Finished(); }, 60s));
  }
  void Run(int command) {
    DialogScript none;
    Run(command, none);
  }
  bool Shown(const std::string& part) const {
    for (const std::string& text : Texts())
      if (text.find(part) != std::string::npos) return true;
    return false;
  }
  int RequestsOf(std::uint8_t code) const {
    int n = 0;
    for (const sim::SimRequest& request : radio.Requests()) n += request.code == code;
    return n;
  }
  CFrameRadioDialogs& Dialogs() { return frame->RadioSession().RadioDialogs(); }
  // Runs Radio Information, which is to end by itself.
  void RunRadioInformationToItsEnd() {
    DialogScript script;
    script.ThenWhen<CRadioInfoDialog>([](CRadioInfoDialog&) { return false; });
    frame->Commands().Action(cmd::RadioInformation)->trigger();
  }
};

// Waits on the dialog until `done` holds of it, then closes it.
template <typename D>
std::function<bool(D&)> CloseWhen(std::function<bool(D&)> done) {
  return [done](D& dialog) {
    if (!done(dialog)) return false;
    dialog.reject();
    return true;
  };
}

struct HardwareCodeCase {
  std::string code;
  std::string productType;
  std::string band;
  std::string security;
  std::string battery;
};

TEST_F(RadioDialogsTest, RadioInformationReadsTheConnectedRadioThroughTheFrame) {
  Connect();
  const HardwareCodeCase cases[] = {
      {"AK3TN", "NXA5000 (With Keypad)", "380 to 413", "", ""},
      {"AK3TN101T30C0XB", "NXA5000 (With Keypad)", "380 to 413", "IC fitted with TEA1 algorithm",
       "Basic"},
      {"BK1TS0000000123XY", "NXB5000", "370 to 400", "Not fitted", "Code: \"3\""},
  };
  // The TEI as the radio sends it: 15 digits packed two to a byte.
  customisation->SetReadReply(960,
                              sim::SimReply::Ok({0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x50}));
  customisation->SetBuildStandard(258);
  for (const HardwareCodeCase& c : cases) {
    SCOPED_TRACE(c.code);
    customisation->SetHardwareCode(c.code);
    customisation->InstallOn(radio);
    std::map<int, std::string> fields;
    DialogScript script;
    script.ThenWhen<CRadioInfoDialog>(CloseWhen<CRadioInfoDialog>([&](CRadioInfoDialog& dialog) {
      if (!dialog.OkButton()->isEnabled()) return false;
      for (int id : {CRadioInfoDialog::IDC_PRODUCT_TYPE, CRadioInfoDialog::IDC_BAND,
                     CRadioInfoDialog::IDC_SECURITY, CRadioInfoDialog::IDC_BATTERY,
                     CRadioInfoDialog::IDC_BUILD_STANDARD, CRadioInfoDialog::IDC_TEI,
                     CRadioInfoDialog::IDC_PROGRAMMER_SERIAL})
        fields[id] = dialog.Field(id)->text().toStdString();
      return true;
    }));
    Run(cmd::RadioInformation, script);
    EXPECT_EQ(fields[CRadioInfoDialog::IDC_PRODUCT_TYPE], c.productType);
    EXPECT_EQ(fields[CRadioInfoDialog::IDC_BAND], c.band);
    EXPECT_EQ(fields[CRadioInfoDialog::IDC_SECURITY], c.security);
    EXPECT_EQ(fields[CRadioInfoDialog::IDC_BATTERY], c.battery);
    EXPECT_EQ(fields[CRadioInfoDialog::IDC_BUILD_STANDARD], "258");
    EXPECT_EQ(fields[CRadioInfoDialog::IDC_TEI], "123456789012345");
    EXPECT_EQ(fields[CRadioInfoDialog::IDC_PROGRAMMER_SERIAL], "N/A for V5");
  }
  EXPECT_TRUE(Texts().empty());
  // The dialog's replies never reached the frame's engine, which is idle, and the frame polls
  // again once the dialog has gone.
  EXPECT_TRUE(Idle());
  const int polls = Count(ReadOf(901));
  frame->RadioSession().Engine().SetPollInterval(100);
  EXPECT_TRUE(WaitUntil([&] { return Count(ReadOf(901)) > polls; }));
}

TEST_F(RadioDialogsTest, RadioInformationEndsOnShortDisabledAndMissingReplies) {
  Connect();
  // A one-byte build standard: the data-not-received warning, and the dialog closes by itself.
  customisation->SetReadReply(902, sim::SimReply::Ok({7}));
  customisation->InstallOn(radio);
  RunRadioInformationToItsEnd();
  EXPECT_TRUE(Shown(radio_info::kDataNotReceivedText));
  EXPECT_EQ(Count(ReadOf(960)), 0);

  // A disabled radio: the warning, and nothing is read after the disabled state.
  messages.shown.clear();
  radio.SetReply(radio::MSG_READ_DISABLED_STATE, sim::SimReply::Ok({0, 1}));
  const int reads = RequestsOf(radio::MSG_READ_PARAMETER);
  RunRadioInformationToItsEnd();
  EXPECT_TRUE(Shown("THIS TERMINAL IS DISABLED"));
  EXPECT_EQ(RequestsOf(radio::MSG_READ_PARAMETER), reads);

  // A radio that takes the request and never answers: the link gives the request up (sooner
  // than in its 40 s here) and closes; the dialog, which cannot go on without it, says so and
  // ends by itself.
  frame->RadioSession().Comms().SetReplyTimeout(500);
  radio.SetReply(radio::MSG_READ_DISABLED_STATE, sim::SimReply::Silence());
  messages.shown.clear();
  const int disabledReads = RequestsOf(radio::MSG_READ_DISABLED_STATE);
  RunRadioInformationToItsEnd();
  ASSERT_TRUE(WaitUntil([&] { return Shown(kCannotCommunicate); }));
  EXPECT_GT(RequestsOf(radio::MSG_READ_DISABLED_STATE), disabledReads);
}

// A radio unplugged and plugged in again while Radio Information shows what it read is told in
// the dialog's status bar alone, as it is with no dialog open: the reading had ended, so nothing
// was cut short, and the dialog keeps what it shows. The radio is read again once it has closed.
TEST_F(RadioDialogsTest, ARadioUnpluggedAfterRadioInformationHasReadItGetsNoBox) {
  UseAdapterName();
  Connect();
  const int keyReads = Count(ReadOf(6001));
  std::vector<std::string> statusTexts;
  DialogScript script;
  script.ThenWhen<CRadioInfoDialog>(CloseWhen<CRadioInfoDialog>([&](CRadioInfoDialog& dialog) {
    if (!dialog.OkButton()->isEnabled()) return false;
    const QString productType = dialog.Field(CRadioInfoDialog::IDC_PRODUCT_TYPE)->text();
    radio.Unplug();
    EXPECT_TRUE(WaitUntil([&] { return frame->GetLinkState() == radio::LINK_CLOSED; }));
    EXPECT_TRUE(WaitUntil([&] { return !dialog.StatusBar()->Text().isEmpty(); }));
    statusTexts.push_back(dialog.StatusBar()->Text().toStdString());
    radio.Plug();
    EXPECT_TRUE(WaitUntil([&] { return frame->GetLinkState() == radio::LINK_IDLE; }));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    EXPECT_EQ(dialog.Field(CRadioInfoDialog::IDC_PRODUCT_TYPE)->text(), productType);
    EXPECT_EQ(Count(ReadOf(6001)), keyReads) << "the dialog takes the link meanwhile";
    return true;
  }));
  Run(cmd::RadioInformation, script);
  EXPECT_EQ(statusTexts,
            std::vector<std::string>{"Connection lost. Trying to re-initialize communications."});
  ASSERT_TRUE(WaitUntil([&] { return Count(ReadOf(6001)) > keyReads && Idle(); }));
  EXPECT_TRUE(Texts().empty()) << testing::PrintToString(Texts());
}

TEST_F(RadioDialogsTest, WithoutARadioEveryDialogCanBeClosed) {
  // The comms thread never starts: no radio is connected.
  RunRadioInformationToItsEnd();
  EXPECT_EQ(Texts(), std::vector<std::string>{kCannotCommunicate});

  Run(cmd::DebugTerminal);
  ASSERT_TRUE(Dialogs().IsDebugTerminalOpen());
  EXPECT_FALSE(frame->Commands().Action(cmd::DebugTerminal)->isEnabled());
  Dialogs().DebugTerminalWindow()->reject();
  EXPECT_FALSE(Dialogs().IsDebugTerminalOpen());
  EXPECT_TRUE(frame->Commands().Action(cmd::DebugTerminal)->isEnabled());
}

TEST_F(RadioDialogsTest, AnOperationWithoutProgressDialogMakesTheProgramBusy) {
  Connect();
  // The save's read of the hardware code is never answered.
  customisation->SetReadReply(901, sim::SimReply::Silence());
  customisation->InstallOn(radio);
  frame->RadioSession().ServiceSteps().SetSaveAction(CServiceSteps::Save,
                                                     [](const std::optional<std::string>&) {});
  frame->RadioSession().ServiceSteps().StartSave(CServiceSteps::Save);
  ASSERT_TRUE(WaitUntil([&] { return frame->RadioSession().Engine().CurrentStep() == 34; }));
  EXPECT_TRUE(frame->IsBusy());
  EXPECT_FALSE(frame->Commands().Action(cmd::Environment)->isEnabled());
  EXPECT_FALSE(frame->Commands().Action(cmd::RadioInformation)->isEnabled());
}

TEST_F(RadioDialogsTest, DebugTerminalInTheProgrammerRoleListsEveryReply) {
  Connect();
  Run(cmd::DebugTerminal);
  CDebugTerminal* terminal = Dialogs().DebugTerminalWindow();
  ASSERT_NE(terminal, nullptr);
  ASSERT_FALSE(terminal->IsEmulatingRadio());
  terminal->CodeEdit()->setText("9d");
  terminal->DataEdit()->setText("03 85");
  terminal->SendButton()->click();
  // A presence poll's reply may follow: the terminal takes every reply.
  ASSERT_TRUE(WaitUntil([&] { return terminal->ResponseList()->count() >= 2; }));
  EXPECT_EQ(terminal->ResponseList()->item(0)->text(), "xx 03 85 ");
  // The radio's hardware code, as bytes.
  EXPECT_TRUE(terminal->ResponseList()->item(1)->text().startsWith("xx 42 4B 31 54 53 "));
  EXPECT_EQ(terminal->ByteCountEdit()->text(), "2");
  EXPECT_EQ(radio.Requests().back().code, radio::MSG_READ_PARAMETER);
  EXPECT_EQ(radio.Requests().back().data, ReadOf(901));
  terminal->reject();
  EXPECT_TRUE(WaitUntil([&] { return Idle() && frame->GetLinkState() == radio::LINK_IDLE; }));
}

TEST_F(RadioDialogsTest, DebugTerminalInTheRadioRoleAnswersRadioInformation) {
  Connect();
  Run(cmd::DebugTerminal);
  CDebugTerminal* terminal = Dialogs().DebugTerminalWindow();
  ASSERT_NE(terminal, nullptr);
  terminal->EmulateBox()->setCurrentIndex(CDebugTerminal::Radio);
  emit terminal->EmulateBox()->activated(CDebugTerminal::Radio);
  const int sent = static_cast<int>(radio.Requests().size());

  // Radio Information opens a new terminal in the role last chosen; its requests are listed
  // there and the typed bytes answer them.
  const auto lastLine = [&] {
    QListWidget* list = Dialogs().DebugTerminalWindow()->ResponseList();
    return list->count() ? list->item(list->count() - 1)->text().toStdString() : std::string();
  };
  const auto answer = [&](const char* code, const char* data) {
    CDebugTerminal* current = Dialogs().DebugTerminalWindow();
    current->CodeEdit()->setText(code);
    current->DataEdit()->setText(data);
    current->SendButton()->click();
  };
  std::string product;
  DialogScript script;
  script
      .ThenWhen<CRadioInfoDialog>([&](CRadioInfoDialog&) {
        if (lastLine() != "A1 ") return false;
        answer("A1", "00 00");
        return true;
      })
      .ThenWhen<CRadioInfoDialog>([&](CRadioInfoDialog&) {
        if (lastLine() != "9D 03 85 ") return false;
        answer("9D", "41 4B 33 54 4E");  // AK3TN
        return true;
      })
      .ThenWhen<CRadioInfoDialog>([&](CRadioInfoDialog&) {
        if (lastLine() != "9D 03 86 ") return false;
        answer("9D", "00 05");
        return true;
      })
      .ThenWhen<CRadioInfoDialog>([&](CRadioInfoDialog&) {
        if (lastLine() != "9D 03 C0 ") return false;
        answer("9D", "12 34 56 78 90 12 34 50");
        return true;
      })
      .ThenWhen<CRadioInfoDialog>(CloseWhen<CRadioInfoDialog>([&](CRadioInfoDialog& dialog) {
        product = dialog.Field(CRadioInfoDialog::IDC_PRODUCT_TYPE)->text().toStdString();
        return dialog.OkButton()->isEnabled();
      }));
  Run(cmd::RadioInformation, script);
  EXPECT_EQ(product, "NXA5000 (With Keypad)");
  // Nothing of it went to the radio.
  EXPECT_EQ(static_cast<int>(radio.Requests().size()), sent);
  EXPECT_TRUE(Dialogs().DebugTerminalWindow()->IsEmulatingRadio());
  Dialogs().DebugTerminalWindow()->EmulateBox()->setCurrentIndex(CDebugTerminal::Programmer);
  emit Dialogs().DebugTerminalWindow()->EmulateBox()->activated(CDebugTerminal::Programmer);
  Dialogs().DebugTerminalWindow()->reject();
}

TEST_F(RadioDialogsTest, OpeningTheTerminalForgetsAPendingPoll) {
  Connect();
  customisation->SetReadReply(901, sim::SimReply::Silence());
  customisation->InstallOn(radio);
  // The next presence check is never answered.
  frame->RadioSession().Engine().PollRadio();
  ASSERT_TRUE(WaitUntil([&] { return frame->RadioSession().Engine().CurrentStep() == 58; }));
  Run(cmd::DebugTerminal);
  EXPECT_EQ(frame->RadioSession().Engine().CurrentStep(), 93);
  EXPECT_EQ(frame->RadioSession().Engine().ReplyTag(), 93);
  EXPECT_FALSE(frame->IsBusy());
  Dialogs().DebugTerminalWindow()->reject();
}

// The Environment dialog edits the staged INI file.
class EnvironmentTest : public RadioDialogsTest {
 protected:
  void UseSettings(const std::string& stage) override {
    iniPath = stage + "qmvprog.ini";
    std::ofstream(iniPath) << "[Version]\nProgrammer Version=123451234512345\n"
                           << "[Communications]\nPort=1\nBaud=115200\nDevice=" << IniDevice()
                           << "\n"
                           << "[Alignment]\nMessages=0\nUse Configuration File=0\n"
                           << "Configuration File Path=" << stage << "align.cfg\n"
                           << "[Installation]\nDirectory=" << stage << "\n"
                           << "[General]\nAudio=0\nValidationWarningEnable=0\nCorvane=1\n"
                           << "Blank Template=English.ctt\n"
                           << "[Radio]\nType=BK1\nBand=TS\n[Language]\nLanguage=English\n";
    auto settings = std::make_unique<CProgrammerSettings>(prompt);
    settings->Load(iniPath);
    TestApp().SetSettings(std::move(settings));
  }
  std::string Ini(const char* section, const char* key) const {
    return platform::IniFile(iniPath).GetString(section, key, "");
  }
  // Runs Options > Environment; `act` is the user's part before OK.
  void Environment(const std::function<void(CEnvironmentDialog&)>& act) {
    DialogScript script;
    script.Then<CEnvironmentDialog>([&](CEnvironmentDialog& dialog) {
      act(dialog);
      dialog.OkButton()->click();
    });
    Run(cmd::Environment, script);
  }
  static void Choose(QComboBox& box, int index) {
    box.setCurrentIndex(index);
    emit box.activated(index);
  }

  // [Communications] Device: the simulated radio's pseudo-terminal.
  virtual std::string IniDevice() const { return radio.DevicePath(); }

  std::string iniPath;
  NoPrompt prompt;
};

TEST_F(EnvironmentTest, ABaudRateChangeOpensTheLinkOnceAndIdentifiesTheRadio) {
  Connect();
  ASSERT_EQ(radio.LinkUpCount(), 1);
  const int identifications = Count(ReadOf(901));
  Environment([](CEnvironmentDialog& dialog) {
    Choose(*dialog.BaudBox(), dialog.BaudBox()->findText("57600"));
  });
  EXPECT_EQ(Ini("Communications", "Baud"), "57600");
  ASSERT_TRUE(WaitUntil([&] { return radio.LinkUpCount() == 2; }));
  ASSERT_TRUE(WaitUntil([&] { return Count(ReadOf(6001)) == 2 && Idle(); }));
  EXPECT_GT(Count(ReadOf(901)), identifications);
  // A second open would have restarted the link before a save's read that follows got through.
  std::vector<std::string> saved;
  frame->RadioSession().ServiceSteps().SetSaveAction(
      CServiceSteps::Save,
      [&](const std::optional<std::string>& code) { saved.push_back(code.value_or("")); });
  frame->RadioSession().ServiceSteps().StartSave(CServiceSteps::Save);
  ASSERT_TRUE(WaitUntil([&] { return !saved.empty() && Idle(); }));
  EXPECT_EQ(radio.LinkUpCount(), 2);
  EXPECT_TRUE(Texts().empty());
}

TEST_F(EnvironmentTest, ApplyWithARadioConnectedLeavesTypeAndBand) {
  Connect();
  CustomisationStore& store = *frame->GetDocument();
  const std::string band = *static_cast<std::string*>(store[CParamIndex(901, 2)]);
  bool disabled = false;
  DialogScript script;
  script.Then<CEnvironmentDialog>([&](CEnvironmentDialog& dialog) {
    disabled = !dialog.BandBox()->isEnabled() && !dialog.TypeBox()->isEnabled();
    dialog.ApplyButton()->click();
    dialog.reject();
  });
  Run(cmd::Environment, script);
  EXPECT_TRUE(disabled);
  EXPECT_EQ(*static_cast<std::string*>(store[CParamIndex(901, 2)]), band);
  EXPECT_EQ(Ini("Radio", "Band"), "TS");
  EXPECT_TRUE(Texts().empty());
}

// Options > Environment stays open while the radio's cable is pulled and plugged in again: the
// port is opened again meanwhile, and once the dialog is cancelled the radio is read again and
// its commands are enabled.
TEST_F(EnvironmentTest, ARadioUnpluggedAndBackWhileTheDialogIsOpenIsReadAgainAfterIt) {
  UseAdapterName();
  Connect();
  const int keyReads = Count(ReadOf(6001));
  DialogScript script;
  script.Then<CEnvironmentDialog>([&](CEnvironmentDialog& dialog) {
    radio.Unplug();
    EXPECT_TRUE(WaitUntil([&] { return frame->GetLinkState() == radio::LINK_CLOSED; }));
    radio.Plug();
    EXPECT_TRUE(WaitUntil([&] { return frame->GetLinkState() == radio::LINK_IDLE; }))
        << "the port is opened again while the dialog is open";
    EXPECT_EQ(Count(ReadOf(6001)), keyReads) << "the dialog takes the link meanwhile";
    dialog.reject();
  });
  Run(cmd::Environment, script);
  ASSERT_TRUE(WaitUntil([&] { return Count(ReadOf(6001)) > keyReads && Idle(); }));
  EXPECT_TRUE(frame->Commands().Action(cmd::UploadCustomisation)->isEnabled());
  EXPECT_TRUE(frame->Commands().Action(cmd::DownloadCustomisation)->isEnabled());
  EXPECT_TRUE(Texts().empty()) << testing::PrintToString(Texts());
}

// Ports by number, as the machine lists its serial devices.
class EnvironmentPortTest : public EnvironmentTest {
 protected:
  std::string IniDevice() const override { return {}; }
};

TEST_F(EnvironmentPortTest, APortChangeOpensTheOtherDeviceAndIdentifiesItsRadio) {
  sim::SimRadio second;
  second.SetReply(radio::MSG_READ_DISABLED_STATE, sim::SimReply::Ok({0, 0}));
  customisation->InstallOn(second);
  frame->RadioSession().Comms().SetDeviceList([&] {
    return std::vector<std::string>{radio.DevicePath(), second.DevicePath()};
  });
  frame->RadioSession().Comms().SetPortSettings({1, 115200, ""});
  Connect();
  std::string portItem;
  Environment([&](CEnvironmentDialog& dialog) {
    EXPECT_TRUE(dialog.PortBox()->isEnabled());
    Choose(*dialog.PortBox(), 1);
    portItem = dialog.PortBox()->currentText().toStdString();
  });
  EXPECT_EQ(portItem, "2  (" + second.DevicePath() + ")");
  EXPECT_EQ(Ini("Communications", "Port"), "2");
  // The radio on the new port is identified: its hardware code is read.
  ASSERT_TRUE(WaitUntil([&] {
    for (const sim::SimRequest& request : second.Requests())
      if (request.code == radio::MSG_READ_PARAMETER && request.data == ReadOf(901)) return true;
    return false;
  }));
  EXPECT_TRUE(WaitUntil(
      [&] { return frame->RadioSession().Comms().DeviceInUse() == second.DevicePath(); }));
  frame->StopComms();  // before the second radio goes
}

}  // namespace
}  // namespace sim_frame
