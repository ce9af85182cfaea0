#pragma once
// The software downloads of the session engine. The radio software download (steps 49 to 54)
// loads the software file, reads the radio's hardware code and build text, checks the file
// against them, asks the user to confirm, brings the radio into code-download mode and sends
// the image; after an upgrade's download the engine waits for the radio to come back and
// restores the customisation, which a file keeps meanwhile. The GPS software download (steps 86,
// 84, 85 and 87) sends the GPS flash loader and application in engineering mode and reboots the
// radio.
//
// A software file that cannot be loaded, or whose download type the program cannot send, is
// refused before any request reaches the radio.

#include "radio/software/GpsSoftware.h"
#include "radio/software/SoftwareDownloadChecks.h"
#include "radio/software/SoftwareImage.h"

#include <optional>
#include <string>

class CSessionEngine;
class SoftwareDownloadHost;

class CSoftwareSteps {
 public:
  CSoftwareSteps(CSessionEngine& engine, SoftwareDownloadHost& host);

  // Download Radio Software (also the step an upload before software goes on to).
  void StartSoftwareDownload();
  // Download GPS Software with its two files read; the caller has checked them.
  void StartGpsDownload(software::GpsSoftware files);

 private:
  void RegisterSoftwareDownload();
  void RegisterGpsDownload();
  void RegisterCutOffs();
  // Step 49 before its request: the file is chosen and loaded; false when the operation ended.
  bool LoadSoftwareFile();
  // Step 51 before its request: the checks and the confirmation; false when the operation ended.
  bool CheckAndConfirm();
  // Before an upgrade's software, which wipes the radio's customisation: the customisation read
  // from the radio is kept in a file; false when it could not be, and the operation ended.
  bool KeepRestoreCopy();
  void OnImageSent();
  // Ends the software download before the image was sent, after a refusal or a No: nothing more
  // goes to the radio, and an upgrade ends with it.
  void EndBeforeImage();

  CSessionEngine& m_engine;
  SoftwareDownloadHost& m_host;
  software::CSoftwareImage m_image;
  // What the radio told of itself at steps 49 and 50 of this download.
  std::optional<software::RadioSoftwareTarget> m_target;
  std::string m_strBuildText;
};
