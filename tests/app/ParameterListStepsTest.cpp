// The connected radio's parameter list fits the open customisation to the radio: on every
// reconnection and after a file is opened with the link idle, what the radio lacks is hidden.

#include <gtest/gtest.h>

#include <algorithm>

#include "SimRadioFrameFixture.h"
#include "app/FileCommands.h"

namespace {

using namespace sim_frame;

constexpr std::uint16_t kLacking = 3800;  // talk-group folders, which this radio does not list

class ParameterListStepsTest : public SimRadioFrameTest {
 protected:
  // Connects to a radio whose list lacks `kLacking`.
  void ConnectWithoutFolders() {
    customisation->InstallOn(radio);
    const Bytes full = customisation->ParameterListReply();
    Bytes list;
    for (std::size_t at = 0; at + 6 <= full.size(); at += 6)
      if ((full[at] << 8 | full[at + 1]) != kLacking)
        list.insert(list.end(), full.begin() + at, full.begin() + at + 6);
    ASSERT_LT(list.size(), full.size());
    radio.SetReply(radio::MSG_READ_PARAMETER_LIST, sim::SimReply::Segmented(list));
    frame->StartCommsThread();
    ASSERT_TRUE(WaitUntil([&] { return frame->StatusPanes().LinkText() == "R"; }));
    ASSERT_TRUE(WaitUntil([&] { return Count(ReadOf(6001)) == 1 && Idle(); }));
  }
  int ListReads() const {
    const auto requests = radio.Requests();
    return static_cast<int>(
        std::count_if(requests.begin(), requests.end(), [](const sim::SimRequest& request) {
          return request.code == radio::MSG_READ_PARAMETER_LIST;
        }));
  }
};

TEST_F(ParameterListStepsTest, TheReconnectionHidesWhatTheRadioDoesNotList) {
  ASSERT_TRUE(Doc().IsParameterVisible(CParamIndex(kLacking, 0)));
  ConnectWithoutFolders();
  EXPECT_EQ(ListReads(), 1);
  EXPECT_FALSE(Doc().IsParameterVisible(CParamIndex(kLacking, 0)));
  EXPECT_TRUE(Doc().IsParameterVisible(CParamIndex(3860)));
  EXPECT_TRUE(Texts().empty()) << Texts().front();
}

TEST_F(ParameterListStepsTest, AFileOpenedWithTheLinkIdleIsFittedToTheRadioAndItsKeyMaterialRead) {
  ConnectWithoutFolders();
  const int keyMaterialReads = Count(ReadOf(6001));
  const std::optional<ReplaceConsent> consent = frame->FileCommands().MayReplaceCustomisation();
  ASSERT_TRUE(consent);
  ASSERT_EQ(frame->FileCommands().LoadTemplate(dir.path().toStdString() + "/English.ctt", *consent),
            CFileCommands::TemplateLoad::Loaded);
  ASSERT_TRUE(WaitUntil(
      [&] { return ListReads() == 2 && Count(ReadOf(6001)) == keyMaterialReads + 1 && Idle(); }));
  EXPECT_FALSE(Doc().IsParameterVisible(CParamIndex(kLacking, 0)));
  EXPECT_TRUE(Texts().empty()) << Texts().front();
}

}  // namespace
