// Configuring the radio type and band, and how the open customisation follows.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/core/ProgrammerSettings.h"
#include "app/core/SettingsTestHosts.h"
#include "model/CustomisationStore.h"
#include "model/FakeModelHost.h"
#include "model/RawText.h"
#include "platform/IniFile.h"
#include "tests/TestFolder.h"

namespace fs = std::filesystem;

namespace {

CParamIndex I(int n, int s1 = -1) { return CParamIndex(n, s1); }

const std::string kTypeReset =
    "Customisation data not applicable to this product type reset to default values.";

// Each test starts from type BK1 and band TS, in the settings and in the open customisation alike.
// The members are declared in order of need: settings takes prompt, and host takes settings.
class RadioConfigurationTest : public ::testing::Test {
 protected:
  RadioConfigurationTest() {
    m_iniPath = m_folder.File("qmvprog.ini");
    std::ofstream(m_iniPath) << "[Communications]\nPort=1\nBaud=38400\n[Alignment]\nMessages=0\n"
                                "Use Configuration File=1\nConfiguration File Path=/a/align.cfg\n"
                                "[Installation]\nDirectory=/a/\n[General]\nAudio=1\n"
                                "ValidationWarningEnable=0\nBlank Template=English.ctt\n"
                                "[Radio]\nType=BK1\nBand=TS\n";
    settings.Load(m_iniPath);
    host.ruleFilePath = std::string(QV_SOURCE_DIR) + "/data/TestRule.dat";
    store = std::make_unique<CustomisationStore>(0, 0, host.ruleFilePath.c_str(), 3);
    store->SetDefaults();
    // The code begins with the type and the band, here BK1 and TS, followed by ten zeros; the
    // tests watch those first five characters change.
    store->SetHardwareCode("BK1TS0000000000", false);
    host.documentStore = store.get();
    // Whatever the set-up selected is dropped, so that a test sees just the tabs its own call
    // selects.
    host.selectedTabs.clear();
  }
  // Detaches the store first, because store is destroyed before host.
  ~RadioConfigurationTest() override { host.documentStore = nullptr; }

  // Opens the INI file anew at each call, so a check sees what was written to it and not what the
  // settings hold in memory.
  std::string IniValue(const char* key) {
    return platform::IniFile(m_iniPath).GetString("Radio", key, "");
  }
  std::string Raw(const CParamIndex& index) { return RawText(*store, index); }

  NoPrompt prompt;
  CProgrammerSettings settings{prompt};
  SettingsModelHost host{settings};
  std::unique_ptr<CustomisationStore> store;

 private:
  TestFolder m_folder{"qv-radio-config"};
  std::string m_iniPath;
};

// The change must reach the settings, the INI file, parameter 901.1 and the first three characters
// of the hardware code, while the band stays TS. Parameter 29 falls back to "0 0 0", and 2982
// keeps its 3.
TEST_F(RadioConfigurationTest, PortableTypeOnAMobileCustomisation) {
  SetRawText(*store, I(29), "1234 567 89012");  // the AK5 has no second secure processor
  SetRawText(*store, I(2982), "3");             // legacy, but the AK5 has it
  ASSERT_TRUE(settings.SetRadioType("AK5", store.get()));
  ASSERT_EQ(host.infoBoxes.size(), 1u);
  EXPECT_EQ(host.infoBoxes[0],
            "The default and current programmer configuration is now for a Portable Radio.\n\n "
            "WARNING  When you save the customisation data it will be saved as a Portable "
            "Radio.\n" +
                kTypeReset);
  EXPECT_EQ(settings.GetRadioType(), "AK5");
  EXPECT_EQ(settings.GetConfiguredRadioType(), "AK5");
  EXPECT_EQ(IniValue("Type"), "AK5");
  EXPECT_EQ(Raw(I(901, 1)), "AK5");
  EXPECT_EQ(store->GetHardwareCode(), "AK5TS0000000000");
  EXPECT_EQ(Raw(I(29)), "0 0 0");
  EXPECT_EQ(Raw(I(2982)), "3");
  EXPECT_EQ(host.selectedTabs.front(), 13);
  EXPECT_EQ(host.selectedTabs.back(), 0);
}

// The step up to BK6 only prepares the test, so its boxes are cleared. Going back to BK1 must give
// two separate boxes, the reset notice first, and none about a portable radio.
TEST_F(RadioConfigurationTest, FewerTalkGroupsInTheSameFamily) {
  ASSERT_TRUE(settings.SetRadioType("BK6", store.get()));
  host.infoBoxes.clear();
  ASSERT_TRUE(settings.SetRadioType("BK1", store.get()));
  ASSERT_EQ(host.infoBoxes.size(), 2u);
  EXPECT_EQ(host.infoBoxes[0], kTypeReset);
  EXPECT_EQ(host.infoBoxes[1],
            "WARNING  The new radio type has less talkgroups than the old radio type.\n"
            "Only the number of talk groups supported by the new radio will be uploaded "
            "or downloaded to/from the programmer.");
}

// Parameter 27 keeps its value although a BK1 hides it, which shows that the reset depends on a
// change of type.
TEST_F(RadioConfigurationTest, SameTypeSaysNothingAndResetsNothing) {
  SetRawText(*store, I(27), "1234 567 89012");  // hidden on a BK1
  ASSERT_TRUE(settings.SetRadioType("BK1", store.get()));
  EXPECT_TRUE(host.infoBoxes.empty());
  EXPECT_EQ(Raw(I(27)), "1234 567 89012");
}

TEST_F(RadioConfigurationTest, NewBandInstallsItsRules) {
  SetRawText(*store, I(1000), "1234");
  ASSERT_TRUE(settings.SetRadioBand("XB", store.get()));
  ASSERT_EQ(host.infoBoxes.size(), 1u);
  EXPECT_EQ(host.infoBoxes[0],
            "The default and current programmer configuration is now for radio band XB.  Any "
            "frequency related parameters have been set to their defaults.\n\n"
            "WARNING When you save the customisation data it will be saved as band XB.");
  EXPECT_EQ(settings.GetRadioBand(), "XB");
  EXPECT_EQ(settings.GetConfiguredRadioBand(), "XB");
  EXPECT_EQ(IniValue("Band"), "XB");
  EXPECT_EQ(Raw(I(901, 2)), "XB");
  EXPECT_EQ(store->GetHardwareCode(), "BK1XB0000000000");
  EXPECT_EQ(Raw(I(1000)), "800");
  // The maximum is checked as well as the value, since resetting the value alone would not show
  // that the limits of the new band are in force.
  EXPECT_EQ(store->GetMax(I(1000)), "11040");
}

TEST_F(RadioConfigurationTest, SameBandRewritesTheCodeOnly) {
  SetRawText(*store, I(1000), "1234");
  ASSERT_TRUE(settings.SetRadioBand("TS", store.get()));
  EXPECT_TRUE(host.infoBoxes.empty());
  EXPECT_EQ(Raw(I(1000)), "1234");
  EXPECT_EQ(Raw(I(901, 2)), "TS");
}

// The store is still attached to host, yet its 901.2 stays TS: the change reaches a customisation
// through the argument, which is null here.
TEST_F(RadioConfigurationTest, NoOpenCustomisationOnlyConfigures) {
  ASSERT_TRUE(settings.SetRadioBand("TG", nullptr));
  EXPECT_EQ(settings.GetRadioBand(), "TG");
  EXPECT_EQ(Raw(I(901, 2)), "TS");
  EXPECT_TRUE(host.selectedTabs.empty());
}

// Load is not called here, so the settings have no INI file to write to. Both calls must return
// false, leave the type and band empty and show no box.
TEST(RadioConfigurationWithoutIniTest, FailedWriteChangesNothing) {
  NoPrompt prompt;
  CProgrammerSettings settings(prompt);
  FakeModelHost host;
  EXPECT_FALSE(settings.SetRadioType("AK5", nullptr));
  EXPECT_FALSE(settings.SetRadioBand("TG", nullptr));
  EXPECT_EQ(settings.GetRadioType(), "");
  EXPECT_EQ(settings.GetConfiguredRadioBand(), "");
  EXPECT_TRUE(host.infoBoxes.empty());
}

}  // namespace
