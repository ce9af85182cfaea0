/*
 * Owns at most one progress dialog and calls m_changed after m_dialog has its new value, so the
 * callback sees the new state.
 */
#include "app/FrameProgress.h"

CFrameProgress::CFrameProgress(QWidget& form, std::function<void()> changed)
    : m_form(form), m_changed(std::move(changed)) {}

CFrameProgress::~CFrameProgress() = default;

CProgressDialog* CFrameProgress::Open(const std::string& text, bool manual,
                                      CProgressDialog::TransferProgress transferProgress) {
  // The new dialog is fully built before the assignment destroys an open one.
  m_dialog = std::make_unique<CProgressDialog>(text, &m_form, manual, std::move(transferProgress));
  m_changed();
  return m_dialog.get();
}

void CFrameProgress::Close() {
  m_dialog.reset();
  m_changed();
}

void CFrameProgress::FollowWindow() {
  if (m_dialog) m_dialog->PlaceBesideMainWindow();
}
