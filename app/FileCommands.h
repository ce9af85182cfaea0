#pragma once
// The File commands that create, open and save the customisation, the dropped files, the
// Unicode-loss check and the Legacy/Replacement conversions, with what they keep of the files in
// use: the Unicode-text state, the Corvane export file and a radio software file chosen in Find
// File. The frame owns one. Every question to the user goes through CMessage or through the
// replaceable choosers below, so tests answer them.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/DocumentSnapshot.h"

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
    // The Warning dialog with OK and Cancel; true for OK.
    std::function<bool(const std::string& text)> confirm;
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

  // False when the user refused to lose the Unicode texts by saving to `path`.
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

  // Before the customisation is replaced (log-on of another user): a modified document is
  // saved when the user answers Yes and the save happens, dropped on No; false on Cancel or
  // when the save did not happen, and the document must then stay.
  bool SaveModified();

  // Opens `path` as the document unless it is already the open, unchanged one. False when
  // the load failed (the previous customisation stays).
  bool OpenDocumentFile(const std::string& path);

  // Copies `templatePath` over the installation's working copy untitled.cst, loads the template
  // without the radio, then opens the working copy, or `thenOpen` when given. NotCopied, with
  // nothing changed, when the working copy could not be written; Failed when a file did not
  // load, and the customisation was then reset.
  enum class TemplateLoad { Loaded, NotCopied, Failed };
  TemplateLoad LoadTemplate(const std::string& templatePath, const std::string& thenOpen = {});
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
  bool OpenWithoutRadio(const std::string& path);
  void OpenTemplate(const std::string& templatePath, bool unsavedChanges);
  // Find File asks to save even an unchanged customisation before it replaces it. Nothing on
  // Cancel, with the modified flag as it was; else whether changes the user did not save are
  // given up.
  std::optional<bool> AskSaveBeforeReplacing();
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
  void LayerBlankTemplate();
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
};
