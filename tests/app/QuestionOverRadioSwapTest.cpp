// A question of a radio operation left open while another radio takes the first one's place,
// with the real main frame offscreen against the simulated radio: the radio restarts its link by
// itself, or a new operation runs on the radio connected now before the old question is
// answered. Whatever the answer, the ended operation sends nothing more.

#include <gtest/gtest.h>

#include <QMessageBox>

#include <atomic>
#include <functional>
#include <memory>

#include "DialogScript.h"
#include "SimRadioFrameFixture.h"
#include "app/CustomisationUpload.h"
#include "app/FrameSession.h"
#include "app/Message.h"
#include "model/RawText.h"
#include "radio/session/DownloadSteps.h"
#include "radio/session/StepTable.h"

namespace {

using namespace sim_frame;

constexpr char kVoltageQuestion[] = "Radio Voltage is less than allowed minimum";
constexpr char kOtherSerial[] = "SIM-SERIAL-C0001";

bool Shows(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

class QuestionOverRadioSwapTest : public SimRadioFrameTest {
 protected:
  // The radio connected answers a low battery to the download's voltage read.
  void ConnectLowBattery() {
    Connect();
    radio.SetReply(radio::MSG_READ_RADIO_MODE, sim::SimReply::Ok({RADIO_MODE_ENGINEERING}));
    radio.SetReply(radio::MSG_READ_ADC, sim::SimReply::Ok({0, 0, 0}));
    messages.shown.clear();
  }
  void StartDownload() {
    frame->RadioSession().DownloadSteps().SetCommsDocument(&Doc());
    frame->RadioSession().Engine().Start(session::STEP_DOWNLOAD_HARDWARE_CODE);
  }
  // Radio C is behind the link now: another serial number, a good battery. It restarts its
  // link by itself, as a radio swapped in on the same adapter does, and is read.
  void SwapInRadioC() {
    customisation->SetValue(CParamIndex(23), kOtherSerial);
    customisation->InstallOn(radio);
    radio.SetReply(radio::MSG_READ_ADC, sim::SimReply::Ok({0, 200, 0}));
    m_swapRequest = radio.Requests().size();
    radio.RestartLink();
  }
  bool RadioCRead() const {
    const std::vector<sim::SimRequest> requests = radio.Requests();
    for (std::size_t i = m_swapRequest; i < requests.size(); ++i)
      if (requests[i].code == radio::MSG_READ_PARAMETER && requests[i].data == ReadOf(6001))
        return true;
    return false;
  }
  // Nothing of the download reached radio C, and nothing says it is complete.
  void ExpectDownloadEnded() {
    ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
    ExpectOnlyReadsSince(m_swapRequest);
    EXPECT_NE(frame->StatusPanes().Message(), "Customisation Download Complete");
  }

  // Downloads to the low-battery radio. Its voltage question is answered with what `answer`
  // gives once radio C has taken its place (after `beforeSwap`) and been read; every other box
  // with what `otherBox` gives. True once the question has been asked.
  bool DownloadAnsweredOverTheSwap(
      std::function<int()> answer, std::function<void()> beforeSwap = [] {},
      std::function<int(unsigned)> otherBox = [](unsigned) { return IDOK; }) {
    ConnectLowBattery();
    CMessage::SetPresenter([this, answer, beforeSwap, otherBox](CMessage::Kind kind,
                                                                const std::string& text,
                                                                unsigned flags) -> int {
      messages.shown.push_back({kind, text, flags});
      if (!Shows(text, kVoltageQuestion)) return otherBox(flags);
      m_asked = true;
      beforeSwap();
      SwapInRadioC();
      EXPECT_TRUE(WaitUntil([&] { return RadioCRead() && Idle(); }));
      return answer();
    });
    StartDownload();
    return WaitUntil([&] { return m_asked; });
  }

  std::size_t m_swapRequest = 0;
  bool m_asked = false;
};

class VoltageAnswerTest : public QuestionOverRadioSwapTest,
                          public ::testing::WithParamInterface<int> {};

// Each answer to the voltage question, given once radio C has restarted the link and been read.
TEST_P(VoltageAnswerTest, TheVoltageQuestionOutlivedByALinkRestartSendsNothing) {
  ASSERT_TRUE(DownloadAnsweredOverTheSwap([this] { return GetParam(); }));
  ExpectDownloadEnded();
  CMessage::SetPresenter({});
}

INSTANTIATE_TEST_SUITE_P(Answers, VoltageAnswerTest, ::testing::Values(IDYES, IDNO));

// Radio C is uploaded (read only) while the first radio's voltage question is still open; Yes then
// touches neither the upload nor radio C.
TEST_F(QuestionOverRadioSwapTest, AnAnswerAfterANewOperationStartedLeavesThatOperationAlone) {
  ASSERT_TRUE(DownloadAnsweredOverTheSwap([this] {
    Doc().SetModifiedFlag(false);  // no save prompt
    EXPECT_TRUE(frame->RadioSession().Upload().Start());
    EXPECT_TRUE(WaitUntil([&] {
      for (const sim::SimRequest& request : radio.Requests())
        if (request.code == radio::MSG_UPLOAD_CUSTOMISATION) return true;
      return false;
    }));
    return IDYES;
  }));
  ASSERT_TRUE(WaitUntil(
      [&] { return frame->StatusPanes().Message() == "Customisation Upload Complete" && Idle(); }));
  const std::vector<sim::SimRequest> requests = radio.Requests();
  for (std::size_t i = m_swapRequest; i < requests.size(); ++i)
    EXPECT_TRUE(requests[i].code == radio::MSG_UPLOAD_CUSTOMISATION ||
                requests[i].code == radio::MSG_READ_PARAMETER ||
                requests[i].code == radio::MSG_READ_DISABLED_STATE ||
                requests[i].code == radio::MSG_READ_PARAMETER_LIST)
        << "request " << i << ", code " << int(requests[i].code);
  EXPECT_EQ(RawText(Doc(), CParamIndex(23)), kOtherSerial);
  CMessage::SetPresenter({});
}

// Two questions stacked: radio C answers the reconnection's first read of its disabled state
// busy while the first radio's voltage question is open. Retry reads radio C on; Yes to the
// voltage question afterwards carries the ended download no further.
TEST_F(QuestionOverRadioSwapTest, ARetryAskedOfTheNewRadioStandsWhileTheOldQuestionIsOpen) {
  auto busyAnswers = std::make_shared<std::atomic<int>>(0);
  int retries = 0;
  ASSERT_TRUE(DownloadAnsweredOverTheSwap(
      [] { return IDYES; },
      [this, busyAnswers] {
        radio.SetResponder(radio::MSG_READ_DISABLED_STATE, [busyAnswers](const Bytes&) {
          return busyAnswers->fetch_add(1) == 0 ? sim::SimReply::Error(COMMS_FAIL_BUSY)
                                                : sim::SimReply::Ok({0, 0});
        });
      },
      [&retries](unsigned flags) {
        if ((flags & 0xF) != mb::RETRYCANCEL) return IDOK;
        ++retries;
        return IDRETRY;
      }));
  ExpectDownloadEnded();
  EXPECT_EQ(retries, 1);
  EXPECT_EQ(busyAnswers->load(), 2) << "the read the radio answered busy was sent again once";
  CMessage::SetPresenter({});
}

// The question's own box, a real one: the link restarting closes it, the cut-off message is
// shown, and nothing is sent to radio C once that message is closed.
TEST_F(QuestionOverRadioSwapTest, TheQuestionsBoxClosesWhenTheLinkRestarts) {
  ConnectLowBattery();
  CMessage::SetPresenter({});
  bool swapped = false;
  std::string cutOffText;
  DialogScript script;
  script
      .Then<QMessageBox>([&](QMessageBox& question) {
        EXPECT_TRUE(question.text().toStdString().find(kVoltageQuestion) != std::string::npos);
        SwapInRadioC();
        swapped = true;
      })
      // The question stays shown until the program has seen the link restart: the test never
      // answers it, however long that takes.
      .ThenWhen<QMessageBox>([&](QMessageBox& cutOff) {
        cutOffText = cutOff.text().toStdString();
        if (Shows(cutOffText, kVoltageQuestion)) return false;
        cutOff.accept();
        return true;
      });
  StartDownload();
  ASSERT_TRUE(WaitUntil([&] { return script.Finished() && RadioCRead(); }));
  ASSERT_TRUE(swapped);
  EXPECT_TRUE(Shows(cutOffText, "Cust Download Unsuccessful")) << cutOffText;
  ExpectDownloadEnded();
}

}  // namespace
