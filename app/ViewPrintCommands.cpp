#include "app/ViewPrintCommands.h"

#include <QGuiApplication>
#include <QImage>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "app/MainFrame.h"
#include "app/Message.h"
#include "app/PrintPainter.h"
#include "app/QMVFormView.h"
#include "app/QmvApp.h"
#include "app/QmvDoc.h"
#include "app/TabTable.h"
#include "app/core/CustomisationReport.h"
#include "app/core/PrintParameterList.h"
#include "app/core/RadioUserGuide.h"
#include "platform/qt/ProgramText.h"
#include "radio/session/ServiceSteps.h"

namespace {

const char* const kNotStarted = "The printer could not be started; nothing has been printed.";
const char* const kPageTooSmall =
    "The page has no room for the customisation below its header: printing has stopped.";

}  // namespace

// Holds the view's print mode for one job and gives it back as 0 however the job ends.
class CViewPrintCommands::PrintModeScope {
 public:
  PrintModeScope(CMainFrame& frame, int mode) : m_frame(frame) { Set(mode); }
  ~PrintModeScope() { Set(0); }

 private:
  void Set(int mode) {
    m_frame.GetFormView()->SetPrintMode(mode);
    m_frame.updateActions();
  }
  CMainFrame& m_frame;
};

CViewPrintCommands::CViewPrintCommands(CMainFrame& frame, CQmvApp& app)
    : m_frame(frame),
      m_app(app),
      m_printer(std::make_unique<QPrinter>()),
      m_runPrintDialog([](QPrintDialog& dialog) { return dialog.exec() == QDialog::Accepted; }),
      m_runPreview([](QPrintPreviewDialog& dialog) { dialog.exec(); }) {}

CViewPrintCommands::~CViewPrintCommands() = default;

void CViewPrintCommands::OnPrintSetup() {
  QPageSetupDialog setup(m_printer.get(), &m_frame);
  setup.exec();
}

PrintHeaderText CViewPrintCommands::Header(bool userGuide) const {
  PrintHeaderText header;
  header.userGuide = userGuide;
  if (const CQmvDoc* doc = m_frame.GetDocument())
    header.title = platform::qt::FromProgramText(doc->GetTitle());
  header.user = platform::qt::FromProgramText(m_app.GetLogon().name);
  header.date = QDate::currentDate();
  return header;
}

void CViewPrintCommands::OnPrintCustomisation() {
  if (m_frame.GetDocument() == nullptr) return;
  PrintModeScope mode(m_frame, 1);
  m_printer->setPrintRange(QPrinter::Selection);
  QPrintDialog dialog(m_printer.get(), &m_frame);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  if (!m_runPrintDialog(dialog)) return;

  PrintListRange range{0, static_cast<int>(kPrintListSize)};
  if (dialog.printRange() == QAbstractPrintDialog::Selection) {
    const int tab = m_frame.GetFormView()->GetCurrentTab();
    if (tab < 0 || tab >= kTabCount) return;
    range = PrintListRangeOfTab(tab);
  }
  PrintReport(*m_printer, range.begin, range.end);
}

void CViewPrintCommands::OnPrintPreview() {
  if (m_frame.GetDocument() == nullptr) return;
  PrintModeScope mode(m_frame, 1);
  const int tab = m_frame.GetFormView()->GetCurrentTab();
  const PrintListRange range = tab >= 0 && tab < kTabCount
                                   ? PrintListRangeOfTab(tab)
                                   : PrintListRange{0, static_cast<int>(kPrintListSize)};
  QPrintPreviewDialog preview(m_printer.get(), &m_frame);
  QObject::connect(
      &preview, &QPrintPreviewDialog::paintRequested,
      [this, range](QPrinter* printer) { PrintReport(*printer, range.begin, range.end); });
  m_runPreview(preview);
}

void CViewPrintCommands::PrintReport(QPrinter& printer, int begin, int end) {
  CQmvDoc* doc = m_frame.GetDocument();
  if (doc == nullptr) return;
  CustomisationReport report(*doc, begin, end);
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const ReportPrintResult result = PrintCustomisationReport(printer, report, Header(false));
  QGuiApplication::restoreOverrideCursor();
  if (!result.started)
    CMessage::Critical(kNotStarted);
  else if (!result.complete)
    CMessage::Warning(kPageTooSmall);
}

void CViewPrintCommands::OnPrintRadioUserGuide() {
  m_frame.GetFormView()->SetPrintMode(2);
  m_frame.updateActions();
  m_frame.ServiceSteps().StartRadioUserGuide();
}

void CViewPrintCommands::CancelRadioUserGuide() {
  m_frame.GetFormView()->SetPrintMode(0);
  m_frame.updateActions();
}

void CViewPrintCommands::PrintRadioUserGuide(const std::string& productType,
                                             const std::string& text960,
                                             const std::string& text970) {
  CQmvDoc* doc = m_frame.GetDocument();
  if (doc == nullptr) return;
  PrintModeScope mode(m_frame, 2);
  m_printer->setPrintRange(QPrinter::AllPages);
  QPrintDialog dialog(m_printer.get(), &m_frame);
  dialog.setMinMax(1, 1);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  if (!m_runPrintDialog(dialog)) return;

  const RadioUserGuideTexts texts = MakeRadioUserGuideTexts(*doc, productType, text960, text970);
  if (!::PrintRadioUserGuide(*m_printer, texts, RadioUserGuidePicture(179),
                             RadioUserGuidePicture(180), Header(true)))
    CMessage::Critical(kNotStarted);
}
