/*
 * Builds the status bar's labels and turns program values into their texts. The message pane takes
 * the spare width on the left, and four framed panes stand permanently on the right. The setters
 * write straight into the labels, and the text getters read back what is shown; only the message
 * is also stored as it was given.
 */
#include "app/FrameStatusPanes.h"

#include <QLabel>
#include <QStatusBar>

#include "app/core/RadioIdentity.h"
#include "platform/qt/ProgramText.h"

CFrameStatusPanes::CFrameStatusPanes(QStatusBar& bar) : QObject(&bar), m_message(new QLabel(&bar)) {
  m_message->setObjectName("messagePane");
  // An explicit minimum of 1 overrides the label's size hint, so a long message is cut off instead
  // of forcing the window wider.
  m_message->setMinimumWidth(1);
  m_message->setIndent(4);
  // Puts "Ready" in the pane. The signal this emits reaches nobody, since nothing can be connected
  // during construction.
  SetMessage({});
  bar.addWidget(m_message, 1);
  m_link = AddPane(bar, "linkPane", "R");
  m_model = AddPane(bar, "modelPane", "NXE7800W");
  m_band = AddPane(bar, "bandPane", "WW");
  m_port = AddPane(bar, "portPane", "COM8");
}

QLabel* CFrameStatusPanes::AddPane(QStatusBar& bar, const char* name, const QString& widest) {
  auto* pane = new QLabel(&bar);
  pane->setObjectName(name);
  pane->setFrameShape(QFrame::Panel);
  pane->setFrameShadow(QFrame::Sunken);
  pane->setAlignment(Qt::AlignCenter);
  pane->setMargin(2);  // keeps a long text (a device path) off the frame
  // The sample text sets a minimum only: if "COM8" measures 34 pixels the pane is at least 46
  // wide, and a longer port name can still widen it.
  pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(widest) + 12);
  bar.addPermanentWidget(pane);
  return pane;
}

// Without a message the pane says the program is ready for the user.
void CFrameStatusPanes::SetMessage(const std::string& text) {
  // The raw text is kept apart from the label, so Message() returns an empty string while the pane
  // reads "Ready".
  m_strMessage = text;
  m_message->setText(text.empty() ? QString("Ready") : platform::qt::FromProgramText(text));
  emit MessageShown(text);
}

std::string CFrameStatusPanes::Message() const { return m_strMessage; }

void CFrameStatusPanes::SetLinkUp(bool up) { m_link->setText(up ? "R" : ""); }

void CFrameStatusPanes::SetRadioType(const std::string& productType) {
  m_model->setText(QString::fromStdString(RadioModelName(productType)));
}

void CFrameStatusPanes::SetBand(const std::string& band) {
  m_band->setText(platform::qt::FromProgramText(band));
}

void CFrameStatusPanes::SetPort(const std::string& port) {
  m_port->setText(platform::qt::FromProgramText(port));
}

QString CFrameStatusPanes::LinkText() const { return m_link->text(); }
QString CFrameStatusPanes::ModelText() const { return m_model->text(); }
QString CFrameStatusPanes::BandText() const { return m_band->text(); }
QString CFrameStatusPanes::PortText() const { return m_port->text(); }
