#pragma once
// The progress strip of a running operation. While one exists the program is busy. An
// automatic one follows the link's transfer every 150 ms while it moves; a manual one moves
// only when told.

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

class QFrame;
class QLabel;
class QProgressBar;
class QTimer;

class CProgressDialog : public QDialog {
  Q_OBJECT
 public:
  // Bytes of the current transfer; false while no link can tell.
  using TransferProgress = std::function<bool(uint64_t& total, uint64_t& done)>;

  // Shows the dialog at once over the main window of `owner`, the form's border, at its right
  // edge.
  CProgressDialog(const std::string& text, QWidget* owner, bool manual,
                  TransferProgress transferProgress = {});
  ~CProgressDialog() override;

  // Values below 1 show 1 and above 100 show 100.
  void SetPercent(int percent);
  void SetText(const std::string& text);
  void PlaceBesideMainWindow();

  int Percent() const;
  QString PercentText() const;

  // done as a percentage of total (50 while the total is unknown). 64-bit arithmetic, so
  // transfers of any size give the right figure.
  static int TransferPercent(uint64_t total, uint64_t done);

 private:
  // The strip's parts in dialog units.
  static constexpr int kTextUnits = 89;
  static constexpr int kBarUnits = 56;
  static constexpr int kHeightUnits = 11;

  void PollTransfer();
  void FitToText();

  QFrame* m_panel;
  QLabel* m_text;
  QString m_fullText;
  QProgressBar* m_bar;
  QLabel* m_percent;
  QWidget* m_owner;
  bool m_bManual;
  TransferProgress m_transferProgress;
  std::optional<std::pair<uint64_t, uint64_t>> m_lastTransfer;  // total and done at the last poll
  QTimer* m_timer = nullptr;
};
