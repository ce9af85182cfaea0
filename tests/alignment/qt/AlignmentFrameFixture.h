#pragma once
// The alignment tool on the real main frame offscreen, against the simulated alignment radio on
// a pseudo-terminal: a staged installation with the alignment rule file and align.cfg, the
// alignment settings of an INI file of its own, and message boxes answered by rules.

#include <QPushButton>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "alignment/AlignParamStore.h"
#include "alignment/qt/AlignmentTool.h"
#include "app/AlignmentValues.h"
#include "app/FrameAlignment.h"
#include "app/FrameCommands.h"
#include "app/core/CommandIds.h"
#include "app/core/CommandLineParser.h"
#include "app/core/ProgrammerSettings.h"
#include "app/core/UserPrompt.h"
#include "tests/app/DialogScript.h"
#include "tests/app/SimRadioFrameFixture.h"
#include "tests/sim/AlignmentRadio.h"

namespace align_frame {

using sim::AlignmentRadio;

// Of `requests` (what the radio got since the link came back), the switch-off `code` is the first
// write, after the reads of the radio's hardware code, TEI and serial number that find it to be
// the session's radio; the frame's own reads may come among them.
inline void ExpectSwitchedOffOnceTheRadioIsRead(const std::vector<sim::SimRequest>& requests,
                                                std::uint8_t code) {
  const auto switchOff = std::find_if(requests.begin(), requests.end(),
                                      [&](const sim::SimRequest& r) { return r.code == code; });
  ASSERT_NE(switchOff, requests.end()) << int(code) << " is sent";
  EXPECT_TRUE(std::all_of(requests.begin(), switchOff, [](const sim::SimRequest& r) {
    return r.code == 157;
  })) << "only reads go before it";
  for (const std::uint16_t identity : {901, 960, 970})
    EXPECT_TRUE(std::any_of(requests.begin(), switchOff,
                            [&](const sim::SimRequest& r) { return r.data == ReadOf(identity); }))
        << identity << " is read before it";
}

class NoPrompt : public UserPrompt {
 public:
  bool AskOkCancel(const std::string&) override { return false; }
};

// Message boxes: questions answered Yes (Retry for Retry/Cancel) unless a rule whose text the
// box holds says otherwise; every box is recorded.
class AnsweredMessages {
 public:
  AnsweredMessages() {
    CMessage::SetPresenter([this](CMessage::Kind, const std::string& text, unsigned flags) {
      shown.push_back(text);
      for (const auto& [part, answer] : answers)
        if (text.find(part) != std::string::npos) return answer;
      const unsigned buttons = flags & 0xF;
      if (buttons != mb::OK && whileAsked) whileAsked(text);
      if (buttons == mb::YESNO || buttons == mb::YESNOCANCEL) return static_cast<int>(IDYES);
      if (buttons == mb::RETRYCANCEL) return static_cast<int>(IDRETRY);
      if (whileShown) whileShown(text);
      return static_cast<int>(IDOK);
    });
  }
  ~AnsweredMessages() { CMessage::SetPresenter({}); }
  bool Shown(const std::string& part) const {
    for (const std::string& text : shown)
      if (text.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::pair<std::string, int>> answers;
  std::vector<std::string> shown;
  // Runs while a message (no question) is shown, before its OK.
  std::function<void(const std::string& text)> whileShown;
  // Runs while a question is open, before its answer.
  std::function<void(const std::string& text)> whileAsked;
};

class AlignmentFrameTest : public sim_frame::SimRadioFrameTest {
 protected:
  void SetUp() override {
    SimRadioFrameTest::SetUp();
    namespace fs = std::filesystem;
    fs::copy_file(std::string(QV_SOURCE_DIR) + "/data/AlgnRule.dat", Stage("AlgnRule.dat"));
    fs::copy_file(std::string(QV_SOURCE_DIR) + "/data/align.cfg", Stage("align.cfg"));
    WriteIni(0);
    tool = std::make_unique<CAlignmentTool>(frame->Alignment(), settings, commandLine);
    tool->SetFileChooser([this](const std::string& proposed) {
      proposedFiles.push_back(proposed);
      return chosenFile;
    });
    Connect();
    alignmentRadio.AttachTo(radio);
  }
  void TearDown() override {
    tool.reset();
    SimRadioFrameTest::TearDown();
    alignmentRadio.DetachFrom(radio);  // the simulated radio, a base member, outlives it
  }

  std::string Stage(const std::string& name) const { return dir.path().toStdString() + "/" + name; }
  void WriteIni(int useConfigurationFile) {
    std::ofstream(Stage("qmvprog.ini"))
        << "[Version]\nProgrammer Version=123451234512345\n"
        << "[Communications]\nPort=1\nBaud=115200\n"
        << "[Alignment]\nMessages=0\nUse Configuration File=" << useConfigurationFile
        << "\nConfiguration File Path=" << Stage("align.cfg") << "\n"
        << "[Installation]\nDirectory=" << Stage("") << "\n"
        << "[General]\nAudio=0\nValidationWarningEnable=0\nCorvane=1\nBlank Template=English.ctt\n"
        << "[Radio]\nType=BK1\nBand=TS\n[Language]\nLanguage=English\n";
    settings.Load(Stage("qmvprog.ini"));
  }

  // With UseAdapterName: pulled out, the link closes; put back, the presence check's timer
  // (every 100 ms from then on) opens the port again.
  void PullOut() {
    radio.Unplug();
    ASSERT_TRUE(WaitUntil([&] { return frame->GetLinkState() == LINK_CLOSED; }));
  }
  void PlugIn() {
    frame->RadioSession().Engine().SetPollInterval(100);
    radio.Plug();
  }

  void Run(int command) { frame->Commands().Action(command)->trigger(); }
  bool Enabled(int command) { return frame->Commands().Action(command)->isEnabled(); }

  // The requests of the alignment contract the radio saw, from the `from`-th on.
  std::vector<sim::SimRequest> Requests(std::size_t from = 0) const {
    const std::vector<sim::SimRequest> all = alignmentRadio.Requests();
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
  }
  // "code:length" of each request.
  static std::vector<std::string> Shapes(const std::vector<sim::SimRequest>& requests) {
    std::vector<std::string> shapes;
    for (const sim::SimRequest& request : requests)
      shapes.push_back(std::to_string(request.code) + ":" + std::to_string(request.data.size()));
    return shapes;
  }

  // A dialog step that presses a button once it acts and the link is free for a request.
  template <typename D>
  static std::function<bool(D&)> Press(QPushButton* (D::*button)() const, const CMainFrame* frame) {
    return [button, frame](D& dialog) {
      QPushButton* target = (dialog.*button)();
      if (!target->isEnabled() || frame->GetLinkState() != LINK_IDLE) return false;
      target->click();
      return true;
    };
  }

  // A dialog step that waits, past whatever dialog runs before, for a page of type D and
  // presses the button that ends it with `code`.
  template <typename D>
  static std::function<bool(QDialog&)> EndWhenShown(int code) {
    return [code](QDialog& dialog) {
      auto* page = qobject_cast<D*>(&dialog);
      if (!page) return false;
      page->Button(code)->click();
      return true;
    };
  }

  NoPrompt prompt;
  CProgrammerSettings settings{prompt};
  CCommandLineParser commandLine{"/start/"};
  AnsweredMessages answered;
  AlignmentRadio alignmentRadio{"AK1TS0000000123"};
  std::unique_ptr<CAlignmentTool> tool;
  std::string chosenFile;
  std::vector<std::string> proposedFiles;
};

}  // namespace align_frame
