#pragma once
// The main frame's radio dialogs: Options > Environment, Radio Information and the engineer's
// Debug Terminal. Each talks to the radio as a comms client of its own. The Environment and
// Radio Information dialogs are the frame's secondary comms host while they are open (the
// first absorbs every reply and link event, the second reads the radio through its own
// steps); the debug terminal, while open, takes every reply (Programmer role) or every request
// of the program (Radio role). The frame owns one of these and its commands run here.

#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/DebugTerminalHost.h"
#include "app/EnvironmentHost.h"
#include "app/RadioInfoHost.h"

class CCommsHost;
class CDebugTerminal;
class CQmvApp;
class CSessionEngine;
class FrameWindow;

class CFrameRadioDialogs final : public EnvironmentHost,
                                 public RadioInfoHost,
                                 public DebugTerminalHost {
 public:
  // Installs the handlers of the three commands on the frame.
  CFrameRadioDialogs(FrameWindow& frame, CQmvApp& app, CCommsHost& comms, CSessionEngine& engine);
  ~CFrameRadioDialogs() override;

  // Options > Environment: the modal dialog over the INI file's settings; the shown tab is
  // rebuilt after OK, since the radio type or band may have changed.
  void OnEnvironment();
  // Radio Information (F8): the modal dialog that reads the connected radio.
  void OnRadioInformation();
  // Debug Terminal: opens the modeless terminal, or brings the open one to the front.
  void OnDebugTerminal();
  bool IsDebugTerminalOpen() const { return !m_terminal.isNull(); }
  CDebugTerminal* DebugTerminalWindow() const;

  // EnvironmentHost and RadioInfoHost
  void RecreateDebugTerminal(QWidget* owner) override;
  // EnvironmentHost
  bool IsRadioConnected() const override;
  std::vector<std::string> SerialDevices() const override;
  CustomisationStore* Document() const override;
  void SetEnvironmentDialog(CEnvironmentDialog* dialog) override;
  void ReinitialiseComms() override;
  // RadioInfoHost
  int LinkState() const override;
  void ReadDisabledState() override;
  void ReadParameter(int number) override;
  bool CheckTerminalDisabled(const std::string& reply) override;
  std::size_t TeiCharacters() const override;
  void SetRadioInfoDialog(CRadioInfoDialog* dialog) override;
  // DebugTerminalHost
  int SendRequest(std::uint8_t code, const std::vector<std::uint8_t>& data) override;
  void RouteAsReply(const std::vector<std::uint8_t>& data, int newState) override;
  void SetEmulatingRadio(bool emulating) override;

 private:
  class ForwardingClient;
  class EnvironmentClient;
  class RadioInfoClient;
  class TerminalClient;

  void OpenDebugTerminal(QWidget* owner);
  void CloseDebugTerminal();
  std::string SavedMessagesPath() const;

  FrameWindow& m_frame;
  CQmvApp& m_app;
  CCommsHost& m_comms;
  CSessionEngine& m_engine;
  std::unique_ptr<EnvironmentClient> m_environmentClient;
  std::unique_ptr<RadioInfoClient> m_radioInfoClient;
  std::unique_ptr<TerminalClient> m_terminalClient;
  QPointer<CDebugTerminal> m_terminal;
};
