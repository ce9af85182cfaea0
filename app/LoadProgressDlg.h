#pragma once
// A modeless progress window over a parent window, which stays disabled while the window is
// there: the database steps of loading a key delivery file show their progress in it. Cancel
// only records that it was pressed.

#include <QDialog>
#include <string>

class QLabel;
class QProgressBar;

class CLoadProgressDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int IDD = 103;

  explicit CLoadProgressDlg(QWidget* parent, const std::string& caption = "Progress");
  ~CLoadProgressDlg() override;

  void SetCaption(const std::string& caption);
  // Lets the pending events run first, so that the window is drawn during a long step.
  void SetPos(int percent);

  int Pos() const;
  QString PercentText() const;
  bool Cancelled() const { return m_bCancelled; }

 private:
  QWidget* m_parent;
  QProgressBar* m_bar;
  QLabel* m_percent;
  bool m_bCancelled = false;
};
