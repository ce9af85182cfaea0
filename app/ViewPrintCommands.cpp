/*
 * Prints and previews the open document, and prints the one page of the radio user guide, through
 * one shared printer object. The customisation commands choose a range of print-list entries, from
 * the current tab or the whole list, and pass it to PrintReport, which builds the report and tells
 * the user of a failure. The user guide takes two steps: its command sets print mode 2 and starts
 * a radio session, and a later call brings the texts to print or cancels the mode.
 */
#include "app/ViewPrintCommands.h"

#include <QImage>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "app/FrameWindow.h"
#include "app/Message.h"
#include "app/PrintPainter.h"
#include "app/QMVFormView.h"
#include "app/QmvApp.h"
#include "app/QmvDoc.h"
#include "app/TabTable.h"
#include "app/UserText.h"
#include "app/core/CustomisationReport.h"
#include "app/core/PrintParameterList.h"
#include "app/core/RadioUserGuide.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/WaitCursor.h"
#include "radio/session/ServiceSteps.h"

namespace {

const char* const kNotStarted = "The printer could not be started; nothing has been printed.";
const char* const kPageTooSmall =
    "The page has no room for the customisation below its header: printing has stopped.";

}  // namespace

// Holds the view's print mode for one job and gives it back as 0 however the job ends.
class CViewPrintCommands::PrintModeScope {
 public:
  PrintModeScope(CViewPrintCommands& commands, int mode) : m_commands(commands) {
    m_commands.SetPrintMode(mode);
  }
  // Writes 0, not the mode found at the start, so two scopes must not be nested: the end of the
  // inner one would enable the print commands while the outer job still runs.
  ~PrintModeScope() { m_commands.SetPrintMode(0); }

 private:
  CViewPrintCommands& m_commands;
};

CViewPrintCommands::CViewPrintCommands(FrameWindow& frame, CServiceSteps& serviceSteps,
                                       CQmvApp& app)
    : m_frame(frame),
      m_serviceSteps(serviceSteps),
      m_app(app),
      m_printer(std::make_unique<QPrinter>()),
      m_runPrintDialog([](QPrintDialog& dialog) { return dialog.exec() == QDialog::Accepted; }),
      m_runPreview([](QPrintPreviewDialog& dialog) { dialog.exec(); }) {}

// Defaulted here, where QPrinter is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
CViewPrintCommands::~CViewPrintCommands() = default;

void CViewPrintCommands::OnPrintSetup() {
  QPageSetupDialog setup(m_printer.get(), &m_frame.Window());
  // The result is not needed: the dialog itself puts accepted choices into the shared printer.
  setup.exec();
}

PrintHeaderText CViewPrintCommands::Header(bool userGuide) const {
  PrintHeaderText header;
  header.userGuide = userGuide;
  if (const CQmvDoc* doc = m_frame.GetDocument())
    header.title = platform::qt::FromNativePath(doc->GetTitle());
  header.user = FromUserText(m_app.GetLogon().name);
  header.date = QDate::currentDate();
  return header;
}

void CViewPrintCommands::OnPrintCustomisation() {
  if (m_frame.GetDocument() == nullptr) return;
  // Set before the dialog opens, so the print commands are already disabled while it is shown;
  // each return below ends the mode.
  PrintModeScope mode(*this, 1);
  // The dialog takes its first choice from the printer, so this comes before it is built. It also
  // replaces the AllPages that a user guide job leaves behind.
  m_printer->setPrintRange(QPrinter::Selection);
  QPrintDialog dialog(m_printer.get(), &m_frame.Window());
  dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  if (!m_runPrintDialog(dialog)) return;

  PrintListRange range{0, static_cast<int>(kPrintListSize)};
  if (dialog.printRange() == QAbstractPrintDialog::Selection) {
    const int tab = m_frame.GetFormView()->GetCurrentTab();
    // Selection without a valid tab prints nothing, whereas the preview falls back to the whole
    // list.
    if (tab < 0 || tab >= kTabCount) return;
    range = PrintListRangeOfTab(tab);
  }
  PrintReport(*m_printer, range.begin, range.end);
}

void CViewPrintCommands::OnPrintPreview() {
  if (m_frame.GetDocument() == nullptr) return;
  PrintModeScope mode(*this, 1);
  const int tab = m_frame.GetFormView()->GetCurrentTab();
  const PrintListRange range = tab >= 0 && tab < kTabCount
                                   ? PrintListRangeOfTab(tab)
                                   : PrintListRange{0, static_cast<int>(kPrintListSize)};
  QPrintPreviewDialog preview(m_printer.get(), &m_frame.Window());
  // The preview can ask for its pages again, for example after a change of paper, so each request
  // builds a new report. The range is captured by value and stays that of the tab shown at the
  // start.
  QObject::connect(
      &preview, &QPrintPreviewDialog::paintRequested,
      [this, range](QPrinter* printer) { PrintReport(*printer, range.begin, range.end); });
  m_runPreview(preview);
}

void CViewPrintCommands::PrintReport(QPrinter& printer, int begin, int end) {
  CQmvDoc* doc = m_frame.GetDocument();
  if (doc == nullptr) return;
  CustomisationReport report(*doc, begin, end);
  // The lambda limits the wait cursor to the printing, so it is gone before a message box opens.
  const ReportPrintResult result = [&] {
    platform::qt::WaitCursor wait;
    return PrintCustomisationReport(printer, report, Header(false));
  }();
  if (!result.started)
    CMessage::Critical(kNotStarted);
  else if (!result.complete)
    CMessage::Warning(kPageTooSmall);
}

void CViewPrintCommands::SetPrintMode(int mode) {
  m_frame.GetFormView()->SetPrintMode(mode);
  m_frame.updateActions();
}

void CViewPrintCommands::OnPrintRadioUserGuide() {
  // Set without a PrintModeScope, which would put the mode back to 0 on return, before the guide
  // is printed.
  SetPrintMode(2);
  m_serviceSteps.StartRadioUserGuide();
}

void CViewPrintCommands::CancelRadioUserGuide() { SetPrintMode(0); }

void CViewPrintCommands::PrintRadioUserGuide(const std::string& productType,
                                             const std::string& text960,
                                             const std::string& text970) {
  CQmvDoc* doc = m_frame.GetDocument();
  if (doc == nullptr) return;
  PrintModeScope mode(*this, 2);
  // Replaces the Selection that a customisation job leaves on the shared printer.
  m_printer->setPrintRange(QPrinter::AllPages);
  QPrintDialog dialog(m_printer.get(), &m_frame.Window());
  dialog.setMinMax(1, 1);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  if (!m_runPrintDialog(dialog)) return;

  const RadioUserGuideTexts texts = MakeRadioUserGuideTexts(*doc, productType, text960, text970);
  // The leading :: picks the free function; without it the name would mean this method.
  if (!::PrintRadioUserGuide(*m_printer, texts, RadioUserGuidePicture(179),
                             RadioUserGuidePicture(180), Header(true)))
    CMessage::Critical(kNotStarted);
}
