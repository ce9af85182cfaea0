/*
 * Checks the text side of the request terminal: typed hexadecimal becomes a request or a refusal,
 * bytes become printed lines, and printed lines are taken apart again for saving. The line format
 * ties the parts together: RequestLine starts with the code, ReplyLine with "xx" in its place, and
 * LineToSave puts an entered code where that "xx" stands. The tests call free functions and share
 * no state.
 */
#include "radio/codec/TerminalRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(TerminalRequestTest, TypedRequestsThatAreSent) {
  struct Case {
    std::string code, data;
    std::uint8_t expectedCode;
    Bytes expectedData;
  };
  const Case cases[] = {
      {"9d", "03 85", 0x9D, {0x03, 0x85}},
      {" A1 ", "", 0xA1, {}},
      {"0x9D", "\t01   02 ", 0x9D, {0x01, 0x02}},
      {"01", "1G", 0x01, {0x01}},              // a piece is read up to its first other character
      {"01", "1FF 0x10", 0x01, {0xFF, 0x10}},  // only the low 8 bits are kept
      {"FF", Repeated("00 ", 256), 0xFF, Bytes(256, 0)},
      {"99", "01", 0x99, {0x01}},
  };
  for (const Case& c : cases) {
    const terminal::ParsedRequest parsed = terminal::ParseTypedRequest(c.code, c.data);
    // ASSERT, not EXPECT: the next lines dereference the request, so the test has to end here when
    // there is none.
    ASSERT_TRUE(parsed.request) << c.code << ": " << parsed.refusal;
    EXPECT_EQ(parsed.request->code, c.expectedCode) << c.code;
    EXPECT_EQ(parsed.request->data, c.expectedData) << c.code;
  }
}

TEST(TerminalRequestTest, RequestsTheLinkWouldRefuseAreNotSent) {
  struct Case {
    std::string code, data, refusal;
  };
  // The code is held to stricter rules than the data: "1FF" is refused here as a code, though as
  // data it is cut to FF. A data piece needs a digit at its start, so "zz" and "-2" are refused
  // where "1G" is read as 01.
  const Case cases[] = {
      {"", "01", "Enter a request code in hexadecimal (01 to FF) - not sent."},
      {"zz", "", "Request code \"zz\" is not a hexadecimal number from 01 to FF - not sent."},
      {"1FF", "", "Request code \"1FF\" is not a hexadecimal number from 01 to FF - not sent."},
      {"0", "", "Request code \"0\" is not a hexadecimal number from 01 to FF - not sent."},
      {"9D 01", "", "Request code \"9D 01\" is not a hexadecimal number from 01 to FF - not sent."},
      {"9D", "1 zz", "Invalid characters in hex"},
      {"9D", "01 -2", "Invalid characters in hex"},
      {"9D", Repeated("AB ", 300), "300 data bytes: a request carries at most 256 - not sent."},
      {"99", "", "Request 99 carries data: enter at least one data byte - not sent."},
  };
  for (const Case& c : cases) {
    const terminal::ParsedRequest parsed = terminal::ParseTypedRequest(c.code, c.data);
    EXPECT_FALSE(parsed.request) << c.code;
    EXPECT_EQ(parsed.refusal, c.refusal) << c.code;
  }
}

TEST(TerminalRequestTest, LinesHoldTwoUpperCaseDigitsAndABlankPerByte) {
  const std::uint8_t data[] = {0x03, 0x85};
  EXPECT_EQ(terminal::RequestLine(0xA1, nullptr, 0), "A1 ");
  EXPECT_EQ(terminal::RequestLine(0x9D, data, 2), "9D 03 85 ");
  EXPECT_EQ(terminal::ReplyLine(data, 2), "xx 03 85 ");
  EXPECT_EQ(terminal::ReplyLine(nullptr, 0), "xx ");
  // 20 bytes make 3 + 20 * 3 = 63 characters, more than the 50 that ListedText keeps. The
  // temporary vector lives until the whole statement ends, so its pointer holds during the call.
  const std::string longLine = terminal::ReplyLine(Bytes(20, 0x11).data(), 20);
  EXPECT_EQ(longLine.size(), 63u);
  EXPECT_EQ(terminal::ListedText(longLine), longLine.substr(0, 50));
}

TEST(TerminalRequestTest, SavedLinesSplitIntoCodeAndDataWhateverTheirLength) {
  struct Case {
    std::string line, code, data;
  };
  // The third character is the blank between code and data and belongs to neither. Lines of fewer
  // than three characters must still split, with empty data.
  const Case cases[] = {{"9D 01 02 ", "9D", "01 02 "},
                        {"A1 ", "A1", ""},
                        {"A1", "A1", ""},
                        {"9", "9", ""},
                        {"", "", ""},
                        {"9D 0", "9D", "0"}};
  for (const Case& c : cases) {
    const terminal::SavedLineParts parts = terminal::SplitSavedLine(c.line);
    EXPECT_EQ(parts.code, c.code) << c.line;
    EXPECT_EQ(parts.data, c.data) << c.line;
  }
}

TEST(TerminalRequestTest, SavingAReplyLineTakesTheEnteredCode) {
  // The entered code counts only for an "xx" line, so an empty one does no harm to a line that has
  // its own. "157" is read as hexadecimal, 343, which is above FF.
  EXPECT_EQ(terminal::LineToSave("xx 01 02 ", "9d"), "9D 01 02 ");
  EXPECT_EQ(terminal::LineToSave("xx ", "A1"), "A1 ");
  EXPECT_EQ(terminal::LineToSave("9D 01 02 ", ""), "9D 01 02 ");
  EXPECT_EQ(terminal::LineToSave("xx 01 02 ", "zz"), std::nullopt);
  EXPECT_EQ(terminal::LineToSave("xx 01 02 ", "157"), std::nullopt);
}

}  // namespace
