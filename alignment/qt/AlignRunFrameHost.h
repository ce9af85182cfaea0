/*
 * Lets the alignment runs work against an abstract host while the real work is done by the tool
 * and its frame. One object serves both interfaces: AlignPrepHost brings the calls a preparation
 * needs on top of those any run needs. Apart from the reference to the tool, its only state is the
 * radio tests object, which successive runs reach through RadioTests and so share.
 */
#pragma once
// The alignment tool's run machines on the main frame: posting and timers on the user-interface
// thread, the frame's link and secondary comms host, message boxes, the frame's progress
// dialog, the tool's session and the settings. It keeps what the radio's tests are left with
// for the tool's lifetime.

#include "alignment/AlignRadioTests.h"
#include "alignment/AlignRunHost.h"

class CAlignmentTool;
class FrameAlignment;

// Final, so the calls its destructor makes while cleaning up cannot depend on a further derived
// class.
class CAlignRunFrameHost final : public AlignPrepHost {
 public:
  // Keeps a reference to the tool and uses it in nearly every call, so the tool must outlive the
  // host.
  explicit CAlignRunFrameHost(CAlignmentTool& tool);
  ~CAlignRunFrameHost() override;
  // Not copyable: a copy would carry test state of its own, apart from the one the runs share.
  CAlignRunFrameHost(const CAlignRunFrameHost&) = delete;
  CAlignRunFrameHost& operator=(const CAlignRunFrameHost&) = delete;

  // AlignRunHost
  void Post(std::function<void()> call) override;
  // The caller owns the timer, and must keep it for as long as `onExpiry` is wanted.
  std::unique_ptr<platform::OneShotTimer> CreateTimer(std::function<void()> onExpiry) override;
  int GetLinkState() const override;
  void SetLinkState(int state) override;
  void SetCommsClient(CAlignComms* client, int hostType) override;
  CAlignComms* CommsClient() const override;
  bool IsSecondaryHostActive() override;
  void SendToSecondaryHost(std::uint8_t code, std::uint32_t length,
                           const std::uint8_t* data) override;
  void InitComms() override;
  void CommsReinitialised() override;
  void ShowMessage(MessageKind kind, const std::string& text) override;
  bool AskRetryCancel(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  void SetStatusText(const std::string& text) override;
  void OpenProgress(const std::string& text) override;
  void SetProgressText(const std::string& text) override;
  void SetProgressPercent(int percent) override;
  void CloseProgress() override;
  CAlignParamStore* GetAlignParamStore() override;
  std::unique_ptr<CAlignTempStore> CreateWorkingCopy(std::vector<int> parameters) override;
  CAlignStatus& Status() override;
  bool IsPortableRadio() const override;
  std::string GetAlignBand() const override;
  int GetAlignBandIndex() const override;
  std::string GetHardwareCode() const override;
  std::optional<std::uint8_t> GetAttenuatorReading() const override;
  void SetAttenuatorReading(std::uint8_t reading) override;
  // Hands out the member itself, not a copy, so what one run leaves in it is there for the next.
  // The reference is valid only while the host lives.
  CAlignRadioTests& RadioTests() override { return m_tests; }
  CAlignSessionRadio& SessionRadio() override;
  void EndSessionOnAnotherRadio(const AlignRadioIdentity& connected) override;

  // AlignPrepHost
  bool IsAlignStart() const override;
  bool GetUseConfigurationFile() const override;
  void SetConfigurationFilePath(const std::string& path) override;
  std::optional<std::string> ChooseConfigurationFile(const std::string& proposed) override;
  Answer AskYesNoCancel(const std::string& text) override;
  void OpenAlignParamStore() override;
  void CloseAlignParamStore() override;
  void SetHardwareCode(const std::string& code) override;
  void SetAlignBand(const std::string& band) override;
  void SetPortableRadio(bool portable) override;

 private:
  // Const because it changes nothing in the host; the frame it returns can still be changed, which
  // is how const getters and setters alike reach it.
  FrameAlignment& Frame() const;

  CAlignmentTool& m_tool;
  // The destructor tells it to drop its keeper before any member is destroyed, while m_tool can
  // still be used.
  CAlignRadioTests m_tests;
};
