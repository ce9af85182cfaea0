#pragma once
// The folder tree of the Talk Group Folders page: the existing folder slots in slot order, from
// which the user creates, deletes, renames, enables, attaches, moves, cuts, copies and pastes
// folders. Every change is written to the store at once and told to the page. The pane owns its
// "Folders" menu, which its page shows in the main window's menu bar: the menu leaves the bar
// when the pane goes.

#include <QTreeWidget>
#include <functional>

#include "editing/PaneCommandTarget.h"

class CEditingStore;
class QMenu;

class CPaneTreeCtrl : public QTreeWidget, public CPaneCommandTarget {
  Q_OBJECT
 public:
  // What the pane asks of its page: show a folder's members (-1 none), paste the folder
  // clipboard into a folder, and mark the customisation changed.
  struct Page {
    std::function<void(int folder)> showFolder;
    std::function<void(int folder)> pasteInto;
    std::function<void()> changed;
  };
  // Commands of the Folders menu and of the context menu.
  enum Command {
    kNew = 240,
    kDelete = 241,
    kRename = 242,
    kEnable = 243,
    kAttach = 253,
    kMoveUp = 249,
    kMoveDown = 250,
    kProperties = 255,
    kCut = 57635,
    kCopy = 57634,
    kPaste = 57637,
    kEditDelete = 40055,
    kMenuNew = 244,
    kMenuDelete = 246,
    kMenuRename = 247,
    kMenuCut = 256,
    kMenuCopy = 258,
    kMenuPaste = 257,
    kMenuEnable = 248,
    kMenuAttach = 254,
    kMenuMoveUp = 252,
    kMenuMoveDown = 251,
    kMenuProperties = 260,
  };
  // Image numbers: kind (0 user folder, 1 Favourites, 2 ALL, 3 DGNA, 4 UDSL, 5 Background),
  // + 6 when disabled, + 12 for the folder attached by default.
  static constexpr int kImageRole = Qt::UserRole + 1;

  CPaneTreeCtrl(CEditingStore& store, Page page, QWidget* parent);

  void FillTree(int folder);
  // Each folder shown shows its name, state and attachment as stored.
  void ShowFoldersAgain();
  int GetSelectedFolder() const;
  QTreeWidgetItem* ItemOf(int folder) const;
  static int FolderOf(const QTreeWidgetItem* item);

  QMenu* FoldersMenu() const { return m_foldersMenu; }
  // The context menu for a right click on `hit` (nullptr: empty space), enabling applied.
  QMenu* ContextMenu(QTreeWidgetItem* hit);
  // Runs a command of either menu on its target item.
  void Run(int command, QTreeWidgetItem* target);
  // The Edit menu's commands act on the selected folder.
  void RunEditCommand(int command) override { Run(command, currentItem()); }
  // Replaces the Folder Properties dialog (tests answer it): returns the folder written, or -1
  // when cancelled.
  using PropertiesDialog = std::function<int(int folder)>;
  void SetPropertiesDialog(PropertiesDialog dialog) { m_properties = std::move(dialog); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  bool IsEnabled(int command, QTreeWidgetItem* target);
  void UpdateFoldersMenu();
  void ShowImage(QTreeWidgetItem* item, int image);
  void ToggleEnabled(QTreeWidgetItem* item);
  void ToggleAttached(QTreeWidgetItem* item);
  void ClearAttachedMarks();
  void MoveFolder(QTreeWidgetItem* item, int by, bool select);
  void CopyFolder(QTreeWidgetItem* item);
  void CutFolder(QTreeWidgetItem* item);
  void PasteFolder(QTreeWidgetItem* item);
  void DeleteFolder(QTreeWidgetItem* item);
  void NewFolder();
  void ShowProperties(QTreeWidgetItem* item);
  void OnRenamed(QTreeWidgetItem* item);
  int ImageOf(int folder);

  CEditingStore& m_store;
  Page m_page;
  PropertiesDialog m_properties;
  QMenu* m_foldersMenu;
  QMenu* m_contextMenu;
  QTreeWidgetItem* m_hit = nullptr;
  bool m_filling = false;
};
