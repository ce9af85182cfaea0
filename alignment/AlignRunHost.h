#pragma once
// What the alignment tool's run machines need of the program: posting and timers, the radio
// link as the main frame keeps it, messages, the progress dialog of a run, and the alignment
// session (its store, completion state and the radio being aligned). The tool implements it on
// the main frame; tests use a fake whose timers run in virtual time.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"

class CAlignComms;
class CAlignParamStore;
class CAlignRadioTests;
class CAlignSessionRadio;
class CAlignStatus;
struct AlignRadioIdentity;
class CAlignTempStore;

class AlignRunHost {
 public:
  enum class MessageKind { Info, Warning, Critical };

  virtual ~AlignRunHost() = default;

  // Runs `call` on the user-interface thread once the current message has been handled: the
  // posted "TrelmaCommsControl" of a run.
  virtual void Post(std::function<void()> call) = 0;
  // A one-shot timer whose expiry runs `onExpiry` on the user-interface thread.
  virtual std::unique_ptr<platform::OneShotTimer> CreateTimer(std::function<void()> onExpiry) = 0;

  // The client link state now (2: link up and idle), as a request sent now meets it; a run
  // stores the state its sender returned for the main frame.
  virtual int GetLinkState() const = 0;
  virtual void SetLinkState(int state) = 0;
  // Makes `client` the frame's secondary comms host of `hostType`: every reply and link event
  // reaches it from now on. nullptr gives them back to the frame.
  virtual void SetCommsClient(CAlignComms* client, int hostType) = 0;
  virtual CAlignComms* CommsClient() const = 0;
  // The debug terminal stands in for the radio: it takes the requests (CAlignComms names it the
  // secondary host).
  virtual bool IsSecondaryHostActive() = 0;
  virtual void SendToSecondaryHost(std::uint8_t code, std::uint32_t length,
                                   const std::uint8_t* data) = 0;
  // "TrelmaInitComms": the link is opened again.
  virtual void InitComms() = 0;
  // The link came up again re-initialised while a run took its changes: the frame reads the
  // radio again once no run has the link.
  virtual void CommsReinitialised() = 0;

  // A message box with an OK button; critical messages are system-modal.
  virtual void ShowMessage(MessageKind kind, const std::string& text) = 0;
  // A warning with Retry and Cancel: true for Retry.
  virtual bool AskRetryCancel(const std::string& text) = 0;
  // A warning with Yes and No: true for Yes.
  virtual bool AskYesNo(const std::string& text) = 0;
  // The main window's status text, for a run that no page shows.
  virtual void SetStatusText(const std::string& text) = 0;

  // The modeless progress dialog of a run; opening one that is open retitles it.
  virtual void OpenProgress(const std::string& text) = 0;
  virtual void SetProgressText(const std::string& text) = 0;
  virtual void SetProgressPercent(int percent) = 0;
  virtual void CloseProgress() = 0;

  // The alignment session: the store (null outside a session), the completion state and the
  // radio being aligned.
  virtual CAlignParamStore* GetAlignParamStore() = 0;
  // A parameter dialog's working copy of `parameters` on the installation's alignment rule
  // file, every parameter at its rule default; throws CRulesError when the rule file cannot be
  // read.
  virtual std::unique_ptr<CAlignTempStore> CreateWorkingCopy(std::vector<int> parameters) = 0;
  virtual CAlignStatus& Status() = 0;
  virtual bool IsPortableRadio() const = 0;
  virtual std::string GetAlignBand() const = 0;
  virtual int GetAlignBandIndex() const = 0;
  // The hardware code of the open customisation, which the preparation set to the radio's.
  virtual std::string GetHardwareCode() const = 0;
  // The attenuator-out RSSI of the last attenuator calibration (Rx phase 6) of the session,
  // which the AGC calculation takes; none before one.
  virtual std::optional<std::uint8_t> GetAttenuatorReading() const = 0;
  virtual void SetAttenuatorReading(std::uint8_t reading) = 0;
  // What the radio's test transmitter and receiver test are left with; it outlives the runs.
  virtual CAlignRadioTests& RadioTests() = 0;
  // The radio the session belongs to, and whether the radio connected is known to be it.
  virtual CAlignSessionRadio& SessionRadio() = 0;
  // A run has read the radio connected and found another radio (`connected`) than the
  // session's: the session ends unsaved, nothing more of it is sent, and the user is told.
  virtual void EndSessionOnAnotherRadio(const AlignRadioIdentity& connected) = 0;
};

// What the preparations need besides: the settings and command line that choose where the
// alignment comes from, the configuration file the user picks, the session's store, and the
// document that keeps the radio's hardware code.
class AlignPrepHost : public AlignRunHost {
 public:
  enum class Answer { Yes, No, Cancel };

  // The program was started with /A.
  virtual bool IsAlignStart() const = 0;
  // [Alignment] Use Configuration File, and the file path the settings keep.
  virtual bool GetUseConfigurationFile() const = 0;
  virtual void SetConfigurationFilePath(const std::string& path) = 0;
  // Asks for an existing alignment configuration file, proposing `proposed`; empty when the
  // user cancels, none when the run or session it was asked for ended while it was open.
  virtual std::optional<std::string> ChooseConfigurationFile(const std::string& proposed) = 0;
  // A warning with Yes, No and Cancel.
  virtual Answer AskYesNoCancel(const std::string& text) = 0;

  // Creates the session's store with every parameter at its rule default; throws a text when a
  // store exists or the alignment rule file cannot be read.
  virtual void OpenAlignParamStore() = 0;
  virtual void CloseAlignParamStore() = 0;

  // Stores the radio's hardware code in the open customisation, with its radio-type, band and
  // talk-group warnings.
  virtual void SetHardwareCode(const std::string& code) = 0;
  // The radio being aligned: its band code and whether it is a portable.
  virtual void SetAlignBand(const std::string& band) = 0;
  virtual void SetPortableRadio(bool portable) = 0;
};
