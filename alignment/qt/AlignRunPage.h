#pragma once
// The window of an alignment page that talks to the radio: a dialog with the page's controls
// above a status bar, showing what its run machine (a CAlignRun, plain C++) tells it and
// forwarding the user's buttons to it. The run is the main frame's secondary comms host while
// it exists; the page only ends when its run lets it, after the radio's tests are off.
//
// While the page exists an open debug terminal belongs to it, so that the page's modality
// leaves it usable.

#include <QDialog>

#include <memory>
#include <string>

#include "alignment/AlignRun.h"

class CAlignmentTool;
class CStatusBarWithButton;
class QVBoxLayout;

class CAlignRunPage : public QDialog, public virtual AlignRunView {
  Q_OBJECT
 public:
  CAlignRunPage(CAlignmentTool& tool, const QString& title, bool statusBarButton = false);
  ~CAlignRunPage() override;

  CStatusBarWithButton* StatusBar() const { return m_statusBar; }
  CAlignmentTool& Tool() const { return m_tool; }

  // Ending the page goes through its run, which switches the radio's tests off first.
  void done(int code) override;
  // Esc and the close box end the page as its Close button does.
  void reject() override;

  // AlignRunView
  void SetStatusText(const std::string& text) override;
  void EndPage(int code) override { QDialog::done(code); }

 protected:
  // The page's own controls go here, above the status bar.
  QVBoxLayout* Body() const { return m_body; }
  // The run the page shows; set once, in the page's constructor.
  void SetRun(std::unique_ptr<CAlignRun> run) { m_run = std::move(run); }
  CAlignRun& Run() const { return *m_run; }

 private:
  CAlignmentTool& m_tool;
  CStatusBarWithButton* m_statusBar;
  QVBoxLayout* m_body;
  std::unique_ptr<CAlignRun> m_run;
};
