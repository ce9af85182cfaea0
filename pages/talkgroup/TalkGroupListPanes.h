#pragma once
// The two talk-group lists of the Talk Group Folders page: the members of the folder chosen in
// the tree, which the user edits, and every talk group in use, the source of copies. Resting the
// mouse on a row for two seconds shows the talk group's details in a popup; the timer that
// wakes the popup can be replaced, so that tests need not wait.

#include <QFrame>
#include <QTreeWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "editing/PaneCommandTarget.h"

class CEditingStore;
class QLabel;
class QMenu;

// The details of one talk group, on light yellow.
class CTalkGroupInfoDlg : public QFrame {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 321;
  CTalkGroupInfoDlg(CEditingStore& store, QWidget* parent);
  void ShowTalkGroup(long group);
  // The eight lines, top to bottom.
  QStringList Lines() const;

 private:
  CEditingStore& m_store;
  std::array<QLabel*, 8> m_lines{};
};

class CPaneListCtrl : public QTreeWidget {
  Q_OBJECT
 public:
  // Asks for a hover notification after the given milliseconds.
  using HoverTimer = std::function<void(int milliseconds)>;
  static constexpr int kHoverDelay = 2000;

  CPaneListCtrl(CEditingStore& store, QWidget* parent);

  void SetHoverTimer(HoverTimer timer) { m_hoverTimer = std::move(timer); }
  // The hover notification: the popup shows the talk group under the mouse.
  void OnHover();
  void CancelHover();
  CTalkGroupInfoDlg* Popup() const { return m_popup; }
  // Sorts by a column's key, the direction changing at each sort of that column.
  void SortByColumn(int column);
  virtual void WriteMembers() {}
  // The context menu as it would open now (enabling applied).
  virtual QMenu* ContextMenu() = 0;
  // The talk-group entries of the selected rows, in row order.
  std::vector<int> SelectedGroups() const;

 protected:
  CEditingStore& Store() const { return m_store; }
  long Field(long group, int field);
  // The lists share the page's width: each keeps its columns' widths, drawn for the small system
  // font, and scrolls them sideways inside itself where its pane is narrower.
  void FitPaneColumns(const std::vector<int>& drawn);
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void RequestHover();
  bool Less(long a, long b, int column);

  CEditingStore& m_store;
  CTalkGroupInfoDlg* m_popup;
  HoverTimer m_hoverTimer;
  int m_rowUnderMouse = -1;
  QPoint m_mouse;
  bool m_tracking = false;
  bool m_suppressMenu = false;
};

class CFileTalkgroupListCtrl : public CPaneListCtrl, public CPaneCommandTarget {
  Q_OBJECT
 public:
  // Asks the page to paste the folder clipboard into a folder, then to show it again.
  using PasteRequest = std::function<void(int folder)>;
  using ChangeNotice = std::function<void()>;
  CFileTalkgroupListCtrl(CEditingStore& store, PasteRequest paste, ChangeNotice changed,
                         QWidget* parent);

  void ShowFolder(int folder);
  int CurrentFolder() const { return m_folder; }
  void WriteMembers() override;
  QMenu* ContextMenu() override;

  void Copy();
  void Cut();
  void Delete();
  void Paste();
  void MoveUp() { Move(-1); }
  void MoveDown() { Move(1); }
  // The Edit menu's commands act on the selected rows.
  void RunEditCommand(int command) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Move(int by);
  void AddRow(long group);

  PasteRequest m_paste;
  ChangeNotice m_changed;
  int m_folder = -1;
  QMenu* m_menu;
};

class CALLTalkgroupListCtrl : public CPaneListCtrl, public CPaneCommandTarget {
  Q_OBJECT
 public:
  CALLTalkgroupListCtrl(CEditingStore& store, QWidget* parent);
  void FillAll();
  QMenu* ContextMenu() override;
  void Copy();
  // Of the Edit menu's commands the list of every talk group takes only Copy.
  void RunEditCommand(int command) override {
    if (command == kCopy) Copy();
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QMenu* m_menu;
};
