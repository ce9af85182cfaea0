#pragma once
// The File menu's software commands: Download Radio Software (with or without an upload
// first), Upgrade Radio (upload, software, restore) and Download GPS Software. They ask the
// user, read the files and start the session engine's software steps; as the steps' host they
// choose the software file and put the steps' questions and confirmation to the user.

#include <memory>
#include <optional>
#include <string>

#include "radio/session/SoftwareDownloadHost.h"

class CCustomisationUpload;
class CDownloadSteps;
class CFileCommands;
class CQmvApp;
class CSessionEngine;
class CSoftwareSteps;
class CustomisationStore;
class FrameWindow;

class CSoftwareDownloadCommands final : public SoftwareDownloadHost {
 public:
  // The upload reads the radio's customisation before a software download that keeps it, and
  // the customisation download writes it back after an upgrade; the file commands may have
  // chosen the software file already (Find File).
  CSoftwareDownloadCommands(FrameWindow& frame, CQmvApp& app, CSessionEngine& engine,
                            CCustomisationUpload& upload, CDownloadSteps& download,
                            CFileCommands& files);
  ~CSoftwareDownloadCommands() override;

  void OnDownloadRadioSoftware();
  void OnUpgradeRadio();
  void OnDownloadGpsSoftware();

  // Whether the open customisation's radio takes GPS software (the command's enabling).
  static bool GpsSoftwareFitted(CustomisationStore* document);

  CSoftwareSteps& Steps() const { return *m_steps; }

  // SoftwareDownloadHost
  std::optional<std::string> ChooseSoftwareFile() override;
  bool AskYesNo(const std::string& text) override;
  bool ConfirmSoftware(const SoftwareConfirmation& values) override;
  // The installation's folder, where the program keeps its working files.
  std::string RestoreCopyFolder() const override;
  std::string DocumentProductType() const override;
  CustomisationStore* RestoredCustomisation() const override;

 private:
  // Reads the radio's customisation first; the software download follows it, and with
  // `restore` the customisation is written back once the radio has restarted.
  void UploadBeforeSoftware(bool restore);

  FrameWindow& m_frame;
  CQmvApp& m_app;
  CSessionEngine& m_engine;
  CCustomisationUpload& m_upload;
  CDownloadSteps& m_download;
  CFileCommands& m_files;
  std::unique_ptr<CSoftwareSteps> m_steps;
};
