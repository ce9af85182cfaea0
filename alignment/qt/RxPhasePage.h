#pragma once
// A phase page of the receiver alignment, built from its row of the phase table (RxPhases): the
// title by radio kind, the heading and lines, the Rx test frequency the signal generator is set
// to, and the wizard buttons (OK runs the phase through its CRxPhaseRun, Prev asks before it
// returns to the start of Rx alignment, Close ends the wizard, Next never acts). The classes
// named after the phases' dialogs are the pages the sequencer shows.

#include "alignment/RxPhaseRun.h"
#include "alignment/qt/AlignPhasePage.h"

class QLineEdit;

class CRxPhasePage : public CAlignPhasePage {
  Q_OBJECT
 public:
  // Throws a text when the test frequency cannot be shown for the radio's band.
  CRxPhasePage(CAlignmentTool& tool, int phase);

  // The test frequency's edit; null on a page that shows none.
  QLineEdit* FrequencyEdit() const { return m_frequency; }
  int Phase() const { return m_nPhase; }

  // Prev goes back to the start of Rx alignment only when the user confirms it.
  void done(int code) override;
  // Next stays disabled.
  void EnableWizardButtons(bool enable) override;

 private:
  int m_nPhase;
  QLineEdit* m_frequency = nullptr;
};

// Phases 1 to 3: front-end tuning of the low, mid and high calibration frequency.
class CRxP2Dialog : public CRxPhasePage {
  Q_OBJECT
 public:
  explicit CRxP2Dialog(CAlignmentTool& tool) : CRxPhasePage(tool, 1) {}
};
class CRxP3Dialog : public CRxPhasePage {
  Q_OBJECT
 public:
  explicit CRxP3Dialog(CAlignmentTool& tool) : CRxPhasePage(tool, 2) {}
};
class CRxP4Dialog : public CRxPhasePage {
  Q_OBJECT
 public:
  explicit CRxP4Dialog(CAlignmentTool& tool) : CRxPhasePage(tool, 3) {}
};
// Phases 4 and 5: gain distribution, ClampL and ClampH.
class CRxP6Dialog : public CRxPhasePage {
  Q_OBJECT
 public:
  explicit CRxP6Dialog(CAlignmentTool& tool) : CRxPhasePage(tool, 4) {}
};
class CRxP7Dialog : public CRxPhasePage {
  Q_OBJECT
 public:
  explicit CRxP7Dialog(CAlignmentTool& tool) : CRxPhasePage(tool, 5) {}
};
// Phase 6: attenuator calibration.
class CRxP8Dialog : public CRxPhasePage {
  Q_OBJECT
 public:
  explicit CRxP8Dialog(CAlignmentTool& tool) : CRxPhasePage(tool, 6) {}
};
// Phase 7: RSSI calibration.
class CRxP9Dialog : public CRxPhasePage {
  Q_OBJECT
 public:
  explicit CRxP9Dialog(CAlignmentTool& tool) : CRxPhasePage(tool, 7) {}
};
// Phase 8: AGC calculation.
class CRxP10Dialog : public CRxPhasePage {
  Q_OBJECT
 public:
  explicit CRxP10Dialog(CAlignmentTool& tool) : CRxPhasePage(tool, 8) {}
};
// Phase 9, mobile radios only: the loudspeaker power rating.
class CRxP11Dialog : public CRxPhasePage {
  Q_OBJECT
 public:
  explicit CRxP11Dialog(CAlignmentTool& tool) : CRxPhasePage(tool, 9) {}
};
