/*
 * Turns a range of the print list into report lines as a state machine that can pause after any
 * line. NextLine looks at m_walk: with None it has StartEntry give a single value or set up a list
 * or table, otherwise the matching line method gives one line and moves the sub-indices on. While
 * a walk runs, m_position stays on its entry; EndEntry clears the walk and steps to the next. The
 * heading flags make a line method give a title before the values.
 */
#include "app/core/CustomisationReport.h"

#include <cstdarg>
#include <cstdio>

#include "app/core/PrintParameterList.h"
#include "app/core/PrintValueText.h"
#include "model/CharacterSet.h"
#include "model/CustomisationStore.h"

namespace {

constexpr int kAny = CParamIndex::kAny;
constexpr int kIndentMm = 5;
// Lists keep their sub-indices within a byte (see CParamIndex::GetKey).
constexpr int kLastSubIndex = 253;

// Text beyond 95 characters is cut off. The callers format numbers here and join the parameter
// names outside, so a long name is kept whole.
std::string Format(const char* format, ...) {
  char buffer[96];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  return buffer;
}

ReportLine Heading(std::string label) {
  return {ReportLine::Kind::Heading, 0, std::move(label), {}};
}

}  // namespace

CustomisationReport::CustomisationReport(CustomisationStore& store, int begin, int end)
    : m_store(store),
      m_codePage(character_set::TextCodePageOf(store)),
      m_position(begin),
      m_end(end) {}

// An empty result from StartEntry means that an entry was skipped or a walk has just been set up,
// so the loop goes round again instead of reporting the end.
std::optional<ReportLine> CustomisationReport::NextLine() {
  for (;;) {
    std::optional<ReportLine> line;
    switch (m_walk) {
      case Walk::List:
      case Walk::PlainList:
        line = ListLine();
        break;
      case Walk::Grouped:
        line = GroupedLine();
        break;
      case Walk::Nested:
        line = NestedLine();
        break;
      case Walk::None: {
        if (m_position >= m_end) return std::nullopt;
        const int number = PrintParameterList[m_position];
        // The list names 8650 twice in a row; the report shows it once.
        if (m_position > 0 && number == PrintParameterList[m_position - 1]) {
          // The comparison is with the list itself, so a range that begins on the second of two
          // equal entries skips it as well.
          ++m_position;
          continue;
        }
        line = StartEntry(number);
        break;
      }
    }
    if (line) return line;
  }
}

// A single value moves the position on before it is tested, so a hidden one is passed over. A list
// or table moves it on here only if it cannot start; otherwise EndEntry does so after the last
// line.
std::optional<ReportLine> CustomisationReport::StartEntry(int number) {
  switch (PrintKindOf(number, m_store.IsOneDimensionalList(number))) {
    case PrintKind::Single:
      ++m_position;
      if (!IsShown(number, -1)) return std::nullopt;
      return ValueLine(0, NameOf(number, -1) + Format(", [%04.4d]", number), number, -1);
    case PrintKind::PlainList:
      if (!StartList(number, Walk::PlainList)) ++m_position;
      return std::nullopt;
    case PrintKind::List:
      if (!StartList(number, Walk::List)) ++m_position;
      return std::nullopt;
    case PrintKind::GroupedTable:
      if (!StartGrouped(number)) ++m_position;
      return std::nullopt;
    case PrintKind::NestedTable:
      if (!StartNested(number)) ++m_position;
      return std::nullopt;
  }
  return std::nullopt;
}

// The members change after both checks have passed, so a refused list leaves m_walk at None.
// Visibility is asked of the first element and decides for the whole list.
bool CustomisationReport::StartList(int number, Walk walk) {
  int first = -1, last = -1;
  if (!m_store.GetListRange(CParamIndex(number, kAny), first, last) || !IsShown(number, first))
    return false;
  m_walk = walk;
  m_number = number;
  m_s1 = first;
  m_first1 = first;
  m_last1 = last;
  m_headingDue = walk == Walk::List;
  return true;
}

// Item 4 of list 123 ends in ", [0123.4]" in a plain list and in " #4, [0123.4]" in a list with a
// heading.
std::optional<ReportLine> CustomisationReport::ListLine() {
  if (m_headingDue) {
    m_headingDue = false;
    return Heading(NameOf(m_number, m_first1) + Format(", [%04.4d.?]", m_number));
  }
  const int s1 = m_s1;
  ReportLine line =
      m_walk == Walk::PlainList
          ? ValueLine(0, NameOf(m_number, s1) + Format(", [%04.4d.%d]", m_number, s1), m_number, s1)
          : ValueLine(kIndentMm,
                      NameOf(m_number, s1) + Format(" #%d, [%04.4d.%d]", s1, m_number, s1),
                      m_number, s1);
  if (s1 >= m_last1)
    EndEntry();
  else
    ++m_s1;
  return line;
}

// Looks for the range in three places: the group's own list, the list of the whole table, then 1
// to the table's default last index, where a negative default means no range. A fixed last index
// overrides whichever end was found.
bool CustomisationReport::GroupRange(int s2, int& first, int& last) const {
  if (!m_store.GetListRange(CParamIndex(m_number, kAny, s2), first, last) &&
      !m_store.GetListRange(CParamIndex(m_number, kAny, kAny), first, last)) {
    last = GroupedTableDefaultLast(m_number);
    if (last < 0) return false;
    first = 1;
  }
  if (const int fixed = GroupedTableFixedLast(m_number); fixed >= 0) last = fixed;
  return true;
}

bool CustomisationReport::StartGrouped(int number) {
  // GroupRange reads m_number, so it is set before the call.
  m_number = number;
  int first = -1, last = -1;
  if (!GroupRange(1, first, last)) return false;
  if (GroupedTableStartsAtOne(number)) first = 1;
  if (!IsShown(number, first, 1)) return false;
  m_walk = Walk::Grouped;
  m_s1 = first;
  m_s2 = 1;
  m_first1 = first;
  m_last1 = last;
  m_headingDue = true;
  return true;
}

// Sub-index 1 runs fastest: with two groups of items 1 to 2 the addresses after the number are
// ?.1, 1.1, 2.1, ?.2, 1.2, 2.2, where a question mark stands for a heading.
std::optional<ReportLine> CustomisationReport::GroupedLine() {
  if (m_headingDue) {
    m_headingDue = false;
    return Heading(NameOf(m_number, m_s1, m_s2) + Format(", [%04.4d.?.%d]", m_number, m_s2));
  }
  const int s1 = m_s1, s2 = m_s2;
  ReportLine line = ValueLine(
      kIndentMm, NameOf(m_number, s1, s2) + Format(" #%d, [%04.4d.%d.%d]", s1, m_number, s1, s2),
      m_number, s1, s2);
  if (s1 < m_last1) {
    ++m_s1;
  } else if (s2 >= GroupedTableGroups(m_number)) {
    EndEntry();
  } else {
    // The next group runs over its own list's range; a group without one over the first's.
    ++m_s2;
    int first = m_first1, last = m_last1;
    if (!GroupRange(m_s2, first, last)) {
      first = m_first1;
      last = m_last1;
    }
    m_s1 = first;
    m_last1 = last;
    m_headingDue = true;
  }
  return line;
}

bool CustomisationReport::StartNested(int number) {
  m_number = number;
  int first1 = -1, last1 = -1, first2 = -1, last2 = -1;
  const CParamIndex table(number, kAny, kAny);
  if (m_store.GetListRange(table, first1, last1)) {
    m_store.GetListRange2(table, first2, last2);
  } else {
    // A record kept as one list per field (sub-index 2): the fields present make the record.
    for (int s2 = 0; s2 <= kLastSubIndex; ++s2) {
      int first = -1, last = -1;
      if (!m_store.GetListRange(CParamIndex(number, kAny, s2), first, last)) continue;
      // The first field present gives the range of sub-index 1 for the whole table; later ones
      // just extend sub-index 2. Fields 1, 2 and 3 give first2 = 1 and last2 = 3.
      if (first2 < 0) {
        first2 = s2;
        first1 = first;
        last1 = last;
      }
      last2 = s2;
    }
  }
  if (first1 < 0 || first2 < 0 || !IsShown(number, first1, first2)) return false;
  m_walk = Walk::Nested;
  m_s1 = first1;
  m_s2 = first2;
  m_first1 = first1;
  m_last1 = last1;
  m_first2 = first2;
  m_last2 = last2;
  m_headingDue = true;
  m_subHeadingDue = true;
  return true;
}

// Sub-index 2 runs fastest here, the reverse of GroupedLine: one title for the table, then for
// each s1 a subheading and the values from m_first2 to m_last2.
std::optional<ReportLine> CustomisationReport::NestedLine() {
  if (m_headingDue) {
    m_headingDue = false;
    return Heading(NameOf(m_number, m_first1, m_first2) + Format(", [%04.4d.?.?]", m_number));
  }
  if (m_subHeadingDue) {
    m_subHeadingDue = false;
    const char* record = m_number == 3430 || m_number == 3431 ? "Card" : "Multigroup";
    return ReportLine{ReportLine::Kind::SubHeading,
                      kIndentMm,
                      record + Format(" #%d, [%04.4d.%d.?]", m_s1, m_number, m_s1),
                      {}};
  }
  const int s1 = m_s1, s2 = m_s2;
  ReportLine line =
      ValueLine(2 * kIndentMm, Format("Call ID Index #%d, [%04.4d.%d.%d]", s2, m_number, s1, s2),
                m_number, s1, s2);
  if (s2 < m_last2) {
    ++m_s2;
  } else if (s1 >= m_last1) {
    EndEntry();
  } else {
    ++m_s1;
    m_s2 = m_first2;
    m_subHeadingDue = true;
  }
  return line;
}

void CustomisationReport::EndEntry() {
  m_walk = Walk::None;
  m_s1 = -1;
  m_s2 = -1;
  ++m_position;
}

// An exception from the visibility check counts as hidden, so the report goes on without that
// parameter.
bool CustomisationReport::IsShown(int number, int s1, int s2) {
  const CParamIndex index(number, s1, s2);
  if (!m_store.HoldsParameter(index)) return false;
  try {
    return m_store.IsParameterVisible(index);
  } catch (...) {
    return false;
  }
}

// Without a name the label is just the part that follows it, such as ", [0123.4]".
std::string CustomisationReport::NameOf(int number, int s1, int s2) {
  try {
    return m_store.GetName(CParamIndex(number, s1, s2));
  } catch (...) {
    return {};
  }
}

ReportLine CustomisationReport::ValueLine(int indentMm, std::string label, int number, int s1,
                                          int s2) {
  return {ReportLine::Kind::Value, indentMm, std::move(label),
          PrintValueLetters(m_store, CParamIndex(number, s1, s2))};
}
