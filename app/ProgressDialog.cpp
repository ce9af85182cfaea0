#include "app/ProgressDialog.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>

#include "app/Beep.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/TextRoom.h"

// A strip of 169 x 11 dialog units drawn as a raised panel: the text (89 units), the desktop's
// progress bar (56 units) and the percentage.
CProgressDialog::CProgressDialog(const std::string& text, QWidget* owner, bool manual,
                                 TransferProgress transferProgress)
    : QDialog(owner ? owner->window() : nullptr, Qt::Tool | Qt::FramelessWindowHint),
      m_panel(new QFrame(this)),
      m_text(new QLabel(m_panel)),
      m_bar(new QProgressBar(m_panel)),
      m_percent(new QLabel(m_panel)),
      m_owner(owner),
      m_bManual(manual),
      m_transferProgress(std::move(transferProgress)) {
  setObjectName("progressDialog");
  const platform::qt::DialogUnits units(*this);
  m_panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(m_panel);
  auto* layout = new QHBoxLayout(m_panel);
  layout->setContentsMargins(units.X(3), units.Y(1), units.X(3), units.Y(1));
  m_text->setMinimumWidth(units.X(kTextUnits));
  m_bar->setRange(0, 100);
  m_bar->setValue(0);
  m_bar->setTextVisible(false);
  m_bar->setFixedWidth(units.X(kBarUnits));
  m_percent->setText("0%");
  m_percent->setMinimumWidth(platform::qt::LabelWidth(*m_percent, "100%"));
  m_percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  layout->addWidget(m_text, 1);
  layout->addWidget(m_bar);
  layout->addWidget(m_percent);
  setMinimumHeight(units.Y(kHeightUnits));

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
  m_fullText = platform::qt::FromProgramText(text);
  PlaceBesideMainWindow();
  m_text->repaint();
}

// Also after the main window moved or changed its size. The strip ends at the right edge of the
// form's border, so that it covers the form and nothing beyond it, and stands in the middle of
// the main window's height. A longer text widens the strip to the left, never past the form; a
// text the strip cannot hold whole is cut with an ellipsis and shown whole as its tip.
void CProgressDialog::PlaceBesideMainWindow() {
  m_text->setText(m_fullText);
  m_text->setToolTip(QString());
  FitToText();
  const QRect form =
      m_owner ? QRect(m_owner->mapToGlobal(QPoint(0, 0)), m_owner->size()) : geometry();
  if (width() > form.width()) {
    resize(form.width(), height());
    m_panel->layout()->activate();
  }
  if (m_text->width() < m_text->sizeHint().width()) {
    m_text->setText(m_text->fontMetrics().elidedText(m_fullText, Qt::ElideRight,
                                                     m_text->contentsRect().width()));
    m_text->setToolTip(m_fullText);
  }
  if (!m_owner) return;
  const QRect window = m_owner->window()->geometry();
  move(form.right() - width() + 1, window.top() + (window.height() - height()) / 2);
}

// The panel's layout takes the new text at once, so that the strip's size follows it now.
void CProgressDialog::FitToText() {
  m_panel->layout()->activate();
  adjustSize();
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
