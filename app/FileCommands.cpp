#include "app/FileCommands.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <ctime>
#include <filesystem>
#include <optional>

#include "app/FindFileDialog.h"
#include "app/FrameCommands.h"
#include "app/FrameWindow.h"
#include "app/LinkStateAccess.h"
#include "app/Message.h"
#include "app/NewFileDialog.h"
#include "app/PromptDialogs.h"
#include "app/QMVFormView.h"
#include "app/QmvApp.h"
#include "app/QmvDoc.h"
#include "app/TabTable.h"
#include "app/core/CommandIds.h"
#include "app/core/FileHardwareCode.h"
#include "app/core/SavedLetters.h"
#include "app/core/ShellSettings.h"
#include "app/core/TemplateFiles.h"
#include "model/BinaryArchive.h"
#include "model/CustomisationFileFormat.h"
#include "model/ProductType.h"
#include "platform/FileReading.h"
#include "platform/FileReplacement.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/WaitCursor.h"
#include "radio/session/SecuritySelections.h"
#include "radio/session/StepTable.h"

namespace fs = std::filesystem;

namespace {

const char* const kWorkingFile = "untitled.cst";
const char* const kSubsetWarning =
    "This customisation may contain only a subset of parameters supported by this Programmer.\n"
    "Default values will be assigned to the rest";
constexpr int kProgrammerVersionParameter = 23;
constexpr int kExportTimeParameter = 25;

std::string MobileOrPortable(const std::string& type) {
  return IsMobileType(type) ? "Mobile" : "Portable";
}

QString QtFilter(const std::vector<FileFilter>& filters) {
  QStringList parts;
  for (const FileFilter& filter : filters) {
    parts << QString::fromStdString(filter.name);
  }
  return parts.join(";;");
}

// Adds the default extension when the chosen name has none.
std::string WithDefaultExtension(std::string path, const std::string& extension) {
  if (!path.empty() && fs::path(path).extension().empty()) path += "." + extension;
  return path;
}

bool IsTextFormatLevel(int level) { return level == 1 || level == 3; }

}  // namespace

CFileCommands::CFileCommands(CQmvApp& app, FrameWindow& frame, LinkStateAccess& link,
                             SecuritySelections& security, SessionStarter startSession)
    : m_app(app),
      m_frame(frame),
      m_link(link),
      m_security(security),
      m_startSession(std::move(startSession)) {
  m_choosers.openPath = [this](const std::vector<FileFilter>& filters) {
    return platform::qt::ToNativePath(
        QFileDialog::getOpenFileName(&m_frame.Window(), "Open", QString(), QtFilter(filters)));
  };
  m_choosers.savePath = [this](const std::vector<FileFilter>& filters) {
    return platform::qt::ToNativePath(
        QFileDialog::getSaveFileName(&m_frame.Window(), "Save As", QString(), QtFilter(filters)));
  };
  m_choosers.newTemplate = [this](const std::vector<std::string>& templates,
                                  const std::string& blankTemplate) {
    CNewFileDialog dialog(templates, blankTemplate, &m_frame.Window());
    return dialog.exec() == QDialog::Accepted ? dialog.SelectedTemplate() : std::string();
  };
  m_choosers.findFile = [this] {
    CFindFileDialog dialog(&m_frame.Window());
    return dialog.exec() == QDialog::Accepted ? dialog.SelectedPath() : std::string();
  };
}

void CFileCommands::SetChoosers(Choosers choosers) {
  if (choosers.openPath) m_choosers.openPath = std::move(choosers.openPath);
  if (choosers.savePath) m_choosers.savePath = std::move(choosers.savePath);
  if (choosers.newTemplate) m_choosers.newTemplate = std::move(choosers.newTemplate);
  if (choosers.findFile) m_choosers.findFile = std::move(choosers.findFile);
}

CQmvDoc* CFileCommands::Document() const { return m_app.GetDocument(); }

bool CFileCommands::IsRadioConnected() const {
  const int link = m_link.GetLinkState();
  return link == LINK_IDLE || link == LINK_BUSY;
}

std::string CFileCommands::InstallationFile(const std::string& name) const {
  return m_app.GetSettings().GetInstallationDir() + name;
}

std::string CFileCommands::ChooseFileToOpen() { return m_choosers.openPath(OpenFilters()); }

std::vector<FileFilter> CFileCommands::OpenFilters() const {
  std::vector<FileFilter> filters = {{"Customisation (*.cst)", "*.cst"}};
  if (IsTextFormatLevel(m_app.GetAccessLevel())) {
    filters.push_back({"Ascii Customisation (*.csa)", "*.csa"});
    filters.push_back({"Unicode Customisation (*.csu)", "*.csu"});
  }
  filters.push_back({"All Files (*.*)", "*"});
  return filters;
}

std::vector<FileFilter> CFileCommands::SaveFilters() const {
  std::vector<FileFilter> filters = {{"Customisation (*.cst)", "*.cst"},
                                     {"Customisation Template (*.ctt)", "*.ctt"}};
  if (IsTextFormatLevel(m_app.GetAccessLevel())) {
    filters.push_back({"Ascii Customisation (*.csa)", "*.csa"});
    filters.push_back({"Unicode Customisation (*.csu)", "*.csu"});
  }
  filters.push_back({"All Files (*.*)", "*"});
  return filters;
}

std::optional<bool> CFileCommands::AskToSaveChanges() {
  CQmvDoc* doc = Document();
  const int answer = CMessage::Warning("Save changes to " + doc->GetTitle() + "?", mb::YESNOCANCEL);
  if (answer == IDCANCEL) return std::nullopt;
  if (answer != IDYES) return true;
  DoFileSave(doc->GetHardwareCode());
  if (doc->IsModified()) return std::nullopt;  // the save failed, or its Save As was cancelled
  return false;
}

std::optional<ReplaceConsent> CFileCommands::MayReplaceCustomisation(ReplaceQuestion question) {
  CQmvDoc* doc = Document();
  if (doc == nullptr) return ReplaceConsent(false);
  const bool modified = doc->IsModified();
  switch (question) {
    case ReplaceQuestion::SaveChanges:
      break;
    case ReplaceQuestion::SaveEvenUnchanged: {
      doc->SetModifiedFlag(true);
      const std::optional<bool> unsaved = AskToSaveChanges();
      if (doc->IsModified()) doc->SetModifiedFlag(modified);
      if (!unsaved) return std::nullopt;
      return ReplaceConsent(modified && *unsaved);
    }
    case ReplaceQuestion::RevertToSaved:
      if (!modified) return ReplaceConsent(false);
      if (CMessage::Info("Do you want to revert to the saved file '" + doc->GetPathName() + "' ?",
                         mb::YESNO) != IDYES)
        return std::nullopt;
      return ReplaceConsent(true);
  }
  if (!modified) return ReplaceConsent(false);
  const std::optional<bool> unsaved = AskToSaveChanges();
  if (!unsaved) return std::nullopt;
  return ReplaceConsent(*unsaved);
}

bool CFileCommands::HoldLeaveForNextUser() {
  m_heldLeave = MayReplaceCustomisation();
  return m_heldLeave.has_value();
}

std::optional<ReplaceConsent> CFileCommands::TakeHeldLeaveOrAsk() {
  if (std::optional<ReplaceConsent> held = std::exchange(m_heldLeave, std::nullopt)) return held;
  return MayReplaceCustomisation();
}

bool CFileCommands::OpenDocumentFile(const std::string& path, const ReplaceConsent& consent) {
  CQmvDoc* doc = Document();
  if (doc == nullptr) return false;
  if (doc->GetPathName() == path && !doc->IsModified()) return true;
  return doc->OnOpenDocument(path, consent);
}

// A template that is no file is refused in words; one that is missing or cannot be copied is
// passed over without a word, as the installation may hold none.
bool CFileCommands::CopyOverWorkingFile(const std::string& templatePath) const {
  std::string bytes;
  if (const std::error_code error =
          platform::ReadFileContent(templatePath, bytes, CArchive::kMaxFileBytes)) {
    if (platform::IsNotAFile(error))
      CMessage::Critical(platform::DescribeReadFailure(templatePath, error));
    return false;
  }
  const std::string working = InstallationFile(kWorkingFile);
  const auto writable = fs::perms::owner_read | fs::perms::owner_write;
  std::error_code ignored;
  if (fs::is_regular_file(working, ignored))
    fs::permissions(working, writable, fs::perm_options::add, ignored);
  return !platform::ReplaceFileContent(working, bytes);
}

bool CFileCommands::OpenWithoutRadio(const std::string& path, const ReplaceConsent& consent) {
  const int link = m_link.GetLinkState();
  m_link.SetLinkStateQuietly(LINK_CLOSED);
  const bool opened = OpenDocumentFile(path, consent);
  m_link.SetLinkStateQuietly(link);
  return opened;
}

// The template is loaded first (without radio), then its working copy, so that the document
// is named untitled.cst and its after-load step runs with the true link state. A template that
// does not load leaves the customisation that was open, still marked modified when it holds
// changes the user gave up for the new one.
void CFileCommands::OpenTemplate(const std::string& templatePath, const ReplaceConsent& consent) {
  CQMVFormView& view = *m_frame.GetFormView();
  view.SelectTab(kNoTab, false, true);
  const CDocumentSnapshot kept(*Document());
  if (LoadTemplate(templatePath, consent) == TemplateLoad::Failed) kept.Restore(*Document());
  view.SelectTab(0, false, true);
}

CFileCommands::TemplateLoad CFileCommands::LoadTemplate(const std::string& templatePath,
                                                        const ReplaceConsent& consent,
                                                        const std::string& thenOpen) {
  if (!CopyOverWorkingFile(templatePath)) return TemplateLoad::NotCopied;
  Document()->OnNewDocument(consent);
  const bool loaded =
      OpenWithoutRadio(templatePath, consent) &&
      OpenDocumentFile(thenOpen.empty() ? InstallationFile(kWorkingFile) : thenOpen, consent);
  return loaded ? TemplateLoad::Loaded : TemplateLoad::Failed;
}

std::string CFileCommands::BlankTemplatePath() const {
  return InstallationFile(m_app.GetSettings().GetBlankTemplate());
}

void CFileCommands::OnFileNew() {
  CQmvDoc* doc = Document();
  if (doc == nullptr) return;
  const std::optional<ReplaceConsent> consent = MayReplaceCustomisation();
  if (!consent) return;

  ShellSettings& settings = m_app.Settings();
  if (!IsRadioConnected()) {
    if (settings.GetConfiguredRadioBand() != settings.GetRadioBand()) {
      settings.SetCurrentRadioBand(settings.GetConfiguredRadioBand());
      m_frame.GetFormView()->SelectTab(kNoTab, false, true);
      doc->ReadRules(m_app.GetRuleFilePath(), true);
    }
    settings.SetCurrentRadioType(settings.GetConfiguredRadioType());
  }

  const std::string chosen = m_choosers.newTemplate(
      TemplateFileNames(settings.GetInstallationDir()), settings.GetBlankTemplate());
  if (!chosen.empty()) OpenTemplate(InstallationFile(chosen), *consent);

  SetUnicodeStateFromPath(doc->GetPathName());
  m_security.Clear();
}

void CFileCommands::OnFindFile() {
  const std::string path = m_choosers.findFile();
  if (!path.empty()) OpenFoundFile(path);
}

void CFileCommands::OpenFoundFile(const std::string& path) {
  CQmvDoc* doc = Document();
  if (doc == nullptr) return;
  const std::string kind = CustomisationFileExtension(path);
  if (kind == "cst" || kind == "ctt") {
    const std::optional<ReplaceConsent> consent =
        MayReplaceCustomisation(ReplaceQuestion::SaveEvenUnchanged);
    if (!consent) return;
    if (kind == "ctt") {
      OpenTemplate(path, *consent);
      return;
    }
    CQMVFormView& view = *m_frame.GetFormView();
    view.SelectTab(kNoTab, false, true);
    OpenDocumentFile(path, *consent);
    view.SelectTab(0, false, true);
  } else if (kind == "drs") {
    SetPresetSoftwareFile(path);
    m_frame.Commands().Action(cmd::DownloadRadioSoftware)->trigger();
  } else {
    CMessage::Info("Invalid File Type (check file extension)");
  }
}

void CFileCommands::OnSaveAsCorvane() {
  if (m_link.GetLinkState() != LINK_IDLE) {
    CMessage::Critical("Programmer unable to communicate with radio.", mb::SYSTEMMODAL);
    return;
  }
  const std::string path =
      WithDefaultExtension(m_choosers.savePath({{"Corvane Files (*.cvn)", "*.cvn"}}), "cvn");
  if (path.empty()) return;
  m_strExportFile = path;
  CQmvDoc* doc = Document();
  doc->SetText(CParamIndex(kProgrammerVersionParameter),
               m_app.GetSettings().GetProgrammerVersion());
  const std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%d/%m/%y %H:%M", std::localtime(&now));
  doc->SetText(CParamIndex(kExportTimeParameter), stamp);
  m_startSession(session::STEP_CORVANE_EXPORT);
}

// Compares the file's hardware code with the radio type and band in use and makes the file's
// type and band current when no radio is connected; throws the text that refuses the file.
CFileCommands::OpenPlan CFileCommands::PrepareOpen(const std::string& path) {
  OpenPlan plan;
  const std::string code = ReadFileHardwareCode(path, Document()->GetAccessLevel());
  SetUnicodeStateFromPath(path);
  if (code.empty() || (code[0] != 'B' && code[0] != 'A')) {
    throw "Invalid Radio Type found \n" + path + " will not be loaded";
  }
  ShellSettings& settings = m_app.Settings();
  const bool connected = IsRadioConnected();
  const std::string current = settings.GetRadioType();
  const std::string fileType = code.substr(0, 3);
  if (connected && current.size() > 2 && fileType.size() > 2 && current[2] < '5' &&
      fileType[2] >= '5') {
    CMessage::Info(
        "WARNING  The connected radio has less talkgroups than customisation file to be loaded.\n"
        "Only the number of talk groups supported by the new radio will be uploaded "
        "or downloaded to/from the programmer.");
  }
  std::string notice;
  if (fileType != current) {
    if (connected) {
      notice += "The programmer can't be changed for a " + MobileOrPortable(fileType) +
                " (Product type " + fileType + ")" + " radio because there is a " +
                MobileOrPortable(current) + " (Product type " + current + ")" +
                " radio connected.  The relevant part of the hardware code loaded from "
                "the customisation file will be changed to product type " +
                current + "\n\n";
      plan.noteChange = true;
    } else {
      settings.SetCurrentRadioType(fileType);
    }
  }
  const std::string fileBand = code.size() >= 5 ? code.substr(3, 2) : std::string();
  const std::string currentBand = settings.GetRadioBand();
  if (fileBand != currentBand) {
    if (!settings.HasBand(fileBand)) {
      throw "Invalid Radio Band found \n" + path + " will not be loaded";
    }
    plan.bandDiffered = connected;
    if (connected) {
      notice += "The progrrammer can't be changed to frequency band " + fileBand +
                " because there is a " + currentBand +
                " radio connected.  After the file is loaded the frequency band will be "
                "changed to " +
                currentBand + " and the defaults for all frequency parameters set.\n\n";
      plan.noteChange = true;
    } else {
      settings.SetCurrentRadioBand(fileBand);
      plan.readRulesOfBand = true;
    }
  }
  if (!notice.empty()) {
    CMessage::Info(notice +
                   "WARNING : If you save the customisation data it will be saved "
                   "with the above changes.");
  }
  return plan;
}

void CFileCommands::OnFileOpen() {
  CQmvDoc* doc = Document();
  if (doc == nullptr) return;
  const std::string chosen = ChooseFileToOpen();
  if (chosen.empty()) return;
  platform::qt::WaitCursor wait;
  CQMVFormView& view = *m_frame.GetFormView();
  view.SelectTab(kNoTab, false, true);
  // Names are compared and opened as chosen: the file system tells upper from lower case.
  const std::string& path = chosen;

  const auto finish = [&view] { view.SelectTab(0, false, true); };
  const bool sameFile = path == doc->GetPathName();
  if (sameFile && !doc->IsModified()) {
    CMessage::Info("File '" + path + "' is the current file and up to date.");
    return finish();
  }
  const std::optional<ReplaceConsent> consent = MayReplaceCustomisation(
      sameFile ? ReplaceQuestion::RevertToSaved : ReplaceQuestion::SaveChanges);
  if (!consent) return finish();

  // The document as it stands comes back whole, unsaved changes and all, when the chosen file
  // is refused or fails to load.
  const int unicodeState = m_nUnicodeState;
  const OpenedFile previous = {CDocumentSnapshot(*doc), doc->IsModified(),
                               m_app.GetSettings().GetRadioType(),
                               m_app.GetSettings().GetRadioBand()};
  bool replacing = false;
  bool opened = false;
  try {
    const OpenPlan plan = PrepareOpen(path);
    replacing = true;
    if (plan.readRulesOfBand) doc->ReadRules(m_app.GetRuleFilePath(), true);
    LayerBlankTemplate(*consent);
    // The template's values stay under every parameter the chosen file does not hold; the
    // reload of the same name must not be skipped.
    doc->SetPathName({});
    opened = OpenDocumentFile(path, *consent);
    if (opened) {
      if (plan.bandDiffered) doc->ReadRules(m_app.GetRuleFilePath(), true);
      if (plan.noteChange) doc->SetModifiedFlag(true);
    }
  } catch (const std::string& text) {
    CMessage::Critical(text);
  } catch (const std::exception& error) {
    CMessage::Critical(error.what());
  }
  if (!opened) {
    RestoreAfterFailedOpen(previous, replacing);
    m_nUnicodeState = unicodeState;
  }
  finish();
}

// Every parameter gets the rule default, then the blank template's value.
void CFileCommands::LayerBlankTemplate(const ReplaceConsent& consent) {
  Document()->SetDefaults();
  const std::string blank = BlankTemplatePath();
  if (fs::exists(blank) && CopyOverWorkingFile(blank))
    OpenWithoutRadio(InstallationFile(kWorkingFile), consent);
}

// The chosen file was refused, or failed to load after the template had replaced the
// customisation: the radio type and band in use, the modified flag and, once it was replaced,
// the customisation that was open come back.
void CFileCommands::RestoreAfterFailedOpen(const OpenedFile& previous, bool replaced) {
  CQmvDoc* doc = Document();
  ShellSettings& settings = m_app.Settings();
  settings.SetCurrentRadioType(previous.radioType);
  if (settings.GetRadioBand() != previous.radioBand) {
    settings.SetCurrentRadioBand(previous.radioBand);
    doc->ReadRules(m_app.GetRuleFilePath(), true);
  }
  doc->SetModifiedFlag(previous.modified);
  if (!replaced) return;
  previous.document.Restore(*doc);
  // A connected radio fits the customisation to its parameter list again, as after a load.
  if (m_link.GetLinkState() == LINK_IDLE) m_startSession(session::STEP_FILE_PARAMETER_LIST);
}

void CFileCommands::DoFileSave(const std::string& hardwareCode) {
  CQmvDoc* doc = Document();
  const std::string title = doc->GetTitle();
  if (title == kWorkingFile || title == "untitled") {
    DoFileSaveAs(hardwareCode);
    return;
  }
  if (!CheckUnicodeLoss(doc->GetPathName())) return;
  doc->SetHardwareCode(hardwareCode, true);
  if (!doc->OnSaveDocument(doc->GetPathName())) return;
  MarkAllTabGroupsValidated();
}

void CFileCommands::DoFileSaveAs(const std::string& hardwareCode) {
  CQmvDoc* doc = Document();
  const std::string path = WithDefaultExtension(m_choosers.savePath(SaveFilters()), "cst");
  if (path.empty()) return;
  doc->SetHardwareCode(hardwareCode, true);
  if (!CheckUnicodeLoss(path)) return;
  if (!doc->OnSaveDocument(path)) return;
  SetUnicodeStateFromPath(path);
  MarkAllTabGroupsValidated();
}

void CFileCommands::MarkAllTabGroupsValidated() {
  CQmvDoc* doc = Document();
  for (int group = 0; group < kTabCount; ++group) {
    doc->SetTabGroupValidated(group, 1);
    m_frame.GetFormView()->UpdateTabTitle(group);
  }
}

bool CFileCommands::CheckUnicodeLoss(const std::string& path) {
  const std::string refusal = LettersTheSaveLoses(*Document(), path);
  if (refusal.empty()) return true;
  CMessage::Warning(refusal);
  return false;
}

void CFileCommands::SetUnicodeStateFromPath(const std::string& path) {
  m_nUnicodeState = CustomisationFileExtension(path) == "csu" ? 1 : 0;
}

void CFileCommands::AfterFileLoadedOrSaved() {
  CQmvDoc* doc = Document();
  // With an idle link the radio session fits the document to the radio's parameter list.
  if (m_link.GetLinkState() == LINK_IDLE)
    m_startSession(session::STEP_FILE_PARAMETER_LIST);
  else if (doc->CountParameterNumbers() != doc->GetRuleParameterCount())
    CMessage::Warning(kSubsetWarning);
  doc->SetText(CParamIndex(kProgrammerVersionParameter),
               m_app.GetSettings().GetProgrammerVersion());
}

void CFileCommands::OnDropFiles(const std::vector<std::string>& paths) {
  if (Document() == nullptr || paths.empty()) return;
  const std::optional<ReplaceConsent> consent = MayReplaceCustomisation();
  if (!consent) return;
  for (const std::string& path : paths) {
    if (!OpenDocumentFile(path, *consent)) break;
  }
}

// A conversion writes over the values of a whole group: the customisation as it stood is saved
// first, or given up, as before any replacement.
void CFileCommands::ConvertLegacy(bool toReplacement) {
  const char* question = toReplacement
                             ? "Update Replacement Parameter Values with Converted Legacy Values ?"
                             : "Update Legacy Parameter Values with Converted Replacement Values ?";
  if (CMessage::Warning(question, mb::OKCANCEL) != IDOK) return;
  if (!MayReplaceCustomisation()) return;
  CQmvDoc* doc = Document();
  if (toReplacement) {
    doc->ConvertLegacyToReplacement(-1);
  } else {
    doc->ConvertReplacementToLegacy(-1);
  }
  m_frame.GetFormView()->RefreshTab();
  CMessage::Info(toReplacement
                     ? "Replacement Parameter Values Updated with Converted Legacy Values "
                     : "Legacy Parameter Values Updated with Converted Replacement Values ");
}

void CFileCommands::OnLegacyToReplacement() { ConvertLegacy(true); }
void CFileCommands::OnReplacementToLegacy() { ConvertLegacy(false); }
