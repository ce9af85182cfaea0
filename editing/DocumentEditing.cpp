#include "editing/DocumentEditing.h"

#include "app/FrameWindow.h"
#include "app/QMVFormView.h"
#include "app/QmvDoc.h"
#include "app/TabTable.h"
#include "editing/CyrillicEdit.h"
#include "editing/TabRegistry.h"
#include "model/RulesError.h"

CDocumentEditing::CDocumentEditing(FrameWindow& frame, CQmvDoc& doc, const CTabRegistry& tabs)
    : m_frame(frame),
      m_window(&frame.Window()),
      m_store(doc),
      m_gridRules(doc),
      m_pageHost(frame, *frame.GetFormView(), m_store, m_gridRules,
                 [&doc] { doc.SetModifiedFlag(true); }),
      m_commands(frame.Commands(), *frame.GetFormView(), m_store, tabs,
                 [&frame] { return frame.GetAccessLevel(); }) {
  tabs.InstallIn(*frame.GetFormView(), m_pageHost);
  // The tab shown before the pages were known is made again from the registry.
  if (frame.GetFormView()->GetCurrentTab() != kNoTab) frame.GetFormView()->RefreshTab();
  frame.GetFormView()->SetParameterLocator([this](const CParamIndex& index, bool askLeave) {
    m_commands.Navigator().GotoParameter(index, askLeave);
  });
  frame.SetViewMenuItems(this);
  // Cyrillic cells type with the Russian keyboard layout while the character set is Cyrillic.
  CCyrillicEdit::SetRussianCustomisationTest([this] { return IsRussianCustomisation(); });
}

CDocumentEditing::~CDocumentEditing() {
  CCyrillicEdit::SetRussianCustomisationTest({});
  if (!m_window) return;
  m_frame.SetViewMenuItems(nullptr);
  // The pages go before the host they write through.
  CQMVFormView& view = *m_frame.GetFormView();
  view.SelectTab(kNoTab, false, false);
  view.SetTabWindowFactory({});
  view.SetParameterLocator({});
}

void CDocumentEditing::AddTo(QMenu& view) { m_commands.PageCommands().AddMenus(view); }

void CDocumentEditing::Update(const FrameState& state) {
  m_commands.PageCommands().UpdateActions(state.busy, state.accessLevel, ProductType());
}

std::string CDocumentEditing::ProductType() {
  try {
    return m_store.GetText(CParamIndex(901, 1));
  } catch (const CRulesError&) {
    return {};  // a rule file without the hardware code: no radio-dependent items
  }
}

bool CDocumentEditing::IsRussianCustomisation() {
  constexpr int kCharacterSet = 8301, kCyrillic = 5;
  try {
    return m_gridRules.GetStoredNumber(CParamIndex(kCharacterSet)) == kCyrillic;
  } catch (const CRulesError&) {
    return false;  // a rule file without the character set: never Russian
  }
}
