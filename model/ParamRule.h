#pragma once
// One rule of the rule file: the parameter address it governs (components may be "any"), the
// value type, range, default, name and display options, and for a list or table the ranges of
// its running sub-indices.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/ParamIndex.h"

class CParamRule {
 public:
  // How the elements a rule covers are numbered and created in the store.
  enum class Form {
    Plain,            // the index itself
    Table,            // n.?.?: (n, i, j) for i in range 1 and j in range 2 (j absent for a list)
    SubList,          // n.m.?: (n, m, i) for i in range 1
    FixedTable,       // table with a fixed sub-index 2: (n, i, j) for both ranges
    ListAtSubIndex2,  // list n.?.m: (n, i, m) for i in range 1
    List,             // any other list: (n, i) for i in range 1
  };

  // A plain rule leaves the running ranges at -1, a list sets range 1, a table both. The type
  // word is converted here (an unknown word throws CRulesError). An empty maximum means the rule
  // has no range: minimum and maximum are then both empty.
  CParamRule(const CParamIndex& index, std::string_view typeName, std::string minimum,
             std::string maximum, std::string defaultText, std::string name, int first1 = -1,
             int last1 = -1, int first2 = -1, int last2 = -1);

  // Applies one "keyword=value" option of a rule line; throws CRulesError for an unknown keyword
  // and for size= on a type whose size is fixed.
  void ApplyOption(std::string_view option);
  // Gives the fixed-size types their size, replacing any size= option.
  void FixTypeSize();

  void SetUnit(std::string unit) { m_unit = std::move(unit); }
  void SetTrueText(std::string text) { m_trueText = std::move(text); }
  void SetFalseText(std::string text) { m_falseText = std::move(text); }
  void AddListText(std::string text) { m_listTexts.push_back(std::move(text)); }
  void SetName(std::string name) { m_name = std::move(name); }
  // The line of the rule file the rule stands on, so that a message can point at it.
  void SetLineNumber(int lineNumber) { m_lineNumber = lineNumber; }

  const CParamIndex& GetIndex() const { return m_index; }
  // The second copy of the index that the rule walk hands out.
  const CParamIndex* GetIndexCopy() const { return &m_indexCopy; }
  int GetType() const { return m_type; }
  bool HasRange() const { return m_hasRange; }
  const std::string& GetMin() const { return m_minimum; }
  const std::string& GetMax() const { return m_maximum; }
  const std::string& GetDefault() const { return m_default; }
  const std::string& GetName() const { return m_name; }
  int GetWidth() const { return m_width; }
  int GetTab() const { return m_tab; }
  int GetPage() const { return m_page; }
  int GetBase() const { return m_base; }
  int GetSize() const { return m_size; }
  const std::string& GetUnit() const { return m_unit; }
  const std::string& GetTrueText() const { return m_trueText; }
  const std::string& GetFalseText() const { return m_falseText; }
  bool IsListed() const { return m_listed; }
  bool IsLegacy() const { return m_legacy; }
  bool IsReadOnly() const { return m_readOnly; }
  int GetFirst1() const { return m_first1; }
  int GetLast1() const { return m_last1; }
  int GetFirst2() const { return m_first2; }
  int GetLast2() const { return m_last2; }
  int GetLineNumber() const { return m_lineNumber; }

  // The choice texts with a cursor: the first text ("" when none), then each next ("" at the
  // end). The cursor is the rule's own, shared by every caller.
  const std::vector<std::string>& GetListTexts() const { return m_listTexts; }
  std::string FirstListText();
  std::string NextListText();

  Form GetForm() const;
  // Whether this rule governs an element of `type` at `index` (the type and range tests of the
  // rule lookup; the caller has already matched the index pattern).
  bool Governs(const CParamIndex& index, int type) const;

  // Calls visit(CParamIndex) for every stored element the rule covers, in order.
  template <class Visit>
  void ForEachElement(Visit&& visit) const;

 private:
  CParamIndex m_index;
  int m_width = 0;
  int m_tab = -1;
  int m_page = -1;
  int m_base = 10;
  int m_size = 0;
  std::string m_unit;
  std::string m_trueText = "TRUE";
  std::string m_falseText = "FALSE";
  std::vector<std::string> m_listTexts;
  std::size_t m_listCursor = 0;
  bool m_listed = true;
  bool m_legacy = false;
  bool m_readOnly = false;
  int m_type;
  bool m_hasRange;
  std::string m_default;
  std::string m_maximum;
  std::string m_minimum;
  std::string m_name;
  int m_first1;
  int m_last1;
  int m_first2;
  int m_last2;
  CParamIndex m_indexCopy;
  int m_lineNumber = 0;
};

template <class Visit>
void CParamRule::ForEachElement(Visit&& visit) const {
  const int n = m_index.GetIndex();
  switch (GetForm()) {
    case Form::Plain:
      visit(m_index);
      return;
    case Form::Table:
    case Form::FixedTable:
      for (int i = m_first1; i <= m_last1; ++i)
        for (int j = m_first2; j <= m_last2; ++j) visit(CParamIndex(n, i, j));
      return;
    case Form::SubList:
      for (int i = m_first1; i <= m_last1; ++i) visit(CParamIndex(n, m_index.GetSubIndex1(), i));
      return;
    case Form::ListAtSubIndex2:
      for (int i = m_first1; i <= m_last1; ++i) visit(CParamIndex(n, i, m_index.GetSubIndex2()));
      return;
    case Form::List:
      for (int i = m_first1; i <= m_last1; ++i) visit(CParamIndex(n, i));
      return;
  }
}
