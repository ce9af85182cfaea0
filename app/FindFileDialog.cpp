/*
 * Shows one folder at a time and keeps the chosen name, the folder and the file pattern in strings
 * from which SelectedPath builds the result. A change of folder or pattern ends in Refill, which
 * rereads the disk and drops the choice. Choosing a file goes through OnFileChosen to
 * ShowDescription. The brackets around an entry are what tells a directory from a file, in the
 * list and in the Look in box alike.
 */
#include "app/FindFileDialog.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/Message.h"
#include "app/core/FileDescription.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramText.h"

namespace {

using platform::qt::FromNativePath;
using platform::qt::FromProgramText;
using platform::qt::ToNativePath;

struct FileType {
  const char* text;
  const char* pattern;
};
// The type box is filled in this order and its index is used directly as the index here, so the
// two must stay in step. The first row is what the box shows at the start and has to agree with
// the initial m_strFilePattern, "*.cst".
constexpr FileType kFileTypeItems[] = {
    {"Customisation Files (*.cst)", "*.cst"},
    {"Customisation Template Files (*.ctt)", "*.ctt"},
    {"QMV Radio Software Files (*.drs)", "*.drs"},
    {"All Files (*.*)", "*"},
};

const char* const kNotFound = "Not Found";

bool IsBracketed(const QString& entry) { return entry.startsWith('[') && entry.endsWith(']'); }

QString Bracketed(const QString& name) { return '[' + name + ']'; }

// The sub-directories of `dir` in brackets, ".." first unless `dir` is the root.
QStringList DirectoryEntries(const QDir& dir) {
  QStringList entries;
  // NoDotAndDotDot keeps QDir from listing ".." itself, so it appears once. A folder holding a and
  // b gives [..], [a], [b]; a root gives [a], [b].
  if (!dir.isRoot()) entries << Bracketed("..");
  for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
    entries << Bracketed(name);
  return entries;
}

}  // namespace

CFindFileDialog::CFindFileDialog(QWidget* parent, const std::string& directory)
    : QDialog(parent),
      m_strCurrentDirectory(directory.empty() ? ToNativePath(QDir::currentPath()) : directory),
      m_lookIn(new QComboBox(this)),
      m_files(new QListWidget(this)),
      m_fileName(new QLineEdit(this)),
      m_fileTypes(new QComboBox(this)),
      m_lastEdit(new QLineEdit(this)),
      m_description(new QLineEdit(this)) {
  setWindowTitle("Find File");
  const auto name = [](QWidget* control, Control id) {
    control->setObjectName(QString("control%1").arg(id));
  };
  name(m_lookIn, kLookIn);
  name(m_files, kFileList);
  name(m_fileName, kFileName);
  name(m_fileTypes, kFileTypes);
  name(m_lastEdit, kLastEdit);
  name(m_description, kDescription);
  for (const FileType& type : kFileTypeItems) m_fileTypes->addItem(type.text);
  m_files->setIconSize(QSize(16, 16));
  m_lastEdit->setReadOnly(true);
  m_description->setReadOnly(true);

  auto* buttons = new QDialogButtonBox(this);
  // Open leads to OnOpen and not straight to accept, so that pressing it without a chosen file
  // keeps the dialog up.
  buttons->addButton("Open", QDialogButtonBox::AcceptRole);
  buttons->addButton(QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &CFindFileDialog::OnOpen);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  auto* lookIn = new QHBoxLayout;
  auto* lookInLabel = new QLabel("Look &in:", this);
  lookInLabel->setBuddy(m_lookIn);
  lookIn->addWidget(lookInLabel);
  lookIn->addWidget(m_lookIn, 1);
  layout->addLayout(lookIn);
  layout->addWidget(m_files, 1);
  auto* fields = new QFormLayout;
  fields->addRow("File &name:", m_fileName);
  fields->addRow("Files of &type:", m_fileTypes);
  fields->addRow("Last Edit:", m_lastEdit);
  fields->addRow("Description:", m_description);
  layout->addLayout(fields);
  layout->addWidget(buttons);
  platform::qt::ResizeFromDrawn(*this, 520, 420);

  connect(m_files, &QListWidget::currentItemChanged, this,
          [this](QListWidgetItem* item) { OnFileChosen(item); });
  // Enter can destroy the list's items through Refill, so it gets a copy of the text and the item
  // is not touched afterwards.
  connect(m_files, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    if (IsBracketed(item->text()))
      Enter(item->text());
    else
      OnOpen();
  });
  // The box emits activated for the user's choices alone, so Refill can rebuild it without
  // entering a folder. Entry 0 is the folder already shown.
  connect(m_lookIn, &QComboBox::activated, this, [this](int index) {
    if (index > 0) Enter(m_lookIn->itemText(index));
  });
  connect(m_fileTypes, &QComboBox::activated, this, [this](int index) {
    m_strFilePattern = kFileTypeItems[index].pattern;
    Refill();
  });
  // Unlike textChanged, textEdited is silent when the code calls setText or clear, so only typing
  // arrives here. The name is stored without reading a description.
  connect(m_fileName, &QLineEdit::textEdited, this,
          [this](const QString& text) { m_strSelectedFile = ToNativePath(text); });
  Refill();
}

// QDir::filePath returns an absolute name unchanged, so a full path typed as the file name wins
// over the folder; b.cst in /home/a gives /home/a/b.cst.
std::string CFindFileDialog::SelectedPath() const {
  if (m_strSelectedFile.empty()) return {};
  return ToNativePath(
      QDir(FromNativePath(m_strCurrentDirectory)).filePath(FromNativePath(m_strSelectedFile)));
}

// The files of the pattern, then the directories; the Look in box starts with the folder
// itself and lists the directories the same way.
void CFindFileDialog::Refill() {
  const QDir dir(FromNativePath(m_strCurrentDirectory));
  // Clearing the list would otherwise report the loss of the current item and run OnFileChosen
  // halfway through; ClearSelection does that work once at the end.
  m_files->blockSignals(true);
  m_files->clear();
  const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
  const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
  // QDir's name filters ignore case by default, so *.cst also finds A.CST.
  for (const QString& file :
       dir.entryList({QString::fromLatin1(m_strFilePattern.c_str())}, QDir::Files, QDir::Name))
    m_files->addItem(new QListWidgetItem(fileIcon, file));
  const QStringList directories = DirectoryEntries(dir);
  for (const QString& directory : directories)
    m_files->addItem(new QListWidgetItem(folderIcon, directory));
  m_files->blockSignals(false);
  m_lookIn->clear();
  m_lookIn->addItem(QDir::toNativeSeparators(dir.absolutePath()));
  m_lookIn->addItems(directories);
  m_lookIn->setCurrentIndex(0);
  ClearSelection();
}

void CFindFileDialog::ClearSelection() {
  m_strSelectedFile.clear();
  m_fileName->clear();
  m_description->clear();
  m_lastEdit->setText(kNotFound);
}

void CFindFileDialog::OnFileChosen(QListWidgetItem* item) {
  if (item == nullptr || IsBracketed(item->text())) {
    ClearSelection();
    return;
  }
  // Set before ShowDescription, which takes its path from SelectedPath and so from this member.
  m_strSelectedFile = ToNativePath(item->text());
  m_fileName->setText(item->text());
  ShowDescription(m_strSelectedFile);
}

void CFindFileDialog::Enter(const QString& entry) {
  // Takes off the brackets: [..] has 4 characters, so mid(1, 2) leaves "..".
  const QString name = entry.mid(1, entry.size() - 2);
  QDir dir(FromNativePath(m_strCurrentDirectory));
  if (!dir.cd(name)) return;  // gone or not readable: stay where we are
  m_strCurrentDirectory = ToNativePath(dir.absolutePath());
  Refill();
}

void CFindFileDialog::ShowDescription(const std::string& name) {
  const std::string selected = SelectedPath();
  // Emptied first, so that a failed read leaves no text of the file chosen before.
  m_description->clear();
  const QFileInfo info(FromNativePath(selected));
  m_lastEdit->setText(info.exists() ? info.lastModified().toString("ddd MMM dd HH:mm:ss")
                                    : kNotFound);
  const FileDescription description = ReadFileDescription(selected);
  switch (description.result) {
    case FileDescription::Result::Read:
      m_description->setText(FromProgramText(description.text));
      break;
    case FileDescription::Result::CannotOpen:
      CMessage::Warning("Unable to open file - " + name);
      break;
    case FileDescription::Result::ReadFailed:
      CMessage::Warning("Failed to read file - " + name);
      break;
    case FileDescription::Result::NotAFile:
      // Here the text is the message to show, not a description.
      CMessage::Warning(description.text);
      break;
    case FileDescription::Result::NoDescription:
      break;
  }
}

// Without a chosen file nothing happens.
void CFindFileDialog::OnOpen() {
  if (!m_strSelectedFile.empty()) accept();
}
