/*
 * Turns rule-file text into parameter addresses of up to three components, matches and orders
 * them, and writes them back as text. Parsing fills the components from the left, so a parsed
 * sub-index 2 always has a sub-index 1 before it. Long-list addresses go through MapListIndex
 * before the store is asked, because a stored key has only eight bits for each sub-index.
 */
#include "model/ParamIndex.h"

#include "model/RulesError.h"
#include "platform/DecimalText.h"

namespace {

int ParseComponent(std::string_view component) {
  if (component == "?") return CParamIndex::kAny;
  return platform::ReadDecimalLong32(component).value;
}

// Three-way comparison of one component; an absent right-hand component stops the comparison.
enum class Step { Less, Greater, Equal, Continue };

// Only the right side is tested for absence. An absent left component takes part as -1, so 8200 is
// less than 8200.1, while 8200.1 against 8200 is equal.
Step CompareComponent(int left, int right) {
  if (right == CParamIndex::kAbsent) return Step::Equal;
  if (left < right) return Step::Less;
  if (left > right) return Step::Greater;
  return Step::Continue;
}

Step Compare(const CParamIndex& left, const CParamIndex& right) {
  const int l[3] = {left.GetIndex(), left.GetSubIndex1(), left.GetSubIndex2()};
  const int r[3] = {right.GetIndex(), right.GetSubIndex1(), right.GetSubIndex2()};
  for (int i = 0; i < 3; ++i) {
    const Step step = CompareComponent(l[i], r[i]);
    if (step != Step::Continue) return step;
  }
  return Step::Equal;
}

}  // namespace

CParamIndex::CParamIndex(std::string_view text) {
  if (text.empty()) throw CRulesError("CParamIndex::CParamIndex: Empty string passed", 0);

  int components[3] = {kAbsent, kAbsent, kAbsent};
  int found = 0;
  std::size_t pos = 0;
  // Each component ends at a dot, which the next pass skips, so "3300..34" gives 3300 and 34.
  // Whatever follows the third component is ignored.
  while (found < 3 && pos < text.size()) {
    if (text[pos] == '.') {
      ++pos;
      continue;
    }
    const std::size_t end = text.find('.', pos);
    const std::size_t length = (end == std::string_view::npos ? text.size() : end) - pos;
    components[found++] = ParseComponent(text.substr(pos, length));
    pos += length;
  }
  // A text of dots alone names nothing: refuse it as the empty text is refused.
  if (found == 0) throw CRulesError("CParamIndex::CParamIndex: Empty string passed", 0);

  m_number = components[0];
  m_subIndex1 = components[1];
  m_subIndex2 = components[2];
}

// The "any" stands in the argument here and in this object in MatchesPattern. They also differ on
// absence: 3300 does not match 3300.? here, but the pattern 3300.? accepts 3300 there.
bool CParamIndex::Matches(const CParamIndex& index) const {
  auto subMatches = [](int mine, int theirs) {
    return mine == theirs || (theirs == kAny && mine != kAbsent);
  };
  return m_number == index.m_number && subMatches(m_subIndex1, index.m_subIndex1) &&
         subMatches(m_subIndex2, index.m_subIndex2);
}

bool CParamIndex::MatchesPattern(const CParamIndex& index) const {
  auto componentMatches = [](int pattern, int value) {
    return pattern == kAny || pattern == value;
  };
  return componentMatches(m_number, index.m_number) &&
         componentMatches(m_subIndex1, index.m_subIndex1) &&
         componentMatches(m_subIndex2, index.m_subIndex2);
}

// Defined as "not less", so 8200.5 is both >= and <= 8200. These operators suit range tests and
// give no order to sort by.
bool CParamIndex::operator>=(const CParamIndex& right) const {
  return Compare(*this, right) != Step::Less;
}

bool CParamIndex::operator<=(const CParamIndex& right) const {
  return Compare(*this, right) != Step::Greater;
}

// Element 201 of 3300 becomes 3301.1 and element 400 becomes 3301.200; subtracting 1 first keeps
// 400 out of table 3302. Absent and "any" are negative and pass unchanged.
CParamIndex MapListIndex(const CParamIndex& index) {
  const int element = index.GetSubIndex1();
  if (element <= 200) return index;
  return CParamIndex(index.GetIndex() + (element - 1) / 200, (element - 1) % 200 + 1,
                     index.GetSubIndex2());
}

std::string ParamIndexText(const CParamIndex& index) {
  std::string text;
  for (const int component : {index.GetIndex(), index.GetSubIndex1(), index.GetSubIndex2()}) {
    if (component == CParamIndex::kAbsent) continue;
    if (!text.empty()) text += '.';
    text += component == CParamIndex::kAny ? "?" : std::to_string(component);
  }
  return text;
}

std::string ParamMessagePrefix(const CParamIndex& index) {
  std::string prefix = "Param ";
  prefix += std::to_string(index.GetIndex());
  if (index.HasOneSubIndex() || index.HasTwoSubIndices())
    prefix.append("[").append(std::to_string(index.GetSubIndex1())).append("]");
  if (index.HasTwoSubIndices())
    prefix.append("[").append(std::to_string(index.GetSubIndex2())).append("]");
  return prefix.append(": ");
}
