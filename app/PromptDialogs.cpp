/*
 * Implements four small modal prompts: a hexadecimal entry, the test options, a text description
 * and a question with a "Yes To All" answer. The first three check or collect their fields in
 * accept() and copy them to members before closing, so a caller reads the members after the dialog
 * has ended. The last has no fields and gives its answer through the dialog's result code alone.
 */
#include "app/PromptDialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cctype>
#include <sstream>

#include "app/Message.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/TextRoom.h"

using platform::qt::FromProgramText;
using platform::qt::ToProgramText;

namespace {

constexpr int kLongestDescription = 127;

// A control character would end the description (a zero byte) or break the line a text file
// keeps it on.
bool IsControlByte(char byte) {
  const auto code = static_cast<unsigned char>(byte);
  return code < 0x20 || code == 0x7F;
}

// The caller chooses the buttons. accept() and reject() are virtual, so the connections reach a
// dialog's own overrides and their checks.
QDialogButtonBox* OkCancel(QDialog* dialog, QDialogButtonBox::StandardButtons buttons) {
  auto* box = new QDialogButtonBox(buttons, dialog);
  QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return box;
}

}  // namespace

CNumberEntryDialog::CNumberEntryDialog(QWidget* parent)
    : QDialog(parent), m_edit(new QLineEdit(this)) {
  setWindowTitle("Number Entry Dialog");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_edit);
  layout->addWidget(OkCancel(this, QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
}

// Splits the text at white space and looks at the first character of each piece: "1F 0A" passes
// and "G1" does not. Empty or blank text has no pieces and passes.
bool CNumberEntryDialog::IsHexByteList(const std::string& text) {
  std::istringstream pieces(text);
  std::string piece;
  while (pieces >> piece)
    if (!std::isxdigit(static_cast<unsigned char>(piece[0]))) return false;
  return true;
}

// Bad input ends the dialog as rejected after the warning instead of letting the user correct it,
// and m_strText is left unchanged.
void CNumberEntryDialog::accept() {
  // A letter the code page lacks is no hexadecimal digit either.
  const platform::Narrowed<std::string> text = ToProgramText(m_edit->text());
  if (!text.IsWhole() || !IsHexByteList(text.text)) {
    CMessage::Warning("Invalid characters in hex");
    reject();
    return;
  }
  m_strText = text.text;
  QDialog::accept();
}

CTestOptionDialog::CTestOptionDialog(QWidget* parent)
    : QDialog(parent),
      m_ignore(new QLineEdit(this)),
      m_hide(new QLineEdit(this)),
      m_showOthers(new QCheckBox("Show And Enable all Other Params", this)),
      m_testMode(new QCheckBox("Test Mode Enable", this)) {
  setWindowTitle("Test Option");
  m_ignore->setValidator(new QIntValidator(this));
  m_hide->setValidator(new QIntValidator(this));
  auto* layout = new QFormLayout(this);
  layout->addRow("Ignore Param", m_ignore);
  layout->addRow("Hide Param", m_hide);
  layout->addRow(m_showOthers);
  layout->addRow(m_testMode);
  layout->addRow(OkCancel(this, QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
}

// The members are copied into the fields at each run, so a caller can set them between
// construction and exec().
int CTestOptionDialog::exec() {
  m_ignore->setText(QString::number(m_nIgnoreParam));
  m_hide->setText(QString::number(m_nHideParam));
  m_showOthers->setChecked(m_bShowAndEnableOthers);
  m_testMode->setChecked(m_bTestMode);
  return QDialog::exec();
}

// Only OK writes the members back; after Cancel they keep the values they had before.
void CTestOptionDialog::accept() {
  // toInt() gives 0 for text that is no number, such as an empty field or a lone minus sign, which
  // the validator lets a user type.
  m_nIgnoreParam = m_ignore->text().toInt();
  m_nHideParam = m_hide->text().toInt();
  m_bShowAndEnableOthers = m_showOthers->isChecked();
  m_bTestMode = m_testMode->isChecked();
  QDialog::accept();
}

CUserTextDialog::CUserTextDialog(const std::string& description, platform::CodePage page,
                                 QWidget* parent)
    : QDialog(parent),
      m_strText(description),
      m_edit(new QLineEdit(this)),
      m_cutNotice(new QLabel(this)),
      m_page(page),
      m_strOriginal(description) {
  setWindowTitle("User Text Description");
  // Set ahead of the text, so a longer description is cut to 127 characters in the field as well.
  // The uncut one stays in m_strOriginal, from which reject() restores it.
  m_edit->setMaxLength(kLongestDescription);
  m_edit->setText(QString::fromStdU16String(platform::ToUcs2(description, page)));
  // setText() clears the modified flag, so it has to be set afterwards.
  m_edit->setModified(true);
  m_edit->setFocus();
  // What is typed or pasted beyond the description's room is left out, and the user told so.
  m_cutNotice->setWordWrap(true);
  m_cutNotice->hide();
  connect(m_edit, &QLineEdit::inputRejected, this, [this] {
    m_cutNotice->setText(
        QString::fromStdString(platform::qt::CutToRoomNotice(m_edit->maxLength())));
    m_cutNotice->show();
  });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_edit);
  layout->addWidget(m_cutNotice);
  layout->addWidget(OkCancel(this, QDialogButtonBox::Ok));
  setMinimumWidth(platform::qt::DialogUnits(*this).PixelsX(420));
}

void CUserTextDialog::accept() {
  platform::Narrowed<std::string> text =
      platform::ToCodePage(m_edit->text().toStdU16String(), m_page);
  // Control bytes join the letters the code page lacks, so that one warning names them all. The
  // search keeps repeats out: two tabs add a single entry.
  for (const char byte : text.text)
    if (IsControlByte(byte) &&
        text.notKept.find(static_cast<unsigned char>(byte)) == std::u32string::npos)
      text.notKept += static_cast<unsigned char>(byte);
  if (!text.IsWhole()) {
    CMessage::Warning("The description cannot hold " + platform::NamedLettersUtf8(text.notKept) +
                      ".");
    m_edit->setFocus();
    // Returning without QDialog::accept() keeps the dialog open with the typed text, ready to be
    // corrected.
    return;
  }
  m_strText = std::move(text.text);
  QDialog::accept();
}

// Esc leaves the description as it was, so a save never erases it by accident.
void CUserTextDialog::reject() {
  m_strText = m_strOriginal;
  QDialog::reject();
}

CYesToAllDialog::CYesToAllDialog(const std::string& text, QWidget* parent) : QDialog(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(FromProgramText(text), this);
  label->setWordWrap(true);
  layout->addWidget(label);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* yes = buttons->addButton("&Yes", QDialogButtonBox::AcceptRole);
  QPushButton* yesToAll = buttons->addButton("Yes To &All", QDialogButtonBox::ActionRole);
  QPushButton* cancel = buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
  // The buttons end the dialog with the program's own result numbers, since "Yes To All" needs a
  // third answer beside accept and reject. IDOK is 1, the same as QDialog::Accepted.
  connect(yes, &QPushButton::clicked, this, [this] { done(IDOK); });
  connect(yesToAll, &QPushButton::clicked, this, [this] { done(IDYESTOALL); });
  connect(cancel, &QPushButton::clicked, this, [this] { done(IDCANCEL); });
  layout->addWidget(buttons);
  if (parent) {
    // The final size must be known before centring. For a 200 x 100 dialog, rect().center() is
    // (99, 49), so a parent window centred on (500, 400) puts its corner at (401, 351).
    adjustSize();
    move(parent->window()->frameGeometry().center() - rect().center());
  }
}
