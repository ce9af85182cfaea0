/*
 * Tests the helpers that make room for text: wrapping a caption to a pixel width, joining its
 * lines into one, and keeping a list as wide as its columns. Widths are measured with the widget's
 * own font metrics, so the checks hold for whatever font the machine has.
 */
#include "platform/qt/TextRoom.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QStringList>
#include <QTextEdit>
#include <QTreeWidget>

#include "QtTestApp.h"

namespace {

TEST(WrappedText, BreaksBetweenWordsWithinTheWidthAndKeepsEveryWord) {
  TestApp();  // before any widget
  QLabel label;
  const QFontMetrics metrics = label.fontMetrics();
  const QString text =
      "For the lowest calibration frequency in the calibration frequency table, this dialog "
      "will adjust the tuning voltage\nTo continue: Supercalifragilisticexpialidocious";
  const int width = metrics.horizontalAdvance("For the lowest calibration");
  const QString wrapped = platform::qt::WrappedText(label, text, width);
  for (const QString& line : wrapped.split('\n')) {
    // A line of one word may be wider than the limit, since words are not split; only lines with a
    // blank can be held to it.
    if (line.contains(' ')) {
      EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
    }
  }
  EXPECT_TRUE(wrapped.split('\n').contains("Supercalifragilisticexpialidocious"));
  EXPECT_TRUE(wrapped.split('\n').contains("To continue:"));  // a line feed stays a break
  // With line feeds turned into blanks on both sides the texts match, so each added break took the
  // place of one blank and no word was lost.
  EXPECT_EQ(QString(wrapped).replace('\n', ' '), QString(text).replace('\n', ' '));
}

TEST(OneLine, JoinsACaptionsLinesWithOneBlank) {
  EXPECT_EQ(platform::qt::OneLine("Alias\nText:"), "Alias Text:");
  // A blank beside the line feed, after it here and before it in the next case, is not doubled.
  EXPECT_EQ(platform::qt::OneLine("Group\n Cipher Key"), "Group Cipher Key");
  EXPECT_EQ(platform::qt::OneLine("Hangul Character Insertion Timeout \n( 0.5 Seconds)"),
            "Hangul Character Insertion Timeout ( 0.5 Seconds)");
  EXPECT_EQ(platform::qt::OneLine("Mode:"), "Mode:");
}

// Beside a neighbour that takes all the room it gets, a list keeps the width of its columns.
TEST(FitColumns, AListIsNeverNarrowerThanItsColumns) {
  TestApp();
  QSplitter splitter;
  auto* neighbour = new QTextEdit(&splitter);
  auto* list = new QTreeWidget(&splitter);
  list->setHeaderLabels({"Number", "AliasText", "Mode", "GSSI"});
  list->addTopLevelItem(
      new QTreeWidgetItem(QStringList{"4711", "Fleet of the north", "DMO", "00001234"}));
  platform::qt::FitColumns(*list, {50, 100, 40, 130});
  // Asks for nearly all the room for the neighbour and next to none for the list, so only the
  // minimum from FitColumns can hold the list open.
  splitter.setSizes({10000, 1});
  splitter.resize(700, 300);
  splitter.show();
  QCoreApplication::processEvents();
  const QHeaderView& header = *list->header();
  // The right edge of the last column must lie within the visible header.
  EXPECT_LE(header.sectionViewportPosition(3) + header.sectionSize(3), header.viewport()->width());
  EXPECT_GT(neighbour->width(), 0);
}

}  // namespace
