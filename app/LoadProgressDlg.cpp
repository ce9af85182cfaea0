/*
 * Shows a percentage while the caller does long work in the same thread. The constructor disables
 * the parent and shows the window, the caller then reports through SetPos, and the destructor
 * enables the parent again, so the object's lifetime is the time the parent is blocked.
 */
#include "app/LoadProgressDlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramText.h"

CLoadProgressDlg::CLoadProgressDlg(QWidget* parent, const std::string& caption)
    : QDialog(parent),
      m_parent(parent),
      m_bar(new QProgressBar(this)),
      m_percent(new QLabel(this)) {
  setObjectName("loadProgressDialog");
  m_bar->setObjectName("progressBar");
  m_percent->setObjectName("percentText");
  m_bar->setRange(0, 100);
  m_bar->setTextVisible(false);
  m_bar->setMinimumWidth(platform::qt::DialogUnits(*this).PixelsX(200));
  // Sized for the longest text, so the bar does not shrink as "5%" grows to "100%".
  m_percent->setMinimumWidth(m_percent->fontMetrics().horizontalAdvance("100%") + 4);
  auto* cancel = new QPushButton("Cancel", this);
  connect(cancel, &QPushButton::clicked, this, [this] { m_bCancelled = true; });
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(m_bar, 1);
  layout->addWidget(m_percent);
  layout->addWidget(cancel);
  SetCaption(caption);
  SetPos(0);
  if (m_parent) {
    m_parent->setEnabled(false);
    setEnabled(true);  // a window of its own: its Cancel stays usable
  }
  show();
}

CLoadProgressDlg::~CLoadProgressDlg() {
  if (m_parent) m_parent->setEnabled(true);
}

void CLoadProgressDlg::SetCaption(const std::string& caption) {
  setWindowTitle(platform::qt::FromProgramText(caption));
}

void CLoadProgressDlg::SetPos(int percent) {
  // A click on Cancel is also handled here, so Cancelled() can change during this call.
  QApplication::processEvents();
  // QProgressBar ignores a value outside its range, so without the clamp 120 would leave the bar
  // where it was while the label read "120%".
  percent = std::clamp(percent, 0, 100);
  m_bar->setValue(percent);
  m_percent->setText(QString("%1%").arg(percent));
}

int CLoadProgressDlg::Pos() const { return m_bar->value(); }

QString CLoadProgressDlg::PercentText() const { return m_percent->text(); }
