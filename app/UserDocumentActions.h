#pragma once
// What log-on, Log Off and the user commands need of the open customisation. The document
// implements it and hands it to the frame's user host; until a document exists the host uses
// CNoDocumentActions.

#include <string>

class UserDocumentActions {
 public:
  virtual ~UserDocumentActions() = default;

  // Log Off, after the tab checks: may the open customisation be replaced? A modified one is
  // saved on Yes, given up on No. False (Cancel, a failed save, a cancelled Save As) keeps the
  // customisation as it is and the user logged on; true holds the leave for what follows (the
  // next log-on, or the program's end when nobody logs on).
  virtual bool MayReplaceForLogOff() = 0;

  // After a successful log-on: copy the blank template over "untitled.cst" in the installation
  // directory, open the template with the link state closed, then open "untitled.cst", or,
  // when `userCustomisation` is not empty (a Quick Access user), that file instead. After a Log
  // Off it replaces the customisation with the leave Log Off got; otherwise it asks for it.
  // When the template cannot be copied: at start-up the open document stays as it is; after a
  // Log Off (`afterLogOff`) the store is rebuilt from its rule defaults and titled "untitled",
  // so that the previous user's customisation does not stay open.
  virtual void ResetForUser(const std::string& userCustomisation, bool afterLogOff) = 0;

  // The store's visibility and editing follow the logged-on user's level.
  virtual void SetStoreAccessLevel(int accessLevel) = 0;

  // The file named on the command line, as a full path.
  virtual void OpenCommandLineFile(const std::string& path) = 0;

  // A new Quick Access user: the Save As User flow (the radio's hardware code is read, then
  // CFrameUserHost::ShowSaveAsUser offers the user list and saves "<name>.cst").
  virtual void StartSaveAsUser() = 0;
};

// Used while no document is attached: there is nothing to save or reset, and what needs a
// customisation tells the user it is not available.
class CNoDocumentActions : public UserDocumentActions {
 public:
  bool MayReplaceForLogOff() override { return true; }
  void ResetForUser(const std::string&, bool) override {}
  void SetStoreAccessLevel(int) override {}
  void OpenCommandLineFile(const std::string& path) override;
  void StartSaveAsUser() override;
};
