// qvssckdb: creates the key-material database SSCK.db in an installation directory.
//
//   qvssckdb DIRECTORY
//
// A database that is there already keeps its keys; only missing tables are added.

#include "radio/keys/qt/KeyDatabase.h"

#include <QCoreApplication>

#include <iostream>
#include <string>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2 || argv[1][0] == '-') {
    std::cerr << "usage: qvssckdb DIRECTORY\n";
    return 2;
  }
  std::string directory = argv[1];
  if (directory.back() != '/') directory += '/';
  try {
    CKeyDatabase database(CKeyDatabase::PathIn(directory));
  } catch (const CKeyDatabaseError& error) {
    std::cerr << "qvssckdb: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
