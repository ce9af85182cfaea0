/*
 * Fills the dialog from the folder store and writes the user's choices back on OK. A negative
 * folder number means a new folder: the type box then offers just the types that can still be
 * created, and accept() turns the chosen type into a slot. For an existing folder the type is
 * fixed and the controls show the stored values. All checks in accept() come before its first
 * write, so a refusal leaves the store untouched.
 */
#include "pages/talkgroup/FolderPropertiesDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <algorithm>

#include "app/Message.h"
#include "editing/CyrillicEdit.h"
#include "editing/EditingStore.h"
#include "pages/talkgroup/TalkGroupFolders.h"
#include "platform/CodePage.h"

namespace {

using Folders = CTalkGroupFolders;
constexpr int kSpecialFolders[] = {Folders::kFavourites, Folders::kAll, Folders::kDgna,
                                   Folders::kUdsl, Folders::kBackground};

// The texts must match those of Folders::TypeText, which fill the type box. Favourites is left
// out, so its contents stay open to editing.
bool IsRadioFilled(const QString& type) {
  return type == "ALL" || type == "DGNA" || type == "UDSL" || type == "Background";
}

}  // namespace

CFolderPropertiesDlg::CFolderPropertiesDlg(CEditingStore& store, int folder, QWidget* parent)
    : QDialog(parent),
      m_store(store),
      m_folder(folder),
      m_type(new QComboBox(this)),
      m_name(new CCyrillicEdit(true, this)),
      m_view(new QCheckBox("View Contents in Subject Menu", this)),
      m_edit(new QCheckBox("Edit Contents in Subject Menu", this)),
      m_attach(new QCheckBox("Attach by default", this)) {
  setWindowTitle("Folder Properties");
  m_name->setMaxLength(Folders::kNameLength);
  m_name->SetLetterForm(m_store.GetLetterForm(NameIndex()));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // OK goes to this class's accept(), which may keep the box open; Cancel closes it directly.
  connect(buttons, &QDialogButtonBox::accepted, this, &CFolderPropertiesDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* form = new QFormLayout(this);
  form->addRow("FolderType", m_type);
  form->addRow("Folder Name", m_name);
  form->addRow(m_view);
  form->addRow(m_edit);
  form->addRow(m_attach);
  form->addRow(buttons);

  Folders folders(m_store);
  // A special folder exists at most once, so it is offered only while missing, and "Folders" only
  // while a user slot is free. The box can end up empty; accept() then refuses the type.
  if (m_folder < 0) {
    if (folders.FreeUserFolder() >= 0) m_type->addItem("Folders");
    for (int special : kSpecialFolders)
      if (!folders.Exists(special)) m_type->addItem(Folders::TypeText(special));
    m_type->setCurrentIndex(0);
    // The activated signal comes from the user's choice, not from setCurrentIndex above, so
    // opening the dialog does not run OnTypeChosen.
    connect(m_type, &QComboBox::activated, this, &CFolderPropertiesDlg::OnTypeChosen);
    return;
  }
  m_type->addItem(Folders::TypeText(m_folder));
  m_type->setEnabled(false);
  m_attach->setEnabled(Folders::IsUserFolder(m_folder));
  m_edit->setEnabled(Folders::HasMembers(m_folder));
  const long flags = folders.Flags(m_folder);
  m_edit->setChecked(flags & Folders::kEditBit);
  m_view->setChecked(flags & Folders::kViewBit);
  // An attached number of 0 means that no folder is attached, so folder 0 must not match it.
  m_attach->setChecked(m_folder != 0 && folders.Attached() == m_folder);
  m_name->setText(QString::fromStdU16String(folders.Name(m_folder)));
}

// Replaces whatever name was typed: a special folder is offered its type as its name, a user
// folder starts blank.
void CFolderPropertiesDlg::OnTypeChosen() {
  const QString type = m_type->currentText();
  m_name->setText(type == "Folders" ? QString() : type);
  m_edit->setEnabled(!IsRadioFilled(type));
}

void CFolderPropertiesDlg::Refuse(const char* text) {
  CMessage::Critical(text);
  reject();
}

// A name is the user's to mend: the box stays open on it, with everything else chosen kept.
void CFolderPropertiesDlg::RefuseName(const char* text) {
  CMessage::Critical(text);
  m_name->setFocus();
}

// Every folder's name keeps the same letters.
CParamIndex CFolderPropertiesDlg::NameIndex() const {
  // A new folder has no slot yet (-1), so slot 0 stands in for it.
  return Folders::NameIndex(std::max(m_folder, 0));
}

void CFolderPropertiesDlg::accept() {
  const std::u16string name = m_name->text().toStdU16String();
  // Letters the name cannot keep are named, and the box stays open to mend them.
  if (const std::u32string notKept = m_store.LettersNotKept(NameIndex(), name); !notKept.empty()) {
    CMessage::Warning("The folder name cannot hold " + platform::NamedLettersUtf8(notKept) + ".");
    m_name->setFocus();
    return;
  }
  // A name the radio cannot show (empty, or with control characters) is refused.
  if (name.empty() || std::any_of(name.begin(), name.end(), [](char16_t c) { return c < 0x20; }))
    return RefuseName("Invalid Folder Name");
  Folders folders(m_store);
  if (folders.NameClash(name, m_folder) >= 0)
    return RefuseName("The first 6 character of a Folder Name must be unique");
  const QString type = m_type->currentText();
  if (type.isEmpty()) return Refuse("Invalid Folder Type");
  if (m_folder < 0) {
    // The type text is turned back into a slot number. If no slot results, the dialog closes as
    // cancelled before anything is written.
    m_folder = -1;
    for (int special : kSpecialFolders)
      if (type == Folders::TypeText(special)) m_folder = special;
    if (type == "Folders") m_folder = folders.FreeUserFolder();
    if (m_folder < 0) return reject();
    // A new folder starts enabled; the other flags of its slot are kept.
    folders.SetFlags(m_folder, folders.Flags(m_folder) | Folders::kEnabledBit);
  }
  // Only the edit and view bits are rebuilt from the check boxes, so the enabled bit survives.
  long flags = folders.Flags(m_folder) & ~(Folders::kEditBit | Folders::kViewBit);
  if (m_edit->isChecked()) flags |= Folders::kEditBit;
  if (m_view->isChecked()) flags |= Folders::kViewBit;
  folders.SetFlags(m_folder, flags);
  folders.SetName(m_folder, name);
  // One number holds the attached folder, so ticking the box replaces any earlier one. Clearing it
  // writes 0 only if this folder was the attached one; otherwise another folder would lose its
  // mark.
  if (Folders::IsUserFolder(m_folder)) {
    if (m_attach->isChecked())
      folders.SetAttached(m_folder);
    else if (folders.Attached() == m_folder)
      folders.SetAttached(0);
  }
  QDialog::accept();
}
