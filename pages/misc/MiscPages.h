#pragma once
// The pages of the Misc. tab. Each is a table of controls in its own .cpp file, with only the
// code its own rules need beside it.

#include "editing/ListGridPage.h"
#include "editing/ParameterDlg.h"
#include "editing/SingleGridPage.h"

// Baud rates, serial port usage and the command format of the peripheral equipment interface
// (PEI). The default port number is only shown.
class CParaMiscPeiGeneral : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1595;
  explicit CParaMiscPeiGeneral(CPageHost& host, QWidget* parent = nullptr);

  bool IsControlEnabled(QWidget* control, bool parameterEnabled) override;
};

// Where incoming status messages, SDMs and SDS reports go; editable only while the PEI command
// format (8151) is shown and is not the ETSI one.
class CParaMiscPeiRouting : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1596;
  explicit CParaMiscPeiRouting(CPageHost& host, QWidget* parent = nullptr);

  bool IsControlEnabled(QWidget* control, bool parameterEnabled) override;
};

// The services the PEI offers in trunked and direct mode; not editable while the command format
// (8151) is shown as the proprietary one. The two mobility-management lists are only shown.
class CParaMiscPeiProfile : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1597;
  explicit CParaMiscPeiProfile(CPageHost& host, QWidget* parent = nullptr);

  bool IsControlEnabled(QWidget* control, bool parameterEnabled) override;
};

// The routing of the gateway mode's PEI profile, one list per visible parameter.
class CParaMiscGatewayPeiProfile : public CListGridPage {
 public:
  static constexpr int kDialogId = 370;
  explicit CParaMiscGatewayPeiProfile(CPageHost& host, QWidget* parent = nullptr);
};

// Performance monitoring of a gateway radio, and its SDS message settings with the message
// queue time.
class CParaMiscGatewayMon : public CListGridPage {
 public:
  static constexpr int kDialogId = 367;
  explicit CParaMiscGatewayMon(CPageHost& host, QWidget* parent = nullptr);
};

// Fifty SDS sources, each a dial string with its dial mode.
class CParaMiscSDSSources : public CSingleGridPage {
 public:
  static constexpr int kDialogId = 368;
  explicit CParaMiscSDSSources(CPageHost& host, QWidget* parent = nullptr);
};

// The text coding scheme and the 128 transcoding words, edited as four hexadecimal digits.
class CParaMiscSDSTrans : public CSingleGridPage {
 public:
  static constexpr int kDialogId = 369;
  explicit CParaMiscSDSTrans(CPageHost& host, QWidget* parent = nullptr);

 protected:
  std::string ShownText(const CParamIndex& index, const std::string& stored) override;
};

// Speech, alert and covert volumes. Some portables list the volumes in decibels made here;
// every other radio lists the rule's choice texts.
class CParaMiscAudioLevels : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1594;
  explicit CParaMiscAudioLevels(CPageHost& host, QWidget* parent = nullptr);

 protected:
  std::string ShownText(const CParamIndex& index, const std::string& stored) override;

 private:
  bool m_decibels;
};
