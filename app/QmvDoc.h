#pragma once
// The program's one document: the open customisation's store with the document state the
// file commands rely on: its path and title, the modified flag shown as "*" in the window
// title, and the open and save steps that serialise the store and report a failure instead of
// ending the program. A failed load keeps what the store held; a failed save keeps the
// document modified.

#include <functional>
#include <memory>
#include <string>

#include "model/CustomisationStore.h"

class CustomisationFileAccess;
class ReplaceConsent;

class CQmvDoc : public CustomisationStore {
 public:
  // Told after every change of the path or the modified flag, and after every serialisation
  // (the step that follows each load or save).
  struct Observer {
    std::function<void()> titleChanged;
    std::function<void()> afterSerialize;
  };

  // The first line of the message about a file that could not be loaded.
  static constexpr const char* kCorruptedFile =
      "The selected customisation file is corrupted or has invalid data within the file.";

  // Builds the store, which reads `ruleFile` (CRulesError when it cannot).
  CQmvDoc(const std::string& ruleFile, int accessLevel, CustomisationFileAccess& files);

  void SetObserver(Observer observer) { m_observer = std::move(observer); }

  // The store's rule defaults under the default name, with the user's leave to replace it.
  bool OnNewDocument(const ReplaceConsent& consent);
  // Loads `path` into the store and takes its name, with the user's leave to replace it. False,
  // with the customisation and the name as they were, after telling the user why: a name that
  // holds no file is refused as such, any other failure as a corrupted file.
  bool OnOpenDocument(const std::string& path, const ReplaceConsent& consent);
  // Saves the store to `path`. False, with the document unchanged and still modified, after
  // telling the user why.
  bool OnSaveDocument(const std::string& path);
  // Loads the file into this store without the document's own steps (download from a file).
  void SerializeStore(const std::string& path);

  const std::string& GetPathName() const { return m_strPathName; }
  void SetPathName(const std::string& path);
  // The file name without its folder, or "untitled" before the first file.
  std::string GetTitle() const;
  bool IsModified() const { return m_bModified; }
  void SetModifiedFlag(bool modified = true);

 private:
  void NotifyTitle();

  CustomisationFileAccess& m_files;
  Observer m_observer;
  std::string m_strPathName;
  bool m_bModified = false;
};
