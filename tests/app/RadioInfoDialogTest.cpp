// The Radio Information dialog's reading, step by step, against a host that records requests.

#include "app/RadioInfoDialog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

#include "AppFixture.h"
#include "app/RadioInfoHost.h"
#include "radio/codec/RadioInformation.h"
#include "radio/link/CommsRequest.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Stands in for the main frame: it sends nothing and only records. Both kinds of request go into
// one list, so a test can check their order as well as their number; the answers come from the
// test itself, through the fixture's Answer().
class FakeRadioInfoHost : public RadioInfoHost {
 public:
  int LinkState() const override { return linkState; }
  void ReadDisabledState() override { requests.push_back(radio::MSG_READ_DISABLED_STATE); }
  void ReadParameter(int number) override { requests.push_back(number); }
  // A nonzero value in either of the first two bytes means disabled: {0, 1} is disabled, {0, 0} is
  // not. A reply shorter than two bytes counts as not disabled.
  bool CheckTerminalDisabled(const std::string& reply) override {
    return reply.size() >= 2 && (reply[0] != 0 || reply[1] != 0);
  }
  std::size_t TeiCharacters() const override { return 32; }
  void SetRadioInfoDialog(CRadioInfoDialog* dialog) override { registered = dialog; }
  void RecreateDebugTerminal(QWidget*) override { ++terminalRecreations; }

  // Tests change this between replies to make the link fail at a chosen point of the reading.
  int linkState = radio::LINK_IDLE;
  std::vector<int> requests;
  CRadioInfoDialog* registered = nullptr;
  int terminalRecreations = 0;
};

const Bytes kEnabled = {0, 0};
// High byte first: 0x012C is 300, the text the dialog shows.
const Bytes kBuildStandard = {0x01, 0x2C};
// Two digits to a byte, high half first, so these 8 bytes show as the 16 digits 1234567890123450.
const Bytes kTei = {0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x50};

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Drives one dialog by hand: each Answer() delivers one reply and lets the dialog go on to its
// next request. The host is declared before the dialog and so outlives it, which the dialog needs
// because it still calls the host while it is being destroyed.
class RadioInfoDialogTest : public ::testing::Test {
 protected:
  RadioInfoDialogTest() {
    TestApp();
    dialog = std::make_unique<CRadioInfoDialog>(host);
    // Connected before events are first processed, so that an end during the very first step is
    // counted too.
    QObject::connect(dialog.get(), &QDialog::finished, [this] { ++finished; });
    Run();
  }
  static void Run() { QCoreApplication::processEvents(); }
  // The radio's answer to the request outstanding.
  void Answer(const Bytes& reply) {
    // data() of an empty vector need not be null, so an empty reply is turned into a null pointer
    // with size 0 explicitly.
    dialog->OnCommsReply(reply.empty() ? nullptr : reply.data(), reply.size());
    Run();
  }
  std::string Shown(int id) { return dialog->Field(id)->text().toStdString(); }

  FakeRadioInfoHost host;
  MessageRecorder messages;
  std::unique_ptr<CRadioInfoDialog> dialog;
  int finished = 0;
};

TEST_F(RadioInfoDialogTest, ReadsFourItemsAndShowsThemDecoded) {
  EXPECT_EQ(host.registered, dialog.get());
  EXPECT_FALSE(dialog->OkButton()->isEnabled());
  Answer(kEnabled);
  Answer(Text("AK3TN101T30C0XB"));
  Answer(kBuildStandard);
  // Three of the four replies are in; OK stays disabled until the last one.
  EXPECT_FALSE(dialog->OkButton()->isEnabled());
  Answer(kTei);
  EXPECT_EQ(host.requests, (std::vector<int>{radio::MSG_READ_DISABLED_STATE, 901, 902, 960}));
  EXPECT_TRUE(dialog->OkButton()->isEnabled());
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(Shown(CRadioInfoDialog::IDC_PRODUCT_TYPE), "NXA5000 (With Keypad)");
  EXPECT_EQ(Shown(CRadioInfoDialog::IDC_BAND), "380 to 413");
  EXPECT_EQ(Shown(CRadioInfoDialog::IDC_CONSOLE), "Code: \"C\"");
  EXPECT_EQ(Shown(CRadioInfoDialog::IDC_BATTERY), "Basic");
  EXPECT_EQ(Shown(CRadioInfoDialog::IDC_BUILD_STANDARD), "300");
  EXPECT_EQ(Shown(CRadioInfoDialog::IDC_TEI), "1234567890123450");
  EXPECT_EQ(Shown(CRadioInfoDialog::IDC_PROGRAMMER_SERIAL), "N/A for V5");
  EXPECT_FALSE(Shown(CRadioInfoDialog::IDC_PC_TIME).empty());
  EXPECT_TRUE(messages.shown.empty());

  dialog->OkButton()->click();
  EXPECT_EQ(finished, 1);
  // The dialog takes itself off the host when destroyed, not when closed, so the checks below need
  // the reset first.
  dialog.reset();
  EXPECT_EQ(host.registered, nullptr);
  EXPECT_EQ(host.terminalRecreations, 2);
}

// A short code does not end the reading: the fields it cannot fill stay empty, and the build
// standard is still read and shown.
TEST_F(RadioInfoDialogTest, AFiveCharacterCodeFillsProductTypeAndBandOnly) {
  Answer(kEnabled);
  Answer(Text("BK1TS"));
  Answer(kBuildStandard);
  Answer(kTei);
  EXPECT_EQ(Shown(CRadioInfoDialog::IDC_PRODUCT_TYPE), "NXB5000");
  EXPECT_EQ(Shown(CRadioInfoDialog::IDC_BAND), "370 to 400");
  EXPECT_EQ(Shown(CRadioInfoDialog::IDC_SECURITY), "");
  EXPECT_EQ(Shown(CRadioInfoDialog::IDC_BATTERY), "");
  EXPECT_EQ(Shown(CRadioInfoDialog::IDC_BUILD_STANDARD), "300");
}

TEST_F(RadioInfoDialogTest, RepliesWithoutTheirDataEndTheReading) {
  struct Case {
    int answered;  // good replies before the short one
    Bytes shortReply;
  };
  // After two good replies the outstanding request is 902, whose value needs two bytes; one byte
  // and none at all must both fail.
  const Case cases[] = {{2, {0x01}}, {2, {}}};
  for (const Case& c : cases) {
    // Cleared before the new dialog is made, because its own first request has to be in the count
    // checked below.
    messages.shown.clear();
    host.requests.clear();
    finished = 0;
    dialog = std::make_unique<CRadioInfoDialog>(host);
    QObject::connect(dialog.get(), &QDialog::finished, [this] { ++finished; });
    Run();
    const Bytes replies[] = {kEnabled, Text("AK3TN101T30C0XB"), kBuildStandard};
    for (int i = 0; i < c.answered; ++i) Answer(replies[i]);
    Answer(c.shortReply);
    ASSERT_EQ(messages.shown.size(), 1u) << c.answered;
    EXPECT_EQ(messages.shown[0].kind, CMessage::Kind::Warning);
    EXPECT_EQ(messages.shown[0].text, radio_info::kDataNotReceivedText);
    EXPECT_EQ(finished, 1);
    // With two good replies this is 3: the disabled state, 901 and 902. The request for 960 is
    // never made.
    EXPECT_EQ(host.requests.size(), static_cast<std::size_t>(c.answered + 1));
    // The hardware code had already arrived, yet its fields are empty: nothing read is shown when
    // the reading breaks off.
    EXPECT_EQ(Shown(CRadioInfoDialog::IDC_PRODUCT_TYPE), "");
  }
}

// The TEI is shown, not used: a reply too short to hold one shows the digits it holds.
TEST_F(RadioInfoDialogTest, AShortTeiReplyShowsWhatCame) {
  // The character '0' is the byte 0x30 and shows as "30". In the last case 0x3F gives 3 and then
  // '?', as F is no decimal digit.
  const struct {
    Bytes reply;
    const char* shown;
  } cases[] = {
      {{}, ""}, {{'0'}, "30"}, {{0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x3F}, "1234567890123?"}};
  for (const auto& c : cases) {
    dialog = std::make_unique<CRadioInfoDialog>(host);
    Run();
    for (const Bytes& reply : {kEnabled, Text("AK3TN101T30C0XB"), kBuildStandard, c.reply})
      Answer(reply);
    EXPECT_EQ(Shown(CRadioInfoDialog::IDC_TEI), c.shown);
    EXPECT_EQ(Shown(CRadioInfoDialog::IDC_PRODUCT_TYPE), "NXA5000 (With Keypad)");
    EXPECT_TRUE(dialog->OkButton()->isEnabled());
  }
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(finished, 0);
}

// The second byte alone marks the radio disabled. The dialog closes without asking for 901.
TEST_F(RadioInfoDialogTest, ADisabledRadioEndsTheReadingAfterItsAnswer) {
  Answer({0, 1});
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(host.requests, (std::vector<int>{radio::MSG_READ_DISABLED_STATE}));
}

TEST_F(RadioInfoDialogTest, ALinkThatIsNotIdleEndsTheReadingWithOneMessage) {
  Answer(kEnabled);
  // The link fails while 901 is outstanding. Its reply is good, but 902 is not requested after it,
  // so two requests remain the total.
  host.linkState = radio::LINK_DOWN;
  Answer(Text("AK3TN101T30C0XB"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, CMessage::Kind::Critical);
  EXPECT_EQ(messages.shown[0].text, "Programmer unable to communicate with radio.");
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(host.requests.size(), 2u);
}

// A link lost while the reading runs ends it with one message; once the reading is shown there
// is nothing to end: the dialog stays with what it read and adds no message.
TEST_F(RadioInfoDialogTest, ALostLinkEndsOnlyAReadingThatRuns) {
  Answer(kEnabled);
  host.linkState = radio::LINK_CLOSED;
  // Called with 901 still unanswered, so there is a reading to end.
  dialog->AbortComms();
  Run();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Programmer unable to communicate with radio.");
  EXPECT_EQ(finished, 1);

  messages.shown.clear();
  finished = 0;
  // The link must be idle again before the new dialog starts, or its reading would end at once.
  host.linkState = radio::LINK_IDLE;
  dialog = std::make_unique<CRadioInfoDialog>(host);
  QObject::connect(dialog.get(), &QDialog::finished, [this] { ++finished; });
  Run();
  for (const Bytes& reply : {kEnabled, Text("AK3TN101T30C0XB"), kBuildStandard, kTei})
    Answer(reply);
  host.linkState = radio::LINK_CLOSED;
  // The same call on the same closed link as above, but after the fourth reply: only the state of
  // the reading differs.
  dialog->AbortComms();
  Run();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(dialog->OkButton()->isEnabled());
  EXPECT_EQ(Shown(CRadioInfoDialog::IDC_PRODUCT_TYPE), "NXA5000 (With Keypad)");
}

TEST_F(RadioInfoDialogTest, ASilentRadioLeavesTheDialogClosable) {
  Answer(kEnabled);
  // The request for 901 ends without a reply. No further request follows, and OK is enabled so
  // that the user can leave; the dialog does not close by itself, so the click accounts for the
  // single finish.
  dialog->OnRequestEnded();
  EXPECT_TRUE(dialog->OkButton()->isEnabled());
  dialog->OkButton()->click();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(host.requests.size(), 2u);
}

}  // namespace
