#pragma once
// The user's leave to replace the open customisation. Only the one question "may the open
// customisation be replaced?" (CFileCommands::MayReplaceCustomisation) gives it, and every step
// that replaces the document takes it, so that no command (New, Open, Find File, a dropped file,
// Log Off and the next log-on, an upload, a conversion, the command line) can replace a modified
// customisation that the user did not agree to give up or that failed to save.

class ReplaceConsent {
 public:
  // Held by the command that asked, or handed on, never copied for later.
  ReplaceConsent(ReplaceConsent&&) = default;
  ReplaceConsent& operator=(ReplaceConsent&&) = default;
  ReplaceConsent(const ReplaceConsent&) = delete;
  ReplaceConsent& operator=(const ReplaceConsent&) = delete;

  // The user answered No to saving: the changes are given up with the customisation. A command
  // that then keeps the customisation after all (its file is refused) keeps them modified.
  bool GivesUpChanges() const { return m_givesUpChanges; }

 private:
  friend class CFileCommands;
  explicit ReplaceConsent(bool givesUpChanges) : m_givesUpChanges(givesUpChanges) {}

  bool m_givesUpChanges;
};
