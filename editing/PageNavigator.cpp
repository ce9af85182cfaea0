#include "editing/PageNavigator.h"

#include <array>

#include "app/Message.h"
#include "app/QMVFormView.h"
#include "app/TabTable.h"
#include "editing/ContainerMemory.h"
#include "editing/EditingStore.h"
#include "editing/GotoParameterDlg.h"
#include "editing/ParameterDlg.h"
#include "editing/TabContainer.h"
#include "editing/TabRegistry.h"
#include "model/RulesError.h"

// Where a page command goes from one tab: step inside its container first (when `step`), then,
// when the container has no further page, enter `tab` at `page`, or go to `tab` at the page it
// remembers when `page` is 0.
struct CPageNavigator::Move {
  bool step;
  int tab;
  int page;
};

namespace {

constexpr int kTalkGroup = 3, kAccessory = 7, kService = 9, kLang = 10;
constexpr int kDealer = 1;
constexpr int kLastPage = -1;

struct TabMoves {
  CPageNavigator::Move next;
  CPageNavigator::Move previous;
};

// Alarm, Security and Accessory are left at once in both directions.
constexpr std::array<TabMoves, kTabCount> kMoves = {{
    {{false, 1, 1}, {false, 12, 4}},       // General
    {{true, 2, 1}, {true, 0, 0}},          // System
    {{true, 3, 1}, {true, 1, kLastPage}},  // Menu
    {{true, 4, 1}, {true, 2, 4}},          // Talk Group
    {{true, 5, 0}, {true, 3, 6}},          // User I/F
    {{false, 6, 0}, {false, 4, 3}},        // Alarm
    {{false, 7, 1}, {false, 5, 0}},        // Security
    {{false, 8, 0}, {false, 6, 0}},        // Accessory
    {{false, 9, 0}, {false, 7, 3}},        // Battery
    {{false, 10, 0}, {false, 8, 0}},       // Service
    {{false, 11, 1}, {false, 9, 0}},       // Lang.
    {{true, 12, 1}, {true, 10, 0}},        // Misc.
    {{true, 0, 0}, {true, 11, 1}},         // Dial.
}};

// How many times a tab's page is asked to go to the parameter: some pages settle their record
// on the first call and focus the control on a later one.
int GotoRepeats(int tab) {
  if (tab == 2) return 4;
  if (tab == 5 || tab == 11) return 3;
  return 2;
}

// Multigroup and UDSL pages follow the page of their rule line, one per sub-index 1.
bool IsPagePerElement(int number) {
  return number == 3390 || number == 3395 || number == 3360 || number == 3361 || number == 3362;
}

}  // namespace

int PageOfParameter(CEditingStore& store, int tab, const CParamIndex& index) {
  const int page = store.GetPage(index);
  if (page >= 0 && tab == kTalkGroup && IsPagePerElement(index.GetIndex()))
    return page + index.GetSubIndex1();
  return page;
}

CPageNavigator::CPageNavigator(CQMVFormView& view, CEditingStore& store,
                               const CTabRegistry& registry, std::function<int()> accessLevel)
    : m_view(view), m_store(store), m_registry(registry), m_accessLevel(std::move(accessLevel)) {
  m_chooser = [this]() -> std::optional<CParamIndex> {
    CGotoParameterDlg dialog(m_store, &m_view);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Result();
  };
}

void CPageNavigator::NextPage() {
  const int tab = m_view.GetCurrentTab();
  if (tab < kTabCount) Apply(kMoves[tab].next, true);
}

void CPageNavigator::PreviousPage() {
  const int tab = m_view.GetCurrentTab();
  if (tab < kTabCount) Apply(kMoves[tab].previous, false);
}

// As Next Page, but past the pages a dealer or service engineer has nothing to change on.
void CPageNavigator::NextEditablePage() {
  if (m_view.GetCurrentTab() != kAccessory) return NextPage();
  Apply({false, m_accessLevel() == kDealer ? kLang : kService, 0}, true);
}

void CPageNavigator::Apply(const Move& move, bool forward) {
  if (move.step) {
    if (auto* container = dynamic_cast<CTabContainer*>(m_view.GetTabWindow())) {
      bool outOfRange = false;
      const bool moved =
          forward ? container->NextPage(&outOfRange) : container->PreviousPage(&outOfRange);
      if (moved || !outOfRange) return;  // stepped, or the page refused to be left
    }
  }
  const int page = move.page == kLastPage ? m_registry.PageCount(move.tab) : move.page;
  if (page != 0) {
    CContainerMemory& memory = RememberedPage(move.tab);
    memory.lastItem = page;
    memory.lastPageType = page;
  }
  m_view.SelectTab(move.tab, true, true);
}

void CPageNavigator::Goto() {
  CTabWindow* window = m_view.GetTabWindow();
  if (window && m_view.GetCurrentTab() != kNoTab && !window->ValidatePage()) return;
  if (const std::optional<CParamIndex> chosen = m_chooser()) GotoParameter(*chosen, true);
}

void CPageNavigator::GotoParameter(const CParamIndex& index, bool askLeave) {
  Go(index, askLeave, false);
}

void CPageNavigator::ShowPageOf(const CParamIndex& index) { Go(index, true, true); }

// GotoParameterOrThrow, with a rules error told in a message box.
void CPageNavigator::Go(const CParamIndex& index, bool askLeave, bool firstValueWhenHidden) {
  try {
    GotoParameterOrThrow(index, askLeave, firstValueWhenHidden);
  } catch (const CRulesError& error) {
    CMessage::Info(error.GetMessage());
  }
}

void CPageNavigator::GotoParameterOrThrow(const CParamIndex& index, bool askLeave,
                                          bool firstValueWhenHidden) {
  const int tab = m_store.GetTab(index);
  if (tab < 0) {
    CMessage::Info("Unable to find tab information for this parameter");
    return;
  }
  if (!m_view.SelectTab(tab, askLeave, true)) {
    CMessage::Info("Failed to select the correct tabbed page.");
    return;
  }
  if (tab >= kTabCount) return;

  bool found = false;
  CParameterDlg* page = nullptr;
  if (m_registry.IsSinglePage(tab)) {
    page = dynamic_cast<CParameterDlg*>(m_view.GetTabWindow());
    for (int i = 0; page && i < GotoRepeats(tab); ++i) found = page->GotoParameter(index);
  } else {
    const int type = PageOfParameter(m_store, tab, index);
    if (type < 0) {
      CMessage::Info("Unable to find page information for this parameter");
      return;
    }
    auto* container = dynamic_cast<CTabContainer*>(m_view.GetTabWindow());
    bool outOfRange = false;
    const bool selected = container && (askLeave ? container->SelectPage(type, &outOfRange)
                                                 : container->SelectPageEx(type, &outOfRange, 0));
    if (!selected || outOfRange) {
      CMessage::Info("Failed to select the correct page within a tab.");
      return;
    }
    for (int i = 0; i < GotoRepeats(tab); ++i) found = container->GotoParameter(index);
    page = dynamic_cast<CParameterDlg*>(container->GetPage());
  }
  if (found) return;
  // A page opened for its own sake is where the user wanted to be, whichever of its values
  // this customisation shows.
  if (firstValueWhenHidden && page && !page->IsVisible(index)) {
    page->GotoFirstShownValue();
    return;
  }
  CMessage::Info("Could not find the specified parameter on the\nselected page.");
}
