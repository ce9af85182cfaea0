#include "editing/TabContainer.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <string>

#include "app/EmptyPage.h"
#include "editing/ParameterDlg.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/VetoTreeWidget.h"

namespace {
constexpr int kTreeWidth = 230;
constexpr int kTypeRole = Qt::UserRole;
}  // namespace

CTabContainer::CTabContainer(Options options, std::vector<CPageEntry> pages, CPageHost& host,
                             QWidget* parent)
    : QWidget(parent),
      m_options(options),
      m_entries(std::move(pages)),
      m_host(host),
      m_tree(new platform::qt::VetoTreeWidget(this)),
      m_frame(new QFrame(this)) {
  m_tree->setHeaderHidden(true);
  m_tree->setFixedWidth(kTreeWidth);
  m_frame->setFrameShape(QFrame::StyledPanel);
  auto* frameLayout = new QVBoxLayout(m_frame);
  frameLayout->setContentsMargins(0, 0, 0, 0);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_tree);
  layout->addWidget(m_frame, 1);

  for (const CPageEntry& entry : m_entries) {
    QTreeWidgetItem* parentItem = entry.folder ? m_items.at(entry.folder) : nullptr;
    auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(m_tree);
    item->setText(0, platform::qt::FromProgramText(entry.caption));
    item->setData(0, kTypeRole, entry.type);
    m_items[entry.type] = item;
  }
  m_tree->expandAll();
  m_tree->SetSelectionGuard([this](QTreeWidgetItem*) { return ValidatePage(); });
  connect(m_tree, &platform::qt::VetoTreeWidget::selectionAccepted, this,
          &CTabContainer::OnTreeSelection);

  if (auto it = m_items.find(Memory().lastItem); it != m_items.end())
    m_tree->SelectWithoutAsking(it->second);
  CreatePage(Memory().lastPageType);
  m_initialised = true;
}

CTabContainer::~CTabContainer() {
  SuspendCommits();
  m_page.reset();
}

const CPageEntry* CTabContainer::Entry(int type) const {
  if (type < 1 || type > PageCount()) return nullptr;
  return &m_entries[static_cast<std::size_t>(type - 1)];
}

bool CTabContainer::CreatePage(int type) {
  if (m_page) return false;
  if (m_pageType != 0) throw std::string("Invalid parameter page type.");
  const CPageEntry* entry = Entry(type);
  if (entry && entry->create)
    m_page = entry->create(m_host, entry->steps ? Memory().record : 1);
  else
    m_page = std::make_unique<CEmptyPage>();
  if (!m_page) throw std::string("Could not create parameter page.");
  m_frame->layout()->addWidget(m_page->Widget());
  m_page->Widget()->show();
  m_pageType = type;
  return true;
}

bool CTabContainer::DestroyPage() {
  if (!m_page) return false;
  if (m_pageType == 0) throw std::string("Invalid parameter page type.");
  const CPageEntry* entry = Entry(m_pageType);
  if (entry && entry->steps)
    if (auto* page = dynamic_cast<CParameterDlg*>(m_page.get()))
      Memory().record = page->GetRecordNumber();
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
  const CPageEntry* entry = Entry(m_pageType);
  if (entry && entry->steps)
    if (auto* page = dynamic_cast<CParameterDlg*>(m_page.get()))
      Memory().record = page->GetRecordNumber();
  return valid;
}

void CTabContainer::SetToDefault() {
  if (m_page) m_page->SetToDefault();
}

void CTabContainer::SuspendCommits() {
  if (m_page) m_page->SuspendCommits();
}

int CTabContainer::HelpDialogId() const {
  const CPageEntry* entry = Entry(m_pageType);
  return entry && entry->create ? entry->dialogId : m_options.dialogId;
}

bool CTabContainer::SelectPage(int type, bool* outOfRange, int step) {
  return SelectPageEx(type, outOfRange, 1, step);
}

bool CTabContainer::SelectPageEx(int type, bool* outOfRange, int askLeave, int step) {
  *outOfRange = false;
  if (type == m_pageType) return true;
  if (const CPageEntry* entry = Entry(type); entry && entry->isFolder) {
    if (step == 0) return false;
    type = step == 1 ? type + 1 : type - 1;
  }
  if (!Entry(type)) {
    *outOfRange = true;
    return false;
  }
  if (m_page) {
    if (askLeave == 1 && !ValidatePage()) return false;
    if (!DestroyPage()) return false;
  }
  if (!CreatePage(type)) return false;
  m_tree->SelectWithoutAsking(m_items.at(type));
  Memory().lastItem = type;
  if (m_options.selectSetsLastPage) Memory().lastPageType = type;
  return true;
}

bool CTabContainer::NextPage(bool* outOfRange) {
  return SelectPage(m_pageType + 1, outOfRange, 1) && !*outOfRange;
}

bool CTabContainer::PreviousPage(bool* outOfRange) {
  return SelectPage(m_pageType - 1, outOfRange, 2) && !*outOfRange;
}

bool CTabContainer::GotoParameter(const CParamIndex& index) {
  auto* page = dynamic_cast<CParameterDlg*>(m_page.get());
  return page && page->GotoParameter(index);
}

// A click on a folder only moves the selection; a click on a page shows it.
void CTabContainer::OnTreeSelection(QTreeWidgetItem* item) {
  const int type = item->data(0, kTypeRole).toInt();
  Memory().lastItem = type;
  const CPageEntry* entry = Entry(type);
  if (!entry || entry->isFolder || !m_initialised) return;
  DestroyPage();
  CreatePage(type);
  Memory().lastPageType = type;
}
