#include "app/StatusMessage.h"

#include <algorithm>

namespace {

constexpr char kSeparator[] = "; ";

std::string Joined(const std::vector<std::string>& messages) {
  std::string text;
  for (const std::string& message : messages) text += (text.empty() ? "" : kSeparator) + message;
  return text;
}

}  // namespace

// A message in the action of those shown joins them, but for a hold's message (the last one),
// which has given way to what came after it; after the user acted a message starts a list of
// its own.
void CStatusMessage::ShowUserMessage(const std::string& text) {
  if (!text.empty()) {
    if (!m_userMessage || m_userActed)
      m_actionMessages.clear();
    else if (m_heldMessage)
      m_actionMessages.pop_back();
    m_heldMessage = false;
    if (std::find(m_actionMessages.begin(), m_actionMessages.end(), text) == m_actionMessages.end())
      m_actionMessages.push_back(text);
    Show(Joined(m_actionMessages));
    m_userMessage = true;
    m_userActed = false;
    return;
  }
  if (UserMessageStands()) return;
  // The user's message goes; what the radio said meanwhile is still true.
  Show(m_userMessage ? m_waitingRadioMessage.value_or("") : "");
  m_userMessage = false;
  m_actionMessages.clear();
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
