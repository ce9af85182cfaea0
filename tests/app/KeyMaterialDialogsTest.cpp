/*
 * Exercises loading a key delivery text file into the SSCK database, and the two dialogs that go
 * with it, by driving the real classes and reading back what they show and store. The load tests
 * write a delivery file into a temporary folder, run the load command with a fixed file choice and
 * a canned answer to its boxes, then compare the recorded boxes with the rows or bytes of SSCK.db.
 * A test may load several times against the same database, so the order of its loads matters. The
 * dialog tests need no database and set the dialogs' contents directly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "AppFixture.h"
#include "app/LoadProgressDlg.h"
#include "app/LoadSsckFile.h"
#include "app/SsckDownloadDlg.h"
#include "tests/radio/keys/DeliveryFileText.h"

namespace {

using keytest::DeliveryFileText;
using keytest::KeyRecordText;
using keytest::Rso;
using keytest::Ssck;

// Each test gets its own fixture, and so its own folder: the database starts out missing and lives
// on from one load to the next only within that test.
class LoadSsckFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application has to exist before the window is made, as Qt allows no QWidget without one.
    TestApp();
    ASSERT_TRUE(dir.isValid());
    window = std::make_unique<QWidget>();
    window->show();
  }

  // Ends in a slash because file names are appended to it directly, as in StoredKeys.
  std::string InstallationDir() const { return dir.path().toStdString() + "/"; }

  // Runs File > Load SSCK File on `text`, answering every box with `answer`; the boxes shown.
  std::vector<ShownMessage> Load(const DeliveryFileText& text, int answer = IDOK) {
    const std::string path = dir.filePath("delivery.txt").toStdString();
    keytest::WriteFile(path, text.Text());
    return LoadPath(path, answer);
  }

  // Runs one load of `path`. An empty path stands for a cancelled file dialog. `captions` is
  // cleared first, so it describes this load alone, while the boxes' texts are returned.
  std::vector<ShownMessage> LoadPath(const std::string& path, int answer = IDOK) {
    MessageRecorder messages(answer);
    captions.clear();
    // Set after the recorder is made so that this presenter answers the boxes: it fills the
    // recorder's list and also notes the caption, read while the box is being presented.
    CMessage::SetPresenter([&](CMessage::Kind kind, const std::string& text, unsigned flags) {
      messages.shown.push_back({kind, text, flags});
      captions.push_back(CMessage::Caption());
      return answer;
    });
    CLoadSsckFile command(window.get(), InstallationDir());
    command.SetFileChooser([path](QWidget*) { return path; });
    command.OnLoadSsckFile();
    // Checked after each load, refused and cancelled ones included, because CLoadProgressDlg
    // disables its parent for as long as it exists.
    EXPECT_TRUE(window->isEnabled());
    return messages.shown;
  }

  // The keys stored, as "TEI/SCKN" in the order they were added.
  std::vector<std::string> StoredKeys() {
    std::vector<std::string> keys;
    {
      QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "check");
      db.setDatabaseName(QString::fromStdString(InstallationDir() + "SSCK.db"));
      // Opening an SQLite database creates a missing file, so a test that no database was made
      // must look for the file instead of calling this.
      EXPECT_TRUE(db.open());
      QSqlQuery query("SELECT TEI || '/' || SCKN FROM SSCK ORDER BY SSCKID", db);
      while (query.next()) keys.push_back(query.value(0).toString().toStdString());
    }
    QSqlDatabase::removeDatabase("check");
    return keys;
  }

  static std::string FileBytes(const std::string& path) {
    // Binary mode keeps line-end translation out of the comparison. A file that cannot be opened
    // reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Ends each text with a bar, so one comparison checks both the number of boxes and their
  // wording: no box gives "", two give "a|b|".
  static std::string Texts(const std::vector<ShownMessage>& shown) {
    std::string texts;
    for (const ShownMessage& message : shown) texts += message.text + "|";
    return texts;
  }

  QTemporaryDir dir;
  std::unique_ptr<QWidget> window;  // made once the application is there
  // The caption of each box of the last load, in order.
  std::vector<std::string> captions;
};

TEST_F(LoadSsckFileTest, NewKeysAreAddedAndTheSameFileAgainAddsNothing) {
  EXPECT_EQ(Texts(Load(DeliveryFileText::ThreeKeys())), "3 Keys have been added to the database|");
  EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"100000000000001/05", "100000000000001/07",
                                                    "100000000000002/1F"}));

  EXPECT_EQ(captions, std::vector<std::string>{"Add Keys"});

  EXPECT_EQ(Texts(Load(DeliveryFileText::ThreeKeys())),
            "All 3 ITSI-SCKN Keys are already in the database !|");
  EXPECT_EQ(captions, std::vector<std::string>{"Duplicates"});
  EXPECT_EQ(StoredKeys().size(), 3u);
}

TEST_F(LoadSsckFileTest, SomeStoredKeysAskBeforeTheNewOnesAreAdded) {
  ASSERT_EQ(Texts(Load(DeliveryFileText::ThreeKeys())), "3 Keys have been added to the database|");
  DeliveryFileText more = DeliveryFileText::ThreeKeys();
  // With three keys already stored, this fourth record makes the counts in the question 3 out of
  // 4, with 1 new.
  more.records.push_back(KeyRecordText("100000000000003", "00", "000001", Ssck('D'), Rso('4')));

  const std::vector<ShownMessage> cancelled = Load(more, IDCANCEL);
  ASSERT_EQ(cancelled.size(), 1u);
  EXPECT_EQ(cancelled[0].text,
            "3 ITSI-SCKN Keys out of 4 are already in the database !\n"
            "Do you want to add the 1 new ITSI-SCKN Keys");
  // Compares just the low four bits, which hold the choice of buttons, so other flags such as the
  // icon do not matter.
  EXPECT_EQ(cancelled[0].flags & 0xF, mb::OKCANCEL);
  EXPECT_EQ(StoredKeys().size(), 3u);

  // The cancelled load stored nothing, so the same file raises the same question again; OK then
  // leads to a second box with the count.
  const std::vector<ShownMessage> added = Load(more, IDOK);
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(added[1].text, "1 Keys have been added to the database");
  EXPECT_EQ(captions, (std::vector<std::string>{"Duplicates", "Add Keys"}));
  EXPECT_EQ(StoredKeys().back(), "100000000000003/00");
}

TEST_F(LoadSsckFileTest, AKeyTwiceInOneFileIsAddedOnceAndCountedOnce) {
  DeliveryFileText twice = DeliveryFileText::ThreeKeys();
  // Four records but three different keys. The repeat is not in the database beforehand, so no
  // Duplicates box appears.
  twice.records.push_back(twice.records[0]);
  EXPECT_EQ(Texts(Load(twice)), "3 Keys have been added to the database|");
  EXPECT_EQ(StoredKeys().size(), 3u);
}

// A record damaged in one field, under a correct CRC, is refused naming its line, and the
// database stays byte for byte as it was.
TEST_F(LoadSsckFileTest, ARefusedFileNamesItsLineAndChangesNothing) {
  ASSERT_EQ(Texts(Load(DeliveryFileText::ThreeKeys())), "3 Keys have been added to the database|");
  const std::string database = InstallationDir() + "SSCK.db";
  const std::string before = FileBytes(database);
  // Each record spoils one field: a TEI of 14 digits instead of 15, an SCKN or SCK-VN with a
  // letter that is no hex digit, and an SSCK or RSO that is too long.
  const std::pair<std::string, const char*> records[] = {
      {KeyRecordText("10000000000004", "15", "1", Ssck('E'), Rso('5')), "Bad TEI at line 21"},
      {KeyRecordText("100000000000004", "x", "0000001", Ssck('E'), Rso('5')),
       "Bad SCKN at line 21"},
      {KeyRecordText("100000000000004", "5", "1Z", Ssck('E'), Rso('5')), "Bad SCK-VN at line 21"},
      {KeyRecordText("100000000000004", "5", "18", Ssck('E') + "E", Rso('5')),
       "Bad SSCK at line 21"},
      {KeyRecordText("100000000000004", "5", "18", Ssck('E'), Rso('5') + "ZZ"),
       "Bad RSO at line 21"},
  };
  for (const auto& [record, refusal] : records) {
    DeliveryFileText bad = DeliveryFileText::ThreeKeys();
    bad.records.push_back(record);
    const std::vector<ShownMessage> shown = Load(bad);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, CMessage::Kind::Critical);
    EXPECT_EQ(shown[0].text, refusal);
    EXPECT_EQ(FileBytes(database), before) << refusal;
  }
}

TEST_F(LoadSsckFileTest, ARefusedFileCreatesNoDatabase) {
  EXPECT_EQ(Texts(LoadPath(dir.filePath("missing.txt").toStdString())), "File Not Found|");
  EXPECT_FALSE(QFile::exists(dir.filePath("SSCK.db")));
  EXPECT_TRUE(LoadPath("").empty());  // the open-file dialog was cancelled
}

TEST_F(LoadSsckFileTest, ADatabaseThatCannotBeOpenedIsReported) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("SSCK.db"));  // a folder where the database belongs
  const std::vector<ShownMessage> shown = Load(DeliveryFileText::ThreeKeys());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, CMessage::Kind::Critical);
  // A search backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the rest of the message free.
  EXPECT_EQ(shown[0].text.rfind("The key database", 0), 0u) << shown[0].text;
}

TEST(LoadProgressDlgTest, DisablesItsParentWhileItIsThereAndRecordsCancel) {
  TestApp();
  QWidget parent;
  parent.show();
  {
    CLoadProgressDlg progress(&parent, "Checking for Duplicates");
    EXPECT_FALSE(parent.isEnabled());
    EXPECT_EQ(progress.windowTitle(), "Checking for Duplicates");
    progress.SetPos(37);
    EXPECT_EQ(progress.Pos(), 37);
    EXPECT_EQ(progress.PercentText(), "37%");
    progress.SetPos(100);
    EXPECT_EQ(progress.PercentText(), "100%");
    auto* cancel = progress.findChild<QPushButton*>();
    ASSERT_TRUE(cancel && cancel->isEnabled());
    EXPECT_FALSE(progress.Cancelled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_TRUE(progress.Cancelled());
    EXPECT_TRUE(progress.isVisible());  // Cancel only records that it was pressed
  }
  EXPECT_TRUE(parent.isEnabled());
}

// The digit fills both SSCK and RSO, so a row found in the list can be traced to the call that
// made it.
SsckKeyRow KeyRow(const std::string& sckn, char digit) {
  SsckKeyRow row;
  row.sckn = sckn;
  row.sckVn = "0012";
  row.ssck = Ssck(digit);
  row.rso = Rso(digit);
  return row;
}

TEST(SsckDownloadDlgTest, ShowsTheDeliveryAndOneRowForEachOfTheRadiosKeys) {
  TestApp();
  RadioKeySelection selection;
  selection.found = true;
  selection.timeAndDate = "2026-12-01 09:30:05";
  selection.sender = "KEYSUP";
  selection.receiver = "DEALER01";
  // Key numbers are hexadecimal and the list has places 0 to 31: "1F" goes to row 31, "20" is 32
  // and falls outside, "x" is no number, and the second "05" replaces the first.
  selection.rows = {KeyRow("05", 'A'), KeyRow("20", 'B'), KeyRow("x", 'C'), KeyRow("1F", 'D'),
                    KeyRow("05", 'E')};
  CSsckDownloadDlg dialog("100000000000001", "", nullptr);
  dialog.SetSelection(selection);

  // The date is turned round to day, month and two-digit year, joined by colons.
  EXPECT_EQ(dialog.FileDate(), "01:12:26");
  EXPECT_EQ(dialog.findChild<QLabel*>("fileTime")->text(), "09:30:05");
  EXPECT_EQ(dialog.findChild<QLabel*>("fileSender")->text(), "KEYSUP");
  EXPECT_EQ(dialog.findChild<QLabel*>("fileReceiver")->text(), "DEALER01");
  EXPECT_EQ(dialog.findChild<QLabel*>("radioTei")->text(), "100000000000001");

  QTreeWidget* list = dialog.KeyList();
  // The list has a row for each possible key number, not for each key delivered; five rows were
  // given here.
  ASSERT_EQ(list->topLevelItemCount(), 32);
  EXPECT_EQ(list->topLevelItem(5)->text(0), "5");
  EXPECT_EQ(list->topLevelItem(5)->text(1).toStdString(), Ssck('E'));  // the later row of key 5
  EXPECT_EQ(list->topLevelItem(5)->text(2), "0012");
  EXPECT_EQ(list->topLevelItem(5)->text(3).toStdString(), Rso('E'));
  EXPECT_EQ(list->topLevelItem(31)->text(1).toStdString(), Ssck('D'));
  for (int key = 0; key < 32; ++key) {
    if (key == 5 || key == 31) continue;
    EXPECT_TRUE(list->topLevelItem(key)->text(1).isEmpty()) << key;  // "20" and "x" are not shown
  }

  // Queued before exec because exec blocks; the click runs once the dialog's event loop turns, and
  // exec returns only when the dialog closes.
  QTimer::singleShot(0, &dialog, [&dialog] { dialog.findChild<QPushButton*>("update")->click(); });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

TEST(SsckDownloadDlgTest, NoKeysForTheRadioSaySoAndCloseAsCancelled) {
  TestApp();
  MessageRecorder messages;
  CSsckDownloadDlg dialog("999999999999999", "", nullptr);
  dialog.SetSelection(RadioKeySelection{});
  // Nothing is clicked here: with an empty selection the dialog has to end by itself after its
  // warning, or exec would not return.
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, CMessage::Kind::Warning);
  EXPECT_EQ(messages.shown[0].text, "No SSCK Key Found for Connected Terminal");
}

}  // namespace
