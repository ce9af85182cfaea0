/*
 * Answers both requests that need an open customisation with the same message and does nothing
 * else.
 */
#include "app/UserDocumentActions.h"

#include "app/Message.h"
#include "app/core/StartupActions.h"

void CNoDocumentActions::OpenCommandLineFile(const std::string&) {
  CMessage::Info(kFunctionNotAvailableText);
}

void CNoDocumentActions::StartSaveAsUser() { CMessage::Info(kFunctionNotAvailableText); }
