#pragma once
// Preparation for Alignment, the start of every alignment session: puts the radio into
// engineering mode, reads its hardware code, creates the alignment store and fills it from the
// radio's alignment data, or from an alignment configuration file whose values it then writes
// into the radio. Ends with OK when the store is ready, else with Cancel (store deleted).

#include <string>

#include "alignment/qt/AlignCommsPage.h"

class QPushButton;

class CPrepForAlignDialog : public CAlignCommsPage {
  Q_OBJECT
 public:
  enum { IDD = 146, kHostType = 2 };

  explicit CPrepForAlignDialog(CAlignmentTool& tool);
  ~CPrepForAlignDialog() override;

  QPushButton* OkButton() const { return m_ok; }
  QPushButton* CancelButton() const { return m_cancel; }
  void done(int code) override;

  int OnErrorReply(int event, int count, const std::uint8_t* data, int tag) override;
  int OnWrongMode(int mode, int event, int count, const std::uint8_t* data, int tag) override;
  int OnRequestRejected() override;

 private:
  void OnOk();
  void OnCommsControl() override;
  void OnPageReply(int count, const std::uint8_t* data) override;
  void OnRunAborted() override;

  void ReadFromFile();
  bool OpenStore();
  void Next(int state, int percent);
  void EnableButtons(bool enable);
  std::string LastActionText() const;

  QPushButton* m_ok;
  QPushButton* m_cancel;
  bool m_bUseConfigFile = false;
  int m_nState = 0;
  int m_nLastState = -1;
};
