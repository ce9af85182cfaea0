// The key-material and security-update chains in virtual time: which requests reach the radio
// and in what order, the key database's side of a delivery, and the refusals.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "FakeSession.h"
#include "RadioDriver.h"
#include "model/CustomisationStore.h"
#include "model/RawText.h"
#include "model/RuleFileFixture.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/DownloadWrites.h"
#include "radio/session/KeyHost.h"
#include "radio/session/KeySteps.h"
#include "tests/radio/session/SecurityRules.h"

namespace {

using namespace session;
using namespace session_test;

class FakeKeyHost final : public KeyHost {
 public:
  explicit FakeKeyHost(FakeSessionHost& session) : m_session(session) {}
  const SecuritySelections& Security() const override { return security; }
  void OpenManualProgress(const std::string& text) override {
    m_session.OpenProgress(text);
    ++manualProgress;
  }
  void OnRadioIdentityRead() override { ++identityRead; }
  void StoreKeyStatus(const SsckKeyRow& row) override {
    stored.push_back({row.ssckId, row.status});
    // The database's message of a status it could not take is open meanwhile.
    if (whileTelling) std::exchange(whileTelling, nullptr)();
  }
  void EndDelivery(const std::vector<SsckKeyRow>& reported) override {
    ++deliveriesEnded;
    if (!reported.empty()) reports.push_back(reported);
  }

  struct Status {
    long long ssckId;
    int status;
    bool operator==(const Status&) const = default;
  };
  SecuritySelections security;
  int manualProgress = 0;
  int identityRead = 0;
  std::vector<Status> stored;
  std::vector<std::vector<SsckKeyRow>> reports;
  int deliveriesEnded = 0;
  std::function<void()> whileTelling;

 private:
  FakeSessionHost& m_session;
};

SecuritySelections Pin(const std::string& pin, bool setting, bool masterPin, bool resetPin) {
  SecuritySelections security;
  security.pin = pin;
  security.pinEntered = !pin.empty();
  security.longPinEntered = pin.size() == 8;
  security.updateSecuritySetting = setting;
  security.updateMasterPin = masterPin;
  security.updateResetPin = resetPin;
  return security;
}

SsckKeyRow Row(long long id, const std::string& sckn) {
  SsckKeyRow row;
  row.ssckId = id;
  row.sckn = sckn;
  row.sckVn = "0012";
  row.ssck = std::string(30, 'A');
  row.rso = std::string(20, '5');
  return row;
}

// How a delivery names a radio connected that gave no TEI.
constexpr char kNoTeiGiven[] =
    "The radio connected now gave no TEI, so it could not be checked to be";

// The radio's TEI, 123456789012345, as it answers a read of 960.
const Bytes kTeiReply = {0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x5F};

RadioAnswer KeyRadioAnswer(const SentRequest& request) {
  if (request == SentRequest{radio::MSG_READ_PARAMETER, {0x03, 0xC0}})  // 960, the TEI
    return {0, kTeiReply};
  return {};
}

// The radio's identity read, as Quick SSCK delivery does before its keys are chosen; what it sent
// is forgotten.
void ReadRadioIdentity(SessionRig& rig, CKeySteps& steps) {
  {
    RadioDriver driver(rig, KeyRadioAnswer);
    ASSERT_TRUE(steps.StartIdentityRead());
    driver.Run();
  }
  ASSERT_EQ(steps.GetRadioTei(), "123456789012345");
  rig.comms.requests.clear();
}

// The database's last word on each key, in key order.
std::vector<int> RecordedStatuses(const FakeKeyHost& keyHost) {
  std::map<long long, int> recorded;
  for (const FakeKeyHost::Status& status : keyHost.stored) recorded[status.ssckId] = status.status;
  std::vector<int> statuses;
  for (const auto& [id, status] : recorded) statuses.push_back(status);
  return statuses;
}

class KeyStepsTest : public RuleFileFixture {
 protected:
  KeyStepsTest() {
    store = std::make_unique<CustomisationStore>(0, 0, WriteRules(kSecurityRules).c_str(), 3);
    store->SetDefaults();
    host.documentStore = store.get();
    rig.LinkUpQuietly();
    ReadRadioIdentity(rig, steps);
    keyHost.identityRead = 0;
  }
  ~KeyStepsTest() override { host.documentStore = nullptr; }

  // Answers every request with success, except those `fails` picks, until the engine is idle
  // (the reboot wait included).
  void AnswerAll(const std::function<bool(const SentRequest&)>& fails = {}) {
    rig.host.RunPosted();
    for (int guard = 0; guard < 100 && !rig.Idle(); ++guard) {
      if (rig.comms.requests.size() > answered) {
        const SentRequest request = rig.comms.requests[answered++];
        if (fails && fails(request))
          rig.comms.Failure(request.code, {COMMS_FAIL_UNSPECIFIED, 1});
        else if (const Bytes failure = failureFor ? failureFor(request) : Bytes(); !failure.empty())
          rig.comms.Failure(request.code, failure);
        else
          rig.comms.Reply(request.code, reply(request));
      } else {
        rig.host.clock.Advance(1000);  // pauses of the bar and the reboot wait
      }
      rig.host.RunPosted();
    }
    ASSERT_TRUE(rig.Idle());
  }
  // The parameter numbers of the writes sent, in order.
  std::vector<int> Writes() const {
    std::vector<int> writes;
    for (const SentRequest& request : rig.comms.requests)
      if (request.code == radio::MSG_WRITE_PARAMETER)
        writes.push_back(request.data[0] << 8 | request.data[1]);
    return writes;
  }

  SessionRig rig;
  FakeKeyHost keyHost{rig.host};
  CKeySteps steps{rig.engine, keyHost};
  std::unique_ptr<CustomisationStore> store;
  std::size_t answered = 0;
  std::function<Bytes(const SentRequest&)> reply = [](const SentRequest& request) {
    return KeyRadioAnswer(request).data;
  };
  // The failure reply (its failure code and detail) a request gets instead; none when empty.
  std::function<Bytes(const SentRequest&)> failureFor;
};

TEST_F(KeyStepsTest, TheSecurityUpdateWritesWhatTheMaskAndThePinAllow) {
  struct Case {
    const char* name;
    int mask;
    SecuritySelections security;
    std::vector<int> writes;
  };
  const Case cases[] = {
      {"no PIN: straight to the reboot", 7, Pin("", true, true, true), {}},
      {"4-digit PIN: only the master PIN", 7, Pin("1234", true, true, true), {6120}},
      {"a PIN short of its digits: nothing", 7, Pin("123", true, true, true), {}},
      {"8-digit PIN, all asked", 7, Pin("12345678", true, true, true), {6115, 6120, 6125}},
      {"8-digit PIN, mask of the reset PIN", 4, Pin("12345678", true, true, true), {6125}},
      {"8-digit PIN, nothing enabled", 7, Pin("12345678", false, false, false), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig.LinkUpQuietly();  // the last case's reboot restarted the link
    rig.comms.requests.clear();
    answered = 0;
    keyHost.security = c.security;
    ASSERT_TRUE(steps.StartSecurityUpdate(c.mask, *store));
    AnswerAll();
    EXPECT_EQ(Writes(), c.writes);
    EXPECT_EQ(rig.comms.requests.front().code, radio::MSG_ENTER_ENGINEERING_MODE);
    EXPECT_EQ(rig.comms.requests[1], (SentRequest{radio::MSG_PREPARE_DOWNLOAD, {1}}));
    EXPECT_EQ(rig.comms.requests.back().code, radio::MSG_REBOOT);
  }
}

TEST_F(KeyStepsTest, AFourDigitMasterPinGoesInASixByteWrite) {
  keyHost.security = Pin("1234", false, true, false);
  SetRawText(*store, CParamIndex(6120), "9876");
  ASSERT_TRUE(steps.StartSecurityUpdate(CKeySteps::kMasterPin, *store));
  AnswerAll();
  ASSERT_EQ(Writes(), std::vector<int>{6120});
  EXPECT_EQ(rig.comms.requests[2].data, (Bytes{0x17, 0xE8, 0x98, 0x76, 0x12, 0x34}));
}

TEST_F(KeyStepsTest, AFailedSecurityWriteIsReportedAndTheChainGoesOn) {
  keyHost.security = Pin("12345678", true, true, true);
  ASSERT_TRUE(steps.StartSecurityUpdate(7, *store));
  AnswerAll([](const SentRequest& request) {
    return request.code == radio::MSG_WRITE_PARAMETER && request.data[1] == (6120 & 0xFF);
  });
  EXPECT_EQ(Writes(), (std::vector<int>{6115, 6120, 6125}));
  EXPECT_EQ(rig.host.messages, std::vector<std::string>{"Warning Could not Update Master PIN"});
  EXPECT_EQ(rig.comms.requests.back().code, radio::MSG_REBOOT);
}

TEST_F(KeyStepsTest, TheResetPinBarMovesOverSixSecondsBeforeItsWrite) {
  keyHost.security = Pin("12345678", false, false, true);
  ASSERT_TRUE(steps.StartSecurityUpdate(CKeySteps::kResetPin, *store));
  rig.host.RunPosted();
  for (int i = 0; i < 2; ++i) {  // engineering mode, prepare
    rig.comms.Reply(rig.comms.requests.back().code, {});
    rig.host.RunPosted();
  }
  const std::int64_t start = rig.host.clock.NowMs();
  ASSERT_EQ(rig.comms.requests.size(), 2u) << "nothing is sent during the bar";
  rig.host.clock.Advance(5999);
  rig.host.RunPosted();
  EXPECT_EQ(rig.comms.requests.size(), 2u);
  rig.host.clock.Advance(1);
  rig.host.RunPosted();
  ASSERT_EQ(Writes(), std::vector<int>{6125});
  std::vector<int> percents;
  for (const auto& mark : rig.host.percents)
    if (mark.at >= start) percents.push_back(mark.percent);
  EXPECT_EQ(percents, (std::vector<int>{25, 50, 75, 99}));
  EXPECT_EQ(rig.host.progressText, "Setting Reset PIN");
}

TEST_F(KeyStepsTest, TheIdentityReadKeepsTheTeiAndHandsOverOnceIdle) {
  reply = [](const SentRequest& request) {
    if (request.data == Bytes{0x03, 0xC0})  // 960
      return Bytes{0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x5F};
    return Bytes{'x'};
  };
  ASSERT_TRUE(steps.StartIdentityRead());
  EXPECT_EQ(rig.host.progressText, "Reading TEI and ITSI");
  AnswerAll();
  EXPECT_EQ(rig.comms.requests,
            (std::vector<SentRequest>{{radio::MSG_READ_PARAMETER, {0x03, 0x85}},
                                      {radio::MSG_READ_PARAMETER, {0x03, 0xCA}},
                                      {radio::MSG_READ_PARAMETER, {0x03, 0xC0}}}));
  EXPECT_EQ(steps.GetRadioTei(), "123456789012345");
  EXPECT_EQ(steps.GetRadioItsi(), "");
  EXPECT_EQ(keyHost.identityRead, 1);
  EXPECT_FALSE(rig.host.progress);
}

TEST_F(KeyStepsTest, ATeiReplyTooShortEndsTheReadWithoutASelection) {
  reply = [](const SentRequest&) { return Bytes{1, 2, 3, 4, 5, 6, 7}; };
  ASSERT_TRUE(steps.StartIdentityRead());
  AnswerAll();
  EXPECT_EQ(keyHost.identityRead, 0);
  EXPECT_EQ(steps.GetRadioTei(), "");
  ASSERT_EQ(rig.host.messages.size(), 1u);
  EXPECT_NE(rig.host.messages[0].find("Data was not received"), std::string::npos);
  EXPECT_FALSE(rig.host.progress);
}

// Rows whose key number the radio cannot take are never written and keep status 0; a failed
// write keeps status 0 and the next key follows; the reports get every row's status.
TEST_F(KeyStepsTest, ADatabaseDeliveryWritesEachKeyAndRecordsItsStatus) {
  const std::vector<SsckKeyRow> rows = {Row(1, "05"), Row(2, ""),   Row(3, "20"),
                                        Row(4, "1F"), Row(5, "zz"), Row(6, "00")};
  ASSERT_TRUE(steps.StartDatabaseDelivery(rows));
  EXPECT_EQ(keyHost.manualProgress, 1);
  EXPECT_EQ(rig.host.progressText, "Programming SSCK Material");
  AnswerAll([](const SentRequest& request) {
    return request.code == radio::MSG_WRITE_PARAMETER && request.data[2] == 0x1F;
  });

  EXPECT_EQ(
      rig.comms.Codes(),
      (std::vector<std::uint8_t>{
          radio::MSG_READ_PARAMETER, radio::MSG_ENTER_ENGINEERING_MODE, radio::MSG_PREPARE_DOWNLOAD,
          radio::MSG_SSCK_TRANSFER, radio::MSG_WRITE_PARAMETER, radio::MSG_WRITE_PARAMETER,
          radio::MSG_WRITE_PARAMETER, radio::MSG_SSCK_TRANSFER, radio::MSG_REBOOT}));
  EXPECT_EQ(rig.comms.requests[0].data, (Bytes{0x03, 0xC0})) << "the radio's TEI first";
  EXPECT_EQ(rig.comms.requests[3].data, Bytes{0});
  EXPECT_EQ(rig.comms.requests[7].data, Bytes{2});
  Bytes first = {0x17, 0x71, 0x05, 0x02};
  first.insert(first.end(), 15, 0xAA);
  first.insert(first.end(), {0x00, 0x12});
  first.insert(first.end(), 10, 0x55);
  EXPECT_EQ(rig.comms.requests[4].data, first);
  EXPECT_EQ(rig.comms.requests[4].data.size(), 31u);
  EXPECT_EQ(rig.comms.requests[5].data[2], 0x1F);
  EXPECT_EQ(rig.comms.requests[6].data[2], 0x00);

  using Status = FakeKeyHost::Status;
  EXPECT_EQ(keyHost.stored, (std::vector<Status>{{1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 1}}));
  ASSERT_EQ(keyHost.reports.size(), 1u);
  std::vector<int> reported;
  for (const SsckKeyRow& row : keyHost.reports[0]) reported.push_back(row.status);
  EXPECT_EQ(reported, (std::vector<int>{1, 0, 0, 0, 0, 1}));
  EXPECT_TRUE(rig.host.messages.empty()) << rig.host.messages.front();

  // The bar shows each key's number + 30 per cent, then 75.
  std::vector<int> percents;
  for (const auto& mark : rig.host.percents) percents.push_back(mark.percent);
  EXPECT_EQ(std::vector<int>(percents.begin(), percents.begin() + 4),
            (std::vector<int>{35, 61, 30, 75}));
}

TEST_F(KeyStepsTest, ADeliveryOfOnlyUnusableRowsWritesNoKeyButEndsTheTransfer) {
  ASSERT_TRUE(steps.StartDatabaseDelivery({Row(1, "20"), Row(2, "x")}));
  AnswerAll();
  EXPECT_TRUE(Writes().empty());
  EXPECT_EQ(rig.comms.Codes()[4], radio::MSG_SSCK_TRANSFER);
  ASSERT_EQ(keyHost.reports.size(), 1u);
  EXPECT_EQ(keyHost.reports[0].size(), 2u);
}

// A row whose key material is not whole would reach the radio as another key: it is not written
// and is reported as not delivered. A version of fewer than four digits is a number all the
// same, and goes in its four.
TEST_F(KeyStepsTest, ADeliveryWritesOnlyRowsWithWholeKeyMaterial) {
  std::vector<SsckKeyRow> rows = {Row(1, "01"), Row(2, "02"), Row(3, "03"),
                                  Row(4, "04"), Row(5, "05"), Row(6, "06")};
  rows[1].ssck.pop_back();
  rows[2].rso += "5";
  rows[3].sckVn = "12345";
  rows[4].ssck[3] = 'x';
  rows[5].sckVn = "12";
  ASSERT_TRUE(steps.StartDatabaseDelivery(rows));
  AnswerAll();

  ASSERT_EQ(Writes(), (std::vector<int>{6001, 6001}));
  EXPECT_EQ(rig.comms.requests[4].data[2], 0x01);
  Bytes last = {0x17, 0x71, 0x06, 0x02};
  last.insert(last.end(), 15, 0xAA);
  last.insert(last.end(), {0x00, 0x12});
  last.insert(last.end(), 10, 0x55);
  EXPECT_EQ(rig.comms.requests[5].data, last);
  using Status = FakeKeyHost::Status;
  EXPECT_EQ(keyHost.stored, (std::vector<Status>{{1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 1}}));
}

// The keys were chosen by the TEI of the radio read before: a radio connected since, which gives
// another TEI or none, gets nothing, and the key database and its reports stay as they were. One
// without a TEI cannot be checked, and the user is told so.
TEST_F(KeyStepsTest, ADeliveryGoesOnlyToTheRadioWhoseTeiChoseItsKeys) {
  struct Case {
    const char* name;
    Bytes tei;
    const char* told;
  };
  const Case cases[] = {
      {"another TEI",
       {0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x7F},
       "The radio connected now (TEI 777777777777777) is not"},
      {"no TEI", Bytes(8, 0xFF), kNoTeiGiven},
      {"a short reply", {0x12, 0x34}, kNoTeiGiven},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig.comms.requests.clear();
    rig.host.messages.clear();
    answered = 0;
    reply = [&c](const SentRequest&) { return c.tei; };
    ASSERT_TRUE(steps.StartDatabaseDelivery({Row(1, "05"), Row(2, "07")}));
    AnswerAll();
    EXPECT_EQ(rig.comms.requests,
              (std::vector<SentRequest>{{radio::MSG_READ_PARAMETER, {0x03, 0xC0}}}));
    EXPECT_TRUE(keyHost.stored.empty());
    EXPECT_TRUE(keyHost.reports.empty());
    EXPECT_EQ(rig.host.messages,
              std::vector<std::string>{
                  std::string(c.told) +
                  " the radio whose keys were chosen (TEI 123456789012345): nothing has "
                  "been written to it, and the key database is as it was. Connect that radio and "
                  "run Quick SSCK delivery again."});
    EXPECT_FALSE(rig.host.progress);
  }
}

// A radio that gives less at the reads of its identity: refused, unknown to the radio, or busy
// once (Retry). The quick delivery reads the hardware code (901) and the build text (970) as the
// radio expects and keeps neither, so a radio that withholds them goes on to its TEI; a TEI
// withheld there chooses no keys, and withheld at the delivery's confirmation the radio cannot be
// checked: the user is told, and nothing is written.
TEST_F(KeyStepsTest, ARadioThatGivesLessIsServedAsFarAsItsTeiAllows) {
  enum class Chain { IdentityRead, Delivery };
  const struct {
    const char* name;
    std::uint8_t failure;
  } answers[] = {{"refused", COMMS_FAIL_UNSPECIFIED},
                 {"unknown", COMMS_FAIL_UNKNOWN_SUBTYPE},
                 {"busy once", COMMS_FAIL_BUSY}};
  const std::string noTeiGiven =
      std::string(kNoTeiGiven) +
      " the radio whose keys were chosen (TEI 123456789012345): nothing has been written to it, "
      "and the key database is as it was. Connect that radio and run Quick SSCK delivery again.";
  const struct {
    Chain chain;
    int parameter;
    std::string toldWhenWithheld;  // empty: the chain goes on without it
  } reads[] = {
      {Chain::IdentityRead, 901, ""},
      {Chain::IdentityRead, 970, ""},
      {Chain::IdentityRead, 960,
       "The radio did not give its TEI, by which its key material is chosen in the key database: "
       "nothing has been written to it."},
      {Chain::Delivery, 960, noTeiGiven},
  };
  for (const auto& read : reads)
    for (const auto& answer : answers) {
      SCOPED_TRACE(std::to_string(read.parameter) + " " + answer.name);
      rig.LinkUpQuietly();  // the last case's reboot restarted the link
      rig.comms.requests.clear();
      rig.host.messages.clear();
      keyHost.identityRead = 0;
      answered = 0;
      const bool busy = answer.failure == COMMS_FAIL_BUSY;
      rig.retry = busy;
      const Bytes readOf = {static_cast<std::uint8_t>(read.parameter >> 8),
                            static_cast<std::uint8_t>(read.parameter)};
      int failures = 0;
      failureFor = [&](const SentRequest& request) {
        if (request.code != radio::MSG_READ_PARAMETER || request.data != readOf ||
            (busy && failures > 0))
          return Bytes();
        ++failures;
        return Bytes{answer.failure, 0};
      };
      if (read.chain == Chain::IdentityRead)
        ASSERT_TRUE(steps.StartIdentityRead());
      else
        ASSERT_TRUE(steps.StartDatabaseDelivery({Row(1, "05")}));
      AnswerAll();
      failureFor = nullptr;
      EXPECT_EQ(failures, 1);
      const bool told = !busy && !read.toldWhenWithheld.empty();
      if (busy) {
        ASSERT_EQ(rig.host.messages.size(), 1u);
        EXPECT_NE(rig.host.messages[0].find("whilst it was processing an earlier request"),
                  std::string::npos);
      } else {
        EXPECT_EQ(rig.host.messages, told ? std::vector<std::string>{read.toldWhenWithheld}
                                          : std::vector<std::string>{});
      }
      if (read.chain == Chain::IdentityRead) {
        EXPECT_EQ(keyHost.identityRead, told ? 0 : 1);
        EXPECT_EQ(steps.GetRadioTei(), told ? "" : "123456789012345");
        if (told) ReadRadioIdentity(rig, steps);  // the TEI the delivery's cases check against
      } else {
        EXPECT_EQ(Writes(), told ? std::vector<int>{} : std::vector<int>{6001});
      }
      EXPECT_FALSE(rig.host.progress);
    }
}

// Busy at a key, the user answers Retry after the cable was moved to another radio: the delivery
// has ended with the radio it lost, and nothing of it is sent again.
TEST_F(KeyStepsTest, ARetryAfterAnotherRadioWasConnectedWritesNothing) {
  CAlignComms::SetWarningPresenter([this](const std::string& text, bool retryCancel) {
    rig.host.messages.push_back(text);
    if (retryCancel) {  // the cable is moved while the question waits
      rig.comms.LinkDown();
      rig.comms.LinkUp();
      rig.host.RunPosted();
    }
    return retryCancel;
  });
  ASSERT_TRUE(steps.StartDatabaseDelivery({Row(1, "05"), Row(2, "07")}));
  rig.host.RunPosted();
  for (int i = 0; i < 4; ++i) {  // TEI, engineering mode, prepare, transfer start
    rig.comms.Reply(rig.comms.requests.back().code, reply(rig.comms.requests.back()));
    rig.host.RunPosted();
  }
  ASSERT_EQ(Writes(), std::vector<int>{6001});
  const std::size_t busyAt = rig.comms.requests.size();
  rig.comms.Failure(radio::MSG_WRITE_PARAMETER, {COMMS_FAIL_BUSY, 0});
  rig.host.RunPosted();

  for (std::size_t i = busyAt; i < rig.comms.requests.size(); ++i)
    EXPECT_NE(rig.comms.requests[i].code, radio::MSG_WRITE_PARAMETER) << "request " << i;
  EXPECT_EQ(Writes(), std::vector<int>{6001}) << "the key is not written again";
  ASSERT_EQ(rig.host.messages.size(), 2u) << testing::PrintToString(rig.host.messages);
  EXPECT_NE(rig.host.messages[1].find("the radio acknowledged none of its keys"),
            std::string::npos);
  EXPECT_EQ(RecordedStatuses(keyHost), (std::vector<int>{0, 0}));
  EXPECT_FALSE(rig.host.progress);
}

// "Download This Key Now" of an entry the radio would not take as the user's key sends nothing
// and says why.
TEST_F(KeyStepsTest, ASingleKeyThatDoesNotFitItsSealingTypeIsNotSent) {
  const struct {
    const char* key;
    const char* sealing;
    const char* message;
  } cases[] = {
      {"0123456789ABCDEF0123456789ABCD", "0",
       "Param 6001[7][1]: Key must be 20 hexadecimal digits for Unsealed without VN"},
      {"12345", "2",
       "Param 6001[7][1]: Key must be 30 hexadecimal digits for Sealed (using K) with VN"},
      {"", "1", "Param 6001[7][1]: No key entered"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    rig.host.messages.clear();
    SetRawText(*store, CParamIndex(6001, 7, 1), c.key);
    SetRawText(*store, CParamIndex(6001, 7, 4), c.sealing);
    EXPECT_FALSE(steps.StartSingleKey(7, *store));
    EXPECT_EQ(rig.host.messages,
              std::vector<std::string>{std::string(c.message) +
                                       "\nNothing has been written to the radio."});
    EXPECT_TRUE(rig.comms.requests.empty());
    EXPECT_EQ(keyHost.manualProgress, 0);
    EXPECT_TRUE(rig.Idle());
  }
}

TEST_F(KeyStepsTest, ASingleKeyIsWrittenOnceFromTheDocumentWithoutReports) {
  SetRawText(*store, CParamIndex(6001, 7, 1), "0123456789ABCDEF0123");
  SetRawText(*store, CParamIndex(6001, 7, 4), "0");
  ASSERT_TRUE(steps.StartSingleKey(7, *store));
  EXPECT_EQ(keyHost.manualProgress, 1);
  AnswerAll();
  ASSERT_EQ(Writes(), std::vector<int>{6001});
  EXPECT_EQ(rig.comms.requests[3].data, download::SckEntryWrite(*store, 7));
  EXPECT_TRUE(keyHost.reports.empty());
  EXPECT_TRUE(keyHost.stored.empty());
  EXPECT_EQ(rig.comms.requests.back().code, radio::MSG_REBOOT);
}

enum class Chain { Delivery, SecurityUpdate, SingleKey, IdentityRead };

void StartChain(Chain chain, CKeySteps& steps, FakeKeyHost& keyHost, CustomisationStore& store) {
  switch (chain) {
    case Chain::Delivery:
      ASSERT_TRUE(steps.StartDatabaseDelivery({Row(1, "05"), Row(2, "07"), Row(3, "1F")}));
      break;
    case Chain::SecurityUpdate:
      keyHost.security = Pin("12345678", true, true, true);
      ASSERT_TRUE(steps.StartSecurityUpdate(7, store));
      break;
    case Chain::SingleKey:
      SetRawText(store, CParamIndex(6001, 7, 1), "0123456789ABCDEF0123");
      SetRawText(store, CParamIndex(6001, 7, 4), "0");
      ASSERT_TRUE(steps.StartSingleKey(7, store));
      break;
    case Chain::IdentityRead:
      ASSERT_TRUE(steps.StartIdentityRead());
      break;
  }
}

// The statuses of the delivery's one report, none when it wrote none.
std::vector<int> ReportedStatuses(const FakeKeyHost& keyHost) {
  std::vector<int> statuses;
  if (keyHost.reports.size() == 1)
    for (const SsckKeyRow& row : keyHost.reports[0]) statuses.push_back(row.status);
  return statuses;
}

// The radio of a running chain is lost: switched off and on (its link comes back), or silent or
// unplugged (the link closes when the reply does not come or the port goes). The chain ends
// where it was and sends nothing of itself again, even to a radio that is back: a radio that was
// off has lost its preparation. The user is told what the radio may hold and what to repeat,
// the records and reports name only the keys the radio acknowledged in the prepared session,
// and once the link is back the radio is read again and the presence check runs.
class KeyCutOffTest : public KeyStepsTest, public testing::WithParamInterface<Fault> {
 protected:
  // The reads of the reconnection sequence.
  static std::vector<SentRequest> Reconnection() {
    return {{radio::MSG_READ_PARAMETER, {0x03, 0x85}},
            {radio::MSG_READ_DISABLED_STATE, {}},
            {radio::MSG_READ_PARAMETER_LIST, {}},
            {radio::MSG_READ_PARAMETER, {0x17, 0xE3}},
            {radio::MSG_READ_PARAMETER, {0x17, 0x71}}};
  }
};

TEST_P(KeyCutOffTest, AtEveryRequestEndsTheChainAndTellsWhatTheRadioMayHold) {
  const std::string delivery =
      "The link to the radio was lost during the SSCK key delivery.\nSSCK Delivery "
      "Unsuccessful: ";
  const std::string deliveryAgain = " Run Quick SSCK delivery again once the radio is connected.";
  const std::string security =
      "The link to the radio was lost during the security update.\nSecurity Update "
      "Unsuccessful: ";
  const std::string securityAgain = " Press Update again once the radio is connected.";
  const std::string singleKey =
      "The link to the radio was lost during the SCK key download.\nSCK Key Download "
      "Unsuccessful: ";
  const std::string singleKeyAgain = " Download the key again once the radio is connected.";
  const std::string nothing = "nothing has been written to the radio.";
  const std::string teiRead =
      "The link to the radio was lost while its TEI was being read.\nNothing has been written to "
      "the radio. Run Quick SSCK delivery again once the radio is connected.";
  struct Case {
    Chain chain;
    std::size_t at;             // the request in flight when the radio is lost
    std::string told;           // "" when only the radio's restart was lost
    std::vector<int> reported;  // the statuses of the delivery's reports, none when not written
  };
  const Case cases[] = {
      {Chain::Delivery, 0, delivery + nothing + deliveryAgain, {}},  // the radio's TEI
      {Chain::Delivery, 1, delivery + nothing + deliveryAgain, {}},  // engineering mode
      {Chain::Delivery, 2, delivery + nothing + deliveryAgain, {}},  // prepare
      {Chain::Delivery, 3, delivery + nothing + deliveryAgain, {}},  // transfer start
      {Chain::Delivery,
       4,
       delivery + "the radio acknowledged none of its keys: all 3 are recorded as not delivered." +
           deliveryAgain,
       {0, 0, 0}},
      {Chain::Delivery,
       5,
       delivery +
           "the radio may hold key 5, which it acknowledged and which the key database and "
           "PASS.SSR record as delivered; the other 2 are recorded as not delivered (FAIL.SSR)." +
           deliveryAgain,
       {1, 0, 0}},
      {Chain::Delivery,
       6,
       delivery +
           "the radio may hold keys 5 and 7, which it acknowledged and which the key database "
           "and PASS.SSR record as delivered; the other 1 is recorded as not delivered "
           "(FAIL.SSR)." +
           deliveryAgain,
       {1, 1, 0}},
      {Chain::Delivery,
       7,  // transfer end
       delivery +
           "the radio may hold keys 5, 7 and 31, which it acknowledged and which the key "
           "database and PASS.SSR record as delivered." +
           deliveryAgain,
       {1, 1, 1}},
      {Chain::Delivery, 8, "", {1, 1, 1}},  // reboot
      {Chain::SecurityUpdate, 0, security + nothing + securityAgain, {}},
      {Chain::SecurityUpdate, 1, security + nothing + securityAgain, {}},
      {Chain::SecurityUpdate,
       2,
       security + "the new security setting, master PIN and master reset PIN may not be set." +
           securityAgain,
       {}},
      {Chain::SecurityUpdate,
       3,
       security +
           "the radio holds the new security setting; the new master PIN and master reset PIN "
           "may not be set." +
           securityAgain,
       {}},
      {Chain::SecurityUpdate,
       4,
       security +
           "the radio holds the new security setting and master PIN; the new master reset PIN "
           "may not be set." +
           securityAgain,
       {}},
      {Chain::SecurityUpdate, 5, "", {}},
      {Chain::SingleKey, 0, singleKey + nothing + singleKeyAgain, {}},
      {Chain::SingleKey, 2, singleKey + nothing + singleKeyAgain, {}},
      {Chain::SingleKey, 3, singleKey + "the radio may not hold the key." + singleKeyAgain, {}},
      {Chain::SingleKey, 4, singleKey + "the radio may not hold the key." + singleKeyAgain, {}},
      {Chain::SingleKey, 5, "", {}},
      {Chain::IdentityRead, 0, teiRead, {}},
      {Chain::IdentityRead, 2, teiRead, {}},
  };
  const Fault fault = GetParam();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "chain " << static_cast<int>(c.chain) << ", request " << c.at);
    // The same chain without a fault.
    rig.LinkUpQuietly();
    rig.comms.requests.clear();
    {
      RadioDriver driver(rig, KeyRadioAnswer);
      StartChain(c.chain, steps, keyHost, *store);
      driver.Run();
    }
    const std::vector<SentRequest> baseline = rig.comms.requests;
    ASSERT_LT(c.at, baseline.size());

    rig.LinkUpQuietly();
    rig.comms.requests.clear();
    rig.host.messages.clear();
    rig.host.initComms = 0;
    keyHost.reports.clear();
    keyHost.stored.clear();
    keyHost.deliveriesEnded = 0;
    keyHost.identityRead = 0;
    RadioDriver driver(rig, KeyRadioAnswer);
    driver.Fail(c.at, fault);
    StartChain(c.chain, steps, keyHost, *store);
    driver.Run();
    if (fault == Fault::Silence) {
      // The link closed: it is opened again, and comes up when the radio is back.
      EXPECT_EQ(rig.host.initComms, 1);
      EXPECT_EQ(rig.comms.requests.size(), c.at + 1);
      rig.comms.LinkDown();
      rig.comms.LinkUp();
      driver.Run();
    }

    std::vector<SentRequest> expected(baseline.begin(), baseline.begin() + c.at + 1);
    const std::vector<SentRequest> reconnection = Reconnection();
    expected.insert(expected.end(), reconnection.begin(), reconnection.end());
    EXPECT_EQ(rig.comms.requests, expected) << "nothing of the chain follows the cut";
    EXPECT_TRUE(rig.Idle());
    EXPECT_FALSE(rig.host.progress);
    EXPECT_FALSE(CAlignComms::HasSavedRequest());
    EXPECT_EQ(rig.host.messages,
              c.told.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.told});
    EXPECT_EQ(keyHost.identityRead, 0);
    if (c.chain == Chain::Delivery) {
      EXPECT_EQ(keyHost.deliveriesEnded, 1);
      EXPECT_EQ(ReportedStatuses(keyHost), c.reported);
      // The database's last word on each key is what the reports say.
      EXPECT_EQ(RecordedStatuses(keyHost), c.reported);
    }

    rig.engine.PollRadio();
    rig.host.RunPosted();
    EXPECT_EQ(rig.comms.requests.back(), (SentRequest{radio::MSG_READ_PARAMETER, {0x03, 0x85}}))
        << "the presence check runs";
    driver.Run();
  }
}

INSTANTIATE_TEST_SUITE_P(LostRadio, KeyCutOffTest,
                         testing::Values(Fault::Silence, Fault::PowerCycle), FaultTestName);

// The key database refuses the status of a key the radio acknowledged, and its message is open
// while the link goes and comes back: the key stays recorded and reported as delivered, the keys
// after it as not delivered, and nothing more of the delivery reaches the radio.
TEST_F(KeyStepsTest, AKeyTheRadioAcknowledgedStaysRecordedWhenTheLinkGoesUnderAMessage) {
  ASSERT_TRUE(steps.StartDatabaseDelivery({Row(1, "05"), Row(2, "07")}));
  std::size_t sentAtChange = 0;
  keyHost.whileTelling = [&] {
    sentAtChange = rig.comms.requests.size();
    rig.comms.LinkDown();
    rig.comms.LinkUp();
  };
  AnswerAll();

  ASSERT_GT(sentAtChange, 0u);
  for (std::size_t i = sentAtChange; i < rig.comms.requests.size(); ++i)
    EXPECT_TRUE(radio::IsReadRequest(rig.comms.requests[i].code)) << i;
  EXPECT_EQ(RecordedStatuses(keyHost), (std::vector<int>{1, 0}));
  EXPECT_EQ(ReportedStatuses(keyHost), (std::vector<int>{1, 0}));
  ASSERT_EQ(rig.host.messages.size(), 1u);
  EXPECT_NE(rig.host.messages[0].find("the radio may hold key 5, which it acknowledged"),
            std::string::npos)
      << rig.host.messages[0];
}

// A chain on an engine of its own, for a program that closes.
struct ClosingKeyRig {
  explicit ClosingKeyRig(CustomisationStore& store) {
    rig.host.document = &store;
    rig.LinkUpQuietly();
    ReadRadioIdentity(rig, steps);
  }
  SessionRig rig;
  FakeKeyHost keyHost{rig.host};
  CKeySteps steps{rig.engine, keyHost};
};

// The program closed while a chain runs, at its requests and in the reboot wait that ends it: the
// chain stops there and nothing more reaches the radio, the user is told what the radio may hold,
// and a delivery's database and reports say exactly what the radio acknowledged in it, as when
// its radio is lost.
TEST_F(KeyStepsTest, ClosingTheProgramKeepsTheRecordsOfWhatTheRadioAcknowledged) {
  const auto stopped = [](const std::string& operation, const std::string& title,
                          const std::string& outcome, const std::string& again) {
    return "Closing the program stopped the " + operation + ".\n" + title +
           " Unsuccessful: " + outcome + " " + again + " again once the radio is connected.";
  };
  const auto restart = [](const std::string& operation) {
    return "Closing the program stopped the radio's restart after the " + operation +
           ": switch the radio off and on if it does not restart by itself.";
  };
  const std::string nothing = "nothing has been written to the radio.";
  const auto delivery = [&](const std::string& outcome) {
    return stopped("SSCK key delivery", "SSCK Delivery", outcome, "Run Quick SSCK delivery");
  };
  const auto security = [&](const std::string& outcome) {
    return stopped("security update", "Security Update", outcome, "Press Update");
  };
  struct Case {
    Chain chain;
    std::size_t at;  // the request in flight, or answered and waited after
    bool answered;
    std::string told;
    std::vector<int> reported;  // the delivery's statuses, none when it wrote no report
  };
  const Case cases[] = {
      {Chain::Delivery, 0, false, delivery(nothing), {}},  // the radio's TEI
      {Chain::Delivery, 3, false, delivery(nothing), {}},  // transfer start
      {Chain::Delivery,
       5,  // key 07
       false,
       delivery("the radio may hold key 5, which it acknowledged and which the key database and "
                "PASS.SSR record as delivered; the other 2 are recorded as not delivered "
                "(FAIL.SSR)."),
       {1, 0, 0}},
      {Chain::Delivery,
       7,  // transfer end
       false,
       delivery("the radio may hold keys 5, 7 and 31, which it acknowledged and which the key "
                "database and PASS.SSR record as delivered."),
       {1, 1, 1}},
      {Chain::Delivery, 8, true, restart("SSCK key delivery"), {1, 1, 1}},  // the reboot wait
      {Chain::SecurityUpdate, 1, false, security(nothing), {}},
      {Chain::SecurityUpdate,
       3,  // master PIN
       false,
       security("the radio holds the new security setting; the new master PIN and master reset "
                "PIN may not be set."),
       {}},
      {Chain::SecurityUpdate, 5, true, restart("security update"), {}},
      {Chain::SingleKey,
       3,
       false,
       stopped("SCK key download", "SCK Key Download", "the radio may not hold the key.",
               "Download the key"),
       {}},
      {Chain::SingleKey, 5, false, restart("SCK key download"), {}},
      {Chain::IdentityRead,
       1,
       false,
       "Closing the program stopped the reading of the radio's TEI.\nNothing has been written to "
       "the radio. Run Quick SSCK delivery again once the radio is connected.",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "chain " << static_cast<int>(c.chain) << ", request " << c.at
                                    << (c.answered ? " answered" : " in flight"));
    ClosingKeyRig closing(*store);
    std::string told;
    RadioDriver driver(closing.rig, KeyRadioAnswer);
    driver.OnProgramClose([&] { told = closing.rig.engine.CloseProgram(); });
    if (c.answered)
      driver.CloseAfterAnswer(c.at);
    else
      driver.Fail(c.at, Fault::ProgramClose);
    StartChain(c.chain, closing.steps, closing.keyHost, *store);
    driver.Run();
    ASSERT_TRUE(driver.Closed());
    ASSERT_EQ(closing.rig.comms.requests.size(), c.at + 1);
    RunOnAfterClose(closing.rig);
    EXPECT_EQ(closing.rig.comms.requests.size(), c.at + 1) << "nothing more reaches the radio";
    EXPECT_EQ(told, c.told);
    EXPECT_TRUE(closing.rig.host.messages.empty());
    if (c.chain == Chain::Delivery) {
      EXPECT_EQ(closing.keyHost.deliveriesEnded, 1);
      EXPECT_EQ(ReportedStatuses(closing.keyHost), c.reported);
      EXPECT_EQ(RecordedStatuses(closing.keyHost), c.reported);
    }
  }
}

// The radio is switched off and on while the master reset PIN's bar holds its write back: the
// write is never sent to the radio that has lost its preparation.
TEST_F(KeyStepsTest, ARadioSwitchedOffAndOnBetweenTwoWritesIsNotWrittenAgain) {
  keyHost.security = Pin("12345678", true, true, true);
  ASSERT_TRUE(steps.StartSecurityUpdate(7, *store));
  rig.host.RunPosted();
  for (int i = 0; i < 4; ++i) {  // engineering mode, prepare, security setting, master PIN
    rig.comms.Reply(rig.comms.requests.back().code, {});
    rig.host.RunPosted();
  }
  ASSERT_EQ(rig.host.progressText, "Setting Reset PIN");
  rig.comms.LinkDown();
  rig.comms.LinkUp();
  rig.host.clock.Advance(6000);
  rig.host.RunPosted();
  EXPECT_EQ(Writes(), (std::vector<int>{6115, 6120}));
  EXPECT_EQ(rig.host.messages,
            std::vector<std::string>{
                "The link to the radio was lost during the security update.\nSecurity Update "
                "Unsuccessful: the radio holds the new security setting and master PIN; the new "
                "master reset PIN may not be set. Press Update again once the radio is "
                "connected."});
  EXPECT_FALSE(rig.host.progress);
  EXPECT_EQ(rig.comms.requests.back(), (SentRequest{radio::MSG_READ_PARAMETER, {0x03, 0x85}}))
      << "the radio is read again";
}

// A delivery that a radio's failure ends still records and reports the keys the radio took, and
// only those.
TEST_F(KeyStepsTest, ADeliveryEndedByARadioFailureReportsOnlyTheKeysItTook) {
  struct Case {
    const char* name;
    std::size_t at;
    Fault fault;
    std::vector<int> reported;
  };
  const Case cases[] = {
      {"wrong mode at the preparation: no key sent, no report", 2, Fault::WrongMode, {}},
      {"wrong mode at key 07", 5, Fault::WrongMode, {1, 0, 0}},
      {"transfer end refused", 7, Fault::Refused, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig.LinkUpQuietly();
    keyHost.reports.clear();
    keyHost.deliveriesEnded = 0;
    rig.host.messages.clear();
    RadioDriver driver(rig, KeyRadioAnswer);
    driver.Fail(c.at, c.fault);
    ASSERT_TRUE(steps.StartDatabaseDelivery({Row(1, "05"), Row(2, "07"), Row(3, "1F")}));
    driver.Run();
    EXPECT_TRUE(rig.Idle());
    EXPECT_EQ(rig.host.messages.size(), 1u) << "the failure's own warning";
    EXPECT_EQ(keyHost.deliveriesEnded, 1);
    std::vector<int> reported;
    for (const auto& report : keyHost.reports)
      for (const SsckKeyRow& row : report) reported.push_back(row.status);
    EXPECT_EQ(reported, c.reported);
  }
}

TEST_F(KeyStepsTest, NoChainStartsOverARunningOperationNorForAKeyBeyond31) {
  EXPECT_FALSE(steps.StartSingleKey(32, *store));
  EXPECT_FALSE(steps.StartSingleKey(-1, *store));
  EXPECT_FALSE(steps.StartDatabaseDelivery({}));
  EXPECT_TRUE(rig.Idle());

  ASSERT_TRUE(steps.StartIdentityRead());
  rig.host.RunPosted();
  EXPECT_FALSE(steps.StartSingleKey(3, *store));
  EXPECT_FALSE(steps.StartSecurityUpdate(7, *store));
  EXPECT_FALSE(steps.StartDatabaseDelivery({Row(1, "01")}));
  EXPECT_FALSE(steps.StartIdentityRead());
  EXPECT_EQ(rig.comms.requests.size(), 1u);
}

}  // namespace
