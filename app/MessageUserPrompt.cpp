/*
 * Puts a question in an information box with OK and Cancel and reports whether OK was pressed.
 */
#include "app/MessageUserPrompt.h"

#include "app/Message.h"

bool CMessageUserPrompt::AskOkCancel(const std::string& text) {
  return CMessage::Info(text, mb::OKCANCEL) == IDOK;
}
