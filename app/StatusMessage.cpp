#include "app/StatusMessage.h"

void CStatusMessage::ShowUserMessage(const std::string& text) {
  if (!text.empty()) {
    Show(text);
    m_userMessage = true;
    m_heldMessage = false;
    m_userActed = false;
    return;
  }
  if (UserMessageStands()) return;
  // The user's message goes; what the radio said meanwhile is still true.
  Show(m_userMessage ? m_waitingRadioMessage.value_or("") : "");
  m_userMessage = false;
  m_waitingRadioMessage.reset();
}

void CStatusMessage::ShowRadioMessage(const std::string& text) {
  if (UserMessageStands()) {
    m_waitingRadioMessage = text;
    return;
  }
  Show(text);
  m_userMessage = false;
  m_waitingRadioMessage.reset();
}

void CStatusMessage::SetPageHolds(bool holds) {
  m_pageHolds = holds;
  if (holds && m_userMessage) m_heldMessage = true;
}

void CStatusMessage::Show(const std::string& text) {
  m_shown = text;
  m_show(text);
}
