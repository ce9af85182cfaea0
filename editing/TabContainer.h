#pragma once
// The base of the tabs that hold a tree of pages: the tree on the left, the one page shown on
// the right. A container is described by its page table (page type, caption, folder, class) and
// offers what the form view and navigation ask of every container: select a page by type, step
// to the next or previous page, go to a parameter, validate before leaving, Set to Default and
// help. Leaving a page whose value is in error is refused, by a tree click as by a call.

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/TabWindow.h"
#include "editing/ContainerMemory.h"
#include "model/ParamIndex.h"

class CEditingStore;
class CPageHost;
class QFrame;
class QTreeWidgetItem;
namespace platform::qt {
class FormScrollArea;
class VetoTreeWidget;
}  // namespace platform::qt

// One line of a container's page table. The table lists the tree's items in tree order; type
// numbers need not follow it, and a type the table does not list (up to the highest listed)
// shows the empty page and has no tree item.
struct CPageEntry {
  using Factory = std::function<std::unique_ptr<CTabWindow>(CPageHost& host, int record)>;
  // Whether the entry has a tree item for the open customisation (gateway-only items).
  using Condition = std::function<bool(CEditingStore& store)>;

  int type;
  const char* caption;
  int folder = 0;         // the type of the folder it sits under, 0 at the top
  bool isFolder = false;  // a tree item without a page
  int dialogId = 0;       // the page's dialog
  Factory create = {};    // null: the empty page
  bool steps = false;     // the page steps through records; the container remembers its record
  int helpId = 0;         // help context 0x20000 + this; 0: the dialog's
  Condition inTree = {};  // null: always in the tree
  bool hasItem = true;    // false: a page reached only by type (menu, goto, stepping)

  CPageEntry Help(int id) const {
    CPageEntry copy = *this;
    copy.helpId = id;
    return copy;
  }
  CPageEntry OnlyWhen(Condition condition) const {
    CPageEntry copy = *this;
    copy.inTree = std::move(condition);
    return copy;
  }
  CPageEntry WithoutTreeItem() const {
    CPageEntry copy = *this;
    copy.hasItem = false;
    return copy;
  }
  int HelpId() const { return helpId ? helpId : dialogId; }
};

// A page of class Page, constructed with (host).
template <class Page>
CPageEntry PageEntry(int type, const char* caption, int folder = 0) {
  return {
      type,  caption,         folder,
      false, Page::kDialogId, [](CPageHost& host, int) { return std::make_unique<Page>(host); }};
}
// A page that steps through records, constructed with (host, record).
template <class Page>
CPageEntry SteppingPageEntry(int type, const char* caption, int folder = 0) {
  return {type,
          caption,
          folder,
          false,
          Page::kDialogId,
          [](CPageHost& host, int record) { return std::make_unique<Page>(host, record); },
          true};
}
inline CPageEntry FolderEntry(int type, const char* caption, int folder = 0) {
  return {type, caption, folder, true, 0, {}};
}

class CTabContainer : public QWidget, public CTabWindow {
  Q_OBJECT
 public:
  struct Options {
    int tab;
    int dialogId;                    // help context when no page of the table is shown
    bool selectSetsLastPage = true;  // SelectPage writes the remembered page as well as the item
    bool keepRecords = true;  // stepping pages start at their last record when the tab is entered
  };

  // Fills the tree and shows the remembered page.
  CTabContainer(Options options, std::vector<CPageEntry> pages, CPageHost& host,
                QWidget* parent = nullptr);
  ~CTabContainer() override;

  // CTabWindow
  QWidget* Widget() override { return this; }
  bool ValidatePage() override;
  void SetToDefault() override;
  bool HoldsRefusedValue() const override;
  bool RefusesToBeLeft(bool tellInABox) override;
  bool SetsToDefault(const CParamIndex& index) const override;
  std::optional<TypedRefusal> HeldTypedValue() const override;
  void RunPendingCommits() override;
  bool Retype(const TypedRefusal& value) override;
  void SuspendCommits() override;
  int HelpDialogId() const override;

  // Shows page `type`. A folder is stepped over in the direction of `step` (1 forward,
  // 2 back; 0 refuses it). A type outside the table, or a folder that has no tree item for this
  // customisation, sets *outOfRange.
  bool SelectPage(int type, bool* outOfRange, int step = 0);
  // As SelectPage, but any folder may be stepped over; the shown page is validated either way
  // and may refuse to be left only when askLeave is 1.
  bool SelectPageEx(int type, bool* outOfRange, int askLeave, int step = 0);
  // True only when the neighbouring page is shown; *outOfRange when there is none.
  virtual bool NextPage(bool* outOfRange);
  virtual bool PreviousPage(bool* outOfRange);
  bool GotoParameter(const CParamIndex& index) override;

  int GetPageType() const { return m_pageType; }
  CTabWindow* GetPage() const { return m_page.get(); }
  // The highest page type.
  int PageCount() const { return m_pageCount; }
  platform::qt::VetoTreeWidget* Tree() const { return m_tree; }

 protected:
  CContainerMemory& Memory() const { return RememberedPage(m_options.tab); }
  void changeEvent(QEvent* event) override;

 private:
  // The tree as wide as its widest caption needs, and never narrower than drawn.
  void FitTree();
  const CPageEntry* Entry(int type) const;
  bool Select(int type, bool* outOfRange, int askLeave, int step, bool hiddenFoldersEnd);
  bool CreatePage(int type);
  bool DestroyPage();
  // The record a stepping page shows, for the next page of its type.
  void RememberRecord();
  void OnTreeSelection(QTreeWidgetItem* item);

  Options m_options;
  std::vector<CPageEntry> m_entries;
  int m_pageCount = 0;
  CPageHost& m_host;
  platform::qt::VetoTreeWidget* m_tree;
  QFrame* m_frame;
  platform::qt::FormScrollArea* m_scroller;  // the page shown, scrolled when bigger
  std::map<int, QTreeWidgetItem*> m_items;
  std::unique_ptr<CTabWindow> m_page;
  int m_pageType = 0;
  bool m_initialised = false;
};
