// A radio operation's question really shown in the main frame while the cable is moved to
// another radio, or the program is closed: the question's box closes by itself, the user is told
// that the operation ended, and nothing of it reaches the radio connected now. (Every question of
// every operation against each way the radio changes, and each answer, is tested against the
// session engine in virtual time.)

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "SimRadioFrameFixture.h"
#include "app/CustomisationUpload.h"
#include "app/FrameSession.h"
#include "app/Message.h"
#include "app/PromptDialogs.h"
#include "model/RawText.h"
#include "platform/qt/ProgramText.h"
#include "radio/session/DownloadSteps.h"
#include "radio/session/StepTable.h"

namespace {

using namespace sim_frame;

constexpr char kVoltageQuestion[] = "Radio Voltage is less than allowed minimum";

// Acts on each box the program shows, from within the box's own event loop, as a user would.
class ShownBoxes {
 public:
  explicit ShownBoxes(std::function<void(QDialog&)> act) : m_act(std::move(act)) {
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) m_act(*box);
    });
    m_timer.start(5);
  }

 private:
  std::function<void(QDialog&)> m_act;
  QTimer m_timer;
};

// Yes to a question, as a user who has read the message that came meanwhile gives it.
void AnswerYes(QDialog& box) {
  if (auto* message = qobject_cast<QMessageBox*>(&box))
    message->button(QMessageBox::Yes)->click();
  else
    box.accept();
}

std::string TextOf(QDialog& box) {
  const auto* message = qobject_cast<QMessageBox*>(&box);
  return message ? platform::qt::ToProgramText(message->text()).text : std::string();
}

class OpenQuestionTest : public SimRadioFrameTest {
 protected:
  void SetUp() override {
    SimRadioFrameTest::SetUp();
    CMessage::SetPresenter({});  // the boxes themselves are shown
    other = std::make_unique<sim::SimCustomisation>(dir.path().toStdString() + "/TestRule.dat");
    other->SetValue(CParamIndex(23), "SN77777");
    other->SetValue(CParamIndex(960), "777777777777777");
    other->SetValue(CParamIndex(1210), "5");
  }

  // The question `box` is open: the cable goes to radio C, which asks for the link.
  void MoveTheCable() {
    other->InstallOn(radio);
    movedAt = radio.Requests().size();
    radio.RestartLink();
  }
  // Radio C has been read as a radio newly connected, and the program rests.
  bool SecondRadioRead() const { return movedAt > 0 && Count(ReadOf(6001)) == 2 && Idle(); }
  bool QuestionShown() const { return question && question->isVisible(); }
  // A question still open after the user was told is answered Yes.
  void AnsweredOnceTold(QDialog& box) {
    if (!told.empty()) AnswerYes(box);
  }
  // A box that is not the question tells the user something: kept, then closed with OK.
  void Told(QDialog& box) {
    told.push_back(TextOf(box));
    questionOpenWhenTold = questionOpenWhenTold || QuestionShown();
    box.accept();
  }

  std::unique_ptr<sim::SimCustomisation> other;
  std::size_t movedAt = 0;
  QPointer<QDialog> question;
  bool asked = false;
  std::vector<std::string> told;
  bool questionOpenWhenTold = false;
};

TEST_F(OpenQuestionTest, TheVoltageQuestionClosesWhenTheCableIsMovedAndTheRadioBackGetsNothing) {
  Connect();
  radio.SetReply(radio::MSG_READ_ADC, sim::SimReply::Ok({0, 0, 0}));
  ShownBoxes boxes([&](QDialog& box) {
    if (TextOf(box).find(kVoltageQuestion) == std::string::npos) return Told(box);
    if (asked) return AnsweredOnceTold(box);
    asked = true;
    question = &box;
    MoveTheCable();
  });
  frame->RadioSession().DownloadSteps().SetCommsDocument(&Doc());
  frame->RadioSession().Engine().Start(session::STEP_DOWNLOAD_HARDWARE_CODE);
  ASSERT_TRUE(WaitUntil([&] { return asked && !QuestionShown() && SecondRadioRead(); }));

  EXPECT_FALSE(questionOpenWhenTold) << "the question closed before the user was told";
  EXPECT_EQ(told, std::vector<std::string>{
                      "The link to the radio was lost while the radio was being prepared for the "
                      "customisation.\nCust Download Unsuccessful: nothing was written to the "
                      "radio. Download the customisation again."});
  ExpectOnlyReadsSince(movedAt);
  EXPECT_NE(frame->StatusPanes().Message(), "Customisation Download Complete");
}

// The upload's question about a parameter this program does not know, in its own dialog, with
// the adapter pulled out and plugged into radio C: the open customisation stays as it was.
TEST_F(OpenQuestionTest, TheUnknownParameterQuestionClosesWhenTheAdapterIsMovedAndTheOpenOneStays) {
  UseAdapterName();
  Connect();
  SetRawText(Doc(), CParamIndex(1210), "7");
  Doc().SetModifiedFlag(false);  // no save prompt first
  Bytes list = customisation->ParameterListReply();
  list.insert(list.end(), {9990 >> 8, 9990 & 0xFF, 2, 0, 0, 4});
  radio.SetReply(radio::MSG_READ_PARAMETER_LIST, sim::SimReply::Segmented(list));
  ShownBoxes boxes([&](QDialog& box) {
    if (!qobject_cast<CYesToAllDialog*>(&box)) return Told(box);
    if (asked) return AnsweredOnceTold(box);
    asked = true;
    question = &box;
    radio.Unplug();
    other->InstallOn(radio);
    movedAt = radio.Requests().size();
    radio.Plug();
  });
  frame->RadioSession().Upload().Start();
  ASSERT_TRUE(WaitUntil([&] { return asked && !QuestionShown() && SecondRadioRead(); }));

  EXPECT_FALSE(questionOpenWhenTold);
  ASSERT_EQ(told.size(), 1u) << testing::PrintToString(told);
  EXPECT_NE(told[0].find("Customisation Upload Unsuccessful"), std::string::npos) << told[0];
  EXPECT_EQ(RawText(Doc(), CParamIndex(1210)), "7") << "the open customisation is kept";
  ExpectOnlyReadsSince(movedAt);
  EXPECT_NE(frame->StatusPanes().Message(), "Customisation Upload Complete");
}

// The program closed while the voltage question is open: the question closes, the close says what
// it stopped, and nothing more is sent to the radio.
TEST_F(OpenQuestionTest, ClosingTheProgramClosesTheQuestionAndSendsNothingMore) {
  Connect();
  radio.SetReply(radio::MSG_READ_ADC, sim::SimReply::Ok({0, 0, 0}));
  std::size_t closedAt = 0;
  bool closed = false;
  ShownBoxes boxes([&](QDialog& box) {
    if (TextOf(box).find(kVoltageQuestion) == std::string::npos) return Told(box);
    if (asked) return AnsweredOnceTold(box);
    asked = true;
    question = &box;
    Doc().SetModifiedFlag(false);
    closedAt = radio.Requests().size();
    // From the question's event loop, as the window manager's close comes: the close's own box
    // is then answered too.
    QTimer::singleShot(0, [&] { closed = frame->close(); });
  });
  frame->RadioSession().DownloadSteps().SetCommsDocument(&Doc());
  frame->RadioSession().Engine().Start(session::STEP_DOWNLOAD_HARDWARE_CODE);
  ASSERT_TRUE(WaitUntil([&] { return asked && !QuestionShown() && !told.empty(); }));
  RunPostedEvents();

  EXPECT_TRUE(closed);
  EXPECT_FALSE(questionOpenWhenTold);
  ASSERT_EQ(told.size(), 1u) << testing::PrintToString(told);
  EXPECT_EQ(told[0].rfind("Closing the program stopped the radio operation", 0), 0u) << told[0];
  EXPECT_EQ(radio.Requests().size(), closedAt);
}

}  // namespace
