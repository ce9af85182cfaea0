#pragma once
// What the security pages need of the main frame, which outlives them: the choices made for the
// next security update (the PIN, its kind and the "Enable Update" ticks), the radio's security
// state as last read, the link, and the requests that write security data or one key into the
// radio. The requests are posted: they run once the page's own event is done.

struct SecuritySelections;

class CSecurityHost {
 public:
  virtual ~CSecurityHost() = default;

  virtual SecuritySelections& Selections() = 0;
  // -1 unknown; else bits 0 and 1 of the radio's security setting: bit 0 PIN entry disabled,
  // bit 1 master PIN change via the programmer enabled.
  virtual int PinEntryState() const = 0;
  // The client link state (0 closed, 1 down, 2 idle, 3 request outstanding).
  virtual int LinkState() const = 0;
  // Mask: 1 the security setting, 2 the master PIN, 4 the master reset PIN.
  virtual void PostProgramSecurity(int mask) = 0;
  // One SCK record of the open customisation, 0 to 31.
  virtual void PostProgramSsckKey(int key) = 0;

  bool RadioLinked() const { return LinkState() == 2 || LinkState() == 3; }
};

// The main frame's host of the security pages, which its radio session puts in place while it
// exists; null without a main frame.
CSecurityHost* FrameSecurityHost();
void SetFrameSecurityHost(CSecurityHost* host);
