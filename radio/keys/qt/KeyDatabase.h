#pragma once
// The key-material database SSCK.db in the installation directory: the keys of every delivery
// file loaded, with their delivery's header and whether each was written into a radio. The
// database and its tables are created on first use. Every statement binds its values, so no
// text from a file or a radio can change what a statement does. Texts go in and come back as
// the delivery's own bytes, whichever customisation (and so code page) is open.

#include "radio/keys/SsckKeyRow.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

class CSsckDeliveryFile;

// A database failure: the database's own report.
class CKeyDatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The keys of the newest delivery for one radio, in the order they were stored.
struct RadioKeySelection {
  bool found = false;
  std::string timeAndDate;  // of the delivery, "YYYY-MM-DD HH:MM:SS"
  std::string sender;
  std::string receiver;
  std::vector<SsckKeyRow> rows;
};

class CKeyDatabase {
 public:
  // Receives the number of records dealt with so far.
  using Progress = std::function<void(int done)>;

  static std::string PathIn(const std::string& installationDir) {
    return installationDir + "SSCK.db";
  }

  // Opens the database at `path`, creating it and its tables when they are missing. The
  // database and SQLite's files beside it are made readable by their owner only.
  explicit CKeyDatabase(const std::string& path);
  ~CKeyDatabase();
  CKeyDatabase(const CKeyDatabase&) = delete;
  CKeyDatabase& operator=(const CKeyDatabase&) = delete;

  // True when a key row holds this TEI and SSCK.
  bool Contains(const std::string& tei, const std::string& ssck);

  // How many of the file's records are stored already.
  int CountStored(const CSsckDeliveryFile& file, const Progress& progress = {});

  // Adds the file's header and every record not stored yet, all or nothing: a failure part-way
  // leaves the database as it was. Returns the number of keys added.
  int AddDelivery(const CSsckDeliveryFile& file, const Progress& progress = {});

  // The keys for the radio with this TEI (or this ITSI when it is not empty) from the newest
  // delivery that holds any.
  RadioKeySelection SelectRadioKeys(const std::string& tei, const std::string& itsi);

  // Records whether a key was written into a radio (1) or not (0).
  void SetStatus(long long ssckId, int status);

 private:
  void CreateTables();
  // Runs a statement with its values bound in order; a failure throws, naming `what` was done.
  QSqlQuery Run(const QString& what, const QString& statement,
                std::initializer_list<QVariant> values) const;
  [[noreturn]] void Fail(const QString& what, const QString& report) const;

  QString m_connection;
};
