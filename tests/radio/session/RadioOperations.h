#pragma once
// The radio operations as rows of the checks that cut their radio off or restart it slowly: each
// on an engine of its own (Operation below), with its steps on the rig's engine, how it starts,
// how it ends when nothing goes wrong, and what the radio holds after the requests sent before a
// cut, as the radio sees it. Another operation adds its row the same way.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FakeDownloadHost.h"
#include "FakeSoftwareHost.h"
#include "RadioDriver.h"
#include "RecordedQuestions.h"
#include "model/CustomisationStore.h"
#include "model/ParamIndex.h"
#include "model/RawText.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/DownloadSteps.h"
#include "radio/session/ServiceSteps.h"
#include "radio/session/SessionTextMapping.h"
#include "radio/session/SoftwareSteps.h"
#include "radio/session/UploadSteps.h"
#include "radio/software/GpsSoftware.h"
#include "tests/radio/software/SoftwareFiles.h"
#include "tests/sim/SimCustomisation.h"

namespace session_test {

constexpr char kAutomaticSucceeded[] = "Successful automatic download.";
constexpr char kAutomaticAborted[] = "Automatic download failed - comms aborted.";

// Whether the request changes what the radio holds.
inline bool Writes(std::uint8_t code) {
  switch (code) {
    case radio::MSG_PREPARE_DOWNLOAD:
    case radio::MSG_33:
    case radio::MSG_DOWNLOAD_SOFTWARE:
    case radio::MSG_DOWNLOAD_CUSTOMISATION:
    case radio::MSG_WRITE_PARAMETER:
    case radio::MSG_SSCK_TRANSFER:
    case radio::MSG_DOWNLOAD_GPS_FLASH_LOADER:
    case radio::MSG_DOWNLOAD_GPS_APPLICATION:
    case radio::MSG_REBOOT:
      return true;
    default:
      return false;
  }
}

// Whether the request carries an image, which a radio takes only just after its preparation.
inline bool IsImage(std::uint8_t code) {
  return code == radio::MSG_DOWNLOAD_CUSTOMISATION || code == radio::MSG_DOWNLOAD_SOFTWARE ||
         code == radio::MSG_DOWNLOAD_GPS_FLASH_LOADER ||
         code == radio::MSG_DOWNLOAD_GPS_APPLICATION;
}

// Whether a request of `code` was sent from position `from` up to (not with) position `at`.
inline bool SentBefore(const std::vector<SentRequest>& sent, std::size_t at, std::uint8_t code,
                       std::size_t from = 0) {
  return from < at &&
         std::any_of(sent.begin() + static_cast<std::ptrdiff_t>(from),
                     sent.begin() + static_cast<std::ptrdiff_t>(std::min(at, sent.size())),
                     [code](const SentRequest& request) { return request.code == code; });
}

// The position of the first request of `code`; the end when there is none.
inline std::size_t FirstOf(const std::vector<SentRequest>& sent, std::uint8_t code) {
  return static_cast<std::size_t>(
      std::find_if(sent.begin(), sent.end(),
                   [code](const SentRequest& request) { return request.code == code; }) -
      sent.begin());
}

// The number of the parameter a write request writes; 0 for any other request.
inline int WrittenParameter(const SentRequest& request) {
  if (request.code != radio::MSG_WRITE_PARAMETER || request.data.size() < 2) return 0;
  return request.data[0] << 8 | request.data[1];
}

// What a customisation download cut off at request `at` leaves in the radio, as the message says.
inline std::string CustomisationHeld(const std::vector<SentRequest>& sent, std::size_t at) {
  if (SentBefore(sent, at, radio::MSG_DOWNLOAD_CUSTOMISATION)) return "holds the new customisation";
  if (sent[at].code == radio::MSG_DOWNLOAD_CUSTOMISATION)
    return "the radio may hold an incomplete customisation";
  return "nothing was written to the radio";
}

// What a radio software download cut off at request `at` leaves in the radio.
inline std::string SoftwareHeld(const std::vector<SentRequest>& sent, std::size_t at) {
  return sent[at].code == radio::MSG_DOWNLOAD_SOFTWARE ? "the radio's software may be incomplete"
                                                       : "the radio keeps its software";
}

// One radio operation on an engine of its own, with the radio it talks to.
class Operation {
 public:
  Operation(CustomisationStore& document, sim::SimCustomisation& radio)
      : m_document(document), m_radio(radio) {
    rig.host.document = &document;
    rig.LinkUpQuietly();
  }
  virtual ~Operation() = default;

  virtual void Start() = 0;
  // The text the operation ends with when nothing goes wrong: in the status bar, or in a box.
  virtual std::string Completed() const = 0;
  // Whether the operation completed: it showed its completion text (later texts may have
  // followed it).
  virtual bool HasCompleted() const {
    const std::vector<std::string>& statuses = rig.host.statuses;
    return std::find(statuses.begin(), statuses.end(), Completed()) != statuses.end();
  }
  // The boxes shown besides the completion text.
  std::vector<std::string> Told() const {
    std::vector<std::string> told;
    for (const std::string& message : rig.host.messages)
      if (message != Completed()) told.push_back(message);
    return told;
  }
  // What the user is told the radio holds when the operation is cut off at request `at`;
  // empty when the operation completes all the same (the cut came in a later reading, or while
  // the operation waited for its radio anyway).
  virtual std::string MayHold(const std::vector<SentRequest>& sent, std::size_t at) const = 0;
  // The same when the radio never comes back.
  virtual std::string MayHoldGone(const std::vector<SentRequest>& sent, std::size_t at) const {
    return MayHold(sent, at);
  }
  // Whether the operation still completes when its radio is switched off and on at request
  // `at`: the request is sent again once the radio is back, a restart request is done by then,
  // and a request that needs the radio's preparation (an image) ends the operation.
  virtual bool CompletesAfterPowerCycle(const std::vector<SentRequest>& sent,
                                        std::size_t at) const {
    return !IsImage(sent[at].code);
  }
  // The request an operation that goes on after its radio was switched off and on at request `at`
  // sends first: the one cut off, or an earlier one from which it reads and checks the radio back
  // again, as that may be another radio.
  virtual std::size_t ResumedAt(const std::vector<SentRequest>&, std::size_t at) const {
    return at;
  }
  // What the user is told when the radio restarts after `silence` (RadioDriver::kNeverBack:
  // never); empty when the operation completes.
  virtual std::string RestartOutcome(std::int64_t) const { return {}; }
  // An unattended run reports its outcome and the program closes: it tells the user nothing.
  virtual bool Unattended() const { return false; }
  // Checks that whoever started the operation and waits for its end has heard of it once the
  // engine rests.
  virtual void ExpectEndTold() {}
  // Whether the radio lacks what the operation read from it, so that only the program holds it,
  // when the program closes at request `at` (in flight, or answered and waited after).
  virtual bool OnlyTheProgramHolds(const std::vector<SentRequest>&, std::size_t, bool) const {
    return false;
  }
  // Whether the operation ends once its restart request is answered, the radio restarting by
  // itself, rather than waiting for the restart.
  virtual bool EndsAtRestartAnswer() const { return false; }
  // The files in which the operation keeps what only the program holds.
  virtual std::vector<std::string> RestoreCopies() const { return {}; }
  // The answer to every question the operation asks from now on: Yes (OK, Retry, a file chosen)
  // or No (Cancel).
  virtual void AnswerQuestions(bool yes) { rig.retry = yes; }

  RadioAnswer Answer(const SentRequest& request) const { return RadioHolding(m_radio, request); }

  SessionRig rig;
  std::vector<std::string> reports;  // an unattended run's

 protected:
  CustomisationStore& m_document;  // the window's

 private:
  sim::SimCustomisation& m_radio;
};

class UploadOperation : public Operation {
 public:
  using Operation::Operation;
  void Start() override { m_upload.Start(m_document); }
  std::string Completed() const override { return "Customisation Upload Complete"; }
  std::string MayHold(const std::vector<SentRequest>&, std::size_t) const override {
    return "the radio is unchanged";
  }
  // A customisation is read whole from one radio.
  std::size_t ResumedAt(const std::vector<SentRequest>&, std::size_t) const override { return 0; }
  void AnswerQuestions(bool yes) override {
    Operation::AnswerQuestions(yes);
    m_questions.yes = yes;
  }

 protected:
  sim::LegacyNumbering m_numbering;
  RecordedQuestions m_questions;
  CUploadSteps m_upload{rig.engine, m_numbering, m_questions};
};

class DownloadOperation : public Operation {
 public:
  DownloadOperation(CustomisationStore& document, sim::SimCustomisation& radio)
      : Operation(document, radio) {
    m_download.SetCommsDocument(&document);
  }
  void Start() override { rig.engine.Start(session::STEP_DOWNLOAD_DISABLED_STATE); }
  std::string Completed() const override { return "Customisation Download Complete"; }
  std::string MayHold(const std::vector<SentRequest>& sent, std::size_t at) const override {
    return SentBefore(sent, at, radio::MSG_REBOOT) ? std::string() : CustomisationHeld(sent, at);
  }
  // The key material and security writes after the image need the radio prepared for it, as
  // the image does.
  bool CompletesAfterPowerCycle(const std::vector<SentRequest>& sent,
                                std::size_t at) const override {
    return at < FirstOf(sent, radio::MSG_DOWNLOAD_CUSTOMISATION) ||
           SentBefore(sent, at + 1, radio::MSG_REBOOT);
  }
  // After the hardware code's check, the radio back is checked again.
  std::size_t ResumedAt(const std::vector<SentRequest>& sent, std::size_t at) const override {
    const std::size_t check = FirstOf(sent, radio::MSG_READ_PARAMETER);
    return check < at && at <= FirstOf(sent, radio::MSG_PREPARE_DOWNLOAD) ? check : at;
  }
  void AnswerQuestions(bool yes) override {
    Operation::AnswerQuestions(yes);
    m_host.ok = yes;
  }

 protected:
  FakeDownloadHost m_host;
  CSessionTextMapping m_mapping{rig.engine};
  CDownloadSteps m_download{rig.engine, m_host, m_mapping};
};

// A download whose security pages ask for SCK material (entries 3 and 4, which the download's
// notice and the SSCK key page call SCK 4 and 5), the security setting, both PINs and a UAK: the
// radio takes them one by one after the image, in the preparation the image had, and a cut among
// them is told by what the radio acknowledged.
class PreparedWritesOperation final : public DownloadOperation {
 public:
  PreparedWritesOperation(CustomisationStore& document, sim::SimCustomisation& radio)
      : DownloadOperation(document, radio) {
    for (const int key : {3, 4})
      SetRawText(document, CParamIndex(6001, key, 1), "0123456789ABCDEF0123");
    SetRawText(document, CParamIndex(6140), "5");
    SecuritySelections& security = m_host.security;
    security.pin = "12345678";
    security.pinEntered = security.longPinEntered = true;
    security.updateSecuritySetting = security.updateMasterPin = security.updateResetPin = true;
    security.updateSckMaterial = true;
  }
  std::string MayHold(const std::vector<SentRequest>& sent, std::size_t at) const override {
    const std::size_t image = FirstOf(sent, radio::MSG_DOWNLOAD_CUSTOMISATION);
    const std::size_t reboot = FirstOf(sent, radio::MSG_REBOOT);
    if (at <= image || at >= reboot) return DownloadOperation::MayHold(sent, at);
    std::vector<std::string> acknowledged;
    std::vector<std::string> missing;
    for (std::size_t i = image + 1; i < reboot; ++i)
      if (const std::string name = WriteName(sent[i]); !name.empty())
        (i < at ? acknowledged : missing).push_back(name);
    std::string held = "the radio holds the new customisation";
    if (!acknowledged.empty())
      held += "; it may hold the new " + Listed(acknowledged) + ", which it acknowledged";
    if (!missing.empty()) held += "; the new " + Listed(missing) + " may not be set";
    return held + ".";
  }

 private:
  // The write as the user is told of it.
  static std::string WriteName(const SentRequest& request) {
    switch (WrittenParameter(request)) {
      case 6001:  // the key number the write carries, as the download's notice counts it
        return "SCK " + std::to_string(request.data.at(2) + 1);
      case 6115:
        return "security setting";
      case 6120:
        return "master PIN";
      case 6125:
        return "master reset PIN";
      case 6140:
        return "UAK";
      default:
        return {};
    }
  }
  static std::string Listed(const std::vector<std::string>& names) {
    std::string listed = names.front();
    for (std::size_t i = 1; i < names.size(); ++i)
      listed += (i + 1 == names.size() ? " and " : ", ") + names[i];
    return listed;
  }
};

// The command line's /D: its outcome is its report.
class AutomaticDownloadOperation final : public DownloadOperation {
 public:
  using DownloadOperation::DownloadOperation;
  void Start() override {
    rig.engine.StartAutomaticDownload(session::STEP_DOWNLOAD_HARDWARE_CODE,
                                      [this](const std::string& r) { reports.push_back(r); });
  }
  std::string Completed() const override { return kAutomaticSucceeded; }
  std::string MayHold(const std::vector<SentRequest>&, std::size_t) const override {
    return kAutomaticAborted;
  }
  bool Unattended() const override { return true; }
};

// A mobile radio's software for the simulated BK1.
inline softwaretest::DrsFile MobileSoftware() {
  softwaretest::DrsFile drs;
  drs.productLetter = 'B';
  drs.imageSize = 3'000;
  return drs;
}

class SoftwareOperation final : public Operation {
 public:
  SoftwareOperation(CustomisationStore& document, sim::SimCustomisation& radio)
      : Operation(document, radio) {
    m_host.file = m_folder.Write("radio.drs", MobileSoftware().Contents());
  }
  void Start() override { m_software.StartSoftwareDownload(); }
  std::string Completed() const override { return "Radio software download process ended."; }
  std::string MayHold(const std::vector<SentRequest>& sent, std::size_t at) const override {
    return SentBefore(sent, at, radio::MSG_DOWNLOAD_SOFTWARE) ? std::string()
                                                              : SoftwareHeld(sent, at);
  }
  // The software goes only to the radio its checks and the user's confirmation were for: its
  // preparation does not go on with a radio that comes back.
  bool CompletesAfterPowerCycle(const std::vector<SentRequest>& sent,
                                std::size_t at) const override {
    return at > FirstOf(sent, radio::MSG_DOWNLOAD_SOFTWARE);
  }
  void AnswerQuestions(bool yes) override {
    Operation::AnswerQuestions(yes);
    AnswerSoftwareQuestions(m_host, yes);
  }
  // The file the download chooses.
  void UseSoftware(const softwaretest::DrsFile& drs) {
    m_host.file = m_folder.Write("radio.drs", drs.Contents());
  }
  // No chooses no file.
  static void AnswerSoftwareQuestions(FakeSoftwareHost& host, bool yes) {
    host.yes = host.confirm = yes;
    if (!yes) host.file.reset();
  }

 private:
  FakeSoftwareHost m_host;
  softwaretest::SoftwareFolder m_folder;
  CSoftwareSteps m_software{rig.engine, m_host};
};

class GpsOperation final : public Operation {
 public:
  using Operation::Operation;
  void Start() override {
    software::GpsSoftware files;
    files.loader = softwaretest::Pattern(600, 1);
    files.application = softwaretest::Pattern(1'500, 2);
    m_software.StartGpsDownload(std::move(files));
  }
  std::string Completed() const override { return "GPS Software Download Complete"; }
  std::string MayHold(const std::vector<SentRequest>& sent, std::size_t at) const override {
    if (SentBefore(sent, at, radio::MSG_REBOOT)) return {};
    if (SentBefore(sent, at, radio::MSG_DOWNLOAD_GPS_APPLICATION))
      return "holds the new GPS software";
    if (IsImage(sent[at].code)) return "the radio's GPS software may be incomplete";
    return "the radio keeps its GPS software";
  }
  // Nothing tells the radio back from another: only a restart it was asked for is done by the
  // radio that comes back.
  bool CompletesAfterPowerCycle(const std::vector<SentRequest>& sent,
                                std::size_t at) const override {
    return sent[at].code == radio::MSG_REBOOT;
  }

 private:
  FakeSoftwareHost m_host;
  CSoftwareSteps m_software{rig.engine, m_host};
};

// File > Upgrade Radio: the customisation is read, the software sent, and once the radio is back
// with it the customisation is written back.
class UpgradeOperation final : public UploadOperation {
 public:
  UpgradeOperation(CustomisationStore& document, sim::SimCustomisation& radio)
      : UploadOperation(document, radio) {
    m_softwareHost.file = m_folder.Write("radio.drs", MobileSoftware().Contents());
  }
  void Start() override {
    rig.engine.SetUploadBeforeSoftware(true);
    rig.engine.SetRestoreAfterSoftware(true);
    m_download.SetCommsDocument(&m_document);
    m_softwareHost.restored = &m_document;
    m_upload.Start(m_document);
  }
  std::string Completed() const override {
    return "Radio software download process ended and Customisation Restored.";
  }
  std::string MayHold(const std::vector<SentRequest>& sent, std::size_t at) const override {
    const std::size_t software = FirstOf(sent, radio::MSG_DOWNLOAD_SOFTWARE);
    if (at <= software) return SoftwareHeld(sent, at);
    // After its software the radio restarts and is read again, then the customisation is
    // written back to it: until it is being written, a radio cut off is waited for again.
    if (at < FirstOf(sent, radio::MSG_DOWNLOAD_CUSTOMISATION) ||
        SentBefore(sent, at, radio::MSG_REBOOT))
      return {};
    return CustomisationHeld(sent, at);
  }
  // The upload is read again whole from a radio back; from the radio's identity to the software
  // nothing goes on with it, as it may be another one; after the software it is read again, its
  // identity included, before its customisation goes back.
  bool CompletesAfterPowerCycle(const std::vector<SentRequest>& sent,
                                std::size_t at) const override {
    const std::size_t software = FirstOf(sent, radio::MSG_DOWNLOAD_SOFTWARE);
    if (at < software) return at < IdentityRead(sent);
    return at != software && Operation::CompletesAfterPowerCycle(sent, at);
  }
  std::size_t ResumedAt(const std::vector<SentRequest>& sent, std::size_t at) const override {
    const std::size_t software = FirstOf(sent, radio::MSG_DOWNLOAD_SOFTWARE);
    if (at < IdentityRead(sent)) return 0;
    if (at > software && at < FirstOf(sent, radio::MSG_DOWNLOAD_CUSTOMISATION)) return software + 1;
    return at;
  }
  // A radio that is not back after its new software does not have its customisation written
  // back.
  std::string MayHoldGone(const std::vector<SentRequest>& sent, std::size_t at) const override {
    const std::string held = MayHold(sent, at);
    if (!held.empty() || SentBefore(sent, at, radio::MSG_REBOOT)) return held;
    return RestartOutcome(RadioDriver::kNeverBack);
  }
  // The upgrade waits five minutes for its radio to come back with the new software.
  std::string RestartOutcome(std::int64_t silence) const override {
    if (silence != RadioDriver::kNeverBack && silence < 5 * 60 * 1000) return {};
    return "The radio has its new software without the customisation read from it";
  }
  // From its new software until the restore's image is written, the radio has no customisation.
  bool OnlyTheProgramHolds(const std::vector<SentRequest>& sent, std::size_t at,
                           bool answered) const override {
    const std::size_t restored = FirstOf(sent, radio::MSG_DOWNLOAD_CUSTOMISATION);
    return FirstOf(sent, radio::MSG_DOWNLOAD_SOFTWARE) <= at &&
           (at < restored || (at == restored && !answered));
  }
  std::vector<std::string> RestoreCopies() const override { return m_softwareHost.Copies(); }
  void AnswerQuestions(bool yes) override {
    UploadOperation::AnswerQuestions(yes);
    SoftwareOperation::AnswerSoftwareQuestions(m_softwareHost, yes);
    m_downloadHost.ok = yes;
  }

 private:
  // The first read of the radio's identity after the upload: its serial number.
  static std::size_t IdentityRead(const std::vector<SentRequest>& sent) {
    const SentRequest serial{radio::MSG_READ_PARAMETER, {0x00, 0x17}};
    const std::size_t software = FirstOf(sent, radio::MSG_DOWNLOAD_SOFTWARE);
    std::size_t at = software;
    while (at > 0 && sent[at - 1] != serial) --at;
    return at > 0 ? at - 1 : software;
  }
  FakeSoftwareHost m_softwareHost;
  softwaretest::SoftwareFolder m_folder;
  CSoftwareSteps m_software{rig.engine, m_softwareHost};
  FakeDownloadHost m_downloadHost;
  CSessionTextMapping m_mapping{rig.engine};
  CDownloadSteps m_download{rig.engine, m_downloadHost, m_mapping};
};

// Depersonalize: the radio, prepared, has its master PIN and user ID reset and restarts.
class DepersonaliseOperation final : public Operation {
 public:
  using Operation::Operation;
  void Start() override { m_steps.StartDepersonalise(m_document); }
  std::string Completed() const override { return "Radio Depersonalization Complete"; }
  bool HasCompleted() const override {
    const std::vector<std::string>& messages = rig.host.messages;
    return std::find(messages.begin(), messages.end(), Completed()) != messages.end();
  }
  bool EndsAtRestartAnswer() const override { return true; }
  std::string MayHold(const std::vector<SentRequest>& sent, std::size_t at) const override {
    if (SentBefore(sent, at, radio::MSG_REBOOT)) return {};
    if (sent[at].code == radio::MSG_REBOOT)
      return "have been reset, but the radio may not have restarted";
    switch (WrittenParameter(sent[at])) {
      case 6120:
        return "master PIN and user ID may not be reset";
      case 1400:
        return "master PIN has been reset, but its user ID may not be";
      default:
        return "master PIN and user ID are as they were";
    }
  }
  // Nothing tells the radio back from another: only a restart it was asked for is done by the
  // radio that comes back.
  bool CompletesAfterPowerCycle(const std::vector<SentRequest>& sent,
                                std::size_t at) const override {
    return sent[at].code == radio::MSG_REBOOT;
  }

 private:
  CServiceSteps m_steps{rig.engine};
};

// Closing the alignment tool or its session with Yes to the save question: the radio is prepared,
// saves the alignment data the session wrote into it and restarts with it.
class AlignmentSaveOperation final : public Operation {
 public:
  AlignmentSaveOperation(CustomisationStore& document, sim::SimCustomisation& radio)
      : Operation(document, radio) {
    rig.host.engineEvent = [this] { m_steps.NoteEngineEvent(); };  // as the frame does
  }
  ~AlignmentSaveOperation() override { rig.host.engineEvent = nullptr; }
  // The one waiting is the tool, which may close the program once it hears of the end. The tool
  // has checked the session's radio on the link as it is now.
  void Start() override {
    m_steps.StartAlignmentSave(CAlignComms::IssueToken(), [this] { ++m_endsTold; });
  }
  // No text shows the save's end.
  std::string Completed() const override { return {}; }
  // The radio was asked to restart after it had saved, and nothing was told.
  bool HasCompleted() const override {
    return FirstOf(rig.comms.requests, radio::MSG_REBOOT) < rig.comms.requests.size() &&
           rig.host.messages.empty();
  }
  std::string MayHold(const std::vector<SentRequest>& sent, std::size_t at) const override {
    if (SentBefore(sent, at, radio::MSG_REBOOT)) return {};
    switch (sent[at].code) {
      case radio::MSG_PREPARE_DOWNLOAD:
        return "The alignment data was not saved in the radio";
      case radio::MSG_33:
        return "The alignment data may not have been saved in the radio";
      default:
        return "but the radio may not have restarted";
    }
  }
  // The save is the session radio's, of what it holds unsaved: a radio back from being switched
  // off (or another radio) is not asked to save; only the restart is done by a radio back.
  bool CompletesAfterPowerCycle(const std::vector<SentRequest>& sent,
                                std::size_t at) const override {
    return sent[at].code == radio::MSG_REBOOT;
  }
  void ExpectEndTold() override {
    rig.host.RunPosted();
    EXPECT_EQ(m_endsTold, 1);
  }

 private:
  CServiceSteps m_steps{rig.engine};
  int m_endsTold = 0;
};

struct OperationRow {
  const char* name;
  std::function<std::unique_ptr<Operation>(CustomisationStore&, sim::SimCustomisation&)> make;
};

template <typename O>
OperationRow RowOf(const char* name) {
  return {name, [](CustomisationStore& document, sim::SimCustomisation& radio) {
            return std::make_unique<O>(document, radio);
          }};
}

}  // namespace session_test
