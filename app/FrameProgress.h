#pragma once
// The progress dialog of the running operation, shown over the main window at the form's edge.
// While it exists the program is busy, so every change is followed by the window's enabling rules.

#include <functional>
#include <memory>
#include <string>

#include "app/ProgressDialog.h"

class CFrameProgress {
 public:
  // `form` is the form's border in the main window; `changed` applies the enabling rules after
  // the dialog opened or closed.
  CFrameProgress(QWidget& form, std::function<void()> changed);
  ~CFrameProgress();

  // Replaces an open dialog by a new one.
  CProgressDialog* Open(const std::string& text, bool manual,
                        CProgressDialog::TransferProgress transferProgress = {});
  void Close();
  // Null while no operation shows its progress.
  CProgressDialog* Dialog() const { return m_dialog.get(); }
  // The window moved or changed its size.
  void FollowWindow();

 private:
  QWidget& m_form;
  std::function<void()> m_changed;
  std::unique_ptr<CProgressDialog> m_dialog;
};
