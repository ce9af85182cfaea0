// A radio that withholds a part of its identity once, when the session is prepared or when it is
// checked after a relink, is still the session's radio: the parts both reads gave tell it.

#include <gtest/gtest.h>

#include "AlignSessionFixture.h"

namespace align_frame {
namespace {

constexpr std::uint8_t kRefused = 1;

struct WithheldOnce {
  const char* name;
  int parameter;
  bool whenPrepared;  // else at the check after the relink
};

class IdentityOnceTest : public AlignSessionTest,
                         public ::testing::WithParamInterface<WithheldOnce> {
 protected:
  void SetUp() override {
    AlignSessionTest::SetUp();
    UseAdapterName();
  }
};

TEST_P(IdentityOnceTest, TheSameRadioKeepsItsSession) {
  const WithheldOnce& c = GetParam();
  if (c.whenPrepared)
    alignmentRadio.RefuseRead(static_cast<std::uint16_t>(c.parameter), kRefused, 1);
  OpenSession("AK1TS0000000123");
  if (!c.whenPrepared)
    alignmentRadio.RefuseRead(static_cast<std::uint16_t>(c.parameter), kRefused, 1);
  const int reads = Count(ReadOf(970));
  PullOut();
  PlugIn();
  ASSERT_TRUE(WaitUntil([&] { return Count(ReadOf(970)) > reads && Idle(); }));
  EXPECT_FALSE(answered.Shown("not the radio of this alignment session"));
  EXPECT_NE(tool->GetAlignParamStore(), nullptr);
  EXPECT_TRUE(Enabled(cmd::RxAlignmentParameters));
}

INSTANTIATE_TEST_SUITE_P(Reads, IdentityOnceTest,
                         ::testing::Values(WithheldOnce{"SerialWhenPrepared", 970, true},
                                           WithheldOnce{"TeiWhenPrepared", 960, true},
                                           WithheldOnce{"SerialWhenChecked", 970, false},
                                           WithheldOnce{"TeiWhenChecked", 960, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace align_frame
