/*
 * Checks which page a help request opens, and the conversion between the program's 8-bit text and
 * QString. The opener is a callback that records each address, so no browser is started.
 */
#include "platform/qt/HelpService.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/qt/ProgramText.h"

namespace {

using platform::qt::HelpService;

TEST(HelpService, OpensTheContextPageOrTheContents) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile page(QDir(dir.path()).filePath("200ea.html"));
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.close();

  std::vector<QUrl> opened;
  HelpService help(dir.path(), [&](const QUrl& url) {
    opened.push_back(url);
    return true;
  });
  // The page's name is the context number in lower-case hex: 0x200EA gives 200ea.html. No page
  // exists for 0x20101, so the contents page is opened instead.
  EXPECT_TRUE(help.ShowContext(0x200EA));
  EXPECT_TRUE(help.ShowContext(0x20101));
  EXPECT_TRUE(help.ShowContents());
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(QDir(dir.path()).filePath("200ea.html")));
  EXPECT_EQ(opened[1], help.ContentsPage());
  EXPECT_EQ(opened[2].fileName(), "index.html");
}

TEST(ProgramText, RoundTripsCyrillicThroughWindows1251) {
  const std::string cp1251 = "\xcf\xf0\xe8\xe2\xe5\xf2 OK";  // "Привет OK"
  const QString text = platform::qt::FromProgramText(cp1251);
  EXPECT_EQ(text, QString::fromUtf8("Привет OK"));
  EXPECT_EQ(platform::qt::ToProgramText(text).text, cp1251);
  const platform::Narrowed<std::string> chinese =
      platform::qt::ToProgramText(QString::fromUtf8("\u4e2d"));
  // Windows-1251 has no such letter: the text gets "?" and the letter itself is reported in
  // notKept.
  EXPECT_EQ(chinese.text, "?");
  EXPECT_EQ(chinese.notKept, U"\u4e2d");
}

}  // namespace
