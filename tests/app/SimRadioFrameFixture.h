#pragma once
// The real main frame offscreen against a simulated radio on a pseudo-terminal that holds a
// customisation of the installation's rules, in a staged installation with the rule file and
// the blank template, at access level 3.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/FrameSession.h"
#include "app/FrameStatusPanes.h"
#include "app/MainFrame.h"
#include "app/QmvDoc.h"
#include "app/core/DefaultShellSettings.h"
#include "app/core/StartupPaths.h"
#include "model/ModelHost.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/SessionEngine.h"
#include "radio/session/qt/CommsHost.h"
#include "tests/app/EventLoopWait.h"
#include "tests/sim/SimCustomisation.h"
#include "tests/sim/SimRadio.h"

namespace sim_frame {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

class SimRadioFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string stage = dir.path().toStdString() + "/";
    fs::copy_file(std::string(QV_SOURCE_DIR) + "/data/TestRule.dat", stage + "TestRule.dat");
    fs::copy_file(QV_BLANK_TEMPLATE, stage + "English.ctt");
    UseSettings(stage);
    TestApp().GetLogon().Clear();
    TestApp().GetLogon().accessLevel = 3;
    frame = &TestApp().CreateFrameAndDocument();
    frame->RadioSession().Comms().SetPortSettings({1, 115200, radio.DevicePath()});
    // The radio's restart takes no five seconds here, and a presence check comes only when a
    // test asks for one.
    frame->RadioSession().Engine().SetRebootPause(10);
    frame->RadioSession().Engine().SetPollInterval(kNoPresenceCheckMs);
    customisation = std::make_unique<sim::SimCustomisation>(stage + "TestRule.dat");
    radio.SetReply(radio::MSG_READ_DISABLED_STATE, sim::SimReply::Ok({0, 0}));
  }
  void TearDown() override {
    frame->StopComms();
    TestApp().ExitInstance();
    TestApp().GetLogon().Clear();
    TestApp().AutomaticDownloadReport().Reset();
    TestApp().SetSettings(
        std::make_unique<DefaultShellSettings>(DirectoryOf(TestApp().GetIniFileName())));
    ModelHost::Install(nullptr);
  }

  // The settings the program runs with: the built-in ones over the stage, unless a test needs
  // an INI file there.
  virtual void UseSettings(const std::string& stage) {
    TestApp().SetSettings(std::make_unique<DefaultShellSettings>(stage));
  }

  CQmvDoc& Doc() { return *TestApp().GetDocument(); }

  // Installs the radio's replies, starts comms and waits for the reconnection reads to end.
  void Connect() {
    customisation->InstallOn(radio);
    frame->StartCommsThread();
    ASSERT_TRUE(WaitUntil([&] { return frame->StatusPanes().LinkText() == "R"; }))
        << "the program's link state " << frame->GetLinkState() << ", the radio's link "
        << (radio.IsLinkUp() ? "up" : "down") << ", " << radio.Requests().size()
        << " requests seen, port " << frame->StatusPanes().PortText().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return Count(ReadOf(6001)) == 1; }));
    ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
  }
  // The radio's device by a name of its own, as a USB adapter's by-id name, which goes while the
  // cable is out and comes back with it; the timer that tries the port again runs every 100 ms.
  void UseAdapterName() {
    const std::string adapter = dir.path().toStdString() + "/radio-adapter";
    radio.KeepDeviceLink(adapter);
    frame->RadioSession().Comms().SetPortSettings({1, 115200, adapter});
    frame->RadioSession().Engine().SetPollInterval(100);
  }
  bool Idle() const {
    return frame->RadioSession().Engine().CurrentStep() == 93 &&
           frame->RadioSession().Engine().ReplyTag() == 93 &&
           frame->RadioSession().Progress().Dialog() == nullptr;
  }
  int Count(const Bytes& read) const {
    int n = 0;
    for (const sim::SimRequest& request : radio.Requests())
      if (request.code == radio::MSG_READ_PARAMETER && request.data == read) ++n;
    return n;
  }
  // The radio was only read from request `first` on (the reconnection's reads, a presence
  // check): nothing was prepared, written or restarted.
  void ExpectOnlyReadsSince(std::size_t first) const {
    const std::vector<sim::SimRequest> requests = radio.Requests();
    for (std::size_t i = first; i < requests.size(); ++i) {
      const std::uint8_t code = requests[i].code;
      EXPECT_TRUE(code == radio::MSG_READ_PARAMETER || code == radio::MSG_READ_DISABLED_STATE ||
                  code == radio::MSG_READ_PARAMETER_LIST)
          << "request " << i << ", code " << int(code);
    }
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const ShownMessage& message : messages.shown) texts.push_back(message.text);
    return texts;
  }

  QTemporaryDir dir;
  MessageRecorder messages;
  sim::SimRadio radio;
  CMainFrame* frame = nullptr;
  std::unique_ptr<sim::SimCustomisation> customisation;
};

}  // namespace sim_frame
