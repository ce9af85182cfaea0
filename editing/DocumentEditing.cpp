#include "editing/DocumentEditing.h"

#include "app/FrameWindow.h"
#include "app/QMVFormView.h"
#include "app/QmvDoc.h"
#include "app/TabTable.h"
#include "editing/CyrillicEdit.h"
#include "editing/TabRegistry.h"
#include "model/CharacterSet.h"
#include "model/RulesError.h"
#include "model/StoredLetters.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/TextRoom.h"

CDocumentEditing::CDocumentEditing(FrameWindow& frame, CQmvDoc& doc, const CTabRegistry& tabs)
    : m_frame(frame),
      m_doc(doc),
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
  // Texts are shown and typed in the code page of the character set; Cyrillic cells type with
  // the Russian keyboard layout while the character set is Cyrillic.
  platform::qt::SetProgramCodePage([this] { return character_set::TextCodePageOf(m_doc); });
  CCyrillicEdit::SetRussianCustomisationTest([this] { return IsRussianCustomisation(); });
  CPageEdit::SetRefusalReport(
      [this](const CPageEdit::Refusal& refusal) { ReportRefusedText(refusal); });
}

CDocumentEditing::~CDocumentEditing() {
  CPageEdit::SetRefusalReport({});
  CCyrillicEdit::SetRussianCustomisationTest({});
  platform::qt::SetProgramCodePage({});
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
  return character_set::Of(m_doc) == character_set::kCyrillic;
}

// The refused characters cannot stand in the message, whose text is of the same code page: it
// gives their numbers, and names the character set as the Lang page lists it.
void CDocumentEditing::ReportRefusedText(const CPageEdit::Refusal& refusal) {
  using Kind = CPageEdit::Refusal::Kind;
  if (refusal.kind == Kind::TooLong) {
    m_pageHost.SetStatusText(platform::qt::CutToRoomNotice(refusal.room));
    return;
  }
  std::string characters;
  for (char32_t letter : refusal.letters) characters += " " + platform::LetterNumber(letter);
  const char* const named = refusal.letters.size() > 1 ? "Characters" : "Character";
  switch (refusal.kind) {
    case Kind::Letters:
      m_pageHost.SetStatusText(named + characters + " cannot be typed with the Character Set " +
                               character_set::Name(m_doc, character_set::Of(m_doc)));
      return;
    case Kind::ControlCharacters:
      m_pageHost.SetStatusText(std::string("Control ") +
                               (refusal.letters.size() > 1 ? "characters" : "character") +
                               characters + " cannot be typed in a text");
      return;
    case Kind::NotDigits:
      m_pageHost.SetStatusText(named + characters + " cannot be typed here: only digits");
      return;
    case Kind::TooLong:
      return;
  }
}
