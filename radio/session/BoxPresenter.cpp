/*
 * Keeps two stacks in step: the open boxes, and one level of scope owners per open box above the
 * program's own. Open pushes to both and Close pops both, so boxes must close innermost first.
 */
#include "radio/session/BoxPresenter.h"

namespace session {

CBoxPresenter& CBoxPresenter::Instance() {
  static CBoxPresenter presenter;
  return presenter;
}

CBoxPresenter::Scope::Scope(BoxOwner owner) {
  Instance().m_scopes.back().push_back(std::move(owner));
}

// Pops from the current level, so a scope must end with the same boxes open as when it began.
CBoxPresenter::Scope::~Scope() { Instance().m_scopes.back().pop_back(); }

BoxOwner CBoxPresenter::CurrentOwner() const {
  const std::vector<BoxOwner>& level = m_scopes.back();
  return level.empty() ? BoxOwner() : level.back();
}

// A message is told even when what told it has ended: it asks nothing.
bool CBoxPresenter::Open(BoxKind kind, BoxOwner owner) {
  if (kind != BoxKind::Message && owner && !owner()) return false;
  // Read before the move below empties the owner.
  const bool owned = static_cast<bool>(owner);
  m_open.push_back({kind, std::move(owner)});
  m_scopes.emplace_back();
  if (m_closer) m_closer->Opening(kind);
  if (m_observer) m_observer(kind, owned);
  return true;
}

bool CBoxPresenter::Close() {
  if (m_closer) m_closer->Returned();
  m_scopes.pop_back();
  // The owner is moved out so that it can still be asked after the box is unregistered.
  const OpenBox box = std::move(m_open.back());
  m_open.pop_back();
  return !box.owner || box.owner();
}

void CBoxPresenter::CloseEnded() {
  for (std::size_t depth = 0; depth < m_open.size(); ++depth) {
    OpenBox& box = m_open[depth];
    if (box.closed || box.kind == BoxKind::Message || !box.owner || box.owner()) continue;
    // Set before the closer runs, so a further CloseEnded does not close the same box twice.
    box.closed = true;
    if (m_closer) m_closer->Close(depth);
  }
}

}  // namespace session
