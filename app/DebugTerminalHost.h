#pragma once
// What the debug terminal needs of the main frame: sending a typed request as its own, handing
// typed bytes to the frame's routing as a radio reply, and knowing the terminal's role.

#include <cstdint>
#include <vector>

class DebugTerminalHost {
 public:
  virtual ~DebugTerminalHost() = default;

  // Sends the request as the terminal's own: to the radio in the Programmer role; in the Radio
  // role it is listed in the terminal instead. Returns the client link state of the send.
  virtual int SendRequest(std::uint8_t code, const std::vector<std::uint8_t>& data) = 0;
  // Hands the bytes to the frame's reply routing as a good reply, with `newState` as the link
  // state after it: in the Radio role they reach the client that waits for the radio.
  virtual void RouteAsReply(const std::vector<std::uint8_t>& data, int newState) = 0;
  // The terminal's role changed; in the Radio role it takes every request of the program.
  virtual void SetEmulatingRadio(bool emulating) = 0;
};
