/*
 * Puts the software commands' dialogs to the user and passes the answers to the session engine's
 * software steps. Each command runs its dialog inside the engine's BeforeStart and goes on only
 * with a positive answer. A plain download starts the steps directly, whereas the upload-first and
 * upgrade paths start an upload and leave flags in the engine for what follows it. GPS files are
 * loaded completely before their steps start. The steps call back into the same object for the
 * software file, the questions and the final confirmation.
 */
#include "app/SoftwareDownloadCommands.h"

#include <QFileDialog>

#include "app/CustomisationUpload.h"
#include "app/FileCommands.h"
#include "app/FrameWindow.h"
#include "app/Message.h"
#include "app/OperationQuestionBoxes.h"
#include "app/QmvApp.h"
#include "app/QmvDoc.h"
#include "app/SoftwareDownloadDialogs.h"
#include "app/core/ShellSettings.h"
#include "model/CustomisationStore.h"
#include "model/ParamIndex.h"
#include "model/RulesError.h"
#include "platform/IniFile.h"
#include "platform/qt/ProgramText.h"
#include "radio/session/DownloadSteps.h"
#include "radio/session/SessionEngine.h"
#include "radio/session/SoftwareSteps.h"
#include "radio/software/GpsSoftware.h"

namespace {

constexpr char kGpsSection[] = "GPS";
constexpr char kFlashLoaderKey[] = "FlashLoader";
constexpr char kApplicationKey[] = "Application";

// A parameter the rules refuse reads as empty text, and anything GetText had already written is
// dropped. Other exceptions pass through to the caller.
std::string StoredText(CustomisationStore& store, const CParamIndex& index) {
  std::string text;
  try {
    // The qualified name selects CParamData's own GetText, even if a derived class hides or
    // overrides it.
    store.CParamData::GetText(index, text);
  } catch (const CRulesError&) {
    return {};
  }
  return text;
}

}  // namespace

// m_steps is the last member, so the references are set before it is built, and it is destroyed
// before the other members.
CSoftwareDownloadCommands::CSoftwareDownloadCommands(FrameWindow& frame, CQmvApp& app,
                                                     CSessionEngine& engine,
                                                     CCustomisationUpload& upload,
                                                     CDownloadSteps& download, CFileCommands& files)
    : m_frame(frame),
      m_app(app),
      m_engine(engine),
      m_upload(upload),
      m_download(download),
      m_files(files),
      m_steps(std::make_unique<CSoftwareSteps>(engine, *this)) {}

// Defined here because the unique_ptr needs the complete CSoftwareSteps type to delete it.
CSoftwareDownloadCommands::~CSoftwareDownloadCommands() = default;

void CSoftwareDownloadCommands::OnDownloadRadioSoftware() {
  CSoftwareDownloadDlg dialog(&m_frame.Window());
  // The answer can be missing at two levels, from the box and from BeforeStart. Both count as
  // Rejected, so the switch then starts nothing.
  const std::optional<int> choice =
      m_engine.BeforeStart([&] { return operation_box::Exec(dialog).value_or(QDialog::Rejected); });
  switch (choice.value_or(QDialog::Rejected)) {
    case QDialog::Accepted:
      m_steps->StartSoftwareDownload();
      break;
    case CSoftwareDownloadDlg::kUploadFirst:
      UploadBeforeSoftware(false);
      break;
    default:
      break;
  }
}

void CSoftwareDownloadCommands::OnUpgradeRadio() {
  CUpgradeRadioDlg dialog(&m_frame.Window());
  // An empty optional compares unequal to Accepted, so a box that ended without an answer counts
  // as a refusal.
  if (m_engine.BeforeStart([&] { return operation_box::Exec(dialog) == QDialog::Accepted; })
          .value_or(false))
    UploadBeforeSoftware(true);
}

// The upgrade is the engine's only once the user has answered the upload's save prompt: the
// program goes on meanwhile (the presence check, the link), and nothing of it may end an upgrade
// that has not begun. Declined there, nothing runs. The upload's first step runs after this, so
// it finds the upgrade set. An upgrade restores the document the upload reads into.
void CSoftwareDownloadCommands::UploadBeforeSoftware(bool restore) {
  if (!m_upload.Start()) return;
  m_engine.SetUploadBeforeSoftware(true);
  // Passed on when false too, so that a plain upload-first download overwrites a restore asked for
  // by an earlier upgrade.
  m_engine.SetRestoreAfterSoftware(restore);
  if (restore) m_download.SetCommsDocument(m_frame.GetDocument());
}

void CSoftwareDownloadCommands::OnDownloadGpsSoftware() {
  platform::IniFile ini(m_app.GetIniFileName());
  CGpsDownloadDlg dialog(ini.GetString(kGpsSection, kFlashLoaderKey, ""),
                         ini.GetString(kGpsSection, kApplicationKey, ""), &m_frame.Window());
  if (!m_engine.BeforeStart([&] { return operation_box::Exec(dialog) == QDialog::Accepted; })
           .value_or(false))
    return;
  const std::string loader = dialog.LoaderPath();
  const std::string application = dialog.ApplicationPath();
  if (const std::optional<std::string> missing = software::MissingGpsFile(loader, application)) {
    CMessage::Critical(*missing);
    return;
  }
  // The paths are stored after the check for missing files but before the load. A pair with a
  // missing file is not remembered, while a pair whose contents are refused is offered again next
  // time.
  ini.WriteString(kGpsSection, kFlashLoaderKey, loader);
  ini.WriteString(kGpsSection, kApplicationKey, application);
  software::GpsSoftware files;
  try {
    files = software::LoadGpsSoftware(loader, application);
  } catch (const software::GpsSoftwareError& error) {
    CMessage::Critical(error.what());
    return;
  }
  m_steps->StartGpsDownload(std::move(files));
}

bool CSoftwareDownloadCommands::GpsSoftwareFitted(CustomisationStore* document) {
  // A null document gives false before anything is read; a parameter that cannot be read takes
  // part as empty text.
  return document && software::TakesGpsSoftware(StoredText(*document, CParamIndex(901, 1)),
                                                StoredText(*document, CParamIndex(901, 8)));
}

std::optional<std::string> CSoftwareDownloadCommands::ChooseSoftwareFile() {
  // A file already chosen through the file commands is the answer, and no dialog opens.
  if (std::optional<std::string> preset = m_files.TakePresetSoftwareFile()) return preset;
  QFileDialog dialog(&m_frame.Window(), "Open", QString(), "Radio Software Files (*.drs)");
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix("drs");
  // Cancel, a box that ended without an answer and an empty selection all give nullopt, so front()
  // below has an element to return.
  if (operation_box::Exec(dialog, session::BoxKind::Chooser) != QDialog::Accepted ||
      dialog.selectedFiles().isEmpty())
    return std::nullopt;
  return platform::qt::ToNativePath(dialog.selectedFiles().front());
}

bool CSoftwareDownloadCommands::AskYesNo(const std::string& text) {
  // Any answer other than Yes counts as No.
  return CMessage::Warning(text, mb::YESNO) == IDYES;
}

bool CSoftwareDownloadCommands::ConfirmSoftware(const SoftwareConfirmation& values) {
  CSoftwareHeaderDlg dialog(values, &m_frame.Window());
  return operation_box::Exec(dialog) == QDialog::Accepted;
}

std::string CSoftwareDownloadCommands::RestoreCopyFolder() const {
  return m_app.GetSettings().GetInstallationDir();
}

CustomisationStore* CSoftwareDownloadCommands::RestoredCustomisation() const {
  // For an upgrade this is the document that UploadBeforeSoftware handed over.
  return m_download.CommsDocument();
}

std::string CSoftwareDownloadCommands::DocumentProductType() const {
  CQmvDoc* doc = m_frame.GetDocument();
  // Empty text stands both for no open document and for a product type that cannot be read.
  return doc ? StoredText(*doc, CParamIndex(901, 1)) : std::string();
}
