#pragma once
// The customisation download chain of the session engine (steps 20 to 31, 33, 60, 79 to 81):
// the radio is enabled when its TEI or ITSI is disabled, its hardware code is compared with
// the document's, it is put into engineering mode and its supply voltage checked, its
// parameter list builds the document's download list, the customisation image is sent, then,
// as the security pages asked, the SCK material, the security setting, the master PIN, the
// master reset PIN and the UAK are written and the radio is restarted.
//
// The download writes the comms document (m_pCommsDoc). The caller sets it before starting
// the engine at step 20 (access levels 2 and 3) or 22, or an upgrade before it starts, and keeps
// it alive until the engine is idle again.

#include "radio/session/CutOff.h"
#include "radio/session/DownloadWrites.h"
#include "radio/session/ResetPinBar.h"

#include <string>
#include <vector>

class CSessionEngine;
class CustomisationStore;
class DownloadHost;
class RadioTextMapping;

class CDownloadSteps {
 public:
  CDownloadSteps(CSessionEngine& engine, DownloadHost& host, const RadioTextMapping& mapping);

  void SetCommsDocument(CustomisationStore* document) { m_pCommsDoc = document; }
  CustomisationStore* CommsDocument() const { return m_pCommsDoc; }
  // The pause between the marks of the reset-PIN step's bar (two seconds).
  void SetResetPinPause(int milliseconds) { m_resetPinBar.SetPause(milliseconds); }

 private:
  void RegisterRadioChecks();
  void RegisterImage();
  void RegisterSckMaterial();
  void RegisterSecurityWrites();
  void RegisterReboot();
  void RegisterCutOffs();

  // The document being downloaded; throws CRulesError when none is set.
  CustomisationStore& Document() const;
  void OnHardwareCode(const std::string& radioCode);
  void OnVoltage(int count, const std::uint8_t* data);
  void OnParameterList(int count, const std::uint8_t* data);
  // Builds the customisation image into m_image; false when it cannot be built (the user has
  // been told and the operation aborted).
  bool BuildImage();
  // The SCK material entries are to be written and the radio takes them.
  bool SckMaterialWanted() const;
  void EnterSecurityChain(download::ChainPoint point);
  // The next SCK entry written from `entry` on, or the transfer's end after the last.
  void GoToSckEntry(int entry);
  // The key material and security writes that follow the image, named as the user is told of
  // them, in their order.
  std::vector<std::string> PreparedWrites() const;
  // What the user is told when the radio is lost after the image: the writes it acknowledged
  // since, and those it may not hold.
  std::string PreparedWritesCutOff(session::Cut cut) const;

  CSessionEngine& m_engine;
  DownloadHost& m_host;
  const RadioTextMapping& m_mapping;
  CustomisationStore* m_pCommsDoc = nullptr;
  int m_nSsckKeyNumber = 0;
  // The image step 28 sends: built before the radio is prepared for the download, so that a
  // customisation that cannot be encoded never leaves the radio waiting for its image.
  std::vector<std::uint8_t> m_image;
  // The key material and security writes the radio acknowledged since the image, by name.
  std::vector<std::string> m_acknowledged;
  // The reset-PIN step moves the bar in pauses before its request is sent.
  CResetPinBar m_resetPinBar;
};
