#pragma once
// "Customisation Download": before a customisation download, lists the security data the
// download will write, which will overwrite what the radio holds, and asks whether to go on.
// The SCK material is listed by the SCK numbers written, with those left out for want of a key.
// When nothing of that kind is to be written it is not shown at all and counts as YES.

#include <QDialog>
#include <vector>

#include "radio/session/SecuritySelections.h"

class CCustomisationDownloadDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 299;

  // `sckEntries`: the SCK entries (0 to 31) the download writes.
  CCustomisationDownloadDialog(const SecuritySelections& selections,
                               const std::vector<int>& sckEntries, QWidget* parent = nullptr);

  // QDialog::Accepted at once, without showing, when no line applies.
  int exec() override;

 private:
  bool m_bAnyLine = false;
};
