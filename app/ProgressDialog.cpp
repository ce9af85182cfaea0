#include "app/ProgressDialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>

#include "app/Beep.h"
#include "platform/qt/ProgramText.h"

CProgressDialog::CProgressDialog(const std::string& text, QWidget* owner, bool manual,
                                 TransferProgress transferProgress)
    : QDialog(owner, Qt::Tool | Qt::FramelessWindowHint),
      m_text(new QLabel(this)),
      m_bar(new QProgressBar(this)),
      m_percent(new QLabel(this)),
      m_owner(owner),
      m_bManual(manual),
      m_transferProgress(std::move(transferProgress)) {
  setObjectName("progressDialog");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 3, 6, 3);
  m_text->setMinimumWidth(180);
  m_bar->setRange(0, 100);
  m_bar->setValue(0);
  m_bar->setTextVisible(false);
  m_bar->setFixedWidth(120);
  m_percent->setText("0%");
  m_percent->setMinimumWidth(m_percent->fontMetrics().horizontalAdvance("100%") + 4);
  m_percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  layout->addWidget(m_text, 1);
  layout->addWidget(m_bar);
  layout->addWidget(m_percent);
  adjustSize();

  PlaceBesideMainWindow();
  show();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  SetText(text);
  if (!m_bManual) {
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &CProgressDialog::PollTransfer);
    m_timer->start(150);
  }
}

CProgressDialog::~CProgressDialog() {
  CBeep::IfAudioOn();
  hide();
  QApplication::restoreOverrideCursor();
}

void CProgressDialog::SetPercent(int percent) {
  percent = std::clamp(percent, 1, 100);
  m_bar->setValue(percent);
  m_percent->setText(QString("%1%").arg(percent));
}

void CProgressDialog::SetText(const std::string& text) {
  m_text->setText(platform::qt::FromProgramText(text));
  m_text->repaint();
}

void CProgressDialog::PlaceBesideMainWindow() {
  if (!m_owner) return;
  const QRect frame = m_owner->frameGeometry();
  move(frame.right() - width() + 1, frame.top() + (frame.height() - height()) / 2);
}

int CProgressDialog::Percent() const { return m_bar->value(); }

QString CProgressDialog::PercentText() const { return m_percent->text(); }

int CProgressDialog::TransferPercent(uint64_t total, uint64_t done) {
  if (total == 0) return 50;
  return static_cast<int>(done * 100 / total);
}

// The bar follows the transfer only when its figures change, so that a percentage set for a
// step without a transfer (a reboot wait, a PIN write) stays shown.
void CProgressDialog::PollTransfer() {
  uint64_t total = 0;
  uint64_t done = 0;
  if (!m_transferProgress || !m_transferProgress(total, done)) return;
  const std::pair<uint64_t, uint64_t> figures{total, done};
  if (m_lastTransfer == figures) return;
  m_lastTransfer = figures;
  SetPercent(TransferPercent(total, done));
}
