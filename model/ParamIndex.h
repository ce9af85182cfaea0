#pragma once
// The address of one parameter value: a parameter number and at most two sub-indices.
// -1 marks an absent sub-index; -2 means "any value" in a rule and marks a list's template
// element in the store. Written as number.sub1.sub2, for example 3300.34.7.

#include <cstdint>
#include <string>
#include <string_view>

class CParamIndex {
 public:
  static constexpr int kAbsent = -1;
  static constexpr int kAny = -2;

  CParamIndex() = default;
  explicit CParamIndex(int number, int subIndex1 = kAbsent, int subIndex2 = kAbsent)
      : m_number(number), m_subIndex1(subIndex1), m_subIndex2(subIndex2) {}
  // Parses the index field of a rule line: components separated by dots (runs of dots count as
  // one, leading dots are skipped), "?" for any value, otherwise the decimal prefix of the
  // component (0 when it has no digits). Throws CRulesError for a text without components.
  explicit CParamIndex(std::string_view text);

  int GetIndex() const { return m_number; }
  int GetSubIndex1() const { return m_subIndex1; }
  int GetSubIndex2() const { return m_subIndex2; }

  bool IsSingle() const { return m_subIndex1 == kAbsent && m_subIndex2 == kAbsent; }
  bool HasOneSubIndex() const { return m_subIndex1 != kAbsent && m_subIndex2 == kAbsent; }
  bool HasTwoSubIndices() const { return m_subIndex1 != kAbsent && m_subIndex2 != kAbsent; }
  // A list template element: some component holds "any".
  bool IsTemplate() const { return m_number == kAny || m_subIndex1 == kAny || m_subIndex2 == kAny; }

  // number << 16 | (sub1 & 0xFF) << 8 | (sub2 & 0xFF): -1 packs as 0xFF and -2 as 0xFE, so stored
  // sub-indices must stay within 0 to 253.
  std::uint32_t GetKey() const {
    return static_cast<std::uint32_t>(m_number) << 16 |
           (static_cast<std::uint32_t>(m_subIndex1) & 0xFF) << 8 |
           (static_cast<std::uint32_t>(m_subIndex2) & 0xFF);
  }

  // Same number, and each sub-index equal or, where the argument says "any", present here.
  bool Matches(const CParamIndex& index) const;
  // This index as a rule's pattern: each component is "any" or equal (any also matches absent).
  bool MatchesPattern(const CParamIndex& index) const;

  // Lexicographic by number, sub-index 1, sub-index 2; an absent component on the right ends the
  // comparison as equal, so index >= CParamIndex(8200) holds for 8200 with any sub-indices.
  bool operator>=(const CParamIndex& right) const;
  bool operator<=(const CParamIndex& right) const;
  bool operator==(const CParamIndex& other) const = default;

 private:
  int m_number = kAbsent;
  int m_subIndex1 = kAbsent;
  int m_subIndex2 = kAbsent;
};

// Long lists keep 200 elements per parameter number: element s (above 200) of list n lives at
// n + (s - 1) / 200, element (s - 1) % 200 + 1. Other indices are returned unchanged.
CParamIndex MapListIndex(const CParamIndex& index);

// "n", "n.s1" or "n.s1.s2" as the rule file and the screen write an index, "?" for "any".
std::string ParamIndexText(const CParamIndex& index);

// "Param n: ", "Param n[s1]: " or "Param n[s1][s2]: ": how every message about one parameter
// begins.
std::string ParamMessagePrefix(const CParamIndex& index);
