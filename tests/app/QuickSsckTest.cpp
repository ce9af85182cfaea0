// Quick SSCK delivery with the real main frame offscreen against the simulated radio: the radio's
// TEI selects its keys in the installation's key database, UPDATE writes them, and the key
// database and the status reports say which keys the radio took.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTreeWidget>

#include <fstream>
#include <regex>
#include <sstream>

#include "SimRadioFrameFixture.h"
#include "app/FrameCommands.h"
#include "app/FrameKeyCommands.h"
#include "app/FrameSession.h"
#include "app/SsckDownloadDlg.h"
#include "app/core/CommandIds.h"
#include "model/RawText.h"
#include "radio/keys/SsckDeliveryFile.h"
#include "radio/keys/qt/KeyDatabase.h"
#include "tests/app/DialogScript.h"
#include "tests/radio/keys/DeliveryFileText.h"
#include "tests/sim/SimKeyReceiver.h"

namespace {

using namespace sim_frame;
using keytest::KeyRecordText;
using keytest::Rso;
using keytest::Ssck;

constexpr char kRadioTei[] = "123456789012345";
// The radio's answer to a read of 960: the TEI's 15 digits, one nibble each.
const Bytes kTeiReply = {0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x5F};

class QuickSsckTest : public SimRadioFrameTest {
 protected:
  void SetUp() override {
    SimRadioFrameTest::SetUp();
    stage = dir.path().toStdString() + "/";
    customisation->SetReadReply(960, sim::SimReply::Ok(kTeiReply));
    for (const auto code :
         {radio::MSG_ENTER_ENGINEERING_MODE, radio::MSG_PREPARE_DOWNLOAD, radio::MSG_REBOOT})
      radio.SetReply(code, sim::SimReply::Ok());
    keys.InstallOn(radio);
  }

  // Loads a delivery for the radio (keys 5, 7 and 31) and another radio into the key database,
  // and a row the supplier's file could not carry: key number 20 (hexadecimal), beyond the
  // radio's 32 keys.
  void StageKeys() {
    keytest::DeliveryFileText text;
    text.records = {KeyRecordText(kRadioTei, "05", "0X0012", Ssck('A'), Rso('1')),
                    KeyRecordText(kRadioTei, "07", "000018", Ssck('B'), Rso('2')),
                    KeyRecordText(kRadioTei, "0x1f", "0x12", Ssck('C'), Rso('3')),
                    KeyRecordText("100000000000002", "03", "000001", Ssck('D'), Rso('4'))};
    keytest::WriteFile(stage + "delivery.txt", text.Text());
    CSsckDeliveryFile file;
    file.Read(stage + "delivery.txt");
    CKeyDatabase database(CKeyDatabase::PathIn(stage));
    ASSERT_EQ(database.AddDelivery(file), 4);
    Sql("INSERT INTO SSCK (FileID, ITSI, RSO, SCKN, \"SCK-VN\", SSCK, Status, TEI) "
        "SELECT FileID, '', '" +
        Rso('5') + "', '20', '0001', '" + Ssck('E') +
        "', 0, TEI "
        "FROM SSCK WHERE SCKN = '05'");
  }

  // Runs `statement` on the key database; the rows of its first two columns as "a/b".
  std::vector<std::string> Sql(const std::string& statement) {
    std::vector<std::string> rows;
    {
      QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "quick ssck test");
      db.setDatabaseName(QString::fromStdString(CKeyDatabase::PathIn(stage)));
      EXPECT_TRUE(db.open());
      QSqlQuery query(db);
      EXPECT_TRUE(query.exec(QString::fromStdString(statement))) << statement;
      while (query.next())
        rows.push_back(query.value(0).toString().toStdString() + "/" +
                       query.value(1).toString().toStdString());
    }
    QSqlDatabase::removeDatabase("quick ssck test");
    return rows;
  }

  // File > Quick SSCK delivery, enabled while the radio is connected and nothing runs.
  void TriggerQuickSsck() {
    QAction* action = frame->Commands().Action(cmd::QuickSsckDelivery);
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
  }

  int CodeCount(std::uint8_t code) const {
    int n = 0;
    for (const sim::SimRequest& request : radio.Requests()) n += request.code == code;
    return n;
  }

  // The key numbers of the 6001 writes the radio received, in order.
  std::vector<int> KeyWrites() const {
    std::vector<int> written;
    for (const sim::SimRequest& request : radio.Requests())
      if (request.code == radio::MSG_WRITE_PARAMETER && request.data.size() > 2 &&
          (request.data[0] << 8 | request.data[1]) == 6001)
        written.push_back(request.data[2]);
    return written;
  }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Checks a status report's layout and CRC; its fields after the date and time.
  static std::vector<std::string> ReportFields(const std::string& text) {
    std::vector<std::string> fields;
    std::string covered;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
      const std::string line = text.substr(at, end - at);
      EXPECT_EQ(line.back(), ';') << line;
      covered += line;
      fields.push_back(line.substr(0, line.size() - 1));
    }
    EXPECT_EQ(text.substr(at), keytest::CrcLine(covered)) << "the last line is the CRC";
    EXPECT_GE(fields.size(), 3u);
    if (fields.size() < 3) return {};
    EXPECT_TRUE(std::regex_match(fields[1], std::regex("20[0-9]{6}"))) << fields[1];
    EXPECT_TRUE(std::regex_match(fields[2], std::regex("[0-9]{6}"))) << fields[2];
    fields.erase(fields.begin() + 1, fields.begin() + 3);
    return fields;
  }

  std::string stage;
  sim::SimKeyReceiver keys;
};

TEST_F(QuickSsckTest, TheRadiosKeysAreWrittenAndTheReportsSayWhichItTook) {
  StageKeys();
  keys.FailKey(7);
  Connect();

  std::vector<QString> shownKeys;
  DialogScript script;
  script.Then<CSsckDownloadDlg>([&](CSsckDownloadDlg& dialog) {
    for (int key = 0; key < dialog.KeyList()->topLevelItemCount(); ++key)
      if (!dialog.KeyList()->topLevelItem(key)->text(1).isEmpty())
        shownKeys.push_back(dialog.KeyList()->topLevelItem(key)->text(0));
    EXPECT_EQ(dialog.findChild<QLabel*>("radioTei")->text(), kRadioTei);
    dialog.findChild<QPushButton*>("update")->click();
  });
  TriggerQuickSsck();
  ASSERT_TRUE(WaitUntil([&] { return CodeCount(radio::MSG_REBOOT) == 1; }));
  ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
  EXPECT_TRUE(script.Finished());

  EXPECT_EQ(shownKeys, (std::vector<QString>{"5", "7", "31"}));
  EXPECT_EQ(KeyWrites(), (std::vector<int>{5, 7, 31})) << "key 20 (hexadecimal) is never sent";
  const std::map<int, Bytes> taken = keys.Keys();
  ASSERT_EQ(taken.size(), 2u);
  Bytes key5 = {2};
  key5.insert(key5.end(), 15, 0xAA);
  key5.insert(key5.end(), {0x00, 0x12});
  key5.insert(key5.end(), 10, 0x11);
  EXPECT_EQ(taken.at(5), key5);
  EXPECT_EQ(taken.count(31), 1u);
  EXPECT_EQ(keys.CompletedTransfers(), 1);
  EXPECT_EQ(keys.WritesOutsideTransfer(), 0);

  EXPECT_EQ(Sql(std::string("SELECT SCKN, Status FROM SSCK WHERE TEI = '") + kRadioTei +
                "' ORDER BY SSCKID"),
            (std::vector<std::string>{"05/1", "07/0", "1F/1", "20/0"}));
  EXPECT_EQ(Sql("SELECT SCKN, Status FROM SSCK WHERE TEI = '100000000000002'"),
            std::vector<std::string>{"03/0"});

  EXPECT_EQ(ReportFields(ReadFile(stage + "PASS.SSR")),
            (std::vector<std::string>{"1,1", "DEALER01", "KEYSUP", "1", "121", ";;;;;;;", "2",
                                      "0x,0x05,0x0012,0x" + Ssck('A') + ",0x" + Rso('1'),
                                      "0x,0x1F,0x0012,0x" + Ssck('C') + ",0x" + Rso('3')}));
  EXPECT_EQ(ReportFields(ReadFile(stage + "FAIL.SSR")),
            (std::vector<std::string>{"1,1", "DEALER01", "KEYSUP", "1", "122", ";;;;;;;", "2",
                                      "0x,0x07,0x0012,0x" + Ssck('B') + ",0x" + Rso('2'),
                                      "0x,0x20,0x0001,0x" + Ssck('E') + ",0x" + Rso('5')}));
  EXPECT_TRUE(Texts().empty()) << Texts().front();
}

TEST_F(QuickSsckTest, ARadioWithoutKeysIsToldSoAndNothingIsWritten) {
  Connect();
  DialogScript script;
  // The dialog closes itself after its warning; the user does nothing.
  script.ThenWhen<CSsckDownloadDlg>([](CSsckDownloadDlg&) { return false; });
  TriggerQuickSsck();
  ASSERT_TRUE(WaitUntil([&] { return Texts().size() == 1; }));
  ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
  EXPECT_EQ(Texts(), std::vector<std::string>{"No SSCK Key Found for Connected Terminal"});
  EXPECT_EQ(Count(ReadOf(960)), 1);
  EXPECT_TRUE(KeyWrites().empty());
  EXPECT_EQ(CodeCount(radio::MSG_SSCK_TRANSFER), 0);
  EXPECT_FALSE(std::filesystem::exists(stage + "PASS.SSR"));
}

// The security pages' key request is refused without a radio (with the message), for a key
// beyond 31 and while another operation runs. (What the key and security chains send, and their
// refusals at the engine, are tested against the session engine in virtual time.)
TEST_F(QuickSsckTest, TheSecurityPagesKeyRequestIsRefusedWhenItCannotRun) {
  CFrameKeyCommands& commands = frame->RadioSession().KeyCommands();
  EXPECT_EQ(commands.OnProgramSsckKey(3), 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Programmer unable to communicate with radio."});
  Connect();
  messages.shown.clear();
  const std::size_t requests = radio.Requests().size();
  EXPECT_EQ(commands.OnProgramSsckKey(32), 0);
  EXPECT_EQ(commands.OnProgramSsckKey(-1), 0);
  frame->OpenProgressDialog("Another operation", false);
  EXPECT_EQ(commands.OnProgramSsckKey(3), 0);
  frame->CloseProgressDialog();
  EXPECT_TRUE(Idle());
  EXPECT_EQ(frame->Session().NextStep(), 93) << "nothing was started";
  EXPECT_EQ(radio.Requests().size(), requests);
  EXPECT_TRUE(Texts().empty()) << Texts().front();
}

}  // namespace
