/*
 * Connects the frame's command ids to the navigator and the clipboard functions. The navigator is
 * made first because the page commands work through it. The handlers hold this object's address,
 * so it must stay in place while they can run.
 */
#include "editing/EditingCommands.h"

#include "app/FrameCommands.h"
#include "app/core/CommandIds.h"
#include "editing/ClipboardCommands.h"

CEditingCommands::CEditingCommands(CFrameCommands& commands, CQMVFormView& view,
                                   CEditingStore& store, const CTabRegistry& registry,
                                   std::function<int()> accessLevel)
    : m_navigator(view, store, registry, std::move(accessLevel)),
      m_pageCommands(view, m_navigator, [&commands](int id, const std::function<void()>& command) {
        // Page commands pass through the dispatcher under their own id.
        commands.Run(id, command);
      }) {
  commands.SetHandler(cmd::NextPage, [this] { m_navigator.NextPage(); });
  commands.SetHandler(cmd::PreviousPage, [this] { m_navigator.PreviousPage(); });
  commands.SetHandler(cmd::NextEditablePage, [this] { m_navigator.NextEditablePage(); });
  commands.SetHandler(cmd::Goto, [this] { m_navigator.Goto(); });
  commands.SetHandler(cmd::EditCopy, clipboard::Copy);
  commands.SetHandler(cmd::EditCut, clipboard::Cut);
  commands.SetHandler(cmd::EditPaste, clipboard::Paste);
  commands.SetHandler(cmd::EditDelete, clipboard::Delete);
  // Both Delete ids run the same function.
  commands.SetHandler(kEditDelete, clipboard::Delete);
}
