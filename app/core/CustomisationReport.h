#pragma once
// The lines of the printed customisation, one at a time: for each entry of the print list in
// a range, a value line per visible value, with headings over lists and tables. The page
// printer asks for lines while its page has room, so a report carries its place from one page
// to the next and can stop at any line.

#include <optional>
#include <string>

#include "platform/CodePage.h"

class CustomisationStore;

struct ReportLine {
  enum class Kind {
    Heading,     // 10 pt bold, no value
    SubHeading,  // 10 pt normal, no value
    Value,       // label, dotted leader, value
  };
  Kind kind = Kind::Value;
  int indentMm = 0;  // 0, 5 or 10
  // In the code page of the customisation's texts (CustomisationReport::TextCodePage).
  std::string label;  // the parameter's name and its address
  // Value lines only: the value's letters (PrintValueLetters).
  std::u16string value;
};

class CustomisationReport {
 public:
  // The print-list entries [begin, end) of `store`, which must outlive the report.
  CustomisationReport(CustomisationStore& store, int begin, int end);

  // The next line, or nothing after the last. A parameter hidden at the access level, or one
  // the rules do not define, prints nothing; a list or table whose first element is hidden is
  // left out whole.
  std::optional<ReportLine> NextLine();
  // The code page of the lines' texts: that of the customisation's character set.
  platform::CodePage TextCodePage() const { return m_codePage; }

 private:
  enum class Walk { None, List, PlainList, Grouped, Nested };

  // Starts the entry at the position: returns its line for a single value, or sets up the walk
  // of a list or table (which then gives the lines).
  std::optional<ReportLine> StartEntry(int number);
  bool StartList(int number, Walk walk);
  bool StartGrouped(int number);
  bool StartNested(int number);
  std::optional<ReportLine> ListLine();
  std::optional<ReportLine> GroupedLine();
  std::optional<ReportLine> NestedLine();
  void EndEntry();
  // The sub-index 1 range of group s2 of a grouped table.
  bool GroupRange(int s2, int& first, int& last) const;

  // Held by the store and visible at the access level; false where the rules cannot say.
  bool IsShown(int number, int s1, int s2 = -1);
  std::string NameOf(int number, int s1, int s2 = -1);
  ReportLine ValueLine(int indentMm, std::string label, int number, int s1, int s2 = -1);

  CustomisationStore& m_store;
  platform::CodePage m_codePage;
  int m_position;
  int m_end;

  // The list or table under way.
  Walk m_walk = Walk::None;
  int m_number = 0;
  int m_s1 = -1;
  int m_s2 = -1;
  int m_first1 = -1;
  int m_last1 = -1;
  int m_first2 = -1;
  int m_last2 = -1;
  bool m_headingDue = false;
  bool m_subHeadingDue = false;
};
