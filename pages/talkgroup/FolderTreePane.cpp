/*
 * Shows the named folder slots as a flat tree and carries out the folder commands on them. Menus
 * and keys lead to Run, which asks IsEnabled first and then calls the method for the command; that
 * method changes the store, redraws the items affected and tells the page through its callbacks.
 * Items hold a slot number and an image number, while names and flags are read from the store. The
 * m_filling flag marks changes made by the program, so that the tree's signals are not taken for
 * the user's.
 */
#include "pages/talkgroup/FolderTreePane.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStyledItemDelegate>
#include <algorithm>

#include "app/Message.h"
#include "editing/CyrillicEdit.h"
#include "editing/EditingStore.h"
#include "model/ListRows.h"
#include "pages/talkgroup/FolderImages.h"
#include "pages/talkgroup/FolderPropertiesDlg.h"
#include "pages/talkgroup/PaneCommands.h"
#include "pages/talkgroup/TalkGroupFolders.h"
#include "platform/qt/ProgramText.h"

namespace {

using Folders = CTalkGroupFolders;
// Holds the slot number. Empty slots have no row, so a row number cannot be used in its place.
constexpr int kFolderRole = Qt::UserRole;
// These two are added to the kind, and ShowImage and ClearAttachedMarks take the sum apart again,
// so they must agree with the numbering in FolderImage.
constexpr int kDisabledImage = 6;
constexpr int kAttachedImage = 12;

// A folder name is typed in at most 16 characters, of the letters the names keep, with the
// Russian keyboard layout in a Russian customisation.
class CNameDelegate : public QStyledItemDelegate {
 public:
  CNameDelegate(CEditingStore& store, QObject* parent)
      : QStyledItemDelegate(parent), m_store(store) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex& index) const override {
    auto* edit = new CCyrillicEdit(true, parent);
    edit->setMaxLength(Folders::kNameLength);
    // The letter form is asked for at each edit, for the slot of the item being edited.
    edit->SetLetterForm(m_store.GetLetterForm(Folders::NameIndex(index.data(kFolderRole).toInt())));
    return edit;
  }

 private:
  CEditingStore& m_store;
};

int KindOf(int folder) {
  switch (folder) {
    case Folders::kFavourites:
      return 1;
    case Folders::kAll:
      return 2;
    case Folders::kDgna:
      return 3;
    case Folders::kUdsl:
      return 4;
    case Folders::kBackground:
      return 5;
    default:
      return 0;
  }
}

// A name the radio can show: not blank, no control characters.
bool IsValidName(const std::u16string& name) {
  // An empty name counts as blank too, since the search then finds nothing. "  Ops" passes with
  // its leading blanks.
  const bool blank = name.find_first_not_of(u' ') == std::u16string::npos;
  return !blank && std::none_of(name.begin(), name.end(), [](char16_t c) { return c < 0x20; });
}

QString Shown(const std::u16string& name) { return QString::fromStdU16String(name); }

}  // namespace

CPaneTreeCtrl::CPaneTreeCtrl(CEditingStore& store, Page page, QWidget* parent)
    : QTreeWidget(parent),
      m_store(store),
      m_page(std::move(page)),
      m_foldersMenu(new QMenu("Folders", this)),
      m_contextMenu(new QMenu(this)) {
  setHeaderHidden(true);
  setRootIsDecorated(false);
  setIconSize(QSize(19, 18));
  setItemDelegate(new CNameDelegate(m_store, this));
  // Only the platform's edit key starts typing in place, not a double click. The Rename command
  // calls editItem, which does not depend on this setting.
  setEditTriggers(QAbstractItemView::EditKeyPressed);
  // Returns the folder written, or -1 when the dialog was cancelled; NewFolder and ShowProperties
  // rely on that.
  m_properties = [this](int folder) {
    CFolderPropertiesDlg dialog(m_store, folder, this);
    return dialog.exec() == QDialog::Accepted ? dialog.Folder() : -1;
  };

  AddPaneCommand(m_foldersMenu, kNew, "New");
  AddPaneCommand(m_foldersMenu, kDelete, "Delete");
  AddPaneCommand(m_foldersMenu, kRename, "Rename");
  m_foldersMenu->addSeparator();
  AddPaneCommand(m_foldersMenu, kEnable, "Enable");
  AddPaneCommand(m_foldersMenu, kAttach, "Attach");
  m_foldersMenu->addSeparator();
  AddPaneCommand(m_foldersMenu, kMoveUp, "Move Up")
      ->setStatusTip("Move Selected Item Up (You can also use Shift+Up Arrow)");
  AddPaneCommand(m_foldersMenu, kMoveDown, "Move Down")
      ->setStatusTip("Move Selected Item Down (You can also use Shift+Down Arrow)");
  m_foldersMenu->addSeparator();
  AddPaneCommand(m_foldersMenu, kProperties, "Properties");
  connect(m_foldersMenu, &QMenu::aboutToShow, this, &CPaneTreeCtrl::UpdateFoldersMenu);
  // The Folders menu acts on the current item, the context menu on the item under the pointer,
  // which need not be the current one.
  connect(m_foldersMenu, &QMenu::triggered, this,
          [this](QAction* action) { Run(action->data().toInt(), currentItem()); });
  connect(m_contextMenu, &QMenu::triggered, this,
          [this](QAction* action) { Run(action->data().toInt(), m_hit); });

  // The page is told through the event queue, after the tree has finished changing its current
  // item. The slot number is captured instead of the item, because the item may be deleted before
  // the call arrives.
  connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (m_filling || !item) return;
    const int folder = FolderOf(item);
    QMetaObject::invokeMethod(
        this, [this, folder] { m_page.showFolder(folder); }, Qt::QueuedConnection);
  });
  // This signal comes for icon, font and data changes as well as for typed names, so OnRenamed has
  // to check m_filling.
  connect(this, &QTreeWidget::itemChanged, this, &CPaneTreeCtrl::OnRenamed);
  FillTree(Folders::kFavourites);
}

// No item gives -1, which the callers pass on as "no folder".
int CPaneTreeCtrl::FolderOf(const QTreeWidgetItem* item) {
  return item ? item->data(0, kFolderRole).toInt() : -1;
}

QTreeWidgetItem* CPaneTreeCtrl::ItemOf(int folder) const {
  for (int row = 0; row < topLevelItemCount(); ++row)
    if (FolderOf(topLevelItem(row)) == folder) return topLevelItem(row);
  return nullptr;
}

int CPaneTreeCtrl::GetSelectedFolder() const { return FolderOf(currentItem()); }

// A disabled user folder that is attached gives 0 + 6 + 12 = 18; an enabled DGNA folder gives 3.
int CPaneTreeCtrl::ImageOf(int folder) {
  Folders folders(m_store);
  int image = KindOf(folder);
  if (!folders.IsEnabled(folder)) image += kDisabledImage;
  if (Folders::IsUserFolder(folder) && folders.Attached() == folder) image += kAttachedImage;
  return image;
}

// The image number is kept on the item so that ClearAttachedMarks can work without the store. The
// data, icon and font changes each raise itemChanged, hence the flag.
void CPaneTreeCtrl::ShowImage(QTreeWidgetItem* item, int image) {
  m_filling = true;
  item->setData(0, kImageRole, image);
  item->setIcon(0, FolderImage(image));
  // The remainder removes the attached part first: 18 % 12 is 6, so disabled, while 12 % 12 is 0,
  // so enabled and bold.
  const bool disabled = image % kAttachedImage >= kDisabledImage;
  QFont font = item->font(0);
  font.setBold(!disabled);
  item->setFont(0, font);
  m_filling = false;
}

// Rebuilds all items, so item pointers taken earlier are no longer valid. The selection made here
// does not reach the page, because the flag is set; a caller that wants the contents shown must
// call showFolder itself, as NewFolder does.
void CPaneTreeCtrl::FillTree(int folder) {
  m_filling = true;
  hide();
  clear();
  Folders folders(m_store);
  QTreeWidgetItem* chosen = nullptr;
  for (int slot = 0; slot < Folders::kSlots; ++slot) {
    const std::u16string name = folders.Name(slot);
    if (name.empty()) continue;
    auto* item = new QTreeWidgetItem(this, QStringList{Shown(name)});
    item->setData(0, kFolderRole, slot);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    ShowImage(item, ImageOf(slot));
    // ShowImage has just cleared the flag, and the loop is still filling.
    m_filling = true;
    if (slot == folder) chosen = item;
  }
  show();
  if (chosen) {
    scrollToItem(chosen, QAbstractItemView::PositionAtTop);
    setCurrentItem(chosen);
  }
  m_filling = false;
}

// The single gate for menus, keys and Run. Apart from New, a command needs a target, and testing
// it first keeps the -1 of a missing item away from the folder checks.
bool CPaneTreeCtrl::IsEnabled(int command, QTreeWidgetItem* target) {
  const int folder = FolderOf(target);
  const int row = target ? indexOfTopLevelItem(target) : -1;
  switch (command) {
    case kNew:
    case kMenuNew:
      return Folders(m_store).CanCreate();
    case kDelete:
    case kRename:
    case kProperties:
    case kEditDelete:
    case kMenuDelete:
    case kMenuRename:
    case kMenuProperties:
      return target && folder != Folders::kAll;
    case kCut:
    case kCopy:
    case kPaste:
    case kMenuCut:
    case kMenuCopy:
    case kMenuPaste:
      return target && Folders::HasMembers(folder);
    case kEnable:
    case kMenuEnable:
      return target != nullptr;
    case kAttach:
    case kMenuAttach:
      return target && Folders::IsUserFolder(folder);
    // Both moves ask the same of the two neighbours: the upper one must not be Favourites, and the
    // lower one must be a folder that can have members. The row test comes first so that the
    // neighbour exists.
    case kMoveUp:
    case kMenuMoveUp:
      return target && row > 0 && FolderOf(topLevelItem(row - 1)) != Folders::kFavourites &&
             Folders::HasMembers(folder);
    case kMoveDown:
    case kMenuMoveDown:
      return target && row + 1 < topLevelItemCount() &&
             Folders::HasMembers(FolderOf(topLevelItem(row + 1))) && folder != Folders::kFavourites;
  }
  return false;
}

// Runs each time the menu opens, so states and captions follow the store and the current item.
void CPaneTreeCtrl::UpdateFoldersMenu() {
  QTreeWidgetItem* target = currentItem();
  const int folder = FolderOf(target);
  Folders folders(m_store);
  for (QAction* action : m_foldersMenu->actions()) {
    if (action->isSeparator()) continue;
    const int command = action->data().toInt();
    action->setEnabled(IsEnabled(command, target));
    if (command == kEnable)
      action->setText(target && folders.IsEnabled(folder) ? "Disable" : "Enable");
    if (command == kAttach)
      action->setText(target && folders.Attached() == folder ? "Detach" : "Attach");
  }
}

// The menu is rebuilt for each click and the item is remembered for the command that may follow.
// Over empty space the item is null, and New is the only command that can be enabled.
QMenu* CPaneTreeCtrl::ContextMenu(QTreeWidgetItem* hit) {
  m_hit = hit;
  const int folder = FolderOf(hit);
  Folders folders(m_store);
  m_contextMenu->clear();
  const auto add = [this, hit](int id, const char* text) {
    AddPaneCommand(m_contextMenu, id, text)->setEnabled(IsEnabled(id, hit));
  };
  add(kMenuNew, "New");
  add(kMenuDelete, "Delete");
  add(kMenuRename, "Rename");
  m_contextMenu->addSeparator();
  add(kMenuCut, "Cut");
  add(kMenuCopy, "Copy");
  add(kMenuPaste, "Paste");
  m_contextMenu->addSeparator();
  add(kMenuEnable, !hit || folders.IsEnabled(folder) ? "Disable" : "Enable");
  // As in the properties dialog, 0 means nothing is attached, so folder 0 never offers "Detach".
  add(kMenuAttach, hit && folders.Attached() == folder && folder != 0 ? "Detach" : "Attach");
  m_contextMenu->addSeparator();
  add(kMenuMoveUp, "Move Up");
  add(kMenuMoveDown, "Move Down");
  m_contextMenu->addSeparator();
  add(kMenuProperties, "Properties");
  return m_contextMenu;
}

// popup() returns at once; the choice arrives later through the menu's triggered signal, which is
// why m_hit must outlive this call.
void CPaneTreeCtrl::contextMenuEvent(QContextMenuEvent* event) {
  ContextMenu(itemAt(event->pos()))->popup(event->globalPos());
}

// The arrows are taken only with Shift alone; other combinations go to the tree for normal
// navigation. A key taken here is used up even if Run then finds the command disabled.
void CPaneTreeCtrl::keyPressEvent(QKeyEvent* event) {
  QTreeWidgetItem* item = currentItem();
  if (event->key() == Qt::Key_Delete) return Run(kDelete, item);
  if (event->modifiers() == Qt::ShiftModifier && event->key() == Qt::Key_Up)
    return Run(kMoveUp, item);
  if (event->modifiers() == Qt::ShiftModifier && event->key() == Qt::Key_Down)
    return Run(kMoveDown, item);
  if (event->matches(QKeySequence::Copy)) return Run(kCopy, item);
  if (event->matches(QKeySequence::Cut)) return Run(kCut, item);
  if (event->matches(QKeySequence::Paste)) return Run(kPaste, item);
  QTreeWidget::keyPressEvent(event);
}

void CPaneTreeCtrl::Run(int command, QTreeWidgetItem* target) {
  // Keys arrive without a menu having been greyed, so the check is made here again. Past it, the
  // target is not null for any command but New.
  if (!IsEnabled(command, target)) return;
  // Matters only for moves: it makes the selection follow the moved folder.
  const bool fromBar = command < 244 || command == kMoveUp || command == kMoveDown ||
                       command == kProperties || command >= 40000;
  switch (command) {
    case kNew:
    case kMenuNew:
      return NewFolder();
    case kDelete:
    case kEditDelete:
    case kMenuDelete:
      return DeleteFolder(target);
    case kRename:
    case kMenuRename:
      // This only opens the editor; the typed name comes back through itemChanged to OnRenamed.
      return editItem(target);
    case kEnable:
    case kMenuEnable:
      return ToggleEnabled(target);
    case kAttach:
    case kMenuAttach:
      return ToggleAttached(target);
    case kMoveUp:
    case kMenuMoveUp:
      return MoveFolder(target, -1, fromBar);
    case kMoveDown:
    case kMenuMoveDown:
      return MoveFolder(target, 1, fromBar);
    case kProperties:
    case kMenuProperties:
      return ShowProperties(target);
    case kCut:
    case kMenuCut:
      return CutFolder(target);
    case kCopy:
    case kMenuCopy:
      return CopyFolder(target);
    case kPaste:
    case kMenuPaste:
      return PasteFolder(target);
  }
}

// Flips the one bit and leaves the others. The picture is worked out from the store, so the flag
// must be written first.
void CPaneTreeCtrl::ToggleEnabled(QTreeWidgetItem* item) {
  const int folder = FolderOf(item);
  Folders folders(m_store);
  folders.SetFlags(folder, folders.Flags(folder) ^ Folders::kEnabledBit);
  ShowImage(item, ImageOf(folder));
  m_page.changed();
}

// Takes 12 off the stored image number, which keeps kind and disabled state: 18 becomes 6.
void CPaneTreeCtrl::ClearAttachedMarks() {
  for (int row = 0; row < topLevelItemCount(); ++row) {
    QTreeWidgetItem* item = topLevelItem(row);
    const int image = item->data(0, kImageRole).toInt();
    if (image >= kAttachedImage) ShowImage(item, image - kAttachedImage);
  }
}

void CPaneTreeCtrl::ToggleAttached(QTreeWidgetItem* item) {
  const int folder = FolderOf(item);
  Folders folders(m_store);
  // Choosing the attached folder again writes 0, which detaches it.
  folders.SetAttached(folders.Attached() == folder ? 0 : folder);
  // At most one folder is attached, so any arrow is removed before this item's picture is worked
  // out from the new setting.
  ClearAttachedMarks();
  ShowImage(item, ImageOf(folder));
  m_page.changed();
}

// The folders exchange slots; the item that showed the moved folder now shows its neighbour.
void CPaneTreeCtrl::MoveFolder(QTreeWidgetItem* item, int by, bool select) {
  // The step is -1 or 1, and IsEnabled has already made sure that a row exists there.
  QTreeWidgetItem* neighbour = topLevelItem(indexOfTopLevelItem(item) + by);
  const int x = FolderOf(item), y = FolderOf(neighbour);
  Folders(m_store).Exchange(x, y);
  m_filling = true;
  // Items keep their rows and slot numbers; just their text and picture are read again. With "Ops"
  // in slot 4 above "Fire" in slot 5, moving "Ops" down leaves the slot 4 item showing "Fire".
  for (QTreeWidgetItem* shown : {item, neighbour}) {
    shown->setText(0, Shown(Folders(m_store).Name(FolderOf(shown))));
    ShowImage(shown, ImageOf(FolderOf(shown)));
  }
  m_filling = false;
  m_page.changed();
  if (select) setCurrentItem(neighbour);
  // Needed even when the selection stays, because the selected slot may now hold the other
  // folder's contents.
  m_page.showFolder(GetSelectedFolder());
}

// Replaces the whole clipboard, so copying an empty folder empties it.
void CPaneTreeCtrl::CopyFolder(QTreeWidgetItem* item) {
  std::vector<int> groups;
  for (long member : Folders(m_store).Members(FolderOf(item)))
    groups.push_back(static_cast<int>(member));
  FolderClipboard().groups = groups;
}

void CPaneTreeCtrl::CutFolder(QTreeWidgetItem* item) {
  // The copy must come first, as the next write clears the members.
  CopyFolder(item);
  const int folder = FolderOf(item);
  Folders(m_store).WriteMembers(folder, {});
  m_page.showFolder(folder);
  m_page.changed();
}

void CPaneTreeCtrl::PasteFolder(QTreeWidgetItem* item) {
  const int folder = FolderOf(item);
  m_page.pasteInto(folder);
  // The list is refreshed only if the folder pasted into is the selected one; the context menu can
  // paste into another.
  if (GetSelectedFolder() == folder) m_page.showFolder(folder);
}

void CPaneTreeCtrl::DeleteFolder(QTreeWidgetItem* item) {
  // The slot number is read from the item here, before the item is deleted below.
  const std::vector<std::string> told = Folders(m_store).Delete(FolderOf(item));
  // Deleting the current item makes the tree pick another and signal it. The flag holds that back,
  // and the page is told once below, with -1 when no folder is left.
  m_filling = true;
  delete item;
  m_filling = false;
  m_page.changed();
  if (!told.empty()) CMessage::Info(CListRows::Joined(told, "\n"));
  if (topLevelItemCount() == 0) {
    CMessage::Critical("A single Talk Group Folder is required for the customisation to be valid");
    m_page.showFolder(-1);
  } else {
    m_page.showFolder(GetSelectedFolder());
  }
}

void CPaneTreeCtrl::NewFolder() {
  setFocus();
  const int folder = m_properties(-1);
  if (folder < 0) return;
  // A full refill puts the new folder at its place in slot order; adding an item at the end would
  // not.
  FillTree(folder);
  m_page.changed();
  m_page.showFolder(folder);
}

void CPaneTreeCtrl::ShowProperties(QTreeWidgetItem* item) {
  if (m_properties(FolderOf(item)) < 0) return;
  // All rows are redrawn, since attaching this folder may have taken the mark from another. The
  // folder keeps its slot, so no refill is needed.
  ShowFoldersAgain();
  m_page.changed();
}

void CPaneTreeCtrl::ShowFoldersAgain() {
  Folders folders(m_store);
  m_filling = true;
  for (int row = 0; row < topLevelItemCount(); ++row) {
    QTreeWidgetItem* item = topLevelItem(row);
    item->setText(0, Shown(folders.Name(FolderOf(item))));
    ShowImage(item, ImageOf(FolderOf(item)));
  }
  m_filling = false;
}

// A renamed folder keeps a name only when it is not blank; leading blanks are kept. A name with
// letters the names cannot keep is refused, naming them.
void CPaneTreeCtrl::OnRenamed(QTreeWidgetItem* item) {
  // Text, icon and font set by the program end here; only a name typed by the user goes on.
  if (m_filling) return;
  const int folder = FolderOf(item);
  Folders folders(m_store);
  const std::u16string name = item->text(0).toStdU16String();
  const std::u32string notKept = m_store.LettersNotKept(Folders::NameIndex(folder), name);
  // Putting the old name back raises itemChanged again, which would otherwise call this method
  // from within itself.
  m_filling = true;
  if (!notKept.empty() || !IsValidName(name)) {
    // The stored name is still the old one, so it serves to undo the edit. A blank name or one
    // with control characters is undone without a message.
    item->setText(0, Shown(folders.Name(folder)));
    if (!notKept.empty())
      CMessage::Warning("A folder name cannot hold " + platform::NamedLettersUtf8(notKept) + ".");
  } else {
    folders.SetName(folder, Folders::NameCut(name));
    m_page.changed();
  }
  m_filling = false;
}
