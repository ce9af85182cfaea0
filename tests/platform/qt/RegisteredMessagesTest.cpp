/*
 * Tests messages that are registered by name and posted to Qt objects as events. A name gets a
 * number, a post queues an event with that number and two arguments, and the receiver unpacks it
 * once the event loop runs.
 */
#include "platform/qt/RegisteredMessages.h"

#include <gtest/gtest.h>

#include <vector>

#include "QtTestApp.h"

namespace {

using namespace platform::qt;

struct Received {
  int id;
  quintptr wParam;
  qintptr lParam;
};

class Receiver : public QObject {
 public:
  std::vector<Received> received;
  // AsRegisteredMessage gives null for other events, which must go on to QObject so that its own
  // handling still works.
  bool event(QEvent* e) override {
    if (const RegisteredMessageEvent* m = AsRegisteredMessage(e)) {
      received.push_back({m->Id(), m->WParam(), m->LParam()});
      return true;
    }
    return QObject::event(e);
  }
};

TEST(RegisteredMessages, OneNumberPerName) {
  const int comms = RegisterMessage("TrelmaCommsControl");
  const int validation = RegisterMessage("TrelmaLevel2Validation");
  EXPECT_GE(comms, QEvent::User);
  EXPECT_NE(comms, validation);
  EXPECT_EQ(RegisterMessage("TrelmaCommsControl"), comms);
  EXPECT_EQ(RegisteredMessageName(validation), "TrelmaLevel2Validation");
  // A number without a registration has an empty name.
  EXPECT_EQ(RegisteredMessageName(QEvent::User + 1), "");
}

TEST(RegisteredMessages, PostingIsQueuedAndCarriesItsArguments) {
  TestApp();
  Receiver receiver;
  const int id = RegisterMessage("TrelmaInitComms");
  // The negative argument shows that lParam keeps its sign, where wParam is unsigned.
  ASSERT_TRUE(PostRegisteredMessage(&receiver, id, 7, -3));
  EXPECT_TRUE(receiver.received.empty());  // not delivered before the event loop runs
  QCoreApplication::processEvents();
  ASSERT_EQ(receiver.received.size(), 1u);
  EXPECT_EQ(receiver.received[0].id, id);
  EXPECT_EQ(receiver.received[0].wParam, 7u);
  EXPECT_EQ(receiver.received[0].lParam, -3);
}

TEST(RegisteredMessages, UnregisteredNumbersAndNullTargetsAreRefused) {
  TestApp();
  Receiver receiver;
  EXPECT_FALSE(PostRegisteredMessage(&receiver, QEvent::User + 1));
  EXPECT_FALSE(PostRegisteredMessage(nullptr, RegisterMessage("TrelmaExecuteCmdLine")));
  // Running the loop proves that the refused post left nothing in the queue.
  QCoreApplication::processEvents();
  EXPECT_TRUE(receiver.received.empty());
  // The type number alone does not make a registered message: a plain QEvent in the user range is
  // turned down.
  QEvent plain(QEvent::User);
  EXPECT_EQ(AsRegisteredMessage(&plain), nullptr);
}

}  // namespace
