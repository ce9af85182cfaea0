#pragma once
// "Debug Terminal": an engineer's window for raw radio messages. In the Programmer role typed
// requests go to the radio and every reply is listed; in the Radio role the program's requests
// are listed and what the user sends is delivered as the radio's reply. Useful lines are kept
// in messages.dat and recalled with a double click.

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class CStatusBarWithButton;
class DebugTerminalHost;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class CDebugTerminal : public QDialog {
  Q_OBJECT
 public:
  enum {
    IDD = 156,
    IDC_SAVED = 1099,
    IDC_RESPONSE = 1096,
    IDC_CODE = 1025,
    IDC_DATA = 1022,
    IDC_BYTE_COUNT = 1097,
    IDC_EMULATE = 1098,
    IDC_SEND = 1026,
  };
  enum Role { Programmer = 0, Radio = 1 };

  // Loads the saved messages from `savedMessagesPath`; lines it cannot send are left out and
  // the status line says which. Starts in the role last chosen in the program.
  CDebugTerminal(DebugTerminalHost& host, std::string savedMessagesPath, QWidget* parent = nullptr);

  bool IsEmulatingRadio() const;
  // Open from creation until Exit.
  bool IsOpen() const { return m_bOpen; }

  // A request of the program, listed in the Radio role: its code, then its data.
  void ListRequest(std::uint8_t code, const std::uint8_t* data, std::size_t count);
  // A reply: "xx", then its data.
  void ListReply(const std::uint8_t* data, std::size_t count);
  void SetStatusText(const std::string& text);

  QListWidget* SavedList() const { return m_savedList; }
  QListWidget* ResponseList() const { return m_responseList; }
  QLineEdit* CodeEdit() const { return m_code; }
  QLineEdit* DataEdit() const { return m_data; }
  QLineEdit* ByteCountEdit() const { return m_byteCount; }
  QComboBox* EmulateBox() const { return m_emulate; }
  QPushButton* SendButton() const { return m_send; }
  CStatusBarWithButton* StatusBar() const { return m_statusBar; }

  void reject() override;

 private:
  void OnSend();
  void OnSavedDoubleClicked(int row);
  void OnResponseDoubleClicked(int row);
  void OnEmulateChanged(int index);
  void AddResponse(const std::string& line);

  DebugTerminalHost& m_host;
  std::string m_savedMessagesPath;
  std::vector<std::string> m_savedMessages;
  std::vector<std::string> m_responses;
  QListWidget* m_savedList;
  QListWidget* m_responseList;
  QLineEdit* m_code;
  QLineEdit* m_data;
  QLineEdit* m_byteCount;
  QComboBox* m_emulate;
  QPushButton* m_send;
  CStatusBarWithButton* m_statusBar;
  bool m_bOpen = true;
};
