/*
 * Reads the first two bytes of a radio reply as flags, non-zero meaning set, and shows at most one
 * warning.
 */
#include "app/TerminalDisabledWarning.h"

#include "app/Message.h"
#include "app/core/RadioIdentity.h"

bool CheckTerminalDisabled(int replyStatus, const std::string& data, int accessLevel) {
  if (replyStatus == -1 || data.size() < 2) return false;
  const auto text = TerminalDisabledText(data[0] != 0, data[1] != 0, accessLevel);
  if (!text) return false;
  CMessage::Warning(*text);
  return true;
}
