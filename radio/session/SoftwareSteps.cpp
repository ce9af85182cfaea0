#include "radio/session/SoftwareSteps.h"

#include "radio/session/RestoreCopy.h"
#include "radio/session/SessionEngine.h"
#include "radio/session/SessionHost.h"
#include "radio/session/SoftwareDownloadHost.h"

namespace {

using namespace session;
using Reply = CSessionEngine::Reply;
using Kind = SessionHost::MessageKind;

constexpr int kSoftwareDownloaded = 1;
constexpr int kGpsSoftwareDownloaded = 3;
constexpr char kCopyNotKept[] =
    "Software Download Unsuccessful: the customisation read from the radio could not be kept "
    "while the new software replaces it, so the software was not sent. The radio keeps its "
    "software and customisation.\n";

}  // namespace

CSoftwareSteps::CSoftwareSteps(CSessionEngine& engine, SoftwareDownloadHost& host)
    : m_engine(engine), m_host(host) {
  m_engine.SetSoftwareImageRelease([this] { m_image.Free(); });
  RegisterSoftwareDownload();
  RegisterGpsDownload();
  RegisterCutOffs();
}

// What the radio holds when a software download is cut off: its own software until the image,
// perhaps part of the image after. An image is taken only just after the radio's preparation
// for it, and is never sent again. Nor does the preparation go on with a radio that comes back:
// it may be another one, which the checks and the user's confirmation were not for, or, in an
// upgrade, not the one whose customisation was read.
void CSoftwareSteps::RegisterCutOffs() {
  std::vector<int> preparation = {STEP_UPGRADE_SERIAL_NUMBER, STEP_UPGRADE_TEI};
  for (const int step : StepRange(STEP_SOFTWARE_HARDWARE_CODE, STEP_SOFTWARE_PREPARE))
    preparation.push_back(step);
  m_engine.SetCutOff(preparation,
                     {"the radio was being prepared for its software",
                      "Software Download Unsuccessful: the radio keeps its software. Download the "
                      "radio software again.",
                      false});
  m_engine.SetCutOff({STEP_SOFTWARE_IMAGE},
                     {"the radio software was being written",
                      "Software Download Unsuccessful: the radio's software may be incomplete. "
                      "Download the radio software again.",
                      false});
  m_engine.SetCutOff({STEP_GPS_ENGINEERING_MODE},
                     {"the radio was being prepared for its GPS software",
                      "Software Download Unsuccessful: the radio keeps its GPS software. Download "
                      "the GPS software again.",
                      false});
  m_engine.SetCutOff({STEP_GPS_FLASH_LOADER, STEP_GPS_APPLICATION},
                     {"the GPS software was being written",
                      "Software Download Unsuccessful: the radio's GPS software may be "
                      "incomplete. Download the GPS software again.",
                      false});
  m_engine.SetCutOff({STEP_GPS_REBOOT},
                     {"the radio was being restarted with its new GPS software",
                      "The radio holds the new GPS software and takes it when it restarts: switch "
                      "the radio off and on if it does not restart by itself.",
                      false});
}

void CSoftwareSteps::StartSoftwareDownload() { m_engine.Start(STEP_SOFTWARE_HARDWARE_CODE); }

void CSoftwareSteps::StartGpsDownload(software::GpsSoftware files) {
  m_engine.GpsLoaderData() = std::move(files.loader);
  m_engine.GpsAppData() = std::move(files.application);
  m_engine.Host().OpenProgress("Going To Engineering Mode");
  m_engine.Start(STEP_GPS_ENGINEERING_MODE);
}

void CSoftwareSteps::RegisterSoftwareDownload() {
  CSessionEngine::StepHandlers hardwareCode = CSessionEngine::OnReply([this](const Reply& reply) {
    // A radio whose software is incomplete cannot give its code: its flash is not checked.
    if (m_engine.IsSoftwareIncomplete()) {
      m_engine.SetNextStep(STEP_SOFTWARE_RADIO_MODE);
      return;
    }
    if (reply.IsGood()) m_target = software::TargetOfHardwareCode(reply.data, reply.Size());
    if (!m_target) {
      m_image.Free();
      m_engine.Tell(Kind::Critical, "Error in Hardware Code retrieved from radio");
      m_engine.AbortComms();
      return;
    }
    m_engine.SetNextStep(STEP_SOFTWARE_BUILD_TEXT);
  });
  hardwareCode.prepare = [this] { return LoadSoftwareFile(); };
  m_engine.SetStepHandlers(STEP_SOFTWARE_HARDWARE_CODE, std::move(hardwareCode));

  m_engine.SetStepHandlers(STEP_SOFTWARE_BUILD_TEXT,
                           CSessionEngine::OnReply([this](const Reply& reply) {
                             m_strBuildText = software::BuildTextOfReply(reply.data, reply.Size());
                             m_engine.SetNextStep(STEP_SOFTWARE_RADIO_MODE);
                           }));

  CSessionEngine::StepHandlers radioMode = CSessionEngine::OnReply([this](const Reply& reply) {
    const std::optional<int> next =
        software::StepForRadioMode(reply.IsGood() && reply.count >= 1 ? reply.data[0] : -1);
    if (!next) {
      m_engine.Tell(Kind::Warning, "Unrecognised Radio Mode - Software Download will be aborted");
      EndBeforeImage();
      return;
    }
    m_engine.SetNextStep(*next);
  });
  radioMode.prepare = [this] { return CheckAndConfirm(); };
  m_engine.SetStepHandlers(STEP_SOFTWARE_RADIO_MODE, std::move(radioMode));

  m_engine.SetStepHandlers(STEP_SOFTWARE_ENGINEERING_MODE,
                           CSessionEngine::OnReply([this](const Reply&) {
                             m_engine.SetNextStep(STEP_SOFTWARE_PREPARE);
                           }));
  m_engine.SetStepHandlers(STEP_SOFTWARE_PREPARE, CSessionEngine::OnReply([this](const Reply&) {
                             m_engine.SetNextStep(STEP_SOFTWARE_IMAGE);
                           }));

  CSessionEngine::StepHandlers image =
      CSessionEngine::OnReply([this](const Reply&) { OnImageSent(); });
  image.prepare = [this] { return KeepRestoreCopy(); };
  image.data = [this] {
    const std::span<const std::uint8_t> bytes = m_image.Image();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  };
  m_engine.SetStepHandlers(STEP_SOFTWARE_IMAGE, std::move(image));
}

bool CSoftwareSteps::LoadSoftwareFile() {
  m_target.reset();
  m_strBuildText.clear();
  m_engine.SetSoftwareIncomplete(false);
  const std::optional<std::string> path =
      m_engine.Ask([this] { return m_host.ChooseSoftwareFile(); });
  if (!path) {
    EndBeforeImage();
    return false;
  }
  try {
    m_image.Load(*path);
  } catch (const software::SoftwareImageError& error) {
    m_engine.Tell(Kind::Critical, error.what());
    EndBeforeImage();
    return false;
  }
  // Only "M" images can be sent; any other is refused before the radio is asked anything.
  if (const std::optional<std::string> refusal = software::DownloadTypeRefusal(m_image)) {
    m_engine.Tell(Kind::Critical, *refusal);
    EndBeforeImage();
    return false;
  }
  return true;
}

bool CSoftwareSteps::CheckAndConfirm() {
  software::SoftwareCheckRadio radio;
  radio.softwareIncomplete = m_engine.IsSoftwareIncomplete();
  if (m_target) {
    radio.productType = m_target->productType;
    radio.flashCode = m_target->flashCode;
    radio.largeFlash = m_target->largeFlash;
  } else {
    radio.productType = m_host.DocumentProductType();
  }
  radio.buildDigit = software::BuildDigit(m_strBuildText);

  using Verdict = software::SoftwareCheckResult::Verdict;
  const software::SoftwareCheckResult result = software::CheckSoftwareForRadio(m_image, radio);
  if (result.verdict == Verdict::Refuse) {
    m_engine.Tell(Kind::Critical, result.text);
    EndBeforeImage();
    return false;
  }
  if (result.verdict == Verdict::Ask &&
      !m_engine.Ask([&] { return m_host.AskYesNo(result.text); })) {
    EndBeforeImage();
    return false;
  }
  SoftwareConfirmation values;
  values.buildStandard = m_image.GetBuildStandard();
  values.buildDigit = radio.buildDigit;
  values.fileSizeKb = static_cast<long>(m_image.GetFileSize() / 1024);
  values.productType = m_image.GetProductType();
  values.downloadType = m_image.GetDownloadType();
  values.headerText = m_image.GetHeaderText();
  if (!m_engine.Ask([&] { return m_host.ConfirmSoftware(values); })) {
    EndBeforeImage();
    return false;
  }
  return true;
}

// A customisation that cannot be kept stops the upgrade before the radio loses its own.
bool CSoftwareSteps::KeepRestoreCopy() {
  // The image sent again after a busy radio's Retry keeps the copy it has.
  if (!m_engine.IsRestoreAfterSoftware() || !m_engine.RestoreCopy().empty()) return true;
  try {
    CustomisationStore* store = m_host.RestoredCustomisation();
    if (!store) throw restore_copy::KeepError("No customisation was read from the radio.");
    m_engine.KeepRestoreCopy(restore_copy::Keep(*store, m_host.RestoreCopyFolder()));
    return true;
  } catch (const restore_copy::KeepError& error) {
    m_engine.Tell(Kind::Critical, kCopyNotKept + std::string(error.what()));
    EndBeforeImage();
    return false;
  }
}

// The radio has its new software and restarts. An upgrade keeps its dialog open and waits for
// the radio to come back, then restores the customisation.
void CSoftwareSteps::OnImageSent() {
  m_engine.EndOperation();
  m_image.Free();
  SessionHost& host = m_engine.Host();
  if (host.HasProgress()) {
    host.SetProgressText("Radio Rebooting");
    host.SetProgressPercent(50);
  }
  if (m_engine.IsRestoreAfterSoftware()) {
    m_engine.AwaitRestore();
    return;
  }
  m_engine.NoteRadioRestarts();
  host.CloseProgress();
  host.Post([this] { m_engine.OnOperationComplete(kSoftwareDownloaded); });
}

void CSoftwareSteps::EndBeforeImage() {
  m_engine.SetUploadBeforeSoftware(false);
  m_engine.SetRestoreAfterSoftware(false);
  m_image.Free();
  m_engine.Host().CloseProgress();
  m_engine.EndOperation();
  // A step that ends before its request leaves the engine at that step: the idle step puts it
  // back at rest.
  m_engine.Host().PostCommsControl();
}

void CSoftwareSteps::RegisterGpsDownload() {
  // A radio already in engineering mode answers with its mode; the engine passes that on here.
  m_engine.SetStepHandlers(STEP_GPS_ENGINEERING_MODE, CSessionEngine::OnReply([this](const Reply&) {
                             m_engine.Host().SetProgressText("GPS Flash Loader");
                             m_engine.SetNextStep(STEP_GPS_FLASH_LOADER);
                           }));

  CSessionEngine::StepHandlers loader = CSessionEngine::OnReply([this](const Reply&) {
    m_engine.Host().SetProgressText("GPS Application");
    m_engine.SetNextStep(STEP_GPS_APPLICATION);
  });
  loader.data = [this] { return m_engine.GpsLoaderData(); };
  m_engine.SetStepHandlers(STEP_GPS_FLASH_LOADER, std::move(loader));

  CSessionEngine::StepHandlers application = CSessionEngine::OnReply([this](const Reply&) {
    std::vector<std::uint8_t>().swap(m_engine.GpsLoaderData());
    std::vector<std::uint8_t>().swap(m_engine.GpsAppData());
    m_engine.SetNextStep(STEP_GPS_REBOOT);
  });
  application.data = [this] { return m_engine.GpsAppData(); };
  m_engine.SetStepHandlers(STEP_GPS_APPLICATION, std::move(application));

  // The download is complete once the radio has restarted.
  m_engine.SetStepHandlers(
      STEP_GPS_REBOOT, CSessionEngine::OnReply([this](const Reply&) {
        m_engine.RebootWait(true, [this] { m_engine.OnOperationComplete(kGpsSoftwareDownloaded); });
      }));
}
