#pragma once
// Full (level-2) validation of a customisation, run from the main frame in two ways. On
// command (Tools > Validate) the pass moves on by posted "TrelmaLevel2Validation" messages, a
// bounded batch of engine steps per message so that the window stays responsive, stops on each
// violation with the parameter shown and the reason in the status bar, and waits there for
// Continue, Ignore, Restart or Stop; a customisation opened or read in the meantime is checked
// from its start when the pass goes on. Before a download a silent pass runs in one loop and the
// download gate refuses (or, at access level 3, asks about) a customisation that failed it.
// The frame owns one.

#include <string>

#include "model/ParamIndex.h"

class CDownloadSteps;
class CFrameProgress;
class CQmvApp;
class CQmvDoc;
class CSessionEngine;
class FrameMessages;
class FrameWindow;

class CValidationCommands {
 public:
  // Engine steps between two updates of the progress bar: the bar shows steps / 1050 percent.
  static constexpr int kStepsPerPercent = 1050;
  // At most this many engine steps run for one posted message (fewer when they take long).
  static constexpr int kDefaultStepsPerMessage = 256;

  // The commanded pass moves on by the frame's messages; a download gated here runs in the
  // session engine, which writes the customisation `downloadSteps` is given.
  CValidationCommands(FrameWindow& frame, FrameMessages& messages, CFrameProgress& progress,
                      CSessionEngine& engine, CDownloadSteps& downloadSteps, CQmvApp& app);

  // Tools > Validate: from the General tab, left with its own check, a new pass starts.
  void OnValidate();
  // "TrelmaLevel2Validation": the next steps of the commanded pass.
  void OnLevel2ValidationMsg();
  // Validate > Continue: the corrected value is checked again and the pass goes on.
  void OnValidateContinue();
  // Validate > Ignore: the violation is passed over (access level 3).
  void OnValidateIgnore();
  // Validate > Restart: the pass begins again at the first parameter (access level 3).
  void OnValidateRestart();
  // File > Stop Validation: back to the normal menus; the next Validate restarts the engine.
  void OnStopValidation();

  // One complete pass over `doc` without returning to the event loop. True when it ended with
  // nothing ignored; on a violation only the failing parameter's tab group is marked not
  // validated (every group when its rule names no tab).
  bool ValidateSilently(CQmvDoc& doc);
  // The gate before a customisation download of `doc`: a silent pass, then the download goes
  // on (session step 20 at access levels 2 and 3, 22 below) or is cancelled.
  void StartCustomisationDownload(CQmvDoc& doc);

  // The step counter behind the progress bar.
  int ValidationSteps() const { return m_nValidationSteps; }
  // Tests run the commanded pass one engine step per message.
  void SetStepsPerMessage(int steps) { m_stepsPerMessage = steps; }

 private:
  CQmvDoc* Document() const;
  // Counts one step; every 1050th moves the bar.
  void CountStep();
  // Whether a step's result began the pass again on a replaced customisation (the bar then
  // starts again).
  bool BeganAgain(int result);
  void OpenProgressIfNone();
  // Leaves the shown page with its own check by showing the General tab; false when it refuses.
  bool LeavePage();
  void PostNextStep();
  void OnViolation(CQmvDoc& doc, const CParamIndex& failed, const std::string& message);
  void OnPassEnded(CQmvDoc& doc);
  // The silent pass and the gate after it: whether the download goes on (a refusal has been told
  // and the download cancelled).
  bool PassGate(CQmvDoc& doc);
  // Marks tab groups 0 to 12 of `doc` and refreshes the captions.
  void MarkAllTabGroups(CQmvDoc& doc, bool validated);
  void CancelDownload();

  FrameWindow& m_frame;
  FrameMessages& m_messages;
  CFrameProgress& m_progress;
  CSessionEngine& m_engine;
  CDownloadSteps& m_downloadSteps;
  CQmvApp& m_app;
  int m_nValidationSteps = 0;
  int m_stepsPerMessage = kDefaultStepsPerMessage;
  // A commanded pass runs from Validate until it ends or is stopped.
  bool m_passRunning = false;
  // Its next step message is queued.
  bool m_stepPosted = false;
};
