// What tells two radios apart: the serial number and TEI as the replies give them, and whether
// two identities are one radio's.

#include <gtest/gtest.h>

#include <vector>

#include "radio/session/RadioIdentity.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Checks how identities are read from raw replies and then compared. The reply readers turn a
// success flag, bytes and a length into text, with an empty string for anything unusable. The
// comparison relies on that: an empty field counts as not given, so it neither matches nor
// contradicts.
TEST(RadioIdentity, TwoRadiosAreOneOnlyWhenWhatBothGaveAgrees) {
  struct Case {
    const char* name;
    RadioIdentity first;
    RadioIdentity now;
    RadioMatch match;
  };
  // One differing field outweighs an equal one, as in the second and third rows. CannotTell is for
  // pairs with no field filled on both sides, such as a serial number only before and a TEI only
  // now.
  const Case cases[] = {
      {"same serial and TEI",
       {"SN12345", "123456789012345"},
       {"SN12345", "123456789012345"},
       RadioMatch::Same},
      {"another TEI",
       {"SN12345", "123456789012345"},
       {"SN12345", "123456789012346"},
       RadioMatch::Other},
      {"another serial",
       {"SN12345", "123456789012345"},
       {"SN77777", "123456789012345"},
       RadioMatch::Other},
      {"same TEI, no serial back",
       {"SN12345", "123456789012345"},
       {"", "123456789012345"},
       RadioMatch::Same},
      {"same serial, no TEI back",
       {"SN12345", "123456789012345"},
       {"SN12345", ""},
       RadioMatch::Same},
      {"serial before, TEI back", {"SN12345", ""}, {"", "123456789012345"}, RadioMatch::CannotTell},
      {"nothing back", {"SN12345", "123456789012345"}, {}, RadioMatch::CannotTell},
      {"nothing before", {}, {"SN12345", "123456789012345"}, RadioMatch::CannotTell},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MatchRadio(c.first, c.now), c.match);
  }
}

TEST(RadioIdentity, RepliesGiveTheSerialNumberAndTeiOrNothing) {
  using radio_identity::SerialNumberOfReply;
  using radio_identity::TeiOfReply;
  // The zeros after the text are padding and must not end up in the string, or equal serial
  // numbers would compare as different.
  const Bytes serial = {'S', 'N', '1', '2', '3', '4', '5', 0, 0, 0};
  EXPECT_EQ(SerialNumberOfReply(true, serial.data(), serial.size()), "SN12345");
  EXPECT_EQ(SerialNumberOfReply(false, serial.data(), serial.size()), "");
  const Bytes blanks = {' ', ' ', 0};
  EXPECT_EQ(SerialNumberOfReply(true, blanks.data(), blanks.size()), "");

  // Each byte holds two digits, high half first: 0x12 gives "12", and the last byte 0x5F gives "5"
  // with its F dropped, so eight bytes make 15 digits.
  const Bytes tei = {0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x5F};
  EXPECT_EQ(TeiOfReply(true, tei.data(), tei.size()), "123456789012345");
  EXPECT_EQ(TeiOfReply(false, tei.data(), tei.size()), "");
  EXPECT_EQ(TeiOfReply(true, tei.data(), 7), "") << "a short reply is no TEI";
  const Bytes unset(8, 0xFF);
  EXPECT_EQ(TeiOfReply(true, unset.data(), unset.size()), "");
  // Fifteen zero digits are well formed but still count as no TEI; otherwise two radios answering
  // so would match as one.
  const Bytes zeros = {0, 0, 0, 0, 0, 0, 0, 0x0F};
  EXPECT_EQ(TeiOfReply(true, zeros.data(), zeros.size()), "");

  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ((RadioIdentity{"SN12345", "123456789012345"}.Describe()),
            "serial number SN12345, TEI 123456789012345");
  EXPECT_EQ((RadioIdentity{"", "123456789012345"}.Describe()), "TEI 123456789012345");
  EXPECT_FALSE(RadioIdentity{}.IsKnown());
}

}  // namespace
