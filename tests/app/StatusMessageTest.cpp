// What the main window's message pane shows when pages and the radio side both have something
// to say.

#include "app/StatusMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char kDefaulted[] = "Param 3110: Value out of Range (Range:0 to 1)";
const char kNoPort[] = "No free comm ports";

class StatusMessageTest : public ::testing::Test {
 protected:
  std::vector<std::string> shown;
  CStatusMessage message{[this](const std::string& text) { shown.push_back(text); }};
};

// A value set to its default as a page is left: the commits that follow in the same action (the
// rest of the page's check, the next page's opening) and the radio's messages leave the message;
// the first clear after the user's next key or click takes it away.
TEST_F(StatusMessageTest, AMessageForTheUserStaysUntilTheUserActs) {
  message.ShowUserMessage(kDefaulted);
  message.ShowUserMessage("");
  message.ShowRadioMessage(kNoPort);
  message.ShowUserMessage("");
  EXPECT_EQ(message.Shown(), kDefaulted);

  message.UserActed();
  EXPECT_EQ(message.Shown(), kDefaulted);
  message.ShowUserMessage("");
  // What the radio said meanwhile is still true.
  EXPECT_EQ(message.Shown(), kNoPort);
  EXPECT_EQ(shown, (std::vector<std::string>{kDefaulted, kNoPort}));
  message.ShowUserMessage("");
  EXPECT_EQ(message.Shown(), "");
}

// While a page holds the user on a refused value its message stays, however often the user
// clicks; the radio's last word shows once the value is mended.
TEST_F(StatusMessageTest, WhileAPageHoldsItsMessageStays) {
  const std::string refused = "Param 3300[1][1]: Value out of Range";
  message.ShowUserMessage(refused);
  message.SetPageHolds(true);
  message.UserActed();
  message.ShowRadioMessage("Connection lost. Trying to re-initialize communications.");
  message.ShowRadioMessage(kNoPort);
  message.ShowUserMessage("");
  EXPECT_EQ(message.Shown(), refused);

  message.SetPageHolds(false);
  message.ShowUserMessage("");
  EXPECT_EQ(message.Shown(), kNoPort);
  // A radio message that took itself back leaves nothing waiting.
  message.ShowUserMessage(refused);
  message.SetPageHolds(true);
  message.ShowRadioMessage(kNoPort);
  message.ShowRadioMessage("");
  message.SetPageHolds(false);
  message.UserActed();
  message.ShowUserMessage("");
  EXPECT_EQ(message.Shown(), "");
}

// A hold's message has done its work when the hold ends (the value mended or set to its
// default): the clear that follows takes it away at once.
TEST_F(StatusMessageTest, AHoldsMessageGoesWhenTheHoldEnds) {
  message.ShowUserMessage("Param 1353: Value out of Range");
  message.SetPageHolds(true);
  message.ShowUserMessage("");
  EXPECT_EQ(message.Shown(), "Param 1353: Value out of Range");
  message.SetPageHolds(false);
  message.ShowUserMessage("");
  EXPECT_EQ(message.Shown(), "");
}

// Without a message for the user the radio's messages show at once, and a page's commit clears
// them as before.
TEST_F(StatusMessageTest, RadioMessagesShowWhileNoUserMessageStands) {
  message.ShowRadioMessage("Customisation Upload Complete");
  EXPECT_EQ(message.Shown(), "Customisation Upload Complete");
  message.ShowUserMessage("");
  EXPECT_EQ(message.Shown(), "");

  message.ShowUserMessage(kDefaulted);
  message.UserActed();
  message.ShowRadioMessage(kNoPort);
  EXPECT_EQ(message.Shown(), kNoPort);
}

// The messages of one action make one list: a value held after another was set to its default
// does not hide that one, and a message told twice shows once, while a hold's message gives way
// to the next. The hold keeps the list standing however often the user clicks; a message after
// the user acted starts a list of its own.
TEST_F(StatusMessageTest, TheMessagesOfOneActionAreToldTogether) {
  const std::string held = "Param 6825[1][1]: String Too Long";
  message.ShowUserMessage(kDefaulted);
  message.ShowUserMessage(kDefaulted);
  message.ShowUserMessage("Param 6825[1][1]: Value out of Range");
  message.SetPageHolds(true);
  message.ShowUserMessage(held);
  message.SetPageHolds(true);
  const std::string both = std::string(kDefaulted) + "; " + held;
  EXPECT_EQ(message.Shown(), both);
  message.UserActed();
  message.ShowUserMessage("");
  EXPECT_EQ(message.Shown(), both);

  message.SetPageHolds(false);
  message.ShowUserMessage("Param 6825[1][1]: Value out of Range");
  EXPECT_EQ(message.Shown(), "Param 6825[1][1]: Value out of Range");
}

}  // namespace
