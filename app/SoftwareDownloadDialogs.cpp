/*
 * Builds the dialogs that come before a software download: two that offer choices, one that asks
 * for the GPS files and one that shows the software's details for a last confirmation. The choice
 * dialogs and the confirmation report only a result code. The GPS dialog also yields two paths,
 * which it holds twice: as display text in the edits and as native paths in strings. TakePaths
 * copies the first into the second and has to run after every change of the text that should
 * count.
 */
#include "app/SoftwareDownloadDialogs.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/OperationQuestionBoxes.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramText.h"

using platform::qt::FromNativePath;
using platform::qt::FromProgramText;
using platform::qt::ToNativePath;

namespace {

QLabel* WrappedLabel(const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setWordWrap(true);
  return label;
}

// A button with the text that explains it beside it.
void AddChoice(QGridLayout* grid, QPushButton* button, const char* explanation) {
  // An empty grid already reports one row, so the first choice goes into row 1, the next into row
  // 2, and row 0 stays empty.
  const int row = grid->rowCount();
  grid->addWidget(button, row, 0, Qt::AlignTop);
  // The explanation takes the button's parent, so the button must have been created with one.
  grid->addWidget(WrappedLabel(explanation, button->parentWidget()), row, 1);
}

QLineEdit* ReadOnlyEdit(const QString& text, QWidget* parent) {
  auto* edit = new QLineEdit(text, parent);
  // Read-only and not disabled, so the user can still select and copy the value.
  edit->setReadOnly(true);
  return edit;
}

// The end of a long path is what tells files apart.
void ShowEnd(QLineEdit* edit) { edit->setCursorPosition(static_cast<int>(edit->text().size())); }

}  // namespace

CSoftwareDownloadDlg::CSoftwareDownloadDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Software Download");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(WrappedLabel(
      "Downloading new software to a radio will cause any existing customisation data to be lost.",
      this));
  auto* grid = new QGridLayout;
  auto* proceed = new QPushButton("Continue", this);
  auto* upload = new QPushButton("Upload", this);
  auto* abort = new QPushButton("Abort", this);
  // Enter therefore continues with the download; Escape rejects the dialog just as Abort does.
  proceed->setDefault(true);
  AddChoice(grid, proceed,
            "This will continue with the software download process and any customisation data "
            "will be lost.");
  AddChoice(grid, upload,
            "This will upload the customisation from the radio before downloading the software.");
  AddChoice(grid, abort, "This will terminate the software download process.");
  layout->addLayout(grid);
  connect(proceed, &QPushButton::clicked, this, &QDialog::accept);
  // Closes the dialog with a code of its own. It has to differ from Accepted and Rejected, because
  // OnDownloadRadioSoftware tells the three buttons apart by the result alone.
  connect(upload, &QPushButton::clicked, this, [this] { done(kUploadFirst); });
  connect(abort, &QPushButton::clicked, this, &QDialog::reject);
}

CUpgradeRadioDlg::CUpgradeRadioDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Upgrade Radio");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(WrappedLabel(
      "Upload customisation, Download new radio software and Restore customisation", this));
  auto* grid = new QGridLayout;
  auto* proceed = new QPushButton("Continue", this);
  auto* abort = new QPushButton("Abort", this);
  proceed->setDefault(true);
  AddChoice(grid, proceed, "This will continue with upgrade process");
  AddChoice(grid, abort, "This will terminate the Upgrade process.");
  layout->addLayout(grid);
  connect(proceed, &QPushButton::clicked, this, &QDialog::accept);
  connect(abort, &QPushButton::clicked, this, &QDialog::reject);
}

// The path strings start as the arguments exactly as passed in, and keep that form until TakePaths
// first replaces them with text converted back from the edits.
CGpsDownloadDlg::CGpsDownloadDlg(const std::string& loaderPath, const std::string& applicationPath,
                                 QWidget* parent)
    : QDialog(parent),
      m_loader(new QLineEdit(FromNativePath(loaderPath), this)),
      m_application(new QLineEdit(FromNativePath(applicationPath), this)),
      m_strLoaderPath(loaderPath),
      m_strApplicationPath(applicationPath) {
  setWindowTitle("GPS Software Download");
  m_loader->setObjectName("flashLoader");
  m_application->setObjectName("application");
  auto* form = new QFormLayout;
  // Builds one line of edit and Browse button and wires both. The click handler outlives this
  // constructor, so it captures the pointers by value; the title and filter are string literals,
  // which last as long as the program.
  const auto row = [this, form](const char* caption, QLineEdit* edit, const char* title,
                                const char* filter) {
    auto* line = new QHBoxLayout;
    auto* browse = new QPushButton("Browse...", this);
    line->addWidget(edit, 1);
    line->addWidget(browse);
    form->addRow(caption, line);
    connect(browse, &QPushButton::clicked, this,
            [this, edit, title, filter] { Browse(edit, title, filter); });
    // Emitted when the user presses Enter in the edit or leaves it, not when the program calls
    // setText.
    connect(edit, &QLineEdit::editingFinished, this, &CGpsDownloadDlg::TakePaths);
    ShowEnd(edit);
  };
  row("Flash Loader", m_loader, "Flash Loader", "GPS Flash Loader Software Files (*.hex)");
  row("Application", m_application, "Application", "GPS Application Software Files (*.bin)");

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton("Download", QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QDialogButtonBox::Cancel);
  // The call is virtual, so it reaches this class's accept, which takes the paths before the
  // dialog closes.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  setMinimumWidth(platform::qt::DialogUnits(*this).PixelsX(520));
}

void CGpsDownloadDlg::TakePaths() {
  // Both edits are read each time, whichever of them changed, so the two strings always come from
  // the same moment.
  m_strLoaderPath = ToNativePath(m_loader->text());
  m_strApplicationPath = ToNativePath(m_application->text());
}

void CGpsDownloadDlg::accept() {
  // Reads the edits once more, so the paths match what is on screen even if the last typing has
  // not been reported by editingFinished.
  TakePaths();
  QDialog::accept();
}

void CGpsDownloadDlg::Browse(QLineEdit* edit, const char* title, const char* filter) {
  QFileDialog dialog(this, title, edit->text(), filter);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // Leaving the chooser without a file keeps the edit and the stored paths as they were.
  if (operation_box::Exec(dialog, session::BoxKind::Chooser) != QDialog::Accepted ||
      dialog.selectedFiles().isEmpty())
    return;
  edit->setText(dialog.selectedFiles().front());
  // Needed because setText does not emit editingFinished; without this call the strings would keep
  // the former path until a later event.
  TakePaths();
  // Both edits go back to the end of their text, including the one not browsed for, whose cursor
  // the user may have moved.
  ShowEnd(m_loader);
  ShowEnd(m_application);
}

CSoftwareHeaderDlg::CSoftwareHeaderDlg(const SoftwareConfirmation& values, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle("Software Download");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(WrappedLabel(
      "Software is about to be downloaded to the radio.\nThis process must be allowed to "
      "complete.\nPress Continue to start the download.",
      this));
  auto* form = new QFormLayout;
  // Adds one captioned value. The object name identifies the edit to code that searches the
  // dialog's children, independently of the caption.
  const auto add = [this, form](const char* caption, const char* name, const QString& text) {
    QLineEdit* edit = ReadOnlyEdit(text, this);
    edit->setObjectName(name);
    form->addRow(caption, edit);
    return edit;
  };
  add("Build State:", "buildState", QString::number(values.buildStandard));
  add("HW Mod State:", "hwModState", QString::number(values.buildDigit));
  // The size is put together by hand because its row holds two widgets, the value and its unit,
  // and the helper above adds a single edit.
  auto* size = new QHBoxLayout;
  QLineEdit* sizeEdit = ReadOnlyEdit(QString::number(values.fileSizeKb), this);
  sizeEdit->setObjectName("fileSize");
  size->addWidget(sizeEdit);
  size->addWidget(new QLabel("KBytes", this));
  form->addRow("File Size:", size);
  // The type is a single Latin-1 character, so 'A' is shown as the text "A" and not as its code
  // 65.
  add("Product Type:", "productType", QString(QChar::fromLatin1(values.productType)));
  add("Block Data Type:", "blockDataType", QString(QChar::fromLatin1(values.downloadType)));
  add("File Header Text", "headerText", FromProgramText(values.headerText));
  layout->addLayout(form);

  auto* buttons = new QDialogButtonBox(this);
  // Enter starts the download from here. Cancel rejects the dialog, which ConfirmSoftware returns
  // as false.
  buttons->addButton("Continue", QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}
