#pragma once
// The application's side of the model's one interface: the main window's document and view,
// the settings, and the user's message boxes.

#include "model/ModelHost.h"

class CFileCommands;
class CQmvApp;
class FrameWindow;

class CAppModelHost : public ModelHost {
 public:
  explicit CAppModelHost(CQmvApp& app) : m_app(app) {}

  // The main window and its file commands while they exist; null before and after.
  void SetFrame(FrameWindow* frame, CFileCommands* files) {
    m_frame = frame;
    m_files = files;
  }

  int GetUnicodeState() const override;
  void SetUnicodeState(int state) override;
  std::string GetRadioBand() const override;
  void RemoveAllBands() override;
  void AddBand(const std::string& code) override;
  std::string GetProgrammerVersion() const override;
  bool IsLinkWasUp() const override;
  bool IsShowLegacy() const override;

  CustomisationStore* GetActiveStore() override;
  void SelectTab(int tab) override;
  void UpdateTabTitle(int tab) override;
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
  bool IsHardwareCodeRead() const override { return m_bHardwareCodeRead; }
  void NoteHardwareCodeRead() override { m_bHardwareCodeRead = true; }
  std::string AskUserTextDescription(const std::string& current) override;

 private:
  CQmvApp& m_app;
  FrameWindow* m_frame = nullptr;
  CFileCommands* m_files = nullptr;
  bool m_bHardwareCodeRead = false;
};
