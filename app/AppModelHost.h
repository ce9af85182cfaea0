#pragma once
// The application's side of the model's one interface: the main window's document and view,
// the settings, and the user's message boxes.

#include <optional>
#include <string>

#include "model/ModelHost.h"

class CFileCommands;
class CQmvApp;
class FrameWindow;

class CAppModelHost : public ModelHost {
 public:
  explicit CAppModelHost(CQmvApp& app) : m_app(app) {}

  // The main window and its file commands while they exist; null before and after. A radio's
  // code is the one its window's link read: another window, or none, has read none yet.
  void SetFrame(FrameWindow* frame, CFileCommands* files) {
    m_frame = frame;
    m_files = files;
    m_radioHardwareCode.reset();
  }

  int GetUnicodeState(const CParamData& store) const override;
  void SetUnicodeState(const CParamData& store, int state) override;
  std::string GetRadioBand() const override;
  void RemoveAllBands() override;
  void AddBand(const std::string& code) override;
  std::string GetProgrammerVersion() const override;
  bool IsLinkWasUp() const override;
  bool IsShowLegacy() const override;

  void SelectTab(const CParamData& store, int tab) override;
  void UpdateTabTitle(const CParamData& store, int tab) override;
  void Info(const std::string& text) override;

  std::string GetRadioType() const override;
  void SetCurrentRadioType(const std::string& type) override;
  void SetCurrentRadioBand(const std::string& band) override;
  bool HasBand(const std::string& code) const override;
  std::string GetRuleFilePath() const override;

  int GetValidationWarningEnable() const override;
  bool AskValidationWarning(const std::string& text) override;
  void MarkDocumentModified(const CParamData& store) override;

  int AskUnknownParameter(const std::string& question) override;
  bool AskCharacterSetChange(const std::string& question) override;
  void ShowWarning(const std::string& text) override;
  void ShowCritical(const std::string& text) override;
  std::optional<std::string> RadioHardwareCode() const override { return m_radioHardwareCode; }
  void NoteRadioHardwareCode(const std::string& code) override { m_radioHardwareCode = code; }
  std::string AskUserTextDescription(const std::string& current, platform::CodePage page) override;

 private:
  // `store` is the document's: what concerns it concerns the window.
  bool IsDocument(const CParamData& store) const;

  CQmvApp& m_app;
  FrameWindow* m_frame = nullptr;
  CFileCommands* m_files = nullptr;
  std::optional<std::string> m_radioHardwareCode;
};
