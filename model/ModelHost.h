#pragma once
// The one way in which the model reaches anything outside itself: the main window, the
// settings and the user. The application installs its implementation at start-up; tests install
// a fake. Operations are added here as the model needs them.
//
// Which customisation the window holds is the window's own fact: the model never asks for it.
// What concerns one customisation (its view, its modified flag, the state of its file) names that
// store, and the window acts only when it holds that store.

#include <ctime>
#include <optional>
#include <string>

#include "platform/CodePage.h"

class CParamData;

class ModelHost {
 public:
  virtual ~ModelHost() = default;

  // The Unicode-text state of the customisation the window holds (0 for any other store). The
  // file loaders and the upload set it; changing the text of a parameter that keeps a 16-bit
  // copy moves it from 1 to 2.
  virtual int GetUnicodeState(const CParamData& store) const = 0;
  virtual void SetUnicodeState(const CParamData& store, int state) = 0;

  // The settings' frequency band in use: it selects the rule file's band blocks.
  virtual std::string GetRadioBand() const = 0;
  // The settings' list of band codes that the rule file defines: emptied, then filled in the
  // order first met (AddBand ignores a code it already holds).
  virtual void RemoveAllBands() = 0;
  virtual void AddBand(const std::string& code) = 0;
  // The INI value [Version] "Programmer Version"; empty when the key is missing.
  virtual std::string GetProgrammerVersion() const = 0;

  // The main frame's state that decides which parameters are shown: a radio link has been up
  // (the access level alone decides) and View > Legacy (legacy parameters are shown).
  virtual bool IsLinkWasUp() const = 0;
  virtual bool IsShowLegacy() const = 0;

  // When the window holds `store`: shows tab 0 to 12 of the form view (13: the empty page)
  // without asking the page being left, and empties the status text.
  virtual void SelectTab(const CParamData& store, int tab) = 0;
  // When the window holds `store`: brings a tab's caption up to date with its group's validated
  // flag ("*" when cleared).
  virtual void UpdateTabTitle(const CParamData& store, int tab) = 0;
  // An information box with an OK button.
  virtual void Info(const std::string& text) = 0;

  // The settings' product type in use and the setters of the type and band in use (nothing is
  // written to the INI file), whether the rule file defines a band, and the rule file's path.
  virtual std::string GetRadioType() const = 0;
  virtual void SetCurrentRadioType(const std::string& type) = 0;
  virtual void SetCurrentRadioBand(const std::string& band) = 0;
  virtual bool HasBand(const std::string& code) const = 0;
  virtual std::string GetRuleFilePath() const = 0;
  // Level-2 validation. The settings' [General] ValidationWarningEnable: the warnings are asked
  // only while it is not 0.
  virtual int GetValidationWarningEnable() const = 0;
  // A Yes/No question owned by the main window, captioned "Validation Warning", with the
  // information icon; true for Yes, after which the main window is repainted at once.
  virtual bool AskValidationWarning(const std::string& text) = 0;
  // A change that the model itself made to `store` (a correction written by validation, a
  // conversion, values read from a radio): the document that owns the store is marked modified,
  // as after any edit. A store that no document owns marks nothing.
  virtual void MarkDocumentModified(const CParamData& store) = 0;

  // Customisation files. Each has a default so that a host without files still works: the
  // unknown-parameter question is refused, messages go nowhere, the user text stays as it was.
  // The unknown-parameter question with Yes, Yes To All and Cancel; returns 1, 1027 or 2.
  virtual int AskUnknownParameter(const std::string& /*question*/) { return 2; }
  // A warning with an OK button, and an error of a file reader ("Critical").
  virtual void ShowWarning(const std::string& /*text*/) {}
  virtual void ShowCritical(const std::string& /*text*/) {}
  // A Yes/No question before a change of the character set that would leave letters the radio
  // cannot show; true for Yes. A host without a user keeps the set.
  virtual bool AskCharacterSetChange(const std::string& /*question*/) { return false; }
  // The connected radio's hardware code, once the radio session has read it after the link
  // came up; customisation files loaded from then on keep it.
  virtual std::optional<std::string> RadioHardwareCode() const { return std::nullopt; }
  virtual void NoteRadioHardwareCode(const std::string& /*code*/) {}
  // The User Text Description dialog of every save, pre-filled with `current`, in the code page
  // of the customisation's texts (`page`): the text the user accepted, which holds only letters
  // that code page keeps, or "" after Cancel.
  virtual std::string AskUserTextDescription(const std::string& current,
                                             platform::CodePage /*page*/) {
    return current;
  }
  // The local date and time that a save stamps into the file.
  virtual std::tm LocalTimeNow() const;

  // The installed host, or nullptr while none is (then the model touches nothing outside).
  static ModelHost* Current();
  // Installs `host` (nullptr removes it). The caller keeps ownership.
  static void Install(ModelHost* host);
};
