#include "radio/keys/qt/KeyDatabase.h"

#include "platform/CodePage.h"
#include "platform/FileCreation.h"
#include "platform/FileWriteFailure.h"
#include "radio/keys/SsckDeliveryFile.h"
#include "radio/keys/qt/KeySchema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>
#include <string_view>

namespace {

// The texts are the delivery's own bytes, whatever customisation is open when they are stored
// or read: each byte is kept as its Windows-1251 character (every byte has one). An earlier
// version stored them through the open customisation's code page, Windows-1251 or Latin 1;
// reading gives each character the byte of whichever of the two holds it, which is the byte it
// was stored from in either case.
QString StoredText(std::string_view bytes) {
  return QString::fromStdU16String(platform::Cp1251ToUcs2(bytes));
}

// A letter neither code page holds was written by something else than this program: the text
// is refused rather than read as another.
std::string BytesOf(const QString& text) {
  platform::Narrowed<std::string> bytes = platform::ToEitherCodePage(text.toStdU16String());
  if (!bytes.IsWhole())
    throw CKeyDatabaseError("The key database holds a text with letters the program cannot read: " +
                            platform::NamedLettersUtf8(bytes.notKept));
  return std::move(bytes.text);
}

// The columns every key selection reads, in the order KeyRow takes them.
constexpr const char* kRowColumns =
    "TimeAndDate, Sender, Receiver, TEI, ITSI, SCKN, \"SCK-VN\", SSCK, RSO, Status, FileID, SSCKID";

// The key rows of one radio: by TEI, or by ITSI when the radio's ITSI is known.
constexpr const char* kRadioMatch = "(TEI = ? OR (? <> '' AND ITSI = ?))";

std::string Text(const QSqlQuery& query, int column) {
  return BytesOf(query.value(column).toString());
}

SsckKeyRow KeyRow(const QSqlQuery& query) {
  SsckKeyRow row;
  row.timeAndDate = Text(query, 0);
  row.sender = Text(query, 1);
  row.receiver = Text(query, 2);
  row.tei = Text(query, 3);
  row.itsi = Text(query, 4);
  row.sckn = Text(query, 5);
  row.sckVn = Text(query, 6);
  row.ssck = Text(query, 7);
  row.rso = Text(query, 8);
  row.status = query.value(9).toInt();
  row.fileId = query.value(10).toLongLong();
  row.ssckId = query.value(11).toLongLong();
  return row;
}

// The schema's statements one by one (the driver runs one per call), without the comments.
QStringList SchemaStatements() {
  QString code;
  for (const QString& line : QString::fromUtf8(ssck::KeyDatabaseSchema()).split('\n'))
    code += line.left(line.indexOf("--")) + '\n';
  QStringList statements;
  for (const QString& statement : code.split(';'))
    if (!statement.trimmed().isEmpty()) statements << statement;
  return statements;
}

}  // namespace

CKeyDatabase::CKeyDatabase(const std::string& path) {
  // The keys are readable by the file's owner only. SQLite gives its journal and write-ahead
  // files the database's own bits, so the file is made before SQLite would make it 0644 (where
  // a symbolic link of that name leads to no file yet, where it leads), and a database (or a
  // file SQLite left beside it) that an earlier installation left readable by others is
  // narrowed before any key is written into it. A name that holds a folder or a device (itself
  // or through a link) is refused before anything changes, its mode included.
  const auto refuse = [](const std::string& file, std::error_code error,
                         const std::string& failure) {
    const std::string notAFile = platform::DescribeNotRegularFile(file, error);
    throw CKeyDatabaseError(notAFile.empty() ? failure + error.message()
                                             : "The key database " + notAFile +
                                                   ": it is left as it is, and no key is read "
                                                   "or stored.");
  };
  if (const std::error_code error = platform::CreateFileIfMissing(path))
    refuse(path, error, "The key database " + path + " could not be opened: ");
  for (const char* sideFile : {"", "-journal", "-wal", "-shm"})
    if (const std::error_code error = platform::RestrictToOwner(path + sideFile))
      refuse(path + sideFile, error,
             "The key database file " + path + sideFile +
                 " could not be made readable by its owner only: ");
  static std::atomic<int> connections{0};
  m_connection = QString("SSCK.db %1").arg(++connections);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", m_connection);
    db.setDatabaseName(QString::fromStdString(path));
    if (!db.open()) {
      const QString report = db.lastError().text();
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(m_connection);
      throw CKeyDatabaseError("The key database " + path +
                              " could not be opened: " + report.toStdString());
    }
  }
  try {
    CreateTables();
  } catch (...) {
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
    throw;
  }
}

CKeyDatabase::~CKeyDatabase() {
  QSqlDatabase::database(m_connection, false).close();
  QSqlDatabase::removeDatabase(m_connection);
}

void CKeyDatabase::Fail(const QString& what, const QString& report) const {
  throw CKeyDatabaseError(
      QString("The key database could not %1: %2").arg(what, report).toStdString());
}

QSqlQuery CKeyDatabase::Run(const QString& what, const QString& statement,
                            std::initializer_list<QVariant> values) const {
  QSqlQuery query(QSqlDatabase::database(m_connection, false));
  bool ok = query.prepare(statement);
  for (const QVariant& value : values) query.addBindValue(value);
  if (!ok || !query.exec()) Fail(what, query.lastError().text());
  return query;
}

void CKeyDatabase::CreateTables() {
  QSqlDatabase db = QSqlDatabase::database(m_connection, false);
  if (!db.transaction()) Fail("be read", db.lastError().text());
  for (const QString& statement : SchemaStatements()) {
    QSqlQuery query(db);
    if (!query.exec(statement)) {
      const QString report = query.lastError().text();
      db.rollback();
      Fail("be read", report);
    }
  }
  if (!db.commit()) Fail("be read", db.lastError().text());
}

bool CKeyDatabase::Contains(const std::string& tei, const std::string& ssck) {
  return Run("look up a key", "SELECT 1 FROM SSCK WHERE TEI = ? AND SSCK = ? LIMIT 1",
             {StoredText(tei), StoredText(ssck)})
      .next();
}

int CKeyDatabase::CountStored(const CSsckDeliveryFile& file, const Progress& progress) {
  int stored = 0, done = 0;
  for (const ssck::KeyRecord& record : file.GetRecords()) {
    if (Contains(record.tei, record.ssck)) ++stored;
    if (progress) progress(++done);
  }
  return stored;
}

int CKeyDatabase::AddDelivery(const CSsckDeliveryFile& file, const Progress& progress) {
  QSqlDatabase db = QSqlDatabase::database(m_connection, false);
  if (!db.transaction()) Fail("add keys", db.lastError().text());
  int added = 0;
  try {
    const QSqlQuery header =
        Run("add the delivery's header",
            "INSERT INTO DeliveryFileHeader (Infocode, TimeAndDate, Sender, Receiver, BatchNo, "
            "ThreeFieldInfo, NoOfFields) VALUES (0, ?, ?, ?, ?, ?, ?)",
            {QString::fromStdString(file.GetTimeAndDate().IsoText()), StoredText(file.GetSender()),
             StoredText(file.GetReceiver()), StoredText(file.GetBatchNumber()),
             StoredText(file.GetThreeFieldInfo()), file.GetKeyCount()});
    const QVariant fileId = header.lastInsertId();

    int done = 0;
    for (const ssck::KeyRecord& record : file.GetRecords()) {
      if (!Contains(record.tei, record.ssck)) {
        Run("add a key",
            "INSERT INTO SSCK (FileID, ITSI, RSO, SCKN, \"SCK-VN\", SSCK, Status, TEI) "
            "VALUES (?, '', ?, ?, ?, ?, 0, ?)",
            {fileId, StoredText(record.rso), StoredText(record.sckn), StoredText(record.sckVn),
             StoredText(record.ssck), StoredText(record.tei)});
        ++added;
      }
      if (progress) progress(++done);
    }
    // A delivery whose keys were all stored already leaves no header behind.
    if (added == 0) {
      db.rollback();
      return 0;
    }
    if (!db.commit()) Fail("add keys", db.lastError().text());
  } catch (...) {
    db.rollback();
    throw;
  }
  return added;
}

RadioKeySelection CKeyDatabase::SelectRadioKeys(const std::string& tei, const std::string& itsi) {
  const QString teiText = StoredText(tei), itsiText = StoredText(itsi);
  QSqlQuery newest = Run("select the radio's keys",
                         QString("SELECT FileID FROM FileHeaderAndSSCKs WHERE %1 "
                                 "ORDER BY TimeAndDate DESC, FileID DESC LIMIT 1")
                             .arg(kRadioMatch),
                         {teiText, itsiText, itsiText});
  RadioKeySelection selection;
  if (!newest.next()) return selection;

  QSqlQuery rows =
      Run("select the radio's keys",
          QString("SELECT %1 FROM FileHeaderAndSSCKs WHERE FileID = ? AND %2 ORDER BY SSCKID")
              .arg(kRowColumns, kRadioMatch),
          {newest.value(0), teiText, itsiText, itsiText});
  while (rows.next()) selection.rows.push_back(KeyRow(rows));
  if (selection.rows.empty()) return selection;
  selection.found = true;
  selection.timeAndDate = selection.rows.front().timeAndDate;
  selection.sender = selection.rows.front().sender;
  selection.receiver = selection.rows.front().receiver;
  return selection;
}

void CKeyDatabase::SetStatus(long long ssckId, int status) {
  const QSqlQuery query = Run("record the key's status",
                              "UPDATE SSCK SET Status = ? WHERE SSCKID = ?", {status, ssckId});
  if (query.numRowsAffected() != 1)
    Fail("record the key's status", QString("key %1 is not stored").arg(ssckId));
}
