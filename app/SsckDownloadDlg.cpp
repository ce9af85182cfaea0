/*
 * Builds a dialog that lists a delivery's keys by key number and asks whether to go on. The
 * constructor fills in the radio's identity and lays out an empty row for each key; SetSelection
 * then writes the delivery's header and keys into those rows. It has to run before the dialog is
 * shown, because showEvent takes an empty file date to mean that no keys were found. The dialog
 * itself writes nothing to the radio: it only ends accepted or rejected.
 */
#include "app/SsckDownloadDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/Message.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/TextRoom.h"

using platform::qt::FromProgramText;

namespace {

// These number the tree's columns, so their order must match the header labels and kColumnWidths.
enum Column { kScknColumn, kSsckColumn, kVersionColumn, kRsoColumn };
// As drawn for the small system font.
const std::vector<int> kColumnWidths = {45, 210, 40, 185};

// The form's layout takes the label over. The returned pointer is kept only for the fields that
// SetSelection fills later; the radio's TEI and ITSI are set once here.
QLabel* AddText(QFormLayout& form, const char* name, const char* caption,
                const std::string& text = {}) {
  auto* label = new QLabel(FromProgramText(text));
  label->setObjectName(name);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  form.addRow(caption, label);
  return label;
}

}  // namespace

CSsckDownloadDlg::CSsckDownloadDlg(const std::string& tei, const std::string& itsi, QWidget* parent)
    : QDialog(parent), m_list(new QTreeWidget(this)) {
  setWindowTitle("Download SCK Material");
  auto* form = new QFormLayout;
  m_fileDate = AddText(*form, "fileDate", "File Date");
  m_fileTime = AddText(*form, "fileTime", "File Time");
  m_fileSender = AddText(*form, "fileSender", "File Sender");
  m_fileReceiver = AddText(*form, "fileReceiver", "File Receiver");
  AddText(*form, "radioTei", "Connected Radio TEI", tei);
  AddText(*form, "radioItsi", "ITSI", itsi);

  m_list->setObjectName("keyList");
  m_list->setRootIsDecorated(false);
  m_list->setHeaderLabels({"SCKN", "SSCK", "VN", "SSCK"});  // the last column holds the RSO
  // Rows are added in ascending order, so a row's index is its key number. SetSelection relies on
  // this to find a row, so the list must not be sorted or have rows removed.
  for (int key = 0; key < kKeyRows; ++key)
    m_list->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::number(key), "", "", ""}));
  platform::qt::FitColumns(*m_list, kColumnWidths);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton("UPDATE", QDialogButtonBox::AcceptRole)->setObjectName("update");
  buttons->addButton(QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(m_list, 1);
  layout->addWidget(buttons);
  platform::qt::ResizeFromDrawn(*this, 540, 560);
}

void CSsckDownloadDlg::SetSelection(const RadioKeySelection& selection) {
  // Leaves the date label empty, which makes showEvent warn and close.
  if (!selection.found) return;
  // The delivery's "YYYY-MM-DD HH:MM:SS" shown as "%d:%m:%y" and "%H:%M:%S".
  const QString when = QString::fromStdString(selection.timeAndDate);
  // Two characters each from positions 8, 5 and 2 give the day, the month and the year without its
  // century. The colons are there even if the parts are empty, so a found selection never leaves
  // this label empty.
  m_fileDate->setText(QString("%1:%2:%3").arg(when.mid(8, 2), when.mid(5, 2), when.mid(2, 2)));
  m_fileTime->setText(when.mid(11, 8));
  m_fileSender->setText(FromProgramText(selection.sender));
  m_fileReceiver->setText(FromProgramText(selection.receiver));
  for (const SsckKeyRow& row : selection.rows) {
    const std::optional<int> key = ssck::KeyNumberOf(row.sckn);
    if (!key) continue;  // not one of the radio's 32 keys: neither shown nor written
    QTreeWidgetItem* item = m_list->topLevelItem(*key);
    item->setText(kSsckColumn, FromProgramText(row.ssck));
    item->setText(kVersionColumn, FromProgramText(row.sckVn));
    item->setText(kRsoColumn, FromProgramText(row.rso));
  }
  // The columns were first fitted to empty cells, so they are fitted again now that the keys are
  // in.
  platform::qt::FitColumns(*m_list, kColumnWidths);
}

QString CSsckDownloadDlg::FileDate() const { return m_fileDate->text(); }

void CSsckDownloadDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The zero timer puts the warning off until the show event has returned. Under exec(), a
  // reject() made directly here would come before the dialog's event loop had started.
  if (m_fileDate->text().isEmpty())
    QTimer::singleShot(0, this, [this] {
      CMessage::Warning("No SSCK Key Found for Connected Terminal");
      reject();
    });
}
