// A session's questions and pages open while the session ends on another radio, through the window
// against the simulated alignment radio: the save question of Close Session and of Close
// Alignment Tool, and a wizard page. The cable goes to radio B (the session's hardware code,
// another TEI and serial number), which asks for the link and is read: the session ends on it,
// what was open closes, its answer saves and writes nothing, and radio B is only read.

#include <gtest/gtest.h>

#include <QPointer>

#include <condition_variable>
#include <mutex>
#include <string>

#include "AlignSessionFixture.h"
#include "alignment/qt/AlignPlainPage.h"

namespace align_frame {
namespace {

constexpr char kSessionCode[] = "BK1TS0000000009";
constexpr char kAnotherRadio[] =
    "The radio connected now is not the radio of this alignment session";

class SessionEndTest : public AlignSessionTest {
 protected:
  void SetUp() override {
    AlignSessionTest::SetUp();
    OpenSession(kSessionCode);
    radioB.SetHardwareCode(kSessionCode);
    radioB.SetTei("123456789012999");
    radioB.SetParameter(970, {'S', 'N', '9'});
    radioB.SetEngineeringMode(true);
  }
  void TearDown() override {
    AlignSessionTest::TearDown();
    radioB.DetachFrom(radio);
  }

  // The cable goes to radio B, which asks for the link; true once the session has ended on it.
  bool MoveToRadioB() {
    alignmentRadio.DetachFrom(radio);
    radioB.AttachTo(radio);
    radio.RestartLink();
    return WaitUntil([&] { return answered.Shown(kAnotherRadio); });
  }
  void ExpectRadioBOnlyRead() const {
    for (const sim::SimRequest& request : radioB.Requests())
      EXPECT_TRUE(radio::IsReadRequest(request.code)) << int(request.code);
  }

  AlignmentRadio radioB{kSessionCode};
};

class SaveQuestionTest : public SessionEndTest, public testing::WithParamInterface<int> {};

// Yes to the save question, given once the session has ended on radio B, prepares, saves and
// restarts nothing.
TEST_P(SaveQuestionTest, TheSaveQuestionOutlivedByTheSessionSavesNothing) {
  bool asked = false;
  answered.whileAsked = [&](const std::string& text) {
    if (asked || text.find("Save Alignment Data to Radio") == std::string::npos) return;
    asked = true;
    EXPECT_TRUE(MoveToRadioB());
  };
  Run(GetParam());
  ASSERT_TRUE(asked);
  ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
  ExpectRadioBOnlyRead();
  EXPECT_EQ(tool->GetAlignParamStore(), nullptr);
  EXPECT_TRUE(answered.Shown("Its alignment values were not saved in radio"));
}

INSTANTIATE_TEST_SUITE_P(Closes, SaveQuestionTest,
                         testing::Values(cmd::CloseAlignSession, cmd::CloseAlignmentTool));

// The Tx wizard's first page is open as the session ends on radio B: the page closes and the
// wizard goes no further, so no bias page writes into radio B.
TEST_F(SessionEndTest, AWizardPageClosesWhenTheSessionEnds) {
  QPointer<QDialog> page;
  bool moved = false;
  DialogScript script;
  script.Then<CAlignPlainPage>([&](CAlignPlainPage& shown) {
    page = &shown;
    moved = MoveToRadioB();
    EXPECT_TRUE(WaitUntil([&] { return !page || !page->isVisible(); })) << "the page closed";
  });
  Run(cmd::AlignTx);
  ASSERT_TRUE(script.Finished());
  EXPECT_TRUE(moved);
  ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
  ExpectRadioBOnlyRead();
  EXPECT_FALSE(Enabled(cmd::AlignTx));
}

// Holds the radio's answer to the read of its TEI until released, so that the tool's own check of
// the radio back is still reading when the user answers. Gone, it leaves the reads to `answering`.
class HeldTeiRead {
 public:
  HeldTeiRead(sim::SimRadio& radio, AlignmentRadio& answering)
      : m_radio(radio), m_answering(answering) {
    radio.SetResponder(157, [this, &answering](const sim::Bytes& data) {
      if (data == ReadOf(960)) {
        std::unique_lock lock(m_mutex);
        ++m_held;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_released; });
      }
      return answering.Answer(157, data);
    });
  }
  ~HeldTeiRead() {
    Release();
    m_radio.SetResponder(157, [&answering = m_answering](const sim::Bytes& data) {
      return answering.Answer(157, data);
    });
  }
  bool Holding() {
    std::lock_guard lock(m_mutex);
    return m_held > 0;
  }
  void Release() {
    std::lock_guard lock(m_mutex);
    m_released = true;
    m_changed.notify_all();
  }

 private:
  sim::SimRadio& m_radio;
  AlignmentRadio& m_answering;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  int m_held = 0;
  bool m_released = false;
};

class SaveDuringTheCheckTest : public SessionEndTest, public testing::WithParamInterface<bool> {};

// The radio's link restarts while "Save Alignment Data to Radio ?" is open, and Yes is given while
// the tool is still reading the radio back: the save waits for that reading. The session's radio
// is saved; radio B is only read, and the user is told.
TEST_P(SaveDuringTheCheckTest, YesWhileTheRadioBackIsReadWaitsForTheReading) {
  const bool sameRadio = GetParam();
  AlignmentRadio& back = sameRadio ? alignmentRadio : radioB;
  std::unique_ptr<HeldTeiRead> held;
  answered.whileAsked = [&](const std::string& text) {
    if (held || text.find("Save Alignment Data to Radio") == std::string::npos) return;
    if (!sameRadio) {
      alignmentRadio.DetachFrom(radio);
      radioB.AttachTo(radio);
    }
    held = std::make_unique<HeldTeiRead>(radio, back);
    radio.RestartLink();
    EXPECT_TRUE(WaitUntil([&] { return held->Holding(); })) << "the tool reads the radio back";
  };
  Run(cmd::CloseAlignSession);
  ASSERT_TRUE(held);
  held->Release();
  if (sameRadio) {
    EXPECT_TRUE(WaitUntil([&] { return alignmentRadio.IsSaved(); }));
  } else {
    EXPECT_TRUE(WaitUntil([&] { return answered.Shown(kAnotherRadio); }));
    ExpectRadioBOnlyRead();
  }
  EXPECT_TRUE(WaitUntil([&] { return Idle(); })) << "nothing is left waiting";
}

INSTANTIATE_TEST_SUITE_P(Radios, SaveDuringTheCheckTest, testing::Bool());

}  // namespace
}  // namespace align_frame
