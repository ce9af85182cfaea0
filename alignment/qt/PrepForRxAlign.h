#pragma once
// Preparation for Rx Alignment (dialog 276): no controls of its own, only the status bar; its
// run (CPrepForRxAlignRun) starts as soon as the page is shown.

#include "alignment/PrepForRxAlignRun.h"
#include "alignment/qt/AlignRunPage.h"

class CPrepForRxAlign : public CAlignRunPage {
  Q_OBJECT
 public:
  enum { IDD = 276 };

  explicit CPrepForRxAlign(CAlignmentTool& tool);

  // Esc and the close box act only while no run is on.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  CPrepForRxAlignRun& PrepRun() const { return static_cast<CPrepForRxAlignRun&>(Run()); }
};
