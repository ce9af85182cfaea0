#pragma once
// The main frame's side of the alignment tool: the frame's sides it works through, the radio
// session whose comms, debug terminal and service steps a run takes over, and the values the
// tool keeps between its dialogs. The frame owns one and hands it to the tool.

#include "app/AlignmentValues.h"
#include "app/FrameAlignment.h"
#include "app/FrameSessionSides.h"

class CFrameSession;

class CFrameAlignmentHost final : public FrameAlignment {
 public:
  CFrameAlignmentHost(const FrameSessionSides& frame, CFrameSession& session);

  FrameWindow& Window() override { return m_frame.window; }
  FrameLink& Link() override { return m_frame.link; }
  void SetLinkState(int state) override;
  CFrameProgress& Progress() override { return m_frame.progress; }
  CAlignmentValues& Values() override { return m_values; }
  void InitComms() override;
  void CommsReinitialised() override;
  void SetSecondaryHost(CAlignComms* client, int hostType) override;
  CAlignComms* SecondaryHost() const override;
  bool IsSecondaryHostActive() override;
  void SendToSecondaryHost(std::uint8_t code, std::uint32_t length,
                           const std::uint8_t* data) override;
  void SetDebugTerminalOwner(QWidget* owner) override;
  void StartAlignmentSave(const radio::LinkToken& token, std::function<void()> onEnd) override;
  void SetRadioObserver(std::function<void()> observer) override;
  bool RadioRests() const override;

 private:
  void NoteRadioEvent();

  FrameSessionSides m_frame;
  CFrameSession& m_session;
  CAlignmentValues m_values;
  std::function<void()> m_radioObserver;
};
