/*
 * Drives CKeyDatabase through real SQLite files and checks what it returns against what a second,
 * independent connection finds on disk. A test usually writes a delivery text into its own
 * temporary folder, parses it into a CSsckDeliveryFile, imports it with AddDelivery, and then
 * queries it back through Contains, CountStored or SelectRadioKeys. RawDatabase reads the same
 * file with plain SQL, and also plants states that an import does not produce, such as triggers,
 * older rows or a known ITSI. The tests share process-wide state: Qt's registry of named
 * connections, the umask and the program's code page. Whatever a test changes there has to be
 * undone before the next one runs.
 */
#include "radio/keys/qt/KeyDatabase.h"

#include "platform/CodePage.h"
#include "platform/qt/ProgramText.h"
#include "radio/keys/SsckDeliveryFile.h"
#include "radio/keys/SsckStatusReport.h"
#include "tests/platform/ScopedUmask.h"
#include "tests/radio/keys/DeliveryFileText.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <sys/stat.h>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

using keytest::DeliveryFileText;
using keytest::KeyRecordText;
using keytest::Rso;
using keytest::Ssck;

// Creates the application object on the first call and returns the same one afterwards.
// QCoreApplication keeps references to argc and argv, so both are static; the object itself is
// never deleted and lasts until the process ends.
QCoreApplication& App() {
  static int argc = 1;
  static char name[] = "test_keys_qt";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app = new QCoreApplication(argc, argv);
  return *app;
}

// Looks at the database file through a connection of its own, as another program would.
class RawDatabase {
 public:
  // The connection has the fixed name "raw", so no more than one RawDatabase may exist at a time:
  // adding a second under the same name would replace the first.
  explicit RawDatabase(const QString& path) {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "raw");
    db.setDatabaseName(path);
    db.open();
  }
  ~RawDatabase() {
    // The temporary handle dies at the end of this statement, so no QSqlDatabase copy is left when
    // removeDatabase runs; Qt warns about a connection still in use otherwise. The false keeps Qt
    // from opening the connection just to close it.
    QSqlDatabase::database("raw", false).close();
    QSqlDatabase::removeDatabase("raw");
  }
  // Returns the first column of the first row. With no row the result is an invalid QVariant,
  // which toInt turns into 0 and toString into an empty text, while a statement that fails is
  // reported as a test failure here.
  QVariant Value(const QString& statement) const {
    QSqlQuery query(QSqlDatabase::database("raw", false));
    EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
    return query.next() ? query.value(0) : QVariant();
  }
  int Count(const QString& table) const { return Value("SELECT COUNT(*) FROM " + table).toInt(); }
  // Hands failure back as false instead of reporting it, so callers wrap it in ASSERT_TRUE where
  // the rest of the test depends on the statement.
  bool Exec(const QString& statement) const {
    return QSqlQuery(QSqlDatabase::database("raw", false)).exec(statement);
  }
};

// Gives each test an empty folder of its own, so no database, side file or link carries over from
// one test to the next.
class KeyDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    ASSERT_TRUE(dir.isValid());
  }

  std::string DbPath() const { return CKeyDatabase::PathIn(dir.path().toStdString() + "/"); }

  // Sends the text through a real file and the real parser, so the database receives what a user's
  // import would give it. Each call overwrites the same delivery.txt, which is harmless because
  // the parsed object is returned by value.
  CSsckDeliveryFile Delivery(const DeliveryFileText& text) {
    const std::string path = dir.filePath("delivery.txt").toStdString();
    keytest::WriteFile(path, text.Text());
    CSsckDeliveryFile file;
    file.Read(path);
    return file;
  }

  QTemporaryDir dir;
};

TEST_F(KeyDatabaseTest, CreatedOnFirstUseWithItsTablesAndView) {
  { CKeyDatabase db(DbPath()); }
  ASSERT_TRUE(QFile::exists(QString::fromStdString(DbPath())));
  CKeyDatabase reopened(DbPath());  // the schema runs again on an existing database
  RawDatabase raw(QString::fromStdString(DbPath()));
  for (const char* name : {"SSCK", "DeliveryFileHeader", "FileHeaderAndSSCKs"})
    EXPECT_EQ(raw.Value(QString("SELECT COUNT(*) FROM sqlite_master WHERE name = '%1'").arg(name))
                  .toInt(),
              1)
        << name;
  // SQLite makes a column an alias of the row number, and fills it in by itself, only when it is
  // the primary key and its type is exactly INTEGER. Both halves are therefore checked, here and
  // in the next expectation.
  EXPECT_EQ(raw.Value("SELECT pk FROM pragma_table_info('SSCK') WHERE name = 'SSCKID'").toInt(), 1);
  EXPECT_EQ(
      raw.Value("SELECT type FROM pragma_table_info('SSCK') WHERE name = 'SSCKID'").toString(),
      "INTEGER");
}

// The keys are their owner's alone, in the database and in every file SQLite keeps beside it
// (rollback journal, write-ahead log and its shared memory), whatever the umask.
TEST_F(KeyDatabaseTest, TheDatabaseAndItsSideFilesAreReadableByTheirOwnerOnly) {
  const ScopedUmask permissive;
  CKeyDatabase db(DbPath());
  EXPECT_EQ(ModeBitsOf(DbPath().c_str()), 0600u);

  RawDatabase raw(QString::fromStdString(DbPath()));
  // In the default mode SQLite deletes the rollback journal at each commit. PERSIST leaves it in
  // place, so the CREATE TABLE below leaves a journal whose mode can still be read.
  ASSERT_TRUE(raw.Exec("PRAGMA journal_mode = PERSIST"));
  ASSERT_TRUE(raw.Exec("CREATE TABLE Scratch (x)"));
  EXPECT_EQ(ModeBitsOf((DbPath() + "-journal").c_str()), 0600u);
  // The insert below makes SQLite write the log and its shared memory. Both files are removed when
  // the last connection closes, so their modes are read while db and raw are still open.
  ASSERT_TRUE(raw.Exec("PRAGMA journal_mode = WAL"));
  ASSERT_TRUE(raw.Exec("INSERT INTO Scratch VALUES (1)"));
  EXPECT_EQ(ModeBitsOf((DbPath() + "-wal").c_str()), 0600u);
  EXPECT_EQ(ModeBitsOf((DbPath() + "-shm").c_str()), 0600u);
}

// A database, and any file SQLite left beside it, that an earlier installation left readable by
// others is its owner's alone once opened, before a key is written into it.
TEST_F(KeyDatabaseTest, ADatabaseLeftReadableByOthersIsNarrowedWhenOpened) {
  { CKeyDatabase db(DbPath()); }
  const std::string files[] = {DbPath(), DbPath() + "-journal", DbPath() + "-wal",
                               DbPath() + "-shm"};
  for (const std::string& file : files) {
    // Append mode creates a side file that is missing and leaves the contents of the existing
    // database untouched; opening it for plain output would empty it.
    std::ofstream(file, std::ios::app).flush();
    ::chmod(file.c_str(), 0644);
  }
  CKeyDatabase db(DbPath());
  for (const std::string& file : files) EXPECT_EQ(ModeBitsOf(file.c_str()) & 077, 0u) << file;
  EXPECT_EQ(ModeBitsOf(DbPath().c_str()), 0600u);
  // The import shows that the narrowed database can still be written by its owner, with the
  // leftover side files beside it.
  EXPECT_EQ(db.AddDelivery(Delivery(DeliveryFileText::ThreeKeys())), 3);
}

// A database whose name is a symbolic link to no file yet (through a chain of links) is made
// where the links lead, its owner's alone under the usual umask; the links stay. One whose link
// leads into no folder is refused with a message, and nothing is made.
TEST_F(KeyDatabaseTest, ADatabaseReachedThroughALinkIsCreatedReadableByItsOwnerOnly) {
  namespace fs = std::filesystem;
  // Under 022 a file created with the common mode 0666 ends up as 0644, so the 0600 expected below
  // cannot come from the umask.
  const ScopedUmask usual(022);
  const fs::path folder = dir.path().toStdString();
  fs::create_directory(folder / "keys");
  // A relative link target is resolved from the folder that holds the link. The chain is the
  // database name, then hop, then keys/SSCK.db, where the folder exists but the file does not.
  fs::create_symlink("keys/SSCK.db", folder / "hop");
  fs::create_symlink(folder / "hop", DbPath());
  {
    CKeyDatabase db(DbPath());
    EXPECT_EQ(db.AddDelivery(Delivery(DeliveryFileText::ThreeKeys())), 3);
  }
  EXPECT_TRUE(fs::is_symlink(DbPath()));
  EXPECT_TRUE(fs::is_symlink(folder / "hop"));
  EXPECT_EQ(ModeBitsOf((folder / "keys" / "SSCK.db").c_str()), 0600u);

  // Removes the link itself, not the database it leads to, which frees the name for a link into a
  // folder that does not exist.
  fs::remove(DbPath());
  fs::create_symlink("missing/SSCK.db", DbPath());
  try {
    CKeyDatabase db(DbPath());
    ADD_FAILURE() << "a database was opened where the link leads nowhere";
  } catch (const CKeyDatabaseError& error) {
    // The message gives the name the caller asked for, not the link's target, followed by the
    // system's own reason.
    EXPECT_EQ(std::string(error.what()),
              "The key database " + DbPath() + " could not be opened: No such file or directory");
  }
  EXPECT_FALSE(fs::exists(folder / "missing"));
}

// A delivery goes into SSCK.db only where it is a regular file, or leads to none yet. A folder
// in its place, itself or through a link, is refused with a message that says so, and is left
// as it was: its mode and its contents (a refusal that narrowed it would shut others out of a
// folder that was never the database's). The same holds for the files SQLite keeps beside it.
TEST_F(KeyDatabaseTest, ADatabaseNameThatIsNotARegularFileIsRefusedAndLeftAsItWas) {
  namespace fs = std::filesystem;
  const ScopedUmask usual(022);
  const fs::path folder = dir.path().toStdString();
  // The mode is set explicitly, so it does not depend on the umask, and the note inside reveals a
  // refusal that emptied or replaced the folder.
  const auto makeFolder = [](const fs::path& at) {
    fs::create_directory(at);
    std::ofstream(at / "notes.txt") << "someone's";
    ::chmod(at.c_str(), 0755);
  };
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* refusedName;  // "" when the delivery goes in
  };
  // The first three cases put a folder at the database name, behind a link there, or at the
  // journal's name, and expect a refusal naming that path. The last two expect the delivery to go
  // in.
  const Case cases[] = {
      {"a folder", [&] { makeFolder(DbPath()); }, "SSCK.db"},
      {"a link to a folder",
       [&] {
         makeFolder(folder / "shared");
         fs::create_symlink("shared", DbPath());
       },
       "SSCK.db"},
      {"a folder beside it", [&] { makeFolder(DbPath() + "-journal"); }, "SSCK.db-journal"},
      {"a link to no file yet", [&] { fs::create_symlink("keys.db", DbPath()); }, ""},
      {"a regular file", [&] { std::ofstream(DbPath()).flush(); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty folder, including the delivery.txt of the case before.
    // remove_all deletes a link without following it.
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    c.make();
    // For the cases that succeed, refusedName is empty and this is just the folder's own path;
    // neither it nor modeBefore is checked for them, because the loop continues first.
    const std::string refused = (folder / c.refusedName).string();
    const unsigned modeBefore = ModeBitsOf(refused.c_str());
    try {
      CKeyDatabase db(DbPath());
      EXPECT_EQ(db.AddDelivery(Delivery(DeliveryFileText::ThreeKeys())), 3);
      EXPECT_STREQ(c.refusedName, "") << "the delivery went in";
      EXPECT_EQ(ModeBitsOf(DbPath().c_str()), 0600u);
    } catch (const CKeyDatabaseError& error) {
      // This also catches a wrong refusal: for a case that should succeed, the path put in here is
      // the test folder's, so an error about the database's own name does not match.
      EXPECT_EQ(std::string(error.what()),
                "The key database " + refused +
                    " is a folder, not a file: it is left as it is, and no key is read or "
                    "stored.");
    }
    if (*c.refusedName == '\0') continue;
    EXPECT_EQ(ModeBitsOf(refused.c_str()), modeBefore);
    EXPECT_EQ(modeBefore, 0755u);
    EXPECT_TRUE(fs::exists(fs::path(refused) / "notes.txt"));
    // A count of exactly 1 means that notes.txt is still the sole entry, so no database or journal
    // was created inside the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(refused), fs::directory_iterator()), 1);
    // A connection left in Qt's registry would outlive the failed object, so a refused open has to
    // take its own out again.
    EXPECT_TRUE(QSqlDatabase::connectionNames().isEmpty());
  }
}

TEST_F(KeyDatabaseTest, AddsTheDeliveryHeaderAndItsKeys) {
  CKeyDatabase db(DbPath());
  std::vector<int> progress;
  // The callback receives the running count after each key, not the total or a percentage, hence
  // 1, 2, 3 for three keys.
  EXPECT_EQ(db.AddDelivery(Delivery(DeliveryFileText::ThreeKeys()),
                           [&](int done) { progress.push_back(done); }),
            3);
  EXPECT_EQ(progress, (std::vector<int>{1, 2, 3}));

  RawDatabase raw(QString::fromStdString(DbPath()));
  EXPECT_EQ(raw.Count("DeliveryFileHeader"), 1);
  // Joining with || yields NULL as soon as one column is NULL, so this single comparison also
  // proves that every listed column was filled.
  EXPECT_EQ(
      raw.Value(
             "SELECT TimeAndDate || '|' || Sender || '|' || Receiver || '|' || BatchNo || '|' || "
             "ThreeFieldInfo || '|' || NoOfFields || '|' || Infocode FROM DeliveryFileHeader")
          .toString()
          .toStdString(),
      "2026-12-01 09:30:00|KEYSUP|DEALER01|B0042|INFO1 ; INFO2 ; INFO3|3|0");
  // "SCK-VN" needs its quotes, or SQL would read a subtraction. In "05,0012,0,,1" the status is 0,
  // the ITSI is an empty text, and the final 1 says the key points at the stored header. A NULL
  // ITSI would make the whole row vanish, as group_concat skips NULL.
  EXPECT_EQ(raw.Value("SELECT group_concat(SCKN || ',' || \"SCK-VN\" || ',' || Status || ',' || "
                      "ITSI || ',' || "
                      "(FileID = (SELECT FileID FROM DeliveryFileHeader)), ';') FROM SSCK")
                .toString()
                .toStdString(),
            "05,0012,0,,1;07,0012,0,,1;1F,0012,0,,1");
  // A key counts as present only when the TEI and the SSCK match in the same row: key A is stored
  // as well, but for another radio.
  EXPECT_TRUE(db.Contains("100000000000002", Ssck('C')));
  EXPECT_FALSE(db.Contains("100000000000002", Ssck('A')));
}

TEST_F(KeyDatabaseTest, TheSameDeliveryTwiceAddsNothing) {
  CKeyDatabase db(DbPath());
  const CSsckDeliveryFile file = Delivery(DeliveryFileText::ThreeKeys());
  EXPECT_EQ(db.CountStored(file), 0);
  ASSERT_EQ(db.AddDelivery(file), 3);
  EXPECT_EQ(db.CountStored(file), 3);
  // The result counts the keys newly stored, not those in the file, so a repeated import gives 0.
  // Its header is not added a second time either.
  EXPECT_EQ(db.AddDelivery(file), 0);
  RawDatabase raw(QString::fromStdString(DbPath()));
  EXPECT_EQ(raw.Count("SSCK"), 3);
  EXPECT_EQ(raw.Count("DeliveryFileHeader"), 1);
}

TEST_F(KeyDatabaseTest, AnImportThatFailsPartWayLeavesTheDatabaseAsItWas) {
  DeliveryFileText second = DeliveryFileText::ThreeKeys();
  second.records = {KeyRecordText("200000000000001", "01", "000001", Ssck('D'), Rso('4')),
                    KeyRecordText("200000000000002", "02", "000001", Ssck('E'), Rso('5')),
                    KeyRecordText("200000000000003", "03", "000001", Ssck('F'), Rso('6'))};
  {
    CKeyDatabase db(DbPath());
    ASSERT_EQ(db.AddDelivery(Delivery(DeliveryFileText::ThreeKeys())), 3);
  }
  {
    // A trigger is part of the database file, so it stays in force after this connection closes
    // and acts on the import made through db.
    RawDatabase raw(QString::fromStdString(DbPath()));
    // The disk fills up at the third key of the second delivery.
    ASSERT_TRUE(
        raw.Exec("CREATE TRIGGER full BEFORE INSERT ON SSCK WHEN NEW.TEI = '200000000000003' "
                 "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
  }
  CKeyDatabase db(DbPath());
  try {
    db.AddDelivery(Delivery(second));
    ADD_FAILURE() << "the import went through";
  } catch (const CKeyDatabaseError& error) {
    EXPECT_NE(std::string(error.what()).find("disk is full"), std::string::npos) << error.what();
  }
  RawDatabase raw(QString::fromStdString(DbPath()));
  // Two of the second delivery's keys go in before the third fails, so without a rollback the
  // count would be 5 instead of 3.
  EXPECT_EQ(raw.Count("SSCK"), 3);
  EXPECT_EQ(raw.Count("DeliveryFileHeader"), 1);
  EXPECT_FALSE(db.Contains("200000000000001", Ssck('D')));

  // Dropping the trigger needs SQLite's write lock, so this would also fail if the aborted import
  // had left its transaction open. The same db object then has to manage the complete import,
  // taking the count from 3 to 6.
  ASSERT_TRUE(raw.Exec("DROP TRIGGER full"));
  EXPECT_EQ(db.AddDelivery(Delivery(second)), 3);
  EXPECT_EQ(raw.Count("SSCK"), 6);
}

TEST_F(KeyDatabaseTest, SqlInTextsIsStoredAndLookedUpAsData) {
  const std::string tei = "100000000000009";
  DeliveryFileText delivery = DeliveryFileText::ThreeKeys();
  delivery.header[3] = "x' OR '1'='1' --";
  delivery.records = {KeyRecordText(tei, "05", "000018", Ssck('A'), Rso('1'))};
  CKeyDatabase db(DbPath());
  ASSERT_EQ(db.AddDelivery(Delivery(delivery)), 1);
  EXPECT_TRUE(db.Contains(tei, Ssck('A')));
  EXPECT_FALSE(db.Contains("' OR ''='--DROP", Ssck('A')));
  EXPECT_FALSE(db.Contains("';DROP TABLE SSCK;--", Ssck('A')));
  // Pasted into a comparison such as ITSI = '...', the second text would turn it into ITSI = '' OR
  // 1=1 and match the stored key. Treated as data, it matches nothing.
  EXPECT_FALSE(db.SelectRadioKeys("';DROP TABLE SSCK;--", "' OR 1=1 --").found);

  const RadioKeySelection selection = db.SelectRadioKeys(tei, "");
  ASSERT_TRUE(selection.found);
  EXPECT_EQ(selection.sender, "x' OR '1'='1' --");
  RawDatabase raw(QString::fromStdString(DbPath()));
  EXPECT_EQ(raw.Count("SSCK"), 1);
  EXPECT_EQ(raw.Value("SELECT Sender FROM DeliveryFileHeader").toString().toStdString(),
            "x' OR '1'='1' --");
}

// The open customisation decides the code page of the program's texts; the key database keeps
// the delivery's own bytes whichever is open when a delivery is loaded and when its keys are
// read, so that the status reports give the supplier back its own texts.
class KeyDatabaseTextTest
    : public KeyDatabaseTest,
      public testing::WithParamInterface<std::pair<platform::CodePage, platform::CodePage>> {
 protected:
  // The code page is a process-wide setting, so it is cleared here; otherwise later tests would
  // run under the page of this one.
  void TearDown() override { platform::qt::SetProgramCodePage({}); }
  static void Open(platform::CodePage page) {
    // The page is captured by value because the function is called long after Open has returned.
    platform::qt::SetProgramCodePage([page] { return page; });
  }
};

TEST_P(KeyDatabaseTextTest, EveryByteOfTheDeliverysTextsComesBackAsItWas) {
  // Every byte a field can hold (all but its end ";" and the line end); blanks only inside.
  std::string bytes[5];
  // Spreads the bytes over five fields: 00-3F, 40-7F, 80-BF, C0-DF and E0-FF. For example 0x85 /
  // 0x40 gives 2, 0xDF gives 3 + 0 and 0xE0 gives 3 + 1. The first field holds a zero byte, so
  // these texts must be handled by length and not as C strings.
  for (int byte = 0; byte < 256; ++byte)
    if (byte != ';' && byte != '\n')
      bytes[byte < 0xC0 ? byte / 0x40 : 3 + (byte >= 0xE0)] += char(byte);
  const std::string tei = "123456789012345";
  DeliveryFileText delivery = DeliveryFileText::ThreeKeys();
  delivery.header[3] = bytes[0];
  delivery.header[4] = bytes[1];
  delivery.header[5] = bytes[2];
  delivery.header[13] = bytes[3];
  // Fits neither code page as a whole: FC is ü in Latin 1, while the last five bytes spell Дилер
  // in Windows-1251.
  delivery.header[14] = "M\xFCller \xC4\xE8\xEB\xE5\xF0";
  delivery.header[15] = bytes[4];
  // A fourth key under a TEI of its own, so that selecting by this TEI gives exactly one row.
  delivery.records.push_back(KeyRecordText(tei, "09", "000018", Ssck('D'), Rso('4')));

  Open(GetParam().first);
  const CSsckDeliveryFile file = Delivery(delivery);
  // Establishes that the parser kept the bytes, so a difference found later must come from the
  // database.
  ASSERT_EQ(file.GetSender(), bytes[0]);
  {
    CKeyDatabase db(DbPath());
    ASSERT_EQ(db.AddDelivery(file), 4);
  }

  Open(GetParam().second);
  CKeyDatabase db(DbPath());
  // The file was parsed under the first page and is looked up under the second, so matching stored
  // keys must not depend on the open page.
  EXPECT_EQ(db.CountStored(file), 4);
  EXPECT_TRUE(db.Contains(tei, Ssck('D')));
  const RadioKeySelection selection = db.SelectRadioKeys(tei, "");
  ASSERT_EQ(selection.rows.size(), 1u);
  EXPECT_EQ(selection.sender, bytes[0]);
  EXPECT_EQ(selection.receiver, bytes[1]);
  EXPECT_EQ(selection.rows[0].tei, tei);
  EXPECT_EQ(selection.rows[0].ssck, Ssck('D'));
  RawDatabase raw(QString::fromStdString(DbPath()));
  const QString stored =
      raw.Value("SELECT BatchNo || '|' || ThreeFieldInfo FROM DeliveryFileHeader").toString();
  EXPECT_EQ(platform::ToEitherCodePage(stored.toStdU16String()).text,
            bytes[2] + "|" + bytes[3] + " ; M\xFCller \xC4\xE8\xEB\xE5\xF0 ; " + bytes[4]);

  // The report to the supplier: the receiver of the delivery first, then its sender.
  std::tm now{};
  // tm_year counts from 1900, so 126 is 2026; the month stays 0, which is January.
  now.tm_year = 126;
  now.tm_mday = 1;
  const std::string report =
      ssck::StatusReportText(ssck::ReportKind::Pass, selection.rows[0], selection.rows, now);
  EXPECT_NE(report.find(";\r\n" + bytes[1] + ";\r\n" + bytes[0] + ";\r\n"), std::string::npos);
}

// Both pairs cross the pages, once in each direction, since loading and reading under the same
// page could hide a conversion that merely undoes itself.
INSTANTIATE_TEST_SUITE_P(
    CodePages, KeyDatabaseTextTest,
    testing::Values(std::pair(platform::CodePage::Latin1, platform::CodePage::Windows1251),
                    std::pair(platform::CodePage::Windows1251, platform::CodePage::Latin1)),
    [](const auto& info) {
      return info.param.first == platform::CodePage::Latin1 ? "LoadedLatin1ReadWindows1251"
                                                            : "LoadedWindows1251ReadLatin1";
    });

// A database of an earlier version holds texts stored through the code page of the
// customisation open at the time, Windows-1251 or Latin 1: each reads back as the bytes it was
// stored from, and its keys are found as before.
TEST_F(KeyDatabaseTest, TextsStoredThroughEitherCodePageByAnEarlierVersionReadBackAsTheirBytes) {
  { CKeyDatabase db(DbPath()); }
  {
    RawDatabase raw(QString::fromStdString(DbPath()));
    ASSERT_TRUE(raw.Exec(QString::fromUtf8(
        "INSERT INTO DeliveryFileHeader (FileID, TimeAndDate, Sender, Receiver) VALUES "
        "(1, '2026-12-01 09:30:00', 'Müller ©', 'Дилер № 1'),"
        "(2, '2026-12-02 09:30:00', 'KEYSUP', 'DEALER01')")));
    // Written with plain SQL so that nothing in CKeyDatabase converts the texts on the way in. The
    // first header holds a sender that exists only in Latin 1 and a receiver that exists only in
    // Windows-1251.
    ASSERT_TRUE(raw.Exec(
        "INSERT INTO SSCK (FileID, TEI, SCKN, \"SCK-VN\", SSCK, RSO) VALUES "
        "(1, '100000000000001', '05', '0012', '" +
        QString::fromStdString(Ssck('A')) + "', '" + QString::fromStdString(Rso('1')) +
        "'),"
        "(2, '100000000000002', '06', '0012', '" +
        QString::fromStdString(Ssck('B')) + "', '" + QString::fromStdString(Rso('2')) + "')"));
  }
  CKeyDatabase db(DbPath());
  const RadioKeySelection earlier = db.SelectRadioKeys("100000000000001", "");
  ASSERT_TRUE(earlier.found);
  // The page is found per text, not per row: ü comes back as FC through Latin 1, while № in the
  // receiver of the same header comes back as B9 through Windows-1251.
  EXPECT_EQ(earlier.sender, "M\xFCller \xA9");
  EXPECT_EQ(earlier.receiver, "\xC4\xE8\xEB\xE5\xF0 \xB9 1");
  EXPECT_EQ(db.SelectRadioKeys("100000000000002", "").sender, "KEYSUP");
  EXPECT_TRUE(db.Contains("100000000000001", Ssck('A')));
  // The planted row for radio 100000000000002 holds key B, whereas the delivery brings key C for
  // it, so that one still counts as new.
  EXPECT_EQ(db.AddDelivery(Delivery(DeliveryFileText::ThreeKeys())), 2);  // the third is stored
}

TEST_F(KeyDatabaseTest, RadioKeysComeFromItsNewestDelivery) {
  DeliveryFileText newer = DeliveryFileText::ThreeKeys();
  newer.header[1] = "20261210";
  newer.header[3] = "NEWSUP";
  newer.records = {KeyRecordText("100000000000001", "02", "000002", Ssck('9'), Rso('9')),
                   KeyRecordText("100000000000001", "03", "000002", Ssck('8'), Rso('8')),
                   KeyRecordText("100000000000009", "04", "000002", Ssck('7'), Rso('7'))};
  CKeyDatabase db(DbPath());
  // The newer delivery goes in first, so choosing by load order or by the highest FileID would
  // pick the wrong one; the date in the header has to decide.
  ASSERT_EQ(db.AddDelivery(Delivery(newer)), 3);
  ASSERT_EQ(db.AddDelivery(Delivery(DeliveryFileText::ThreeKeys())), 3);  // older, loaded later

  const RadioKeySelection selection = db.SelectRadioKeys("100000000000001", "");
  ASSERT_TRUE(selection.found);
  EXPECT_EQ(selection.sender, "NEWSUP");
  EXPECT_EQ(selection.receiver, "DEALER01");
  EXPECT_EQ(selection.timeAndDate, "2026-12-10 09:30:00");
  // The older delivery also has two keys for this radio, 05 and 07. Two rows numbered 02 and 03
  // show that the deliveries are not mixed.
  ASSERT_EQ(selection.rows.size(), 2u);
  EXPECT_EQ(selection.rows[0].sckn, "02");
  EXPECT_EQ(selection.rows[0].ssck, Ssck('9'));
  EXPECT_EQ(selection.rows[1].sckn, "03");
  EXPECT_EQ(selection.rows[1].rso, Rso('8'));
  EXPECT_EQ(selection.rows[0].fileId, selection.rows[1].fileId);

  // This radio is absent from the newer delivery, so its key comes from the older one: the newest
  // is chosen per radio, not for the whole database.
  EXPECT_EQ(db.SelectRadioKeys("100000000000002", "").rows.size(), 1u);
  EXPECT_FALSE(db.SelectRadioKeys("999999999999999", "").found);
}

TEST_F(KeyDatabaseTest, RadioKeysAreFoundByItsiWhenOneIsKnown) {
  CKeyDatabase db(DbPath());
  ASSERT_EQ(db.AddDelivery(Delivery(DeliveryFileText::ThreeKeys())), 3);
  RawDatabase raw(QString::fromStdString(DbPath()));
  // An import leaves the ITSI empty, so one is set by hand. The TEI passed below belongs to no
  // stored key, which leaves the ITSI as the sole way to the row.
  ASSERT_TRUE(raw.Exec("UPDATE SSCK SET ITSI = '2620011234567' WHERE TEI = '100000000000002'"));
  const RadioKeySelection selection = db.SelectRadioKeys("000000000000000", "2620011234567");
  ASSERT_EQ(selection.rows.size(), 1u);
  EXPECT_EQ(selection.rows[0].itsi, "2620011234567");
  // An empty ITSI matches no row whose ITSI is empty.
  EXPECT_FALSE(db.SelectRadioKeys("000000000000000", "").found);
}

TEST_F(KeyDatabaseTest, StatusOfAWrittenKeyIsRecorded) {
  CKeyDatabase db(DbPath());
  ASSERT_EQ(db.AddDelivery(Delivery(DeliveryFileText::ThreeKeys())), 3);
  const RadioKeySelection selection = db.SelectRadioKeys("100000000000001", "");
  ASSERT_EQ(selection.rows.size(), 2u);
  db.SetStatus(selection.rows[1].ssckId, 1);
  // A selection is a copy taken at the time of the query, so the new status shows up only after
  // selecting again. The first row's 0 proves that just the one key was changed.
  const RadioKeySelection after = db.SelectRadioKeys("100000000000001", "");
  EXPECT_EQ(after.rows[0].status, 0);
  EXPECT_EQ(after.rows[1].status, 1);
  // With three keys stored no row has this id, and that is reported as an error instead of passing
  // as an update of nothing.
  EXPECT_THROW(db.SetStatus(999, 1), CKeyDatabaseError);
}

TEST_F(KeyDatabaseTest, ADatabaseThatCannotBeOpenedIsReported) {
  EXPECT_THROW(CKeyDatabase(dir.filePath("missing/SSCK.db").toStdString()), CKeyDatabaseError);
  // SQLite opens such a file without complaint and rejects it at the first statement that reads
  // it, so the constructor has to notice that too. The text must not be empty, because an empty
  // file is accepted as a new database.
  std::ofstream(DbPath()) << "not a database, but a text file of some length to be sure of it\n";
  // The braces matter: with parentheses this statement would declare a function named DbPath and
  // open nothing.
  EXPECT_THROW(CKeyDatabase{DbPath()}, CKeyDatabaseError);
  // The destructor does not run for an object whose constructor throws, so the constructor itself
  // has to remove the connection it registered.
  EXPECT_TRUE(QSqlDatabase::connectionNames().isEmpty());
}

}  // namespace
