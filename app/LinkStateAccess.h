#pragma once
// The frame's link state (LINK_CLOSED .. LINK_BUSY) as the session helpers read it, and set it
// for one file operation without the shown page being rebuilt.

class LinkStateAccess {
 public:
  virtual ~LinkStateAccess() = default;
  virtual int GetLinkState() const = 0;
  virtual void SetLinkStateQuietly(int state) = 0;
};
