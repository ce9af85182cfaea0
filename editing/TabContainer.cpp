/*
 * Fills a tree from the page table and keeps at most one page alive, shown in the scroller beside
 * it. A tree click is first put to the selection guard, which validates the shown page;
 * OnTreeSelection then swaps the pages. Selection by type goes through Select, which does its own
 * validation and moves the tree to match. Both ways use DestroyPage and then CreatePage, in that
 * order, because CreatePage does nothing while a page exists. The remembered item, page and record
 * numbers live in Memory(), which the constructor reads to restore the tab.
 */
#include "editing/TabContainer.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "app/EmptyPage.h"
#include "editing/PageHost.h"
#include "editing/ParameterDlg.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/FormScrollArea.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/VetoTreeWidget.h"

namespace {
// As drawn for the small system font; the tree is never narrower than its widest caption.
constexpr int kTreeWidth = 230;
// The item data that carries the page type from the constructor to OnTreeSelection.
constexpr int kTypeRole = Qt::UserRole;
}  // namespace

CTabContainer::CTabContainer(Options options, std::vector<CPageEntry> pages, CPageHost& host,
                             QWidget* parent)
    : QWidget(parent),
      m_options(options),
      m_entries(std::move(pages)),
      m_host(host),
      m_tree(new platform::qt::VetoTreeWidget(this)),
      m_frame(new QFrame(this)),
      m_scroller(new platform::qt::FormScrollArea(m_frame)) {
  m_tree->setHeaderHidden(true);
  m_frame->setFrameShape(QFrame::StyledPanel);
  auto* frameLayout = new QVBoxLayout(m_frame);
  frameLayout->setContentsMargins(0, 0, 0, 0);
  frameLayout->addWidget(m_scroller);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_tree);
  layout->addWidget(m_frame, 1);

  for (const CPageEntry& entry : m_entries) {
    // Counted before the skip below, so an entry without a tree item still raises the highest type
    // that Select accepts.
    m_pageCount = std::max(m_pageCount, entry.type);
    if (!entry.hasItem || (entry.inTree && !entry.inTree(m_host.Store()))) continue;
    // A folder must be listed before its children: an entry whose folder has no item yet, or none
    // at all, lands at the top level.
    auto parentItem = m_items.find(entry.folder);
    auto* item = parentItem != m_items.end() ? new QTreeWidgetItem(parentItem->second)
                                             : new QTreeWidgetItem(m_tree);
    item->setText(0, platform::qt::FromProgramText(entry.caption));
    item->setData(0, kTypeRole, entry.type);
    m_items[entry.type] = item;
  }
  // Expanded before FitTree, since the tree measures its column from the rows laid out.
  m_tree->expandAll();
  FitTree();
  m_tree->SetSelectionGuard([this](QTreeWidgetItem*) { return ValidatePage(); });
  connect(m_tree, &platform::qt::VetoTreeWidget::selectionAccepted, this,
          &CTabContainer::OnTreeSelection);

  // A remembered item this customisation has no tree item for starts the tab afresh.
  const auto hidden = [this](int type) {
    const CPageEntry* entry = Entry(type);
    return entry && entry->hasItem && !m_items.contains(type);
  };
  // One hidden type resets both values. A type that is unlisted or marked as having no item does
  // not count as hidden and is kept.
  if (hidden(Memory().lastItem) || hidden(Memory().lastPageType))
    Memory().lastItem = Memory().lastPageType = 1;
  // Must come before CreatePage, which reads the remembered record.
  if (!m_options.keepRecords) Memory().records.clear();

  auto it = m_items.find(Memory().lastItem);
  m_tree->SelectWithoutAsking(it == m_items.end() ? nullptr : it->second);
  // The page can differ from the selected item: after a click on a folder, lastItem is the folder
  // and lastPageType still the page that was shown.
  CreatePage(Memory().lastPageType);
  m_initialised = true;
}

// A stepping page's record is remembered also when the tab is left without validating it.
CTabContainer::~CTabContainer() {
  SuspendCommits();
  if (m_page) RememberRecord();
  m_page.reset();
}

void CTabContainer::FitTree() {
  const QAbstractItemView& view = *m_tree;  // QTreeView keeps its column measure protected
  // The widest caption plus the frame on both sides and room for a vertical scroll bar.
  const int captions = view.sizeHintForColumn(0) + 2 * m_tree->frameWidth() +
                       m_tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_tree);
  m_tree->setFixedWidth(std::max(platform::qt::DialogUnits(*m_tree).PixelsX(kTreeWidth), captions));
}

void CTabContainer::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitTree();
}

const CPageEntry* CTabContainer::Entry(int type) const {
  auto it = std::find_if(m_entries.begin(), m_entries.end(),
                         [type](const CPageEntry& entry) { return entry.type == type; });
  return it == m_entries.end() ? nullptr : &*it;
}

// Needs the state DestroyPage leaves: no page and type 0. m_pageType is set last, so a factory
// that throws or returns null leaves the container without a page rather than with a wrong type.
bool CTabContainer::CreatePage(int type) {
  if (m_page) return false;
  if (m_pageType != 0) throw std::string("Invalid parameter page type.");
  const CPageEntry* entry = Entry(type);
  // A page that does not step gets record 1. A folder, an unlisted type or an entry without a
  // factory gets the empty page.
  if (entry && entry->create)
    m_page = entry->create(m_host, entry->steps ? Memory().Record(type) : 1);
  else
    m_page = std::make_unique<CEmptyPage>();
  if (!m_page) throw std::string("Could not create parameter page.");
  m_scroller->ShowForm(m_page->Widget());
  m_pageType = type;
  return true;
}

// Reads both m_page and m_pageType, so it has to run before either is cleared. Only a
// CParameterDlg can tell its record; for another kind of page the memory stays as it was.
void CTabContainer::RememberRecord() {
  const CPageEntry* entry = Entry(m_pageType);
  if (entry && entry->steps)
    if (auto* page = dynamic_cast<CParameterDlg*>(m_page.get()))
      Memory().Record(m_pageType) = page->GetRecordNumber();
}

bool CTabContainer::DestroyPage() {
  if (!m_page) return false;
  if (m_pageType == 0) throw std::string("Invalid parameter page type.");
  RememberRecord();
  // Hiding moves the focus, which would commit the page's edit once more.
  m_page->SuspendCommits();
  m_page->Widget()->hide();
  m_page.reset();
  m_pageType = 0;
  return true;
}

bool CTabContainer::ValidatePage() {
  if (!m_page) return true;
  const bool valid = m_page->ValidatePage();
  // Runs after the validation and whatever its result, so the record remembered is the one the
  // page shows once its checks are done.
  RememberRecord();
  return valid;
}

void CTabContainer::SetToDefault() {
  if (m_page) m_page->SetToDefault();
}

// Without a page nothing is held or refused, so this and the queries below answer false or an
// empty value.
bool CTabContainer::HoldsRefusedValue() const { return m_page && m_page->HoldsRefusedValue(); }

bool CTabContainer::RefusesToBeLeft(bool tellInABox) {
  return m_page && m_page->RefusesToBeLeft(tellInABox);
}

bool CTabContainer::SetsToDefault(const CParamIndex& index) const {
  return m_page && m_page->SetsToDefault(index);
}

std::optional<CTabWindow::TypedRefusal> CTabContainer::HeldTypedValue() const {
  return m_page ? m_page->HeldTypedValue() : std::nullopt;
}

void CTabContainer::RunPendingCommits() {
  if (m_page) m_page->RunPendingCommits();
}

bool CTabContainer::Retype(const TypedRefusal& value) { return m_page && m_page->Retype(value); }

void CTabContainer::SuspendCommits() {
  if (m_page) m_page->SuspendCommits();
}

// A page whose help is another dialog's has it even while the page itself is not built.
int CTabContainer::HelpDialogId() const {
  const CPageEntry* entry = Entry(m_pageType);
  const int id = entry ? entry->HelpId() : 0;
  // A folder or unlisted type has no help id of its own and falls back to the container's dialog.
  return id ? id : m_options.dialogId;
}

bool CTabContainer::SelectPage(int type, bool* outOfRange, int step) {
  return Select(type, outOfRange, 1, step, true);
}

bool CTabContainer::SelectPageEx(int type, bool* outOfRange, int askLeave, int step) {
  return Select(type, outOfRange, askLeave, step, false);
}

// Returns true when the page is shown, also when it already was. False with *outOfRange clear
// means a refusal, by a folder or by the shown page; false with it set means there is no such
// page.
bool CTabContainer::Select(int type, bool* outOfRange, int askLeave, int step,
                           bool hiddenFoldersEnd) {
  *outOfRange = false;
  if (type == m_pageType) return true;
  if (const CPageEntry* entry = Entry(type); entry && entry->isFolder) {
    // For SelectPage a folder hidden in this customisation ends the range instead of being stepped
    // over.
    if (hiddenFoldersEnd && !m_items.contains(type)) {
      *outOfRange = true;
      return false;
    }
    if (step == 0) return false;
    // Stepping forward from page 3 onto folder 4 shows page 5; stepping back from 5 onto folder 4
    // shows 3.
    if (step == 1) ++type;
    if (step == 2) --type;
  }
  // Checked after the folder step, since stepping back over folder 1 gives 0. The shown page has
  // not been touched yet, so it stays.
  if (type < 1 || type > m_pageCount) {
    *outOfRange = true;
    return false;
  }
  if (m_page) {
    // The page takes what it holds either way; only a selection that asks may be refused.
    if (askLeave == 1) {
      if (!ValidatePage()) return false;
    } else {
      m_page->TakeValuesWithoutAsking();
      RememberRecord();
    }
    if (!DestroyPage()) return false;
  }
  if (!CreatePage(type)) return false;
  // A page without a tree item is shown with nothing selected.
  auto item = m_items.find(type);
  // The old page has already been dealt with; the guard would validate the new one.
  m_tree->SelectWithoutAsking(item == m_items.end() ? nullptr : item->second);
  Memory().lastItem = type;
  // With the option off, a container built later selects this item but shows the page stored
  // earlier.
  if (m_options.selectSetsLastPage) Memory().lastPageType = type;
  return true;
}

bool CTabContainer::NextPage(bool* outOfRange) {
  // With 7 as the highest type, a step from page 7 asks for 8, sets *outOfRange and leaves page 7
  // shown.
  return SelectPage(m_pageType + 1, outOfRange, 1) && !*outOfRange;
}

bool CTabContainer::PreviousPage(bool* outOfRange) {
  return SelectPage(m_pageType - 1, outOfRange, 2) && !*outOfRange;
}

bool CTabContainer::GotoParameter(const CParamIndex& index) {
  return m_page && m_page->GotoParameter(index);
}

// A click on a folder only moves the selection; a click on a page shows it.
void CTabContainer::OnTreeSelection(QTreeWidgetItem* item) {
  if (!item) return;
  const int type = item->data(0, kTypeRole).toInt();
  Memory().lastItem = type;
  const CPageEntry* entry = Entry(type);
  // Until the constructor has finished, a selection builds no page, because the constructor
  // creates the remembered one itself.
  if (!entry || entry->isFolder || !m_initialised) return;
  // No validation here: the guard asked the page before the selection was accepted.
  DestroyPage();
  CreatePage(type);
  Memory().lastPageType = type;
}
