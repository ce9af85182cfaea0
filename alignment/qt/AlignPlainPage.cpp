/*
 * Builds the wizard pages that are only text and buttons. Create looks a page up in a fixed table,
 * then adjusts what the table cannot hold: the current limit line, the picture and the question
 * asked before going back. NotAvailable builds a page from a step's name instead. Both return a
 * dialog owned by the caller, and whatever ends it passes through done, where Prev can still be
 * called off.
 */
#include "alignment/qt/AlignPlainPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "alignment/AlignPrepText.h"
#include "alignment/qt/WizardLayout.h"
#include "alignment/qt/WizardPictures.h"
#include "app/Message.h"

namespace {

constexpr char kClickNext[] = "To continue, click the Next button.";
constexpr char kClickClose[] = "To close the wizard, click the Close button.";
constexpr char kAssemble[] =
    "Before continuing the wizard, please assemble the test equipment as shown.";
constexpr char kCloseWizard[] = "Click the Close button to Close the wizard.";

// One table row: the page it describes, its title, its lines from top to bottom and the buttons
// that act, in the order ok, prev, next.
struct PlainPageText {
  AlignPage page;
  const char* title;
  std::vector<std::string> lines;
  CAlignPlainPage::Buttons buttons;
};

// The table is built at the first call and kept, so the references handed out stay valid.
const std::vector<PlainPageText>& PlainPages() {
  static const std::vector<PlainPageText> pages = {
      {AlignPage::TxStart,
       "Tx Alignment - Start",
       {"Welcome to the Transmitter Alignment Wizard.", kAssemble, "", kClickNext, kClickClose},
       {false, false, true}},
      {AlignPage::TxComplete,
       "Tx Alignment - Complete",
       {"Tranmitter Alignment is Complete.", "Click the Next button to start Frequency Alignment.",
        kCloseWizard},
       {false, true, true}},
      {AlignPage::FreqStart,
       "Frequency Alignment - Start",
       {"Welcome to the Frequency Generation Alignment Wizard.", kAssemble, kClickNext,
        kClickClose},
       {false, false, true}},
      {AlignPage::FreqComplete,
       "Frequency Alignment - Complete",
       {"Frequency Generation Alignment is Complete.",
        "Click the Next button to start Receiver Alignment.", kCloseWizard},
       {false, true, true}},
      {AlignPage::RxStart,
       "Rx Alignment - Start",
       {"Welcome to the Receiver Alignment Wizard.", kAssemble, kClickNext, kClickClose},
       {true, false, true}},
      {AlignPage::RxComplete,
       "Rx Alignment - Complete",
       {"Receiver Alignment has successfully completed.", kCloseWizard},
       {false, true, false}},
      {AlignPage::RxIncomplete,
       "Rx Alignment - Incomplete",
       {"Receiver Alignment has not been completed.",
        "Click Prev to complete any process not yet done\nClick the Close button to Close the "
        "wizard."},
       {false, true, false}},
  };
  return pages;
}

// Names of the steps not available yet, for their stand-in page.
const char* PageName(AlignPage page) {
  // Bias pages 1 and 2 share one title. Every page without a case falls to the receiver title, so
  // a new transmitter or frequency step needs its own case here.
  switch (page) {
    case AlignPage::TxBias2:
    case AlignPage::TxBias1:
      return "Tx Alignment - Bias";
    case AlignPage::TxPhase1:
      return "Tx Alignment - Phase 1";
    case AlignPage::TxPowerLevel:
      return "Tx Alignment - Power Level";
    case AlignPage::TxPhase2:
      return "Tx Alignment - Phase 2";
    case AlignPage::FreqPhase1:
      return "Frequency Alignment";
    default:
      return "Rx Alignment";
  }
}

}  // namespace

// The lines are added to the layout before the buttons, which puts the text on top. Close is not
// governed by `buttons` and is left as AddWizardButtons made it.
CAlignPlainPage::CAlignPlainPage(const QString& title, const std::vector<std::string>& lines,
                                 Buttons buttons, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  m_lines = AddWizardLines(*this, *layout, lines);
  m_buttons = AddWizardButtons(*this, *layout);
  Button(alignEndOk)->setEnabled(buttons.ok);
  Button(alignEndPrev)->setEnabled(buttons.prev);
  // With {false, true, false}, as on the receiver result pages, OK and Next are disabled and Close
  // becomes the default button.
  Button(alignEndNext)->setEnabled(buttons.next);
  (buttons.next ? Button(alignEndNext) : Button(alignEndCancel))->setDefault(true);
}

void CAlignPlainPage::done(int code) {
  // Only Prev asks, and only when a question is set. Any answer but OK returns before
  // QDialog::done, so the page stays open; reject comes here with the Close code and is never
  // asked.
  if (code == alignEndPrev && !m_prevQuestion.empty() &&
      CMessage::Warning(m_prevQuestion, mb::OKCANCEL) != IDOK)
    return;
  QDialog::done(code);
}

void CAlignPlainPage::SetPicture(const QPixmap& picture) {
  // A page without a picture keeps m_picture null, which Picture reports to its callers.
  if (picture.isNull()) return;
  m_picture = new QLabel(this);
  m_picture->setPixmap(picture);
  m_picture->setAlignment(Qt::AlignCenter);
  // Position 0 puts the picture above the lines already there. The cast holds because the
  // constructor gave the page a QVBoxLayout.
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_picture);
}

QPushButton* CAlignPlainPage::Button(int code) const { return WizardButton(m_buttons, code); }

// Returns null for a page the table does not hold, so the caller must check the result before
// using it.
std::unique_ptr<CAlignPlainPage> CAlignPlainPage::Create(AlignPage page, bool portable,
                                                         QWidget* parent) {
  for (const PlainPageText& text : PlainPages()) {
    if (text.page != page) continue;
    auto created = std::make_unique<CAlignPlainPage>(QString::fromUtf8(text.title), text.lines,
                                                     text.buttons, parent);
    // Index 2 is the third line of the Tx start page, between the assembly request and the Next
    // instruction. Adding or removing a line before it in the table means changing this index: a
    // portable gets 5A here, any other radio 6A.
    if (page == AlignPage::TxStart)
      created->Line(2)->setText(portable ? "Set PSU current limit to 5A"
                                         : "Set PSU current limit to 6A");
    created->SetPicture(WizardPicture(page, portable));
    // Only the two receiver result pages ask before going back; on the others Prev, where enabled,
    // acts at once.
    if (page == AlignPage::RxComplete || page == AlignPage::RxIncomplete)
      created->SetPrevQuestion(prep_text::kRxBackQuestion);
    return created;
  }
  return nullptr;
}

// Unlike Create this never returns null, since PageName has a title for any page. OK is disabled
// and Next is the default button, so Enter moves the wizard on.
std::unique_ptr<CAlignPlainPage> CAlignPlainPage::NotAvailable(AlignPage page, QWidget* parent) {
  return std::make_unique<CAlignPlainPage>(
      QString::fromUtf8(PageName(page)),
      std::vector<std::string>{"This alignment step is not available in this version.",
                               "Click Next to go on, Prev to go back or Close to end the wizard."},
      Buttons{false, true, true}, parent);
}
