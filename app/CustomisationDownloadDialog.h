#pragma once
// "Customisation Download": before a customisation download, lists the security data the
// security pages asked it to write, which will overwrite what the radio holds, and asks
// whether to go on. When nothing of that kind is to be written it is not shown at all and
// counts as YES.

#include <QDialog>

#include "radio/session/SecuritySelections.h"

class CCustomisationDownloadDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 299;

  explicit CCustomisationDownloadDialog(const SecuritySelections& selections,
                                        QWidget* parent = nullptr);

  // QDialog::Accepted at once, without showing, when no line applies.
  int exec() override;

 private:
  bool m_bAnyLine = false;
};
