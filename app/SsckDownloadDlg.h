#pragma once
// "Download SCK Material": the keys of the connected radio's newest delivery, shown before they
// are written into the radio. One row for each of the radio's key numbers 0 to 31; UPDATE goes on
// to write them. With no keys for the radio it says so and closes as if cancelled.

#include <QDialog>
#include <string>

#include "radio/keys/qt/KeyDatabase.h"

class QLabel;
class QTreeWidget;

class CSsckDownloadDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int IDD = 298;
  static constexpr int kKeyRows = ssck::kLastKeyNumber + 1;

  CSsckDownloadDlg(const std::string& tei, const std::string& itsi, QWidget* parent = nullptr);

  // The delivery's header and, for each key number, the last row that has it.
  void SetSelection(const RadioKeySelection& selection);

  QString FileDate() const;
  QTreeWidget* KeyList() const { return m_list; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* m_fileDate;
  QLabel* m_fileTime;
  QLabel* m_fileSender;
  QLabel* m_fileReceiver;
  QTreeWidget* m_list;
};
