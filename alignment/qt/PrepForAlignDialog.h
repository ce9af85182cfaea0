#pragma once
// Preparation for Alignment (dialog 146): the procedure the user follows before OK, and the
// OK and Cancel buttons of its run (CPrepForAlignRun).

#include "alignment/PrepForAlignRun.h"
#include "alignment/qt/AlignRunPage.h"

class QPushButton;

class CPrepForAlignDialog : public CAlignRunPage, public PrepForAlignView {
  Q_OBJECT
 public:
  enum { IDD = 146 };

  explicit CPrepForAlignDialog(CAlignmentTool& tool);

  QPushButton* OkButton() const { return m_ok; }
  QPushButton* CancelButton() const { return m_cancel; }
  // Esc and the close box act as Cancel does.
  void reject() override;

  // PrepForAlignView
  void EnableButtons(bool enable) override;

 private:
  CPrepForAlignRun& PrepRun() const { return static_cast<CPrepForAlignRun&>(Run()); }

  QPushButton* m_ok;
  QPushButton* m_cancel;
};
