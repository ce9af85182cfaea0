// The radio user guide's session in virtual time: its printer is told exactly once at every
// end, with the radio's texts when it prints and without when the session ends another way.

#include <gtest/gtest.h>

#include <memory>

#include "FakeSession.h"
#include "radio/link/CommsRequest.h"
#include "radio/link/TransactionLayer.h"
#include "radio/session/ServiceSteps.h"

namespace {

using namespace session;
using namespace session_test;

struct GuideCall {
  bool print;
  std::string productType;
  std::string text960;
  std::string text970;
  bool operator==(const GuideCall&) const = default;
};

class ServiceStepsTest : public ::testing::Test {
 protected:
  ServiceStepsTest() { Reset(); }
  // A new engine with its link up, and no call of the printer yet.
  void Reset() {
    // The old engine goes first: the link it sets class-wide must not outlive it.
    steps_.reset();
    rig_.reset();
    rig_ = std::make_unique<SessionRig>();
    steps_ = std::make_unique<CServiceSteps>(rig_->engine);
    steps_->SetGuidePrinter([this](bool print, const std::string& type, const std::string& text960,
                                   const std::string& text970) {
      calls.push_back({print, type, text960, text970});
    });
    calls.clear();
    rig_->LinkUpQuietly();
  }
  // What the frame does after each step and each reply or link event.
  void Settle() {
    rig_->host.RunPosted();
    steps_->NoteEngineEvent();
  }
  void Answer(std::string text) { AnswerBytes(Bytes(text.begin(), text.end())); }
  void AnswerBytes(Bytes bytes) {
    rig_->comms.Reply(radio::MSG_READ_PARAMETER, std::move(bytes));
    steps_->NoteEngineEvent();
    Settle();
  }
  Bytes LastRead() const { return rig_->comms.requests.back().data; }

  std::unique_ptr<SessionRig> rig_;
  std::unique_ptr<CServiceSteps> steps_;
  std::vector<GuideCall> calls;
};

TEST_F(ServiceStepsTest, APortablesGuidePrintsWithItsThreeTexts) {
  steps_->StartRadioUserGuide();
  Settle();
  EXPECT_EQ(LastRead(), (Bytes{0x03, 0x85}));
  Answer("AK3TN101T30C0XB");
  EXPECT_EQ(LastRead(), (Bytes{0x03, 0xC0}));
  // The TEI comes as packed digits, as Radio Information reads it, cut to its 15 characters.
  AnswerBytes({0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x5F});
  EXPECT_EQ(LastRead(), (Bytes{0x03, 0xCA}));
  Answer(std::string("Variant 7\0junk", 14));
  EXPECT_EQ(calls, (std::vector<GuideCall>{{true, "AK3", "123456789012345", "Variant 7"}}));
  EXPECT_TRUE(rig_->Idle());
  EXPECT_TRUE(rig_->host.messages.empty());
}

// The guide prints the TEI it was given, however short: "0" from a radio without one, the
// digits of a part of one, or nothing.
TEST_F(ServiceStepsTest, AShortTeiReplyIsPrintedAsItCame) {
  const struct {
    Bytes reply;
    const char* printed;
  } cases[] = {{{}, ""}, {{'0'}, "0"}, {{0x12, 0x34, 0x5F}, "12345?"}};
  for (const auto& c : cases) {
    Reset();
    steps_->StartRadioUserGuide();
    Settle();
    Answer("AK3");
    AnswerBytes(c.reply);
    Answer("Variant 7");
    EXPECT_EQ(calls, (std::vector<GuideCall>{{true, "AK3", c.printed, "Variant 7"}}));
    EXPECT_TRUE(rig_->Idle());
    EXPECT_TRUE(rig_->host.messages.empty());
  }
}

TEST_F(ServiceStepsTest, EveryOtherEndCancelsThePrintOnce) {
  struct Case {
    const char* name;
    std::function<void()> end;  // after the product type was read as AK3
  };
  const Case cases[] = {
      {"failure reply", [&] { rig_->comms.Failure(radio::MSG_READ_PARAMETER, {1}); }},
      // The request waits for its radio as long as for a reply, then the guide ends.
      {"no reply",
       [&] {
         rig_->comms.Aborted();
         rig_->host.clock.Advance(radio::kReplyTimeoutMs);
       }},
      {"connection lost",
       [&] {
         rig_->comms.LinkDown();
         rig_->comms.Closed();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    steps_->StartRadioUserGuide();
    Settle();
    Answer("AK3");
    c.end();
    Settle();
    EXPECT_EQ(calls, (std::vector<GuideCall>{{false, "AK3", "", ""}}));
  }

  // A mobile radio, and a radio that cannot be reached at all.
  Reset();
  steps_->StartRadioUserGuide();
  Settle();
  Answer("BK1TS");
  EXPECT_EQ(calls, (std::vector<GuideCall>{{false, "BK1", "", ""}}));
  EXPECT_EQ(rig_->host.messages.back(),
            "The connected radio has not been recognized as a portable:\nThe Radio User Guide will "
            "not be printed.");

  calls.clear();
  rig_->comms.SetLinkState(radio::LINK_DOWN);
  steps_->StartRadioUserGuide();
  Settle();
  EXPECT_EQ(calls, (std::vector<GuideCall>{{false, "", "", ""}}));
  EXPECT_TRUE(rig_->Idle());
}

// Another client takes the replies: the outstanding poll is forgotten and its late reply finds
// the engine idle.
TEST_F(ServiceStepsTest, ACancelledPollLeavesTheEngineIdle) {
  rig_->engine.PollRadio();
  rig_->host.RunPosted();
  ASSERT_EQ(rig_->engine.CurrentStep(), STEP_POLL);
  rig_->engine.CancelPoll();
  EXPECT_TRUE(rig_->Idle());
  rig_->comms.Reply(radio::MSG_READ_PARAMETER, {'B', 'K', '1'});
  rig_->host.RunPosted();
  EXPECT_TRUE(rig_->Idle());
  // An operation is not a poll: it is left alone.
  steps_->StartRadioUserGuide();
  Settle();
  rig_->engine.CancelPoll();
  EXPECT_EQ(rig_->engine.CurrentStep(), STEP_GUIDE_PRODUCT_TYPE);
}

}  // namespace
