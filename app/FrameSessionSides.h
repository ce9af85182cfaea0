#pragma once
// The main frame's sides that the radio session and its operations work through.

class CFrameProgress;
class FrameLink;
class FrameMessages;
class FrameWindow;
struct SecuritySelections;

struct FrameSessionSides {
  FrameWindow& window;
  FrameMessages& messages;
  FrameLink& link;
  CFrameProgress& progress;
  // What the security pages ask the next download to write.
  SecuritySelections& security;
};
