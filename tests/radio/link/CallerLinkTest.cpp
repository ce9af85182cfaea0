#include "radio/link/CallerLink.h"
#include "radio/link/PsMarshal.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/sim/StandardLetters.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using radio::CommsRequestBlock;

class RecordingChannel final : public radio::CommsChannel {
 public:
  bool PostRequest(CommsRequestBlock block) override {
    posted.push_back(std::move(block));
    return accept;
  }
  std::vector<CommsRequestBlock> posted;
  bool accept = true;
};

class CallerLinkTest : public testing::Test {
 protected:
  int Decode(std::uint32_t code, std::uint32_t value = 0,
             std::optional<Bytes> data = std::nullopt) {
    block = {code, value, std::move(data)};
    return ps.PsDecodeReply(&channel, block, reply);
  }
  void Handshake() { Decode(0); }
  // The link comes up, and an operation is issued a token on it.
  void ComeUp() {
    Handshake();
    ps.PsOpen(1, 7, 3);
    Decode(0x10110);
    channel.posted.clear();
    token = ps.IssueToken();
  }

  RecordingChannel channel;
  radio::CallerLink ps;
  CommsRequestBlock block;
  radio::PsReply reply;
  radio::LinkToken token;
};

TEST_F(CallerLinkTest, NothingIsSentBeforeTheHandshake) {
  EXPECT_EQ(ps.PsOpen(1, 7, 3), radio::LINK_CLOSED);
  EXPECT_TRUE(channel.posted.empty());
  Handshake();
  EXPECT_EQ(ps.PsOpen(1, 7, 3), radio::LINK_DOWN);
  ASSERT_EQ(channel.posted.size(), 1u);
  EXPECT_EQ(channel.posted[0].code, 0x00030701u);
}

TEST_F(CallerLinkTest, SendersBuildTheirCodeWords) {
  ComeUp();
  EXPECT_EQ(ps.PsSendWord(157, 901), radio::LINK_BUSY);
  EXPECT_EQ(channel.posted.back().code, 0x429D8503u);
  EXPECT_FALSE(channel.posted.back().data);
  EXPECT_EQ(ps.PsSendByte(152, 1, token), radio::LINK_BUSY);  // busy: nothing sent
  EXPECT_EQ(channel.posted.size(), 1u);
  Decode(0x40000000);
  EXPECT_EQ(ps.PsSendByte(152, 1, token), radio::LINK_BUSY);
  EXPECT_EQ(channel.posted.back().code, 0x41980001u);
  Decode(0x40000000);
  const Bytes data{9, 8, 7};
  ps.PsSendData(0x9C, 3, data.data(), token);
  EXPECT_EQ(channel.posted.back().code, 0x409C0000u);
  EXPECT_EQ(channel.posted.back().value, 3u);
  EXPECT_EQ(channel.posted.back().data, data);
}

TEST_F(CallerLinkTest, ARefusedRequestClosesTheClientLink) {
  ComeUp();
  channel.accept = false;
  EXPECT_EQ(ps.PsSend(0x21, token), radio::LINK_CLOSED);
}

// Requests that read go without a token; every other request, a code the program does not know
// among them, writes and needs a live one: without it nothing is posted and the link stays idle.
TEST_F(CallerLinkTest, OnlyReadsGoWithoutALiveToken) {
  ComeUp();
  const std::uint8_t reads[] = {0x01, 0x0A, 0x66, 0x7D, 0x97, 0x9B, 0x9D, 0xA1};
  for (const std::uint8_t code : reads) {
    EXPECT_EQ(ps.PsSend(code), radio::LINK_BUSY) << int(code);
    Decode(0x40000000);
  }
  channel.posted.clear();
  const std::uint8_t writes[] = {0x21, 0x65, 0x75, 0x98, 0x9A, 0x9C, 0xA3, 13, 39, 113, 0xF0};
  const radio::LinkToken none;
  for (const std::uint8_t code : writes) {
    EXPECT_EQ(ps.PsSend(code), radio::kRequestRefused) << int(code);
    EXPECT_EQ(ps.PsSendByte(code, 1, none), radio::kRequestRefused) << int(code);
    EXPECT_EQ(ps.PsSendWord(code, 2, none), radio::kRequestRefused) << int(code);
    EXPECT_EQ(ps.PsSendData(code, 1, writes, none), radio::kRequestRefused) << int(code);
  }
  EXPECT_TRUE(channel.posted.empty());
  EXPECT_EQ(ps.State(), radio::LINK_IDLE);
}

// Every change of the link ends every token issued before it, and so does its holder's end; a
// request built under such a token is refused whoever sends it, while a token issued on the link
// back carries its writes.
TEST_F(CallerLinkTest, ATokenEndsWithItsOperationAndWithEveryChangeOfTheLink) {
  struct Change {
    const char* name;
    std::function<void()> change;
  };
  const Change changes[] = {
      {"ended by its holder", [this] { ps.EndToken(token); }},
      {"link down and up",
       [this] {
         Decode(0x30000005);
         Decode(0x10110);
       }},
      {"link up again", [this] { Decode(0x10110); }},
      {"request aborted", [this] { Decode(0x50000001); }},
      {"link closed and opened",
       [this] {
         Decode(0x10000005);
         ps.PsOpen(1, 7, 3);
         Decode(0x10110);
       }},
      {"link restarted",
       [this] {
         ps.PsResetLink();
         Decode(0x10110);
       }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    ComeUp();
    const radio::LinkToken other = ps.IssueToken();
    int told = 0;
    ps.SetTokenEndObserver([&told] { ++told; });
    c.change();
    channel.posted.clear();
    EXPECT_FALSE(ps.IsLive(token));
    EXPECT_GE(told, 1);
    EXPECT_EQ(ps.PsSendByte(0x98, 1, token), radio::kRequestRefused);
    EXPECT_TRUE(channel.posted.empty());
    EXPECT_EQ(ps.PsSendWord(0x9D, 901, token), radio::LINK_BUSY) << "a read needs no token";
    Decode(0x40000000);
    // Only a token's own end leaves the others live.
    EXPECT_EQ(ps.IsLive(other), std::string(c.name) == "ended by its holder");
    const radio::LinkToken fresh = ps.IssueToken();
    EXPECT_EQ(ps.PsSendByte(0x98, 1, fresh), radio::LINK_BUSY);
    Decode(0x40000000);
    ps.SetTokenEndObserver({});
  }
}

// A block that is neither a change of the link nor comes while none is up (a reply, a radio's
// event) leaves the tokens live; the comms thread's end ends them.
// A write carries the count of link changes heard since the comms thread's handshake when its
// token was issued, which is what that thread counts as it tells them; a new comms thread starts
// the count anew and ends every token.
TEST_F(CallerLinkTest, AWriteCarriesTheLinkGenerationOfItsToken) {
  ComeUp();  // link up: one change
  ASSERT_EQ(ps.PsSend(0x21, token), radio::LINK_BUSY);
  EXPECT_EQ(channel.posted.back().linkGeneration, 1u);
  Decode(radio::REPLY_DATA);  // a reply is no change
  Decode(radio::REPLY_EVENT | radio::MSG_RADIO_EVENT, 1, Bytes{1});
  ASSERT_EQ(ps.PsSend(0x21, ps.IssueToken()), radio::LINK_BUSY);
  EXPECT_EQ(channel.posted.back().linkGeneration, 1u);
  for (const std::uint32_t change :
       {radio::REPLY_ABORTED, radio::REPLY_LINK_DOWN, radio::REPLY_CLOSED, 0x10110u})
    Decode(change);
  ASSERT_EQ(ps.PsSend(0x21, ps.IssueToken()), radio::LINK_BUSY);
  EXPECT_EQ(channel.posted.back().linkGeneration, 5u);

  const radio::LinkToken beforeRestart = ps.IssueToken();
  Decode(radio::REPLY_DATA);
  Handshake();
  EXPECT_FALSE(ps.IsLive(beforeRestart));
  Decode(0x10110);
  ASSERT_EQ(ps.PsSend(0x21, ps.IssueToken()), radio::LINK_BUSY);
  EXPECT_EQ(channel.posted.back().linkGeneration, 1u);
}

TEST_F(CallerLinkTest, RepliesAndEventsLeaveTokensLiveTheCommsThreadsEndDoesNot) {
  ComeUp();
  ps.PsSendWord(0x9D, 901);
  Decode(0x42001234);
  Decode(0x20000078, 2, Bytes{1, 2});
  Decode(0x49000003);
  EXPECT_TRUE(ps.IsLive(token));
  ps.Detach();
  EXPECT_FALSE(ps.IsLive(token));
}

TEST_F(CallerLinkTest, DecodesRepliesAndNotifications) {
  ComeUp();
  EXPECT_EQ(Decode(0x42001234), radio::LINK_IDLE);
  EXPECT_EQ(reply.event, 0);
  EXPECT_EQ(reply.count, 2);
  EXPECT_EQ(reply.data[0], 0x34);
  EXPECT_EQ(reply.data[1], 0x12);

  Decode(0x49000003);
  EXPECT_EQ(reply.event, -1);
  EXPECT_EQ(reply.count, 1);
  EXPECT_EQ(reply.data[0], 3);

  Decode(0x40000000, 5, Bytes{1, 2, 3, 4, 5});
  EXPECT_EQ(reply.count, 5);
  EXPECT_EQ(reply.data[4], 5);

  EXPECT_EQ(Decode(0x30000005), radio::LINK_DOWN);
  EXPECT_EQ(reply.event, 5);
  EXPECT_EQ(reply.data, nullptr);
  EXPECT_EQ(Decode(0x10110), radio::LINK_IDLE);
  EXPECT_EQ(reply.event, 272);
  EXPECT_EQ(Decode(0x20000078, 2, Bytes{1, 2}), radio::LINK_IDLE);
  EXPECT_EQ(reply.event, 0x78);
  EXPECT_EQ(Decode(0x50000001), radio::LINK_IDLE);
  EXPECT_EQ(Decode(0x10000005), radio::LINK_CLOSED);
  EXPECT_EQ(Decode(0x80000000), radio::LINK_CLOSED);
  EXPECT_EQ(reply.event, 0);
}

TEST(PsMarshal, ReadersConsumeOnlyWhatIsThere) {
  const Bytes source{0x12, 0x34, 0x56};
  std::size_t remaining = 3;
  std::uint16_t words[2] = {};
  EXPECT_EQ(radio::PsGetWords(source.data(), &remaining, words, 2), nullptr);
  EXPECT_EQ(remaining, 3u);
  EXPECT_EQ(radio::PsGetWords(source.data(), &remaining, words, 1), source.data() + 2);
  EXPECT_EQ(words[0], 0x1234);
  EXPECT_EQ(remaining, 1u);

  const Bytes record{0x1F, 0x41, 0x02, 0x03, 0x00, 0x08};
  remaining = record.size();
  radio::PsRecordHeader header;
  ASSERT_NE(radio::PsGetHeader(record.data(), &remaining, &header), nullptr);
  EXPECT_EQ(header.number, 8001);
  EXPECT_EQ(header.size, 8);
}

TEST(PsMarshal, BitValuesAreMaskedToTheirWidth) {
  Bytes source{0xFF, 0x34, 0x03, 0x21};
  std::size_t remaining = source.size();
  Bytes out(4);
  ASSERT_NE(radio::PsGetBits(source.data(), &remaining, out.data(), 2, 10), nullptr);
  EXPECT_EQ(out, (Bytes{0x03, 0x34, 0x03, 0x21}));
  EXPECT_EQ(remaining, 0u);
}

TEST(PsMarshal, RadioTextBecomesEightBitText) {
  const Bytes source{0x04, 0x10, 0x00, 0x41, 0x01, 0x02};
  std::size_t remaining = source.size();
  std::uint8_t text[3] = {};
  std::uint16_t wide[3] = {};
  ASSERT_NE(radio::PsGetText(source.data(), &remaining, text, wide, 6), nullptr);
  EXPECT_EQ(Bytes(text, text + 3), (Bytes{0xB0, 'A', '?'}));
  EXPECT_EQ(wide[0], 0x0410);
}

// Every character of the radio's 8-bit sets travels as its own UCS-2 character, the whole upper
// half of ISO 8859-5 (ё, №, § among them) included, and a Cyrillic one comes back as its byte.
TEST(PsMarshal, EveryCharacterOfTheRadiosEightBitSetsTravelsAsItself) {
  struct Case {
    int mode;
    const char* standardName;
  };
  for (const Case& c : {Case{1, "ISO-8859-1"}, Case{5, "ISO-8859-5"}}) {
    for (int b = 1; b < 256; ++b) {
      const std::uint8_t text[] = {static_cast<std::uint8_t>(b), 0};
      Bytes field(4, 0xEE);
      std::size_t room = field.size();
      radio::PsPutText(field.data(), &room, text, nullptr, 2, c.mode, 0);
      const auto letter = standard::Letter(c.standardName, static_cast<unsigned char>(b));
      ASSERT_TRUE(letter.has_value()) << b;
      EXPECT_EQ(field, (Bytes{static_cast<std::uint8_t>(*letter >> 8),
                              static_cast<std::uint8_t>(*letter & 0xFF), 0, 0}))
          << c.standardName << " " << b;
      if (c.mode != 5) continue;
      std::size_t remaining = 2;
      std::uint8_t back = 0;
      std::uint16_t wide = 0;
      radio::PsGetText(field.data(), &remaining, &back, &wide, 2);
      EXPECT_EQ(back, b);
    }
  }
  const Bytes yo{0x04, 0x51, 0x04, 0x01};
  std::size_t remaining = yo.size();
  std::uint8_t text[2] = {};
  std::uint16_t wide[2] = {};
  radio::PsGetText(yo.data(), &remaining, text, wide, 4);
  EXPECT_EQ(Bytes(text, text + 2), (Bytes{0xF1, 0xA1}));
}

TEST(PsMarshal, TextFieldsByMode) {
  const std::uint8_t text[] = {0xC0, 0x41, 0x00};
  const std::uint8_t wide[] = {0x04, 0x10, 0x00, 0x42};
  struct Case {
    int mode;
    Bytes expected;
  };
  const Case cases[] = {
      {5, {0x04, 0x20, 0x00, 0x41, 0x00, 0x00, 0x00, 0x00}},
      {1, {0x00, 0xC0, 0x00, 0x41, 0x00, 0x00, 0x00, 0x00}},
      {26, {0x04, 0x10, 0x00, 0x42, 0x00, 0x00, 0x00, 0x00}},
  };
  for (const Case& c : cases) {
    Bytes field(8, 0xEE);
    std::size_t room = field.size();
    EXPECT_EQ(radio::PsPutText(field.data(), &room, text, wide, 4, c.mode, sizeof wide),
              field.data() + 8);
    EXPECT_EQ(field, c.expected) << c.mode;
  }
  Bytes field(8, 0xEE);
  std::size_t room = field.size();
  EXPECT_EQ(radio::PsPutText(field.data(), &room, text, wide, 4, 7, sizeof wide), field.data());
  EXPECT_EQ(room, 8u);
}

}  // namespace
