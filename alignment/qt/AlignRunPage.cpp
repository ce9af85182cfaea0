/*
 * Routes every way of closing the page through its run while one is set; the dialog itself closes
 * in EndPage, which calls QDialog::done directly and so does not re-enter the override here.
 */
#include "alignment/qt/AlignRunPage.h"

#include <QVBoxLayout>

#include "alignment/AlignSequencer.h"
#include "alignment/qt/AlignmentTool.h"
#include "app/FrameAlignment.h"
#include "app/StatusBarWithButton.h"

CAlignRunPage::CAlignRunPage(CAlignmentTool& tool, const QString& title, bool statusBarButton)
    : QDialog(&tool.Window()),
      m_tool(tool),
      m_statusBar(new CStatusBarWithButton(this, statusBarButton, this)),
      m_body(new QVBoxLayout) {
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(m_body);
  layout->addWidget(m_statusBar);
  m_tool.Frame().SetDebugTerminalOwner(this);
}

CAlignRunPage::~CAlignRunPage() {
  m_run.reset();  // the frame's comms go back before the page does
  m_tool.Frame().SetDebugTerminalOwner(nullptr);
}

void CAlignRunPage::SetStatusText(const std::string& text) { m_statusBar->SetText(text); }

void CAlignRunPage::done(int code) {
  // A page without a run has no one to call EndPage, so it closes at once.
  if (m_run)
    m_run->Close(code);
  else
    QDialog::done(code);
}

void CAlignRunPage::reject() { done(alignEndCancel); }
