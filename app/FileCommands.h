#pragma once
// The File commands that create, open and save the customisation, the dropped files, the
// check that a save keeps every letter and the Legacy/Replacement conversions, with what they keep
// of the files in use: the Unicode-text state, the Corvane export file and a radio software file
// chosen in Find File. The frame owns one. Every question to the user goes through CMessage or
// through the replaceable choosers below, so tests answer them.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/DocumentSnapshot.h"
#include "app/ReplaceConsent.h"

class CQmvApp;
class CQmvDoc;
class FrameWindow;
class LinkStateAccess;
struct SecuritySelections;

// One entry of a file dialog's type list: "Customisation (*.cst)" and "*.cst".
struct FileFilter {
  std::string name;
  std::string pattern;
};

class CFileCommands {
 public:
  struct Choosers {
    // The path chosen in the open or save dialog; "" for Cancel.
    std::function<std::string(const std::vector<FileFilter>& filters)> openPath;
    std::function<std::string(const std::vector<FileFilter>& filters)> savePath;
    // The template chosen in the New File dialog from the installation's templates; "" for
    // Cancel.
    std::function<std::string(const std::vector<std::string>& templates,
                              const std::string& blankTemplate)>
        newTemplate;
    // The file chosen in the Find File dialog; "" for Cancel.
    std::function<std::string()> findFile;
  };

  // Starts a step of the radio session (the parameter-list check after a load, the Corvane
  // export).
  using SessionStarter = std::function<void(int step)>;

  // File New clears the security pages' choices.
  CFileCommands(CQmvApp& app, FrameWindow& frame, LinkStateAccess& link,
                SecuritySelections& security, SessionStarter startSession);

  // Replaces the dialogs (tests); a missing chooser keeps the dialog.
  void SetChoosers(Choosers choosers);

  void OnFileNew();
  void OnFileOpen();
  // Find File: browses for a file and opens it by its kind (OpenFoundFile).
  void OnFindFile();
  // A customisation is opened, a template becomes a new customisation as in File New, a radio
  // software file is handed to the software download; anything else is refused.
  void OpenFoundFile(const std::string& path);
  // Save As Corvane: with an idle link, asks for the export file and starts the session step
  // that reads the radio's parameter list and writes the file.
  void OnSaveAsCorvane();
  void OnDropFiles(const std::vector<std::string>& paths);
  void OnLegacyToReplacement();
  void OnReplacementToLegacy();

  // The save commands with the hardware code to save with (the radio's, or the store's own).
  void DoFileSave(const std::string& hardwareCode);
  void DoFileSaveAs(const std::string& hardwareCode);

  // False, after telling the user, when a save to `path` would lose letters of the customisation's
  // texts (a file of 8-bit texts where a text keeps letters its code page lacks).
  bool CheckUnicodeLoss(const std::string& path);
  // Unicode-text state of the file in use: 0 off, 1 watching, 2 Unicode text met.
  int GetUnicodeState() const { return m_nUnicodeState; }
  void SetUnicodeState(int state) { m_nUnicodeState = state; }
  void SetUnicodeStateFromPath(const std::string& path);

  // The Corvane export file that the session's step 38 writes after its parameter-list check.
  const std::string& ExportFile() const { return m_strExportFile; }
  // A radio software file for the next radio software download, which takes it once.
  void SetPresetSoftwareFile(const std::string& path) { m_presetSoftwareFile = path; }
  std::optional<std::string> TakePresetSoftwareFile() {
    return std::exchange(m_presetSoftwareFile, {});
  }
  // The step after every load or save.
  void AfterFileLoadedOrSaved();

  // How the one question is put.
  enum class ReplaceQuestion {
    SaveChanges,        // "Save changes to ...?" of a modified customisation
    SaveEvenUnchanged,  // the same of an unchanged one too (Find File)
    RevertToSaved,      // the open file chosen again: "Do you want to revert to the saved file"
  };
  // The one question every command that replaces the open customisation asks, and closing the
  // window: may the open customisation be replaced? Leave without asking for an unchanged one.
  // For a modified one, Yes saves it (Save As for an unnamed one) and gives leave only when it
  // was saved; No gives leave to drop the changes; Cancel, a failed save and a cancelled Save As
  // give none, and the customisation stays as it was.
  std::optional<ReplaceConsent> MayReplaceCustomisation(
      ReplaceQuestion question = ReplaceQuestion::SaveChanges);

  // Log Off asks the one question before the user goes, and holds its leave for what follows:
  // the next user's customisation, or the program's end when nobody logs on. False (Cancel, a
  // failed save, a cancelled Save As) holds nothing.
  bool HoldLeaveForNextUser();
  // The leave Log Off holds, taken once; without one the question is asked.
  std::optional<ReplaceConsent> TakeHeldLeaveOrAsk();

  // Opens `path` as the document unless it is already the open, unchanged one. False when
  // the load failed (the previous customisation stays).
  bool OpenDocumentFile(const std::string& path, const ReplaceConsent& consent);

  // Copies `templatePath` over the installation's working copy untitled.cst, loads the template
  // without the radio, then opens the working copy, or `thenOpen` when given. NotCopied, with
  // nothing changed, when the working copy could not be written (the user is told when the
  // template is no file or cannot be read); Failed when a file did not load. Once copied, the
  // customisation is replaced by a new untitled one first, so that a template that fails to load
  // never leaves the old file's name over other values.
  enum class TemplateLoad { Loaded, NotCopied, Failed };
  TemplateLoad LoadTemplate(const std::string& templatePath, const ReplaceConsent& consent,
                            const std::string& thenOpen = {});
  // The installation's blank template.
  std::string BlankTemplatePath() const;

  // The open dialog of File Open with its file types; "" for Cancel.
  std::string ChooseFileToOpen();

  // The file types File Open and Save As offer at the logged-on access level.
  std::vector<FileFilter> OpenFilters() const;
  std::vector<FileFilter> SaveFilters() const;

 private:
  CQmvDoc* Document() const;
  bool IsRadioConnected() const;
  std::string InstallationFile(const std::string& name) const;
  // Copies `templatePath` over the working copy untitled.cst; false when that failed.
  bool CopyOverWorkingFile(const std::string& templatePath) const;
  // Loads a template with the link state forced closed, so that its after-load step reads
  // nothing from the radio. False when it did not load.
  bool OpenWithoutRadio(const std::string& path, const ReplaceConsent& consent);
  void OpenTemplate(const std::string& templatePath, const ReplaceConsent& consent);
  // "Save changes to ...?" of a modified customisation, saved on Yes. Nothing for Cancel, a failed
  // save or a cancelled Save As; else whether the changes stay unsaved (No).
  std::optional<bool> AskToSaveChanges();
  // What File Open does beside loading the file, by the file's hardware code.
  struct OpenPlan {
    bool readRulesOfBand = false;  // no radio: the file's band became current
    bool bandDiffered = false;     // the connected radio's band differs from the file's
    bool noteChange = false;       // the file's code gives way to the radio's
  };
  // The checks of File Open before the customisation changes, with the notices of what the
  // file's code changes. Throws the refusal text.
  OpenPlan PrepareOpen(const std::string& path);
  // What a failed File Open puts back.
  struct OpenedFile {
    CDocumentSnapshot document;
    bool modified;
    std::string radioType;
    std::string radioBand;
  };
  void LayerBlankTemplate(const ReplaceConsent& consent);
  void RestoreAfterFailedOpen(const OpenedFile& previous, bool replaced);
  void MarkAllTabGroupsValidated();
  void ConvertLegacy(bool toReplacement);

  CQmvApp& m_app;
  FrameWindow& m_frame;
  LinkStateAccess& m_link;
  SecuritySelections& m_security;
  SessionStarter m_startSession;
  Choosers m_choosers;
  int m_nUnicodeState = 0;
  std::string m_strExportFile;
  std::optional<std::string> m_presetSoftwareFile;
  std::optional<ReplaceConsent> m_heldLeave;
};
