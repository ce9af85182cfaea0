#pragma once
// The single-page tabs General, Battery, Service and Lang. Each is a table of controls in its own
// .cpp file, with only the code its own rules need beside it.

#include <vector>

#include "editing/ListGridPage.h"
#include "editing/ParameterDlg.h"
#include "editing/SingleGridPage.h"

// The radio's identity (its Commercial 12NC and the part numbers of its software) and what the
// programmer wrote when it last programmed it. Only the Commercial 12NC can be changed.
class CParaGeneral : public CParameterDlg {
 public:
  static constexpr int kDialogId = 234;
  explicit CParaGeneral(CPageHost& host, QWidget* parent = nullptr);
};

// The data of the radio's battery pack, read from the radio; only whether the remaining
// capacity is accurate can be changed.
class CParaBattery : public CParameterDlg {
 public:
  static constexpr int kDialogId = 257;
  explicit CParaBattery(CPageHost& host, QWidget* parent = nullptr);
};

// The radio's service log: ten entries of date, details and the name of the person.
class CParaService : public CSingleGridPage {
 public:
  static constexpr int kDialogId = 258;
  explicit CParaService(CPageHost& host, QWidget* parent = nullptr);
};

// The national ring tones, the character set (which also marks a Russian customisation and is
// the default SDS encoding) and the radio's predefined text strings, one grid row each for the
// strings visible when the page opens. Choosing a character set builds the tab again.
class CParaLang : public CListGridPage {
 public:
  static constexpr int kDialogId = 1548;
  explicit CParaLang(CPageHost& host, QWidget* parent = nullptr);

  // The 227 predefined strings in display order.
  static std::vector<CParamIndex> PredefinedStrings();
};
