#pragma once
// What the Radio Information dialog needs of the main frame: the link's state, the three
// kinds of request it sends, the frame's check of a disabled terminal and the size the rule
// file gives the TEI.

#include <cstddef>
#include <string>

class QWidget;

class CRadioInfoDialog;

class RadioInfoHost {
 public:
  virtual ~RadioInfoHost() = default;

  // The client link state (LINK_IDLE is the only state in which a request is sent).
  virtual int LinkState() const = 0;
  // The requests; each stores the link state the send returns as the frame's.
  virtual void ReadDisabledState() = 0;
  virtual void ReadParameter(int number) = 0;
  // Warns that the terminal is disabled when the disabled-state reply says so; true then.
  virtual bool CheckTerminalDisabled(const std::string& reply) = 0;
  // The characters of the TEI text: the size the rule file gives parameter 960.
  virtual std::size_t TeiCharacters() const = 0;
  // The dialog while it is open, nullptr when it closes: it takes the replies and link events
  // meanwhile (good replies go to OnCommsReply, failures end in AbortComms, a request that
  // ended without a reply to OnRequestEnded).
  virtual void SetRadioInfoDialog(CRadioInfoDialog* dialog) = 0;
  // Replaces an open debug terminal by a new one owned by `owner` (the frame when null), so that
  // it follows who takes the replies and stays usable beside a modal dialog.
  virtual void RecreateDebugTerminal(QWidget* owner) = 0;
};
