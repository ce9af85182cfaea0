// The radio an alignment session belongs to: how it is named to the user, whatever the radio
// gave of its identity, and when the radio connected must be read again.

#include <gtest/gtest.h>

#include "alignment/AlignSessionRadio.h"
#include "radio/link/CommsRequest.h"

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

// Only a link that goes down or closes can bring another radio back; the session's radio is read
// again then, and a session that has ended on another radio has none.
TEST(AlignSessionRadioTest, OnlyALostLinkLeavesTheRadioToBeConfirmed) {
  CAlignSessionRadio session;
  session.Open({"BK1TS0000000009", "123456789012345", "SN1"});
  for (const int state : {radio::LINK_BUSY, radio::LINK_IDLE}) {
    session.NoteLinkState(state);
    EXPECT_EQ(session.ToConfirm(), nullptr) << state;
  }
  for (const int state : {radio::LINK_DOWN, radio::LINK_CLOSED}) {
    session.Confirm();
    session.NoteLinkState(state);
    EXPECT_EQ(session.ToConfirm(), session.Identity()) << state;
  }
  session.Forget();
  session.Confirm();
  EXPECT_EQ(session.Identity(), nullptr);
  EXPECT_EQ(session.ToConfirm(), nullptr);
}

}  // namespace
