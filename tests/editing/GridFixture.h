/*
 * Supplies the grid tests with a store, host and rules that share one set of typed parameters, a
 * list grid over fixed rows, and a base grid steered by public fields. The rules read limits and
 * values back from the store at each call, so a value changed there shows at the next question.
 * The base grid logs row clicks and edits instead of acting on them, and tests compare those logs.
 */
#pragma once
// Grids for the grid tests: the base grid with switchable answers, a list grid over given
// parameters, and a store whose parameters carry their store type.

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

#include "EditingTestApp.h"
#include "FakeStore.h"
#include "editing/GridCells.h"
#include "editing/GridControl.h"
#include "editing/ListGrid.h"
#include "editing/ListGridRules.h"
#include "editing/ParameterDlg.h"
#include "model/ParamTypes.h"

class TypedStore : public FakeStore {
 public:
  FakeParam& AddTyped(const CParamIndex& index, int type, FakeParam param) {
    types[index.GetKey()] = type;
    return Add(index, std::move(param));
  }
  int GetParameterType(const CParamIndex& index) override {
    auto it = types.find(index.GetKey());
    // A parameter added with plain Add has no entry here and gets the base store's type.
    return it == types.end() ? FakeStore::GetParameterType(index) : it->second;
  }
  std::map<std::uint32_t, int> types;
};

class TypedHost : public FakePageHost {
 public:
  // The inherited store member still exists but is not what Store returns, so tests must fill
  // typed.
  CEditingStore& Store() override { return typed; }
  TypedStore typed;
};

class FakeListRules : public CListGridRules {
 public:
  explicit FakeListRules(TypedStore& store) : m_store(store) {}
  // A key without an entry gives width 0, and likewise an empty unit, because operator[] adds a
  // default one.
  int GetWidth(const CParamIndex& index) override { return widths[index.GetKey()]; }
  std::string GetUnit(const CParamIndex& index) override { return units[index.GetKey()]; }
  // Number is the private parser below, not the free function that builds a parameter. Its long is
  // narrowed to the return type: a limit of "300" would give the byte 300 - 256 = 44.
  std::uint8_t GetMinByte(const CParamIndex& i) override { return Number(m_store.GetMin(i)); }
  std::uint8_t GetMaxByte(const CParamIndex& i) override { return Number(m_store.GetMax(i)); }
  std::uint16_t GetMinWord(const CParamIndex& i) override { return Number(m_store.GetMin(i)); }
  std::uint16_t GetMaxWord(const CParamIndex& i) override { return Number(m_store.GetMax(i)); }
  long GetStoredNumber(const CParamIndex& index) override { return Number(m_store.GetText(index)); }
  std::string GetValueText(const CParamIndex& index) override { return m_store.GetText(index); }
  std::string FrequencyText(std::uint16_t channel) override {
    // Channel 250 gives 400 + 2 and the remainder 50, so "402.50".
    return std::to_string(400 + channel / 100) + "." + std::to_string(channel % 100);
  }

  std::map<std::uint32_t, int> widths;
  std::map<std::uint32_t, std::string> units;

 private:
  // strtol does not throw, so text without a leading number counts as 0.
  static long Number(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }
  TypedStore& m_store;
};

// A list grid over a fixed list of parameters.
class CTestListGrid : public CListGrid {
 public:
  CTestListGrid(std::vector<CParamIndex> rows, int cellType, QWidget* placeholder,
                CParameterDlg* owner, CEditingStore& store, CListGridRules& rules)
      : CListGrid(static_cast<int>(rows.size()), cellType, 120, placeholder, owner, store, rules),
        m_rows(std::move(rows)) {}
  CParamIndex GetIndex(int row) override { return m_rows.at(row); }

 private:
  std::vector<CParamIndex> m_rows;
};

// The base grid's demonstration content, with the answers a test switches.
class CDemoGrid : public CGridControl {
 public:
  using CGridControl::CGridControl;
  bool IsCellVisible(int row, int column) override { return visible(row, column); }
  int GetRowCheckWidth() override { return rowButtonWidth; }
  int GetRowCheckStyle() override { return rowCheckStyle; }
  std::string GetRowCheckText(int row) override {
    // Style 1 needs "0" or "1" as the state of a check box, here alternating by row; other styles
    // keep the base text.
    return rowCheckStyle == 1 ? (row % 2 ? "1" : "0") : CGridControl::GetRowCheckText(row);
  }
  void OnRowButtonClickedAt(int row) override { clickedRows.push_back(row); }
  void OnEditChanged(int row, int column, CGridEdit*) override { edited.push_back({row, column}); }
  std::string GetRowTitle(int row) override { return rowTitle(row); }

  // By default each cell is visible and the row titles are empty; a test that replaces visible on
  // a shown grid calls Redraw afterwards.
  std::function<bool(int, int)> visible = [](int, int) { return true; };
  std::function<std::string(int)> rowTitle = [](int) { return std::string(); };
  int rowButtonWidth = 0;
  int rowCheckStyle = 0;
  std::vector<int> clickedRows;
  std::vector<std::pair<int, int>> edited;
};

inline std::vector<CGridColumn> Columns(int count, int type, int width = 50) {
  return std::vector<CGridColumn>(count, CGridColumn{type, width, "Title"});
}

// Drops the cell controls that a layout retired.
inline void FlushRetired() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
