#pragma once
// The main frame's registered messages ("TrelmaCommsControl", ...): each part installs the
// handler of its own and posts what it needs handled once the current event is done.

#include <functional>

class FrameMessages {
 public:
  // In the order they are registered.
  enum FrameMessage {
    CommsControl,
    StatusBarDefaultButton,
    InitComms,
    ExecuteCmdLine,
    StartCommsSession,
    Level2Validation,
    FrameMessageCount
  };
  using MessageHandler = std::function<void()>;

  virtual ~FrameMessages() = default;

  virtual void SetMessageHandler(FrameMessage message, MessageHandler handler) = 0;
  virtual bool PostFrameMessage(FrameMessage message) = 0;
};
