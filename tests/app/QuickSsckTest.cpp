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

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <utility>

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

  // The radio's keys in the key database with their statuses, "05/1 07/0 ...".
  std::string KeyStatuses() {
    std::string statuses;
    for (const std::string& row : Sql(std::string("SELECT SCKN, Status FROM SSCK WHERE TEI = '") +
                                      kRadioTei + "' ORDER BY SSCKID"))
      statuses += row + " ";
    return statuses;
  }

  // The key numbers a status report lists, from its fields "0x<ITSI>,0x<SCKN>,...".
  std::vector<std::string> ReportedKeys(const std::string& report) {
    const std::vector<std::string> fields = ReportFields(ReadFile(stage + report));
    std::vector<std::string> listed;
    for (std::size_t field = 7; field < fields.size(); ++field) {
      const std::string& row = fields[field];
      const std::size_t sckn = row.find(",0x") + 3;
      listed.push_back(row.substr(sckn, row.find(',', sckn) - sckn));
    }
    EXPECT_EQ(fields.at(6), std::to_string(listed.size()));
    return listed;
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

// The key database refuses every key's status. The delivery goes on, and the user hears of it
// once, even when another status is stored while the message is still open (as the end of a
// delivery the link lost stores the rows left).
TEST_F(QuickSsckTest, AKeyDatabaseThatRefusesTheStatusesIsReportedOnce) {
  StageKeys();
  Sql("CREATE TRIGGER refuse BEFORE UPDATE ON SSCK BEGIN SELECT RAISE(ABORT, 'refused'); END");
  Connect();
  bool storedWhileOpen = false;
  CMessage::SetPresenter([&](CMessage::Kind kind, const std::string& text, unsigned flags) -> int {
    messages.shown.push_back({kind, text, flags});
    if (!std::exchange(storedWhileOpen, true)) {
      SsckKeyRow row;
      row.ssckId = 1;
      frame->RadioSession().KeyCommands().StoreKeyStatus(row);
    }
    return IDOK;
  });
  DialogScript script;
  script.Then<CSsckDownloadDlg>(
      [](CSsckDownloadDlg& dialog) { dialog.findChild<QPushButton*>("update")->click(); });
  TriggerQuickSsck();
  ASSERT_TRUE(WaitUntil([&] { return CodeCount(radio::MSG_REBOOT) == 1 && Idle(); }));
  // The fixture's recorder again, for what the end of the test shows.
  CMessage::SetPresenter([this](CMessage::Kind kind, const std::string& text, unsigned flags) {
    messages.shown.push_back({kind, text, flags});
    return IDOK;
  });
  EXPECT_TRUE(storedWhileOpen);
  EXPECT_EQ(KeyWrites(), (std::vector<int>{5, 7, 31}));
  ASSERT_EQ(Texts().size(), 1u) << Texts().back();
  EXPECT_NE(Texts().front().find("could not record the key's status"), std::string::npos)
      << Texts().front();
}

// The program is closed while the radio works on the first key of a delivery, after an earlier
// delivery of the same keys was reported whole: the key database and both reports say what the
// radio acknowledged in this delivery (none of its keys), and no earlier PASS.SSR is left to
// claim them delivered.
TEST_F(QuickSsckTest, ClosingTheProgramDuringADeliveryRecordsWhatTheRadioAcknowledged) {
  StageKeys();
  Connect();
  for (const bool closed : {false, true}) {
    if (closed)
      radio.CutOffAfter(radio::MSG_WRITE_PARAMETER, sim::SimRadio::CutOff::Silence,
                        std::chrono::seconds(60), {0x17, 0x71, 0x05});
    const std::size_t writes = KeyWrites().size();
    DialogScript script;
    script.Then<CSsckDownloadDlg>(
        [](CSsckDownloadDlg& dialog) { dialog.findChild<QPushButton*>("update")->click(); });
    TriggerQuickSsck();
    if (closed) {
      ASSERT_TRUE(WaitUntil([&] { return KeyWrites().size() == writes + 1; }));
      Doc().SetModifiedFlag(false);
      EXPECT_TRUE(frame->close());
    } else {
      // The radio restarts after the delivery; the command is back once it has been read again.
      ASSERT_TRUE(WaitUntil([&] {
        return CodeCount(radio::MSG_REBOOT) == 1 && Idle() &&
               frame->Commands().Action(cmd::QuickSsckDelivery)->isEnabled();
      }));
      ASSERT_EQ(ReportedKeys("PASS.SSR"), (std::vector<std::string>{"05", "07", "1F"}));
    }
    EXPECT_TRUE(script.Finished());
  }
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         "Closing the program stopped the SSCK key delivery.\nSSCK Delivery "
                         "Unsuccessful: the radio acknowledged none of its keys: all 4 are "
                         "recorded as not delivered. Run Quick SSCK delivery again once the radio "
                         "is connected."});
  EXPECT_EQ(KeyStatuses(), "05/0 07/0 1F/0 20/0 ");
  EXPECT_FALSE(std::filesystem::exists(stage + "PASS.SSR"));
  EXPECT_EQ(ReportedKeys("FAIL.SSR"), (std::vector<std::string>{"05", "07", "1F", "20"}));
}

// Commands that need the connected radio and no running operation.
constexpr std::array kRadioCommands = {cmd::QuickSsckDelivery, cmd::UploadCustomisation,
                                       cmd::DownloadCustomisation};

// The radio is cut off in the middle of a delivery, switched off and on or unplugged and plugged
// in again. Nothing of the delivery is sent again (a radio that was off has lost its
// preparation); the user is told which keys the radio may hold, the key database and the
// reports name only the keys it acknowledged, and once it is back the radio is read again, the
// presence check runs and the commands are there.
struct CutOffCase {
  const char* name;
  sim::SimRadio::CutOff how;
  std::uint8_t key;     // the radio is cut off once it has taken this key's write
  const char* mayHold;  // what the user is told
  const char* statuses;
  std::vector<std::string> passed;  // the keys PASS.SSR lists, and those FAIL.SSR lists
  std::vector<std::string> failed;
};

class QuickSsckCutOffTest : public QuickSsckTest, public testing::WithParamInterface<CutOffCase> {
 protected:
  using CutOff = sim::SimRadio::CutOff;

  void SetUp() override {
    QuickSsckTest::SetUp();
    StageKeys();
    // The program opens the radio by a name of its own, as a USB adapter's by-id name, which
    // goes and comes back with the adapter.
    const std::string adapter = stage + "radio-adapter";
    radio.KeepDeviceLink(adapter);
    frame->RadioSession().Comms().SetPortSettings({1, 115200, adapter});
    Connect();
  }

  // UPDATE in the key dialog; the radio is cut off once it has taken key `key`'s write, and is
  // back a moment later.
  void DeliverCutAtKey(std::uint8_t key, CutOff how) {
    ssckReads = Count(ReadOf(6001));
    radio.CutOffAfter(radio::MSG_WRITE_PARAMETER, how, std::chrono::milliseconds(300),
                      {0x17, 0x71, key});
    // A radio silent after it took the write never answers it: the link gives the write up
    // (sooner than in its 40 s here) and closes.
    if (how == CutOff::Silence) frame->RadioSession().Comms().SetReplyTimeout(1000);
    script.emplace().Then<CSsckDownloadDlg>(
        [](CSsckDownloadDlg& dialog) { dialog.findChild<QPushButton*>("update")->click(); });
    TriggerQuickSsck();
    // The presence check's timer is the one that tries a port that went away again; it starts no
    // check while the delivery runs.
    ASSERT_TRUE(WaitUntil([&] { return script->Finished(); }));
    frame->RadioSession().Engine().SetPollInterval(100);
  }

  // Back: read again, idle, the presence check answered and the commands there; after the write
  // the radio was cut off at, it was only read.
  void ExpectBackAndNothingWrittenAgain(std::uint8_t key) {
    ASSERT_TRUE(WaitUntil([&] { return Count(ReadOf(6001)) > ssckReads && Idle(); }));
    const int hardwareCodeReads = Count(ReadOf(901));
    ASSERT_TRUE(WaitUntil([&] {
      frame->RadioSession().Engine().PollRadio();
      return Count(ReadOf(901)) > hardwareCodeReads;
    }));
    EXPECT_TRUE(WaitUntil([&] {
      return Idle() && std::all_of(kRadioCommands.begin(), kRadioCommands.end(), [&](int command) {
               return frame->Commands().Action(command)->isEnabled();
             });
    }));
    const std::vector<sim::SimRequest> requests = radio.Requests();
    const auto cut = std::find_if(requests.rbegin(), requests.rend(), [&](const auto& request) {
      return request.code == radio::MSG_WRITE_PARAMETER && request.data.size() > 2 &&
             Bytes(request.data.begin(), request.data.begin() + 3) == Bytes{0x17, 0x71, key};
    });
    ExpectOnlyReadsSince(static_cast<std::size_t>(requests.rend() - cut));
    EXPECT_EQ(keys.CompletedTransfers(), 0);
  }

  std::optional<DialogScript> script;  // its timer needs the application, made by SetUp
  int ssckReads = 0;
};

// The radio is switched off once it has taken key 1F and on again; or it goes silent, or its
// cable is pulled, once it has taken key 07, and is back a moment later.
const CutOffCase kCutOffCases[] = {
    {"PowerCycle",
     sim::SimRadio::CutOff::PowerCycle,
     0x1F,
     "the radio may hold keys 5 and 7, which it acknowledged and which the key database and "
     "PASS.SSR record as delivered; the other 2 are recorded as not delivered (FAIL.SSR).",
     "05/1 07/1 1F/0 20/0 ",
     {"05", "07"},
     {"1F", "20"}},
    {"Silence",
     sim::SimRadio::CutOff::Silence,
     0x07,
     "the radio may hold key 5, which it acknowledged and which the key database and PASS.SSR "
     "record as delivered; the other 3 are recorded as not delivered (FAIL.SSR).",
     "05/1 07/0 1F/0 20/0 ",
     {"05"},
     {"07", "1F", "20"}},
    {"Unplug",
     sim::SimRadio::CutOff::Unplug,
     0x07,
     "the radio may hold key 5, which it acknowledged and which the key database and PASS.SSR "
     "record as delivered; the other 3 are recorded as not delivered (FAIL.SSR).",
     "05/1 07/0 1F/0 20/0 ",
     {"05"},
     {"07", "1F", "20"}},
};

TEST_P(QuickSsckCutOffTest, ADeliveryCutOffIsNotWrittenAgainAndReportsOnlyTheKeysTaken) {
  const CutOffCase& c = GetParam();
  DeliverCutAtKey(c.key, c.how);
  ExpectBackAndNothingWrittenAgain(c.key);

  EXPECT_EQ(Texts(),
            std::vector<std::string>{
                std::string("The link to the radio was lost during the SSCK key "
                            "delivery.\nSSCK Delivery Unsuccessful: ") +
                c.mayHold + " Run Quick SSCK delivery again once the radio is connected."});
  EXPECT_EQ(keys.Keys().size(), c.passed.size()) << "the keys the radio took";
  EXPECT_EQ(KeyStatuses(), c.statuses);
  EXPECT_EQ(ReportedKeys("PASS.SSR"), c.passed);
  EXPECT_EQ(ReportedKeys("FAIL.SSR"), c.failed);
}

INSTANTIATE_TEST_SUITE_P(Keys, QuickSsckCutOffTest, testing::ValuesIn(kCutOffCases),
                         [](const testing::TestParamInfo<CutOffCase>& info) {
                           return std::string(info.param.name);
                         });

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

// The status reports cannot be written at the end of a delivery, and while the user reads why,
// radio C (another TEI) takes the radio's place and restarts the link. The delivery has ended
// there: once the message is closed the restart that would have followed is not sent to radio C,
// and the program is ready, its presence check running.
TEST_F(QuickSsckTest, AMessageLeftOpenAtTheEndOfADeliveryCarriesNothingOnIntoAnotherRadio) {
  StageKeys();
  Connect();
  std::filesystem::create_directory(stage + "PASS.SSR");
  std::size_t swapAt = 0;
  bool swapped = false;
  CMessage::SetPresenter([&](CMessage::Kind kind, const std::string& text, unsigned flags) -> int {
    messages.shown.push_back({kind, text, flags});
    if (swapped || text.find("Could not write the status report") == std::string::npos) return IDOK;
    swapped = true;
    customisation->SetReadReply(
        960, sim::SimReply::Ok({0x99, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x2F}));
    customisation->InstallOn(radio);
    const int ssckReads = Count(ReadOf(6001));
    swapAt = radio.Requests().size();
    radio.RestartLink();
    EXPECT_TRUE(WaitUntil([&] { return Count(ReadOf(6001)) > ssckReads && Idle(); }));
    return IDOK;
  });
  DialogScript script;
  script.Then<CSsckDownloadDlg>(
      [](CSsckDownloadDlg& dialog) { dialog.findChild<QPushButton*>("update")->click(); });
  TriggerQuickSsck();
  ASSERT_TRUE(WaitUntil([&] { return swapped; }));
  ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(frame->RadioSession().Engine().NextStep(), 93) << "nothing of the delivery is left";
  const std::size_t before = radio.Requests().size();
  ASSERT_TRUE(WaitUntil(
      [&] {
        frame->RadioSession().Engine().PollRadio();
        return radio.Requests().size() > before;
      },
      30s));
  ExpectOnlyReadsSince(swapAt);
  EXPECT_EQ(CodeCount(radio::MSG_REBOOT), 0);
  CMessage::SetPresenter({});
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
  frame->RadioSession().Progress().Open("Another operation", false);
  EXPECT_EQ(commands.OnProgramSsckKey(3), 0);
  frame->RadioSession().Progress().Close();
  EXPECT_TRUE(Idle());
  EXPECT_EQ(frame->RadioSession().Engine().NextStep(), 93) << "nothing was started";
  EXPECT_EQ(radio.Requests().size(), requests);
  EXPECT_TRUE(Texts().empty()) << Texts().front();
}

}  // namespace
