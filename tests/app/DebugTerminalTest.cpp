// The debug terminal's window: typed requests, both roles, and the saved messages file.

#include "app/DebugTerminal.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <fstream>
#include <sstream>

#include "AppFixture.h"
#include "DialogScript.h"
#include "app/DebugTerminalHost.h"
#include "app/PromptDialogs.h"
#include "app/StatusBarWithButton.h"
#include "radio/link/CommsRequest.h"
#include "tests/TestFolder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The frame's side: in the Programmer role a routed reply comes back to the terminal, in the
// Radio role the terminal lists the request instead of sending it.
class FakeTerminalHost : public DebugTerminalHost {
 public:
  // Stands for the frame's sending side. Both branches return LINK_BUSY, which lets a test see
  // that this state is the one that later arrives in RouteAsReply.
  int SendRequest(std::uint8_t code, const Bytes& data) override {
    if (emulating) {
      // Needs the pointer that Open sets, so no request may reach the host before a terminal has
      // been opened through it.
      terminal->ListRequest(code, data.data(), data.size());
    } else {
      sent.push_back({code, data});
    }
    return radio::LINK_BUSY;
  }
  void RouteAsReply(const Bytes& data, int newState) override {
    routedStates.push_back(newState);
    if (emulating) {
      // In the Radio role the typed bytes are meant for the program, so they are recorded here and
      // not listed as a reply.
      deliveredToClient.push_back(data);
    } else {
      terminal->ListReply(data.data(), data.size());
    }
  }
  void SetEmulatingRadio(bool on) override { emulating = on; }

  // Not owned. It dangles once a test destroys its terminal, until the next Open sets it again.
  CDebugTerminal* terminal = nullptr;
  bool emulating = false;
  std::vector<std::pair<std::uint8_t, Bytes>> sent;
  std::vector<int> routedStates;
  std::vector<Bytes> deliveredToClient;
};

// Keeps each text exactly as listed, including the blank after the last byte, so the expected
// strings end in a blank too.
std::vector<std::string> Items(const QListWidget& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.count(); ++i) items.push_back(list.item(i)->text().toStdString());
  return items;
}

class DebugTerminalTest : public ::testing::Test {
 protected:
  DebugTerminalTest() {
    TestApp();
    // The terminal takes this path in its constructor, so a test that wants saved messages must
    // write them here before it calls Open.
    path = m_folder.File("messages.dat");
  }

  std::unique_ptr<CDebugTerminal> Open() {
    auto terminal = std::make_unique<CDebugTerminal>(host, path);
    host.terminal = terminal.get();
    // The terminal may start in the Radio role if that was chosen last. The host copies the role
    // here, or its two branches would act for the wrong side.
    host.emulating = terminal->IsEmulatingRadio();
    return terminal;
  }
  // Replaces both edits before the click, so nothing typed by an earlier call remains in the next
  // request.
  void Type(CDebugTerminal& terminal, const std::string& code, const std::string& data) {
    terminal.CodeEdit()->setText(QString::fromStdString(code));
    terminal.DataEdit()->setText(QString::fromStdString(data));
    terminal.SendButton()->click();
  }
  void ChooseRole(CDebugTerminal& terminal, int role) {
    terminal.EmulateBox()->setCurrentIndex(role);
    // Qt emits activated only when a user picks an entry, not for setCurrentIndex, so the signal
    // is sent by hand.
    emit terminal.EmulateBox()->activated(role);
  }
  std::string FileText() {
    // Binary mode keeps the line ends as stored, which the comparisons of the whole file depend
    // on.
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // The row must exist: item() gives null beyond the end of the list.
  void DoubleClick(QListWidget& list, int row) { emit list.itemDoubleClicked(list.item(row)); }

  FakeTerminalHost host;
  MessageRecorder messages;
  std::string path;

 private:
  // Declared last, yet ready for the constructor's body, which runs after all members are built.
  TestFolder m_folder{"qv-debug-terminal"};
};

TEST_F(DebugTerminalTest, ProgrammerRoleSendsToTheRadioAndListsWhatComesBack) {
  auto terminal = Open();
  Type(*terminal, "9d", "03 85");
  ASSERT_EQ(host.sent.size(), 1u);
  EXPECT_EQ(host.sent[0].first, radio::MSG_READ_PARAMETER);
  EXPECT_EQ(host.sent[0].second, (Bytes{0x03, 0x85}));
  // One click both sends the request and routes its data once, with the state that SendRequest
  // returned. The line shows xx because ListReply is given no code.
  EXPECT_EQ(host.routedStates, std::vector<int>{radio::LINK_BUSY});
  EXPECT_EQ(Items(*terminal->ResponseList()), std::vector<std::string>{"xx 03 85 "});
  // Counts the data bytes 03 and 85; the code is not included.
  EXPECT_EQ(terminal->ByteCountEdit()->text(), "2");
  const std::uint8_t reply[] = {0x42, 0x4B, 0x31};
  terminal->ListReply(reply, 3);
  EXPECT_EQ(Items(*terminal->ResponseList()).back(), "xx 42 4B 31 ");
}

TEST_F(DebugTerminalTest, RefusedRequestsAreNeitherSentNorListed) {
  auto terminal = Open();
  std::string tooMany;
  // 300 bytes, above the limit of 256 that the message names.
  for (int i = 0; i < 300; ++i) tooMany += "01 ";
  // In order: a code that is not hexadecimal, a code above FF with good data, too many bytes, and
  // data with letters that are no digits.
  const std::pair<std::string, std::string> typed[] = {
      {"zz", ""}, {"1FF", "01"}, {"9D", tooMany}, {"9D", "1 zz"}};
  for (const auto& [code, data] : typed) Type(*terminal, code, data);
  EXPECT_TRUE(host.sent.empty());
  EXPECT_TRUE(host.routedStates.empty());
  EXPECT_EQ(terminal->ResponseList()->count(), 0);
  // Each refusal shows one message in the order typed, so the index of a message is the index of
  // its row above.
  ASSERT_EQ(messages.shown.size(), 4u);
  EXPECT_EQ(messages.shown[0].text,
            "Request code \"zz\" is not a hexadecimal number from 01 to FF - not sent.");
  EXPECT_EQ(messages.shown[2].text, "300 data bytes: a request carries at most 256 - not sent.");
  EXPECT_EQ(messages.shown[3].text, "Invalid characters in hex");
}

// No letter beyond ASCII is a hexadecimal digit, whichever code page holds it: each is named as
// typed, and nothing is sent.
TEST_F(DebugTerminalTest, LettersBeyondAsciiAreRefusedByNameAlike) {
  auto terminal = Open();
  terminal->CodeEdit()->setText("9D");
  // Cyrillic, Greek and Latin letters together, with one Cyrillic letter typed twice. The message
  // names each letter once, in the order of first appearance, and leaves out the valid 03.
  terminal->DataEdit()->setText(QString::fromUtf8("03 \u0416\u03A9 \u00E9\u0416"));
  terminal->SendButton()->click();
  EXPECT_TRUE(host.sent.empty());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "The request holds letters that are no hexadecimal digits: \u0416 (U+0416), "
            "\u03A9 (U+03A9), \u00E9 (U+00E9) - not sent.");
}

TEST_F(DebugTerminalTest, RadioRoleListsTheProgramsRequestsAndAnswersThem) {
  auto terminal = Open();
  ChooseRole(*terminal, CDebugTerminal::Radio);
  EXPECT_TRUE(host.emulating);
  // A request without data may pass null with size 0; its line is then the code and a blank.
  terminal->ListRequest(radio::MSG_READ_DISABLED_STATE, nullptr, 0);
  EXPECT_EQ(Items(*terminal->ResponseList()), std::vector<std::string>{"A1 "});
  Type(*terminal, "A1", "00 00");
  // The program receives the two data bytes alone. The typed code appears only in the list.
  EXPECT_EQ(host.deliveredToClient, (std::vector<Bytes>{Bytes{0, 0}}));
  EXPECT_EQ(Items(*terminal->ResponseList()).back(), "A1 00 00 ");

  // A new terminal starts in the role chosen last.
  terminal.reset();
  auto next = Open();
  EXPECT_TRUE(next->IsEmulatingRadio());
  // The chosen role outlives its terminal, so going back to Programmer also keeps Radio from being
  // the role remembered last.
  ChooseRole(*next, CDebugTerminal::Programmer);
  EXPECT_FALSE(host.emulating);
}

TEST_F(DebugTerminalTest, SavedMessagesLoadAndFillTheEditsWhateverTheirLength) {
  // The temporary stream closes at the end of this statement, so the file is complete before Open
  // reads it.
  std::ofstream(path, std::ios::binary) << "9D 03 85 \r\nnot a request\r\n9\r\nA1 \r\n";
  auto terminal = Open();
  // The carriage returns are dropped, but blanks and the single digit 9 stay as written.
  EXPECT_EQ(Items(*terminal->SavedList()), (std::vector<std::string>{"9D 03 85 ", "9", "A1 "}));
  EXPECT_EQ(terminal->StatusBar()->Text().toStdString(),
            "Line 2 of " + path + " holds no request that can be sent and was left out.");
  DoubleClick(*terminal->SavedList(), 0);
  EXPECT_EQ(terminal->CodeEdit()->text(), "9D");
  EXPECT_EQ(terminal->DataEdit()->text(), "03 85 ");
  // Row 1 is the file's third line, since the second was left out. It has no data, so the edit
  // must lose the bytes of the previous double click.
  DoubleClick(*terminal->SavedList(), 1);
  EXPECT_EQ(terminal->CodeEdit()->text(), "9");
  EXPECT_EQ(terminal->DataEdit()->text(), "");
}

TEST_F(DebugTerminalTest, SavingAReplyLineAsksForItsCode) {
  auto terminal = Open();
  std::vector<std::uint8_t> longReply(20, 0x11);
  longReply[0] = 0x01;
  longReply[1] = 0x02;
  terminal->ListReply(longReply.data(), longReply.size());
  // In full the line would take 63 characters, 3 for "xx " and 3 for each of 20 bytes; the list
  // cuts it at 50.
  EXPECT_EQ(Items(*terminal->ResponseList())[0].size(), 50u);

  {
    // The script must exist before the double click, which returns only after the dialog closes.
    // Its scope ends before the second script starts, because a finished script still ticking
    // would fail the next dialog as unexpected.
    DialogScript script;
    script.Then<CNumberEntryDialog>([](CNumberEntryDialog& entry) {
      entry.m_edit->setText("9D");
      entry.accept();
    });
    DoubleClick(*terminal->ResponseList(), 0);
    EXPECT_TRUE(script.Finished());
  }
  // The entered code takes the place of xx, and all 20 bytes are saved, not just those that fit
  // the listed line.
  std::string expected = "9D 01 02";
  for (int i = 2; i < 20; ++i) expected += " 11";
  expected += " \n";
  EXPECT_EQ(FileText(), expected);
  EXPECT_EQ(terminal->SavedList()->count(), 1);

  DialogScript cancel;
  cancel.Then<CNumberEntryDialog>([](CNumberEntryDialog& entry) { entry.reject(); });
  DoubleClick(*terminal->ResponseList(), 0);
  EXPECT_TRUE(cancel.Finished());
  // Cancelling the code leaves both the file and the saved list as the first save made them.
  EXPECT_EQ(FileText(), expected);
  EXPECT_EQ(terminal->SavedList()->count(), 1);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DebugTerminalTest, ExitClosesTheTerminal) {
  auto terminal = Open();
  EXPECT_TRUE(terminal->IsOpen());
  // Only the open state changes; the test still owns the object and may ask it afterwards.
  terminal->reject();
  EXPECT_FALSE(terminal->IsOpen());
}

}  // namespace
