/*
 * Loads a chosen key delivery file into the key database in two passes: the first counts the keys
 * already stored, the second adds the delivery. Between them the user is told that nothing is new
 * or is asked whether to add the rest. Errors from the file or the database end the load in a
 * message box.
 */
#include "app/LoadSsckFile.h"

#include <QFileDialog>

#include "app/LoadProgressDlg.h"
#include "app/Message.h"
#include "radio/keys/SsckDeliveryFile.h"
#include "radio/keys/qt/KeyDatabase.h"

namespace {

constexpr char kDuplicatesCaption[] = "Duplicates";

std::string ChooseDeliveryFile(QWidget* parent) {
  return QFileDialog::getOpenFileName(parent, "Open", QString(), "Varnok SCK Material (*)")
      .toStdString();
}

}  // namespace

CLoadSsckFile::CLoadSsckFile(QWidget* parent, std::string installationDir)
    : m_parent(parent),
      m_installationDir(std::move(installationDir)),
      m_chooseFile(ChooseDeliveryFile) {}

void CLoadSsckFile::OnLoadSsckFile() {
  const std::string path = m_chooseFile(m_parent);
  // A cancelled file dialog gives an empty path.
  if (path.empty()) return;
  try {
    Load(path);
  } catch (const CDeliveryFileError& error) {
    CMessage::Critical(error.what());
  } catch (const CKeyDatabaseError& error) {
    CMessage::Critical(error.what());
  }
}

void CLoadSsckFile::Load(const std::string& path) {
  // The file is checked whole before the database is opened (and created on first use).
  CSsckDeliveryFile file;
  file.Read(path);
  CKeyDatabase database(CKeyDatabase::PathIn(m_installationDir));
  const int count = file.GetKeyCount();
  const auto percentOf = [count](int done) {
    // The product is formed in 64 bits, so a large count cannot overflow it. 1 of 3 gives 33, and
    // an empty file gives 100 instead of dividing by zero.
    return count ? static_cast<int>(done * 100LL / count) : 100;
  };

  int found = 0;
  {
    // The block ends the progress window before a message box follows, which also enables the
    // parent again.
    CLoadProgressDlg progress(m_parent, "Checking for Duplicates");
    found = database.CountStored(file, [&](int done) { progress.SetPos(percentOf(done)); });
  }
  // The test for a count above 0 keeps an empty file, where 0 equals 0, from being reported as
  // already stored.
  if (count > 0 && found == count) {
    CMessage::Info("All " + std::to_string(count) + " ITSI-SCKN Keys are already in the database !",
                   mb::OK, kDuplicatesCaption);
    return;
  }
  // With 3 of 10 keys stored, the box offers to add 7. With none stored there is no question.
  if (found > 0 &&
      CMessage::Info(std::to_string(found) + " ITSI-SCKN Keys out of " + std::to_string(count) +
                         " are already in the database !\nDo you want to add the " +
                         std::to_string(count - found) + " new ITSI-SCKN Keys",
                     mb::OKCANCEL, kDuplicatesCaption) != IDOK)
    return;

  int added = 0;
  {
    CLoadProgressDlg progress(m_parent, "Adding New Keys");
    // The whole file is handed over, stored keys included; the closing message reports the number
    // this call returns, not count minus found.
    added = database.AddDelivery(file, [&](int done) { progress.SetPos(percentOf(done)); });
  }
  CMessage::Info(std::to_string(added) + " Keys have been added to the database", mb::OK,
                 "Add Keys");
}
