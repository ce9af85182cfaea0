// The printed customisation's lines and readable values, from a store of the installation's
// rules: the order of the print list, what is left out, how lists and tables are walked and
// how values read.

#include "app/core/CustomisationReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/core/PrintParameterList.h"
#include "app/core/PrintValueText.h"
#include "model/InstalledStoreFixture.h"

namespace {

std::vector<ReportLine> AllLines(CustomisationStore& store, int begin, int end) {
  CustomisationReport report(store, begin, end);
  std::vector<ReportLine> lines;
  while (auto line = report.NextLine()) lines.push_back(*line);
  return lines;
}

// The parameter number a line names in its address ("[9000.?.1]" gives 9000).
int NumberOf(const ReportLine& line) {
  static const std::regex address(R"(\[(\d{4,5})[\].])");
  std::smatch match;
  return std::regex_search(line.label, match, address) ? std::stoi(match[1]) : -1;
}

std::vector<std::string> Labels(const std::vector<ReportLine>& lines, std::size_t count) {
  std::vector<std::string> labels;
  for (std::size_t i = 0; i < std::min(count, lines.size()); ++i) labels.push_back(lines[i].label);
  return labels;
}

class CustomisationReportTest : public InstalledStoreFixture {
 protected:
  std::string Value(const CParamIndex& index) { return PrintValueTextOrError(*store, index); }
};

TEST(PrintParameterListTest, TabRangesCoverTheListInOrder) {
  int next = 0;
  for (int tab = 0; tab <= 12; ++tab) {
    const PrintListRange range = PrintListRangeOfTab(tab);
    EXPECT_EQ(range.begin, next) << tab;
    EXPECT_LT(range.begin, range.end) << tab;
    next = range.end;
  }
  EXPECT_EQ(next, static_cast<int>(kPrintListSize));
  const PrintListRange dial = PrintListRangeOfTab(12);
  EXPECT_EQ(std::vector<int>(PrintParameterList.begin() + dial.begin, PrintParameterList.end()),
            (std::vector<int>{9000, 9100, 9200, 9210, 9300}));
  // The last entry of each tab, as the tab ranges fix them.
  const std::map<int, int> lastOfTab = {{0, 25},    {1, 1380},  {2, 3699}, {3, 3395}, {4, 3162},
                                        {5, 6834},  {6, 6140},  {7, 3679}, {8, 7590}, {9, 8220},
                                        {10, 8995}, {11, 3284}, {12, 9300}};
  for (const auto& [tab, number] : lastOfTab)
    EXPECT_EQ(PrintParameterList[PrintListRangeOfTab(tab).end - 1], number) << tab;
  EXPECT_EQ(PrintListRangeOfTab(13).end, 0);
}

TEST_F(CustomisationReportTest, DialTabPrintsItsFiveEntriesWithGroupedTables) {
  const PrintListRange dial = PrintListRangeOfTab(12);
  const std::vector<ReportLine> lines = AllLines(*store, dial.begin, dial.end);
  std::vector<int> numbers;
  for (const ReportLine& line : lines)
    if (numbers.empty() || numbers.back() != NumberOf(line)) numbers.push_back(NumberOf(line));
  EXPECT_EQ(numbers, (std::vector<int>{9000, 9100, 9200, 9210, 9300}));

  // 9000: four groups of five, each under its heading; 9100 three groups of ten.
  EXPECT_EQ(Labels(lines, 3), (std::vector<std::string>{"Dial Mode Enabled, [9000.?.1]",
                                                        "Dial Mode Enabled #1, [9000.1.1]",
                                                        "Dial Mode Enabled #2, [9000.2.1]"}));
  EXPECT_EQ(lines[0].kind, ReportLine::Kind::Heading);
  EXPECT_EQ(lines[1].indentMm, 5);
  EXPECT_EQ(lines[6].label, "Dial Mode Icon, [9000.?.2]");
  const auto count = [&](int number) {
    return std::count_if(lines.begin(), lines.end(), [&](const ReportLine& line) {
      return NumberOf(line) == number && line.kind == ReportLine::Kind::Value;
    });
  };
  EXPECT_EQ(count(9000), 4 * 5);
  EXPECT_EQ(count(9100), 3 * 10);
  EXPECT_EQ(count(9200), 8 * 21);
  EXPECT_EQ(lines.back().label, "Predefined Subscriber Number Length, [9300]");
  EXPECT_EQ(lines.back().value, u"8");
}

TEST_F(CustomisationReportTest, WholeReportFollowsTheListWithEveryVisibleNumberOnce) {
  const std::vector<ReportLine> lines = AllLines(*store, 0, kPrintListSize);
  std::vector<int> order;  // the numbers in the order the report first names them
  std::map<int, int> singleLines;
  for (const ReportLine& line : lines) {
    const int number = NumberOf(line);
    ASSERT_NE(number, -1) << line.label;
    if (std::find(order.begin(), order.end(), number) == order.end()) order.push_back(number);
    char single[16];
    std::snprintf(single, sizeof single, ", [%04d]", number);
    if (line.label.find(single) != std::string::npos) ++singleLines[number];
  }
  // No number out of the list's order.
  std::vector<int> expected;
  for (int number : PrintParameterList)
    if (std::find(order.begin(), order.end(), number) != order.end() &&
        std::find(expected.begin(), expected.end(), number) == expected.end())
      expected.push_back(number);
  EXPECT_EQ(order, expected);
  for (const auto& [number, count] : singleLines) EXPECT_EQ(count, 1) << number;
  EXPECT_EQ(singleLines.count(8650), 1u);
  // Legacy parameters are hidden (View > Legacy is off): 3151 and the multigroups are left out.
  EXPECT_EQ(std::count(order.begin(), order.end(), 3151), 0);
  EXPECT_EQ(std::count(order.begin(), order.end(), 3390), 0);
  // Read-only and visible: 6140 at Engineering level, the PINs always.
  for (int number : {1, 21, 6120, 6125, 6140, 9300})
    EXPECT_EQ(std::count(order.begin(), order.end(), number), 1) << number;
}

TEST_F(CustomisationReportTest, HiddenParametersAndListsAreLeftOutWhole) {
  const PrintListRange security = PrintListRangeOfTab(6);
  store->SetAccessLevel(2);
  std::set<int> numbers;
  for (const ReportLine& line : AllLines(*store, security.begin, security.end))
    numbers.insert(NumberOf(line));
  // 6000 and 6010 (lists) and 6140 are for Engineering only.
  EXPECT_EQ(numbers, (std::set<int>{6100, 6110, 6120, 6125}));

  host.showLegacy = true;
  store->SetAccessLevel(3);
  const PrintListRange talkGroups = PrintListRangeOfTab(3);
  const std::vector<ReportLine> lines = AllLines(*store, talkGroups.begin, talkGroups.end);
  const auto multigroup = std::find_if(
      lines.begin(), lines.end(), [](const ReportLine& line) { return NumberOf(line) == 3390; });
  ASSERT_NE(multigroup, lines.end());
  EXPECT_EQ(
      Labels(std::vector<ReportLine>(multigroup, lines.end()), 4),
      (std::vector<std::string>{"Multigroup Member, [3390.?.?]", "Multigroup #0, [3390.0.?]",
                                "Call ID Index #0, [3390.0.0]", "Call ID Index #1, [3390.0.1]"}));
  EXPECT_EQ(multigroup[1].kind, ReportLine::Kind::SubHeading);
  EXPECT_EQ(multigroup[2].indentMm, 10);
  EXPECT_EQ(multigroup[12].label, "Multigroup #1, [3390.1.?]");
  // Talk groups: eight groups of 200 elements for each of 3300 to 3303.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const ReportLine& line) {
                            return line.kind == ReportLine::Kind::Value && NumberOf(line) == 3300;
                          }),
            8 * 200);
  EXPECT_EQ(lines[201].label, "Talk Group Alias, [3300.?.2]");
}

TEST_F(CustomisationReportTest, ANumberTheRulesDoNotDefinePrintsNothing) {
  // A rule file that knows only 1 and 23 of the General tab's five entries.
  const std::string rules = WriteRules(
      "1,TYPE_12NC,,,9999 999 99999,Commercial 12NC,tab=0\n"
      "23,TYPE_STRING,,,N/A,Programmer Serial No.,width=15,tab=0,size=19,rdonly=true\n"
      "901.1,TYPE_STRING,,,BK1,Product Type,width=3,size=3,list=false,rdonly=true\n"
      "901.2,TYPE_STRING,,,TS,Frequency Band,width=2,size=2,list=false,rdonly=true\n");
  CustomisationStore small(0, 0, rules.c_str(), 3);
  small.SetDefaults();
  const std::vector<ReportLine> lines = AllLines(small, 0, kPrintListSize);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].label, "Commercial 12NC, [0001]");
  EXPECT_EQ(lines[0].value, u"9999 999 99999");
  EXPECT_EQ(lines[1].label, "Programmer Serial No., [0023]");
}

TEST_F(CustomisationReportTest, ReadableValues) {
  struct Case {
    CParamIndex index;
    std::string stored;  // set through the store first, unless empty
    std::string printed;
  };
  const Case cases[] = {
      {CParamIndex(6120), "1234", "****"},
      {CParamIndex(6125), "12345678", "********"},
      {CParamIndex(3679), "10", "60 minutes inactivity before switch off"},
      {CParamIndex(3679), "0", "Radio switches off with vechicle ignition"},
      {CParamIndex(3679), "255", "No inactivity timeout"},
      {CParamIndex(1101, 1), "16777215", "MNI = 1023 : MNC = 16383"},
      {CParamIndex(1140, 1), "3", "SCK + authentication"},
      {CParamIndex(1150, 1), "0", "Negotiate"},
      // Keys print masked; a key's selection names the key.
      {CParamIndex(1150, 1), "2", "SCK 2"},
      {CParamIndex(6000, 2), "0123456789ABCDEF0123", "********"},
      {CParamIndex(6010, 0), "0123456789ABCDEF0123", "********"},
      {CParamIndex(6140), "0123456789ABCDEF0123456789ABCDEF", "********"},
      {CParamIndex(3300, 7, 4), "3", "GCK 3"},
      {CParamIndex(3300, 7, 7), "1", "SCK 2"},
      {CParamIndex(1220, 1), "0xFFFF", "Unused"},
      {CParamIndex(1220, 1), "365.6250", "365.6250"},  // channel 100 of band TS
      {CParamIndex(1370), "0", "1.0 W"},
      {CParamIndex(1370), "3", "3.0 W"},
      {CParamIndex(2970), "4", "used"},
      {CParamIndex(3296), "7", "RADIO SETTINGS"},
      {CParamIndex(3296), "2", "Icon 2"},
      {CParamIndex(3300, 7, 5), "7", "direct mode,multigroup,multigroup #1"},
      {CParamIndex(3300, 7, 5), "0", "trunked,single talk group,multigroup #0"},
      {CParamIndex(3300, 7, 2), "Alpha", "Alpha"},
      {CParamIndex(3400), "2", "Volume"},  // a soft key names its function
      {CParamIndex(1370), "1", ""},        // the power list has no entry for 1
      {CParamIndex(1370), "2", "1.8 W"},
      {CParamIndex(3660), "1", "High"},
      {CParamIndex(3011, 0), "8", "folders"},
      {CParamIndex(3011, 0), "38", ""},  // no subject
      {CParamIndex(3011, 0), "255", "none"},
      {CParamIndex(7160), "39", ""},
      {CParamIndex(3125, 1), "0", "0"},
      {CParamIndex(3125, 2), "0", "unused"},
      {CParamIndex(7070), "8", "24 dB"},  // a gain is stored in steps of 3 dB
      {CParamIndex(7125), "9", ""},
      {CParamIndex(8200, 1), "", "unused"},
      {CParamIndex(8210, 1), "12", "unused"},  // 8200.1 decides
      {CParamIndex(8300), "2", "GERMANY"},
      // Character sets by the names their page lists for them.
      {CParamIndex(8301), "1", "Latin 1"},
      {CParamIndex(8301), "5", "Cyrillic"},
      {CParamIndex(8301), "26", "Unicode (UCS-2)"},
      {CParamIndex(8301), "60", "Unicode (UTF-16)"},
      {CParamIndex(8301), "2", ""},
      {CParamIndex(8301), "61", ""},  // above the maximum
      {CParamIndex(9210, 1), "1", "Half:Disabled,Full:Enabled"},
      {CParamIndex(7510), "1200", "1200 mAh"},
  };
  for (const Case& c : cases) {
    if (!c.stored.empty()) store->SetText(c.index, c.stored);
    EXPECT_EQ(Value(c.index), c.printed)
        << c.index.GetIndex() << "." << c.index.GetSubIndex1() << "." << c.index.GetSubIndex2();
  }
  store->SetText(CParamIndex(8200, 1), "12");
  EXPECT_NE(Value(CParamIndex(8210, 1)), "unused");
}

// A radio whose pages list the speech and alert volumes in decibels prints them so; an alert
// volume of 0 reads as its list shows it, 0dB.
TEST_F(CustomisationReportTest, VolumesPrintInDecibelsWhereTheirPageListsThem) {
  store->SetText(CParamIndex(8000), "2");
  store->SetText(CParamIndex(8020), "0");
  EXPECT_EQ(Value(CParamIndex(8000)), "Step 2");
  store->SetText(CParamIndex(901, 1), "AKE");
  EXPECT_EQ(Value(CParamIndex(8000)), "-3dB");
  EXPECT_EQ(Value(CParamIndex(8020)), "0dB");
  EXPECT_EQ(Value(CParamIndex(8040)), store->GetRuleListTexts(CParamIndex(8040)).front());
}

TEST_F(CustomisationReportTest, AValueThatCannotBeFormedPrintsTheErrorTextAndTheReportGoesOn) {
  // Static cipher key 9 does not exist: list 6000 runs from 1 to 8.
  store->SetText(CParamIndex(1150, 1), "8");
  EXPECT_EQ(Value(CParamIndex(1150, 1)), "SCK 8");
  *static_cast<std::uint8_t*>((*store)[CParamIndex(1150, 1)]) = 9;
  EXPECT_EQ(Value(CParamIndex(1150, 1)), kPrintErrorText);
  EXPECT_EQ(Value(CParamIndex(4711)), kPrintErrorText);

  const PrintListRange system = PrintListRangeOfTab(1);
  const std::vector<ReportLine> lines = AllLines(*store, system.begin, system.end);
  const auto bad = std::find_if(lines.begin(), lines.end(), [](const ReportLine& line) {
    return line.label == "Static Cipher Key Selection #1, [1150.1]";
  });
  ASSERT_NE(bad, lines.end());
  EXPECT_EQ(bad->value, platform::ToUcs2(kPrintErrorText, platform::CodePage::Latin1));
  EXPECT_EQ(bad[1].label, "Static Cipher Key Selection #2, [1150.2]");
  EXPECT_EQ(bad[1].value, u"Negotiate");
  EXPECT_EQ(lines.back().label.substr(0, lines.back().label.find(',')),
            store->GetName(CParamIndex(1380)));
}

TEST_F(CustomisationReportTest, ChoiceTextsStepToTheEndOrFallBackOnTrueAndFalse) {
  const CParamIndex levels(7140);  // Off, Low, Medium, High
  EXPECT_EQ(GetChoiceText(*store, levels, 0), "Off");
  EXPECT_EQ(GetChoiceText(*store, levels, 3), "High");
  EXPECT_EQ(GetChoiceText(*store, levels, 4), "");
  EXPECT_EQ(GetChoiceText(*store, levels, -1), "Off");
  const CParamIndex noTexts(7000);  // a TRUE/FALSE parameter
  EXPECT_EQ(GetChoiceText(*store, noTexts, 2), store->GetTrueText(noTexts));
  EXPECT_EQ(GetChoiceText(*store, noTexts, 0), store->GetFalseText(noTexts));
}

}  // namespace
