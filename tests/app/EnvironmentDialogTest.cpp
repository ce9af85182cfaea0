// The Environment dialog over a real settings file and an open customisation.

#include "app/EnvironmentDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <memory>

#include "AppFixture.h"
#include "app/EnvironmentHost.h"
#include "app/StatusBarWithButton.h"
#include "app/core/ProgrammerSettings.h"
#include "app/core/SettingsTestHosts.h"
#include "model/CustomisationStore.h"
#include "model/FakeModelHost.h"
#include "model/RawText.h"
#include "platform/IniFile.h"
#include "tests/TestFolder.h"

namespace fs = std::filesystem;

namespace {

// The tests drive the dialog's own widgets and then read the outcome back from where it should
// have landed: the settings file on disk, the raw values of the open customisation, the messages
// recorded and the counters of this fake host. The fixture sets up a settings file and a
// customisation that agree on type AKF and band TG, so a later difference comes from the dialog. A
// dialog shows the settings as they were loaded, so a test that needs others calls WriteIni before
// it builds one. Dialogs built one after another in a test share the settings and the host, and
// the counters add up across them.
class FakeEnvironmentHost : public EnvironmentHost {
 public:
  bool IsRadioConnected() const override { return connected; }
  std::vector<std::string> SerialDevices() const override { return devices; }
  CustomisationStore* Document() const override { return document; }
  void SetEnvironmentDialog(CEnvironmentDialog* dialog) override { registered = dialog; }
  void RecreateDebugTerminal(QWidget*) override { ++terminalRecreations; }
  void ReinitialiseComms() override { ++reinitialisations; }

  bool connected = false;
  std::vector<std::string> devices = {"/dev/ttyUSB0", "/dev/ttyS0"};
  CEnvironmentDialog* registered = nullptr;
  CustomisationStore* document = nullptr;  // the window's
  int terminalRecreations = 0;
  int reinitialisations = 0;
};

std::vector<std::string> Items(const QComboBox& box) {
  std::vector<std::string> items;
  for (int i = 0; i < box.count(); ++i) items.push_back(box.itemText(i).toStdString());
  return items;
}

// What the user does: picks an item of a list.
void Choose(QComboBox& box, const QString& text) {
  // An ASSERT here ends only this function: the calling test goes on with the old item still
  // chosen.
  const int index = box.findText(text);
  ASSERT_GE(index, 0) << text.toStdString();
  box.setCurrentIndex(index);
  // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is sent by
  // hand.
  emit box.activated(index);
}

class EnvironmentDialogTest : public ::testing::Test {
 protected:
  EnvironmentDialogTest() {
    TestApp();
    // A folder with the template extension and a text file must both stay out of the template
    // list; Second is written before English, yet the list is expected in alphabetical order.
    fs::create_directories(m_folder.Path() / "folder.ctt");
    for (const char* name : {"Second.ctt", "English.ctt", "notes.txt"})
      std::ofstream(m_folder.Path() / name) << "x";
    iniPath = m_folder.File("qmvprog.ini");
    WriteIni("AKF", "");
    modelHost.ruleFilePath = std::string(QV_SOURCE_DIR) + "/data/TestRule.dat";
    store = std::make_unique<CustomisationStore>(0, 0, modelHost.ruleFilePath.c_str(), 3);
    store->SetDefaults();
    // The code's first letters give parameter 901 its first two elements, AKF and TG, the same as
    // the settings file's Type and Band.
    store->SetHardwareCode("AKFTG0000000000", false);
    modelHost.documentStore = store.get();
    host.document = store.get();
    // Dropping what the set-up may have recorded leaves only the tab changes that a dialog causes.
    modelHost.selectedTabs.clear();
  }
  // Members are destroyed in reverse order, the store before modelHost, which would otherwise be
  // left pointing at a deleted store.
  ~EnvironmentDialogTest() override { modelHost.documentStore = nullptr; }

  void WriteIni(const std::string& type, const std::string& device) {
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before Load reads it.
    std::ofstream(iniPath) << "[Communications]\nPort=2\nBaud=38400\nDevice=" << device
                           << "\n[Alignment]\nMessages=1\nUse Configuration File=0\n"
                              "Configuration File Path=/a/align.cfg\n[Installation]\nDirectory="
                           << m_folder.Path().string()
                           << "\n[General]\nAudio=0\nValidationWarningEnable=1\n"
                              "Blank Template=Second.ctt\n[Radio]\nType="
                           << type << "\nBand=TG\n";
    settings.Load(iniPath);
    for (const char* band : {"TS", "TG", "XB"}) settings.AddBand(band);
  }
  // The file is opened afresh for each call, so this shows what was really written and not what
  // the settings object remembers; a missing key gives an empty text.
  std::string Ini(const char* section, const char* key) {
    return platform::IniFile(iniPath).GetString(section, key, "");
  }
  std::string Raw(const CParamIndex& index) { return RawText(*store, index); }

  // The declaration order matters: settings is built from prompt, and modelHost from settings.
  NoPrompt prompt;
  CProgrammerSettings settings{prompt};
  SettingsModelHost modelHost{settings};
  FakeEnvironmentHost host;
  MessageRecorder messages;
  std::unique_ptr<CustomisationStore> store;
  std::string iniPath;

 private:
  TestFolder m_folder{"qv-environment-dialog"};
};

TEST_F(EnvironmentDialogTest, OpensOnTheSettingsAndRegistersForItsLifetime) {
  {
    CEnvironmentDialog dialog(settings, host);
    EXPECT_EQ(host.registered, &dialog);
    EXPECT_EQ(host.terminalRecreations, 1);
    // Five ports are listed whatever the host has; its two devices label the first two, in the
    // host's order.
    EXPECT_EQ(Items(*dialog.PortBox()),
              (std::vector<std::string>{"1  (/dev/ttyUSB0)", "2  (/dev/ttyS0)", "3", "4", "5"}));
    // Ports count from 1 and items from 0, so Port=2 is item 1.
    EXPECT_EQ(dialog.PortBox()->currentIndex(), 1);
    EXPECT_TRUE(dialog.PortBox()->isEnabled());
    // The dialog is never shown here, so isVisible would be false for any widget; isHidden tells
    // whether the edit itself was hidden.
    EXPECT_TRUE(dialog.DeviceEdit()->isHidden());
    EXPECT_EQ(dialog.BaudBox()->currentText(), "38400");
    EXPECT_TRUE(dialog.AlignmentMessagesBox()->isChecked());
    EXPECT_FALSE(dialog.RetrieveFromFileBox()->isChecked());
    EXPECT_FALSE(dialog.FilePathEdit()->isEnabled());
    EXPECT_EQ(dialog.FilePathEdit()->text(), "/a/align.cfg");
    EXPECT_FALSE(dialog.AudioBox()->isChecked());
    EXPECT_TRUE(dialog.ValidationWarningsBox()->isChecked());
    EXPECT_EQ(Items(*dialog.BlankTemplateBox()),
              (std::vector<std::string>{"English.ctt", "Second.ctt"}));
    EXPECT_EQ(dialog.BlankTemplateBox()->currentText(), "Second.ctt");
    EXPECT_EQ(dialog.TypeBox()->count(), 9);
    EXPECT_EQ(dialog.TypeBox()->currentText(), "NXF7300 Series");
    EXPECT_EQ(Items(*dialog.BandBox()), (std::vector<std::string>{"TS", "TG", "XB"}));
    EXPECT_EQ(dialog.BandBox()->currentText(), "TG");
    EXPECT_TRUE(dialog.TypeBox()->isEnabled());
    EXPECT_TRUE(dialog.BandBox()->isEnabled());

    dialog.RetrieveFromFileBox()->click();
    EXPECT_TRUE(dialog.FilePathEdit()->isEnabled());
    dialog.SetStatusText("Connection lost. Trying to re-initialize communications.");
    EXPECT_EQ(dialog.StatusBar()->Text(),
              "Connection lost. Trying to re-initialize communications.");
  }
  EXPECT_EQ(host.registered, nullptr);
  // The debug terminal is recreated once as the dialog opens and once more as it goes away.
  EXPECT_EQ(host.terminalRecreations, 2);
}

TEST_F(EnvironmentDialogTest, ConfiguredTypeChoosesItsItem) {
  // Several codes share an item, so the item does not tell the code: AKH shows as NXE7000 Series,
  // but choosing that item configures AK9.
  const std::pair<const char*, const char*> cases[] = {
      {"AKF", "NXF7300 Series"}, {"AKE", "NXF7300 Series"}, {"AK3", "NXA5000"}, {"AZZ", "NXA5000"},
      {"BK8", "NXB6000"},        {"AKH", "NXE7000 Series"}, {"BKD", "NXD7000"}};
  for (const auto& [type, item] : cases) {
    WriteIni(type, "");
    CEnvironmentDialog dialog(settings, host);
    EXPECT_EQ(dialog.TypeBox()->currentText(), item) << type;
  }
}

TEST_F(EnvironmentDialogTest, OkWritesTheSettingsAndReopensTheLinkOnlyForAPortOrBaudChange) {
  {
    CEnvironmentDialog dialog(settings, host);
    dialog.AudioBox()->click();
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_EQ(Ini("General", "Audio"), "1");
  // A change of audio alone leaves the link as it is.
  EXPECT_EQ(host.reinitialisations, 0);

  {
    CEnvironmentDialog dialog(settings, host);
    Choose(*dialog.BaudBox(), "9600");
    dialog.OkButton()->click();
  }
  EXPECT_EQ(Ini("Communications", "Baud"), "9600");
  EXPECT_EQ(Ini("Communications", "Port"), "2");
  EXPECT_EQ(host.reinitialisations, 1);

  {
    CEnvironmentDialog dialog(settings, host);
    Choose(*dialog.PortBox(), "1  (/dev/ttyUSB0)");
    dialog.OkButton()->click();
  }
  EXPECT_EQ(settings.GetPort(), 1);
  // Only the port number is stored, without the device shown beside it in the list.
  EXPECT_EQ(Ini("Communications", "Port"), "1");
  EXPECT_EQ(host.reinitialisations, 2);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EnvironmentDialogTest, ADevicePathTakesThePlaceOfThePortList) {
  WriteIni("AKF", "/dev/serial/by-id/usb-adapter");
  CEnvironmentDialog dialog(settings, host);
  EXPECT_FALSE(dialog.PortBox()->isEnabled());
  EXPECT_FALSE(dialog.DeviceEdit()->isHidden());
  EXPECT_EQ(dialog.DeviceEdit()->text(), "/dev/serial/by-id/usb-adapter");
}

TEST_F(EnvironmentDialogTest, ChosenTypeIsConfiguredAndTheCustomisationFollows) {
  CEnvironmentDialog dialog(settings, host);
  Choose(*dialog.TypeBox(), "NXE7000 Series");
  dialog.OkButton()->click();
  EXPECT_EQ(Ini("Radio", "Type"), "AK9");
  EXPECT_EQ(Raw(CParamIndex(901, 1)), "AK9");
  EXPECT_EQ(Ini("Radio", "Band"), "TG");  // the band was not chosen
}

TEST_F(EnvironmentDialogTest, ApplyConfiguresTheBandAndKeepsTheDialogOpen) {
  CEnvironmentDialog dialog(settings, host);
  dialog.ApplyButton()->click();  // the same band again: the tab is shown anew, nothing else
  // front and back need a list that is not empty, so the test stops here if no tab was selected.
  ASSERT_FALSE(modelHost.selectedTabs.empty());
  EXPECT_EQ(modelHost.selectedTabs.front(), 13);
  EXPECT_EQ(modelHost.selectedTabs.back(), 0);
  EXPECT_TRUE(modelHost.infoBoxes.empty());

  Choose(*dialog.BandBox(), "XB");
  dialog.ApplyButton()->click();
  EXPECT_EQ(Ini("Radio", "Band"), "XB");
  EXPECT_EQ(Raw(CParamIndex(901, 2)), "XB");
  EXPECT_EQ(modelHost.infoBoxes.size(), 1u);
  // A QDialog's result stays 0 until it is accepted, so Apply has not closed it as OK would.
  EXPECT_EQ(dialog.result(), 0);
  EXPECT_EQ(host.reinitialisations, 0);
}

TEST_F(EnvironmentDialogTest, WithARadioConnectedTypeAndBandAreLeftAsTheRadioHasThem) {
  host.connected = true;
  CEnvironmentDialog dialog(settings, host);
  EXPECT_FALSE(dialog.TypeBox()->isEnabled());
  EXPECT_FALSE(dialog.BandBox()->isEnabled());
  // Even a choice that reached the boxes is not written.
  Choose(*dialog.BandBox(), "XB");
  // Disabled boxes still take a choice made in code, so this tests the writing itself, by Apply
  // and by OK.
  Choose(*dialog.TypeBox(), "NXB5000");
  dialog.ApplyButton()->click();
  dialog.OkButton()->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Raw(CParamIndex(901, 2)), "TG");
  EXPECT_EQ(Raw(CParamIndex(901, 1)), "AKF");
  EXPECT_EQ(Ini("Radio", "Band"), "TG");
  EXPECT_EQ(Ini("Radio", "Type"), "AKF");
  // Not even the tab is shown anew, as Apply does for an unchanged band when no radio is
  // connected.
  EXPECT_TRUE(modelHost.selectedTabs.empty());
  EXPECT_TRUE(modelHost.infoBoxes.empty());
}

TEST_F(EnvironmentDialogTest, RetrievingAlignmentDataNeedsAFileName) {
  struct Case {
    const char* path;
    CMessage::Kind kind;
    const char* text;
  };
  const Case cases[] = {
      {"", CMessage::Kind::Info,
       "If alignment data is to be retrieved from a file, a valid\nfilename must be supplied."},
      {"C:\\Dir\\", CMessage::Kind::Warning,
       "The file path for retrieving alignment data must\ncontain a valid filename."},
      {"/opt/qv/", CMessage::Kind::Warning,
       "The file path for retrieving alignment data must\ncontain a valid filename."},
  };
  for (const Case& c : cases) {
    // The recorder outlives each round, and exactly one message is expected in each.
    messages.shown.clear();
    CEnvironmentDialog dialog(settings, host);
    // This click ticks the box in every round only because the refused OK before it stored
    // nothing.
    dialog.RetrieveFromFileBox()->click();
    dialog.FilePathEdit()->setText(c.path);
    // Audio and baud rate are changed as well, to show that a refused OK writes none of the
    // settings, not just the path.
    dialog.AudioBox()->click();
    Choose(*dialog.BaudBox(), "9600");
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), 0) << c.path;
    ASSERT_EQ(messages.shown.size(), 1u) << c.path;
    EXPECT_EQ(messages.shown[0].kind, c.kind);
    EXPECT_EQ(messages.shown[0].text, c.text);
    EXPECT_EQ(Ini("General", "Audio"), "0");
    EXPECT_EQ(Ini("Communications", "Baud"), "38400");
    EXPECT_EQ(host.reinitialisations, 0);
  }
}

TEST_F(EnvironmentDialogTest, SettingsThatCannotBeWrittenKeepTheDialogOpen) {
  CEnvironmentDialog dialog(settings, host);
  dialog.AudioBox()->click();
  // With its folder gone the file cannot be written; the dialog has already taken its values from
  // the loaded settings.
  fs::remove_all(fs::path(iniPath).parent_path());
  dialog.OkButton()->click();
  EXPECT_EQ(dialog.result(), 0);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "Some settings could not be written to " + iniPath + " and keep their old values.");
  // The value in memory must stay at the old one too, or the program would run on a setting that
  // was never saved.
  EXPECT_EQ(settings.GetAudio(), 0);
}

}  // namespace
