#pragma once
// Short chains of the session engine that serve other parts of the program: the file saves
// read the radio's hardware code first (steps 34 to 36), depersonalisation clears a radio's
// master PIN and user identity (39 to 44), the radio user guide collects three texts from the
// radio (45 to 48), and the alignment tool commits its data in the radio (0 to 2).

#include "radio/link/LinkToken.h"
#include "radio/session/StepTable.h"

#include <functional>
#include <optional>
#include <string>

class CSessionEngine;
class CustomisationStore;

class CServiceSteps {
 public:
  enum SaveKind {
    Save = session::STEP_SAVE,
    SaveAs = session::STEP_SAVE_AS,
    SaveAsUser = session::STEP_SAVE_AS_USER
  };
  // Saves the window's document with the connected radio's hardware code, or with its own when
  // no radio could be read (nothing); may throw on failure.
  using SaveAction = std::function<void(const std::optional<std::string>& radioHardwareCode)>;
  // Prints the radio user guide with the product type and the radio texts of 960 and 970;
  // called with print false, once, at every other end of the user guide's session (a radio
  // that is no portable, a failure, no reply), so that the print request is cancelled.
  using GuidePrinter = std::function<void(bool print, const std::string& productType,
                                          const std::string& text960, const std::string& text970)>;

  explicit CServiceSteps(CSessionEngine& engine);

  void SetSaveAction(SaveKind kind, SaveAction action);
  void SetGuidePrinter(GuidePrinter printer) { m_printGuide = std::move(printer); }

  void StartSave(SaveKind kind);
  // The writes take the rule sizes of `rules`' master PIN and user identity; it lives until the
  // depersonalisation has ended.
  void StartDepersonalise(CustomisationStore& rules);
  void StartRadioUserGuide();
  // Prepares the radio, has it save the alignment data the session wrote into it and restarts
  // it; once it is back, the engine reads it again. `onEnd` runs once the save has ended, when it
  // was cut off after the user has read what the radio may hold.
  void StartAlignmentSave(const radio::LinkToken& token, std::function<void()> onEnd = {});
  // Called after each step and each reply or link event: a user-guide session that the engine
  // has left (it is idle again without printing) has ended, and an alignment save that the
  // engine ended early is reported ended.
  void NoteEngineEvent();

 private:
  void RegisterSaves();
  void RegisterDepersonalisation();
  void RegisterRadioUserGuide();
  void RegisterAlignmentSave();
  // What the user is told when the link is lost during a save, the depersonalisation, the
  // reading for the user guide or the alignment save.
  void RegisterCutOffs();
  void RunSave(int step, const std::optional<std::string>& radioHardwareCode);
  // Ends a running user-guide session without printing.
  void CancelGuide();
  // Tells whoever started the running alignment save that it has ended.
  void EndAlignmentSave();
  // The same for a save that the engine ended early, once the engine rests.
  void EndCutAlignmentSave();

  CSessionEngine& m_engine;
  SaveAction m_saveActions[3];
  CustomisationStore* m_depersonaliseRules = nullptr;
  GuidePrinter m_printGuide;
  std::string m_strGuideType;
  std::string m_strGuideText960;
  std::string m_strGuideText970;
  // A user-guide session was started and has not ended; its first step has run.
  bool m_bGuideRunning = false;
  bool m_bGuideBegun = false;
  // Whoever waits for the running alignment save's end, and whether the engine ended it early.
  std::function<void()> m_alignmentSaveEnd;
  bool m_bAlignmentSaveCut = false;
};
