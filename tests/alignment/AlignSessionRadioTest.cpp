// The radio an alignment session belongs to: how it is read and named to the user, whatever the
// radio gave of its identity, and when the radio connected must be read again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alignment/AlignSessionRadio.h"
#include "radio/link/CallerLink.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/AlignComms.h"
#include "tests/radio/link/LinkBlocks.h"

namespace {

TEST(AlignSessionRadioTest, ARadioIsNamedByWhatItGaveOfItsIdentity) {
  const struct {
    AlignRadioIdentity radio;
    const char* named;
  } cases[] = {
      {{"BK1TS0000000009", "123456789012345", "SN1"},
       "BK1TS0000000009 (TEI 123456789012345, serial number SN1)"},
      {{"BK1TS0000000009", "", "SN1"}, "BK1TS0000000009 (serial number SN1)"},
      {{"BK1TS0000000009", "0", ""}, "BK1TS0000000009 (TEI 0)"},
      {{"", "", ""}, "of unknown hardware code"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.radio.Describe(), c.named);
}

// The radio pads its replies with zero bytes: what it gives is read without them, so that every
// message names the radio cleanly. A read it withholds (no data) leaves its part empty.
TEST(AlignSessionRadioTest, TheRepliesAreReadWithoutTheRadiosPadding) {
  const auto bytes = [](const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
  };
  const std::vector<std::uint8_t> code = bytes(std::string("BK1TS0000000000\0\0", 17));
  const std::vector<std::uint8_t> tei = {0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x5F};
  const std::vector<std::uint8_t> serial = bytes(std::string("SN1\0\0\0", 6));
  AlignRadioIdentity read;
  read.Take(901, 17, code.data());
  read.Take(960, 8, tei.data());
  read.Take(970, 6, serial.data());
  EXPECT_EQ(read, (AlignRadioIdentity{"BK1TS0000000000", "123456789012345", "SN1"}));
  const AlignRadioIdentity other{"BK1TS0000000000", "123456789012999", ""};
  for (const bool ended : {true, false}) {
    const std::string text = AnotherRadioText(read, other, ended);
    EXPECT_EQ(text.find('\0'), std::string::npos) << text;
    EXPECT_NE(text.find("radio BK1TS0000000000"), std::string::npos) << text;
  }

  AlignRadioIdentity withheld = read;
  withheld.Take(960, 0, nullptr);
  withheld.Take(970, 0, nullptr);
  EXPECT_EQ(withheld, (AlignRadioIdentity{"BK1TS0000000000", "", ""}));
  EXPECT_FALSE(withheld.TellsRadiosApart());
  EXPECT_EQ(HardwareCodeAloneText(withheld).find('\0'), std::string::npos);
}

// Every notice of the link going or coming back (up, down, closed, or a request ended without its
// reply), whichever client took it, ends the session's token and leaves the session's radio to be
// read again; a reply or a radio event does not. The radio confirmed gives the session a new
// token, and the session, its pages and boxes go on. A session that has ended on another radio
// has neither radio nor token, and what belonged to it has ended.
TEST(AlignSessionRadioTest, EveryChangeOfTheLinkLeavesTheRadioToBeConfirmed) {
  radio::CallerLink link;
  CAlignComms::SetCallerLink(&link);
  const auto deliver = [&link](const radio::CommsRequestBlock& block) {
    radio::PsReply reply;
    link.PsDecodeReply(nullptr, block, reply);
  };
  CAlignSessionRadio session;
  session.Open({"BK1TS0000000009", "123456789012345", "SN1"}, link.IssueToken());
  const auto owner = session.Owner();
  deliver(link_test::ReplyBlock(radio::REPLY_DATA, 157, {'S', 'N', '1'}));
  deliver(link_test::ReplyBlock(radio::REPLY_EVENT, 0x78, {1, 2}));
  EXPECT_EQ(session.ToConfirm(), nullptr);
  EXPECT_TRUE(link.IsLive(session.Token()));
  for (const std::uint32_t notice : {radio::REPLY_LINK_UP | 0x10000 | 512, radio::REPLY_LINK_DOWN,
                                     radio::REPLY_CLOSED, radio::REPLY_ABORTED}) {
    session.Confirm();
    EXPECT_EQ(session.ToConfirm(), nullptr);
    const radio::LinkToken before = session.Token();
    EXPECT_TRUE(link.IsLive(before));
    deliver({notice, 0, std::nullopt});
    EXPECT_EQ(session.ToConfirm(), session.Identity()) << std::hex << notice;
    EXPECT_FALSE(link.IsLive(session.Token())) << std::hex << notice;
    EXPECT_TRUE(owner()) << "the session goes on";
    session.Confirm();
    EXPECT_NE(session.Token(), before);
    EXPECT_TRUE(link.IsLive(session.Token()));
  }
  const radio::LinkToken last = session.Token();
  session.Forget();
  EXPECT_EQ(session.Identity(), nullptr);
  EXPECT_EQ(session.ToConfirm(), nullptr);
  EXPECT_FALSE(link.IsLive(last));
  EXPECT_FALSE(owner());
  CAlignComms::SetCallerLink(nullptr);
}

}  // namespace
