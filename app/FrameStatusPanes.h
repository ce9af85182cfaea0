#pragma once
// The main window's status bar: the message pane, then the link ("R" while a radio is
// connected), the radio model, the band and the serial port.

#include <QObject>
#include <string>

class QLabel;
class QStatusBar;

class CFrameStatusPanes : public QObject {
  Q_OBJECT
 public:
  explicit CFrameStatusPanes(QStatusBar& bar);

  // The message of the moment; "Ready" shows while there is none.
  void SetMessage(const std::string& text);
  std::string Message() const;
  void SetLinkUp(bool up);
  // The model of a product type, as RadioModelName gives it.
  void SetRadioType(const std::string& productType);
  void SetBand(const std::string& band);
  void SetPort(const std::string& port);

  QString LinkText() const;
  QString ModelText() const;
  QString BandText() const;
  QString PortText() const;

 signals:
  // Every message as it is set, so a watcher sees one that is replaced at once.
  void MessageShown(const std::string& text);

 private:
  QLabel* AddPane(QStatusBar& bar, const char* name, const QString& widest);

  std::string m_strMessage;
  QLabel* m_message;
  QLabel* m_link;
  QLabel* m_model;
  QLabel* m_band;
  QLabel* m_port;
};
