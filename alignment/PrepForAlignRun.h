#pragma once
// The run of Preparation for Alignment, the start of every alignment session: puts the radio
// into engineering mode, reads its hardware code, creates the session's store and fills it from
// the radio's alignment data, or from an alignment configuration file whose values it then
// writes into the radio. The page ends with OK when the store is ready, else with Cancel, and
// then the store goes with it. The session belongs to the radio prepared: its hardware code,
// TEI and serial number are read on both paths (from a file they are not stored). A radio that
// withholds its TEI or serial number is prepared all the same, and known by what it gives.

#include <string>

#include "alignment/AlignRun.h"
#include "alignment/AlignSessionRadio.h"

class AlignPrepHost;

// The preparation's page: its OK and Cancel buttons.
class PrepForAlignView : public virtual AlignRunView {
 public:
  virtual void EnableButtons(bool enable) = 0;
};

class CPrepForAlignRun final : public CAlignRun {
 public:
  enum { kHostType = 2 };

  CPrepForAlignRun(AlignPrepHost& host, PrepForAlignView& view);
  // The portable flag follows the document's hardware code again, by the one rule of the
  // program.
  ~CPrepForAlignRun() override;

  // The OK button: asks where the alignment comes from when a configuration file may be used,
  // then starts the run.
  void OnOk();
  // Cancel, Esc and the close box, which act only while no run is on.
  void OnCancel();

  int OnErrorReply(int event, int count, const std::uint8_t* data, int tag) override;
  int OnWrongMode(int mode, int event, int count, const std::uint8_t* data, int tag) override;
  int OnRequestRejected() override;

 private:
  void OnStep() override;
  void OnReply(int count, const std::uint8_t* data) override;
  void OnRunAborted() override;
  session::StepCutOff CutOff() const override;
  // It opens a session on the radio connected: there is none to confirm. It writes under a token
  // of its own, issued as it begins on that radio, which becomes the session's.
  bool BelongsToSession() const override { return false; }
  radio::LinkToken RunToken() const override { return m_token; }
  // The TEI and the serial number: a radio that withholds them is served on what it gives.
  bool ReadsIdentity() const override;

  // Ends the page; any end but OK takes the store and the progress dialog with it.
  void End(int code);
  bool OpenStore();
  void ReadFromFile();
  void OnHardwareCode(const std::string& code);
  void OnAlignmentData(int count, const std::uint8_t* data);
  // 901 of the store: the radio's hardware code in its eight pieces.
  void StoreHardwareCode();
  void OnTei(int count, const std::uint8_t* data);
  void OnSerialNumber(int count, const std::uint8_t* data);
  // A text the radio was read for, into the store and marked present.
  void StoreReadText(int parameter, const std::string& text);
  void OnWriteReply();
  // On to `state` with the progress bar at `percent`.
  void Next(int state, int percent);
  using CAlignRun::Next;
  std::string LastActionText() const;

  AlignPrepHost& m_host;
  PrepForAlignView& m_view;
  bool m_bUseConfigFile = false;
  int m_nLastState = -1;
  AlignRadioIdentity m_identity;  // of the radio being prepared
  radio::LinkToken m_token;
};
