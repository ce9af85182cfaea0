#pragma once
// Small entry controls shared by pages: the three-part TSI and 12NC entries, and controls
// that only display a value in red on light grey. (The digits-only edit is CDigitsEdit.)

#include <QComboBox>
#include <QLineEdit>
#include <array>

#include "editing/GridControl.h"

class CEditingStore;
struct typeTSI;
struct type12NC;

// A TETRA subscriber identity as three edits, MCC, MNC and SSI. It does not commit: when the
// user leaves a changed part it tells the page (after the focus has moved) with partLeft,
// carrying the id of the control it stands in for, and the page commits GetTsiText.
class CEditTSI : public CGridControl {
  Q_OBJECT
 public:
  // The parts come from the parameter's stored text when it is a TSI.
  CEditTSI(QWidget* placeholder, int placeholderId, const CParamIndex& parameter,
           CEditingStore& store);

  void CreateAndShow(int x, int y);
  // The parameter whose enabling and visibility the parts follow (a stepping page's record).
  void SetParameter(const CParamIndex& parameter) { m_parameter = parameter; }
  // Part texts are program text; setting them shows them at the next Redraw.
  void SetTexts(const std::string& mcc, const std::string& mnc, const std::string& ssi);
  void GetTexts(std::string& mcc, std::string& mnc, std::string& ssi) const;
  void SetNumbers(unsigned mcc, unsigned long mnc, unsigned long ssi);
  // Zero-filled to 4, 5 and 8 digits.
  void SetTsi(const typeTSI& tsi);
  void DisplayTsi(const typeTSI& tsi);
  // Shows a stored TSI text ("MCC:MNC:SSI" or "MCC MNC SSI").
  void ShowText(const std::string& stored);
  // "MCC MNC SSI", the text the page commits.
  std::string GetTsiText() const { return BuildTsiText(); }
  std::string BuildTsiText() const;
  void DisableMccCell(bool disable) { DisablePart(0, disable); }
  void DisableMncCell(bool disable) { DisablePart(1, disable); }
  void DisableSsiCell(bool disable) { DisablePart(2, disable); }
  // Gives the focus back to the part last typed in (after a refused commit), or to the one last
  // used, or to the first that can be typed in.
  void FocusCurrentPart();
  // Gives the focus to the part `column`, or, when it cannot be typed in, to the first that can.
  void FocusPart(int column);
  // Gives the focus to the first part that can be typed in; false when none can.
  bool FocusFirstPart();

  void SetEditText(int row, int column, CGridEdit* edit) override;
  void OnEditChanged(int row, int column, CGridEdit* edit) override;
  bool IsCellEnabled(int row, int column) override;
  bool IsCellVisible(int row, int column) override;
  bool IsAnyCellVisible() override;
  int GetTitleRows() override { return 0; }
  int GetRowTitleWidth() override { return 0; }
  virtual void NotifyOwner();
  // Tells the owner now of a part left whose telling still waits for the focus to move on.
  void NotifyOwnerNow();
  // The part last typed in, whose text the owner takes with the others; -1 before any.
  int TypedPart() const { return m_typedPart; }
  // A part's edit as the entry shows it now: the entry makes its edits again when redrawn.
  CGridEdit* PartEdit(int column);
  // The entry a page's control stands for: the entry itself, or the placeholder it was laid in;
  // null for any other control.
  static CEditTSI* Of(QWidget* control);

 signals:
  void partLeft(int placeholderId);

 protected:
  CEditTSI(QWidget* placeholder, int placeholderId, const CParamIndex& parameter,
           CEditingStore& store, std::array<int, 3> widths, std::array<int, 3> limits);

 private:
  void DisablePart(int column, bool disable);
  void OnPartEdited();
  void TakePart(int column, const CGridEdit& edit);
  // A binding of the record shown is read once the page has resolved it.
  bool IsResolved() const { return m_parameter.GetSubIndex1() != CParamIndex::kAny; }

  const int m_placeholderId;
  CParamIndex m_parameter;
  CEditingStore& m_store;
  const std::array<int, 3> m_limits;
  std::array<std::string, 3> m_parts;
  int m_typedPart = -1;
};

// A 12NC value as its digit groups of 4, 3 and 5; read-only it shows red on light grey.
class CEdit12NC : public CEditTSI {
  Q_OBJECT
 public:
  CEdit12NC(QWidget* placeholder, int placeholderId, const CParamIndex& parameter,
            CEditingStore& store, std::array<int, 3> widths, bool readOnly);
  void Set12NC(const type12NC& value);
  bool IsCellReadOnly(int, int) override { return m_readOnly; }
  void SetEditText(int row, int column, CGridEdit* edit) override;

 private:
  bool m_readOnly;
};

// Red text on light grey: a value shown, not offered.
void PaintRedOnGrey(QWidget* widget);

class CRedOnGreyEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit CRedOnGreyEdit(QWidget* parent = nullptr);
};

// Neither opens nor changes by key or click.
class CRedOnGreyComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit CRedOnGreyComboBox(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
};
