#include "app/CustomisationUpload.h"

#include <filesystem>

#include "app/DocumentSnapshot.h"
#include "app/FileCommands.h"
#include "app/LinkStateAccess.h"
#include "app/QmvApp.h"
#include "app/QmvDoc.h"
#include "app/core/CommandRules.h"
#include "app/core/ShellSettings.h"
#include "radio/session/SessionHost.h"
#include "radio/session/UploadSteps.h"

namespace fs = std::filesystem;

namespace {

const char* const kTemporaryCopy = "Temp.cst";

}  // namespace

CCustomisationUpload::CCustomisationUpload(CQmvApp& app, LinkStateAccess& link,
                                           CFileCommands& files, SessionHost& host,
                                           CUploadSteps& steps)
    : m_app(app), m_link(link), m_files(files), m_host(host), m_steps(steps) {
  m_steps.SetEndHandler([this](bool completed) {
    if (!completed) RestoreSnapshot();
    m_snapshot.reset();
  });
}

CCustomisationUpload::~CCustomisationUpload() { m_steps.SetEndHandler({}); }

bool CCustomisationUpload::Start() {
  CQmvDoc* doc = m_app.GetDocument();
  if (doc == nullptr) return false;
  // With the link closed, opening the working files reads nothing from the radio.
  const int linkState = m_link.GetLinkState();
  m_link.SetLinkStateQuietly(LINK_CLOSED);
  const std::optional<ReplaceConsent> consent = m_files.MayReplaceCustomisation();
  if (!consent) {
    m_link.SetLinkStateQuietly(linkState);
    return false;
  }
  m_snapshot = std::make_unique<CDocumentSnapshot>(*doc);
  m_host.OpenProgress("Opening new customisation");
  // A new untitled customisation receives the radio's, with or without a template that loads: the
  // name of the file that was open would send a Save into that file.
  doc->OnNewDocument(*consent);
  OpenBlankTemplate(*consent);
  m_link.SetLinkStateQuietly(linkState);
  m_steps.Start(*doc);
  return true;
}

void CCustomisationUpload::OpenBlankTemplate(const ReplaceConsent& consent) {
  const std::string blankTemplate = m_files.BlankTemplatePath();
  std::error_code error;
  if (!fs::exists(blankTemplate, error)) return;
  // The template's copy is loaded first, then the working copy untitled.cst, which becomes
  // the document.
  const std::string temporary = m_app.GetSettings().GetInstallationDir() + kTemporaryCopy;
  const bool copied =
      fs::copy_file(blankTemplate, temporary, fs::copy_options::overwrite_existing, error);
  m_files.LoadTemplate(copied ? temporary : blankTemplate, consent);
}

void CCustomisationUpload::RestoreSnapshot() {
  CQmvDoc* doc = m_app.GetDocument();
  if (doc == nullptr || !m_snapshot) return;
  m_snapshot->Restore(*doc);
  m_host.SelectTab(0);
}
