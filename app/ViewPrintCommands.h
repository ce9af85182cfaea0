#pragma once
// The form view's printing: File > Print Customisation (the print dialog, where the current
// tab's part is preselected, then the report), Print Preview and Print Setup, and the print
// job of the radio user guide. Each job sets the view's print mode (1 customisation, 2 user
// guide) while it runs, which disables both print commands, and sets it back to 0 however it
// ends. One printer, with the choices of Print Setup and the last print dialog, serves them all.

#include <QDate>
#include <functional>
#include <memory>
#include <string>

class CQmvApp;
class CServiceSteps;
class FrameWindow;
class QPrintDialog;
class QPrintPreviewDialog;
class QPrinter;
struct PrintHeaderText;

class CViewPrintCommands {
 public:
  // Shows a print or preview dialog: true when the user goes on (the print dialog's OK).
  using PrintDialogRunner = std::function<bool(QPrintDialog& dialog)>;
  using PreviewRunner = std::function<void(QPrintPreviewDialog& dialog)>;

  // The radio user guide's short session runs among the service steps.
  CViewPrintCommands(FrameWindow& frame, CServiceSteps& serviceSteps, CQmvApp& app);
  ~CViewPrintCommands();

  QPrinter& Printer() { return *m_printer; }
  // Replace the dialogs (tests).
  void SetPrintDialogRunner(PrintDialogRunner runner) { m_runPrintDialog = std::move(runner); }
  void SetPreviewRunner(PreviewRunner runner) { m_runPreview = std::move(runner); }

  void OnPrintSetup();
  // With Selection chosen the current tab's part is printed; with no tab shown, nothing.
  void OnPrintCustomisation();
  // Shows what Print Customisation prints with its preselected choice: the current tab's part,
  // or the whole customisation while no tab is shown.
  void OnPrintPreview();
  // Print The Radio User Guide: the print mode marks the user guide from now on, and a short
  // radio session reads the texts the guide prints.
  void OnPrintRadioUserGuide();
  // The user guide's radio session ended without printing: the print mode ends.
  void CancelRadioUserGuide();
  // The one page of the radio user guide with the texts read from the connected radio, after
  // a print dialog.
  void PrintRadioUserGuide(const std::string& productType, const std::string& text960,
                           const std::string& text970);

 private:
  class PrintModeScope;

  // The view's print mode, which the enabling rules read.
  void SetPrintMode(int mode);
  PrintHeaderText Header(bool userGuide) const;
  // Prints print-list entries [begin, end) of the document on the printer and tells the user
  // when that could not be done whole.
  void PrintReport(QPrinter& printer, int begin, int end);

  FrameWindow& m_frame;
  CServiceSteps& m_serviceSteps;
  CQmvApp& m_app;
  std::unique_ptr<QPrinter> m_printer;
  PrintDialogRunner m_runPrintDialog;
  PreviewRunner m_runPreview;
};
