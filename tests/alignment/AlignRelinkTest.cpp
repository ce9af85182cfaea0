// Every way the link comes back, crossed with every run of the alignment tool that writes into the
// radio, in virtual time. The radio goes silent on one of the run's requests and the cable may be
// moved meanwhile to another radio of the session's hardware code (another TEI and serial number);
// then the link returns: by its link-up, by its re-initialisation alone, by the radio switched off
// and on, by the cable pulled and put back, or by silence until the request is given up and the
// radio answering again. Whichever way, the session's radio is read before anything more of the
// session is written, and the alignment save would read it first too: the same radio keeps the
// session and the run writes again; another radio gets the reads alone, not even the switch-offs of
// the session radio's tests, and the session ends on it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "alignment/AlignParamPlans.h"
#include "alignment/AlignParamRun.h"
#include "alignment/AlignRadioCheckRun.h"
#include "alignment/AlignSequencer.h"
#include "alignment/FreqP1Run.h"
#include "alignment/PrepForRxAlignRun.h"
#include "alignment/RxPhaseRun.h"
#include "alignment/TxBiasRun.h"
#include "alignment/TxP1Run.h"
#include "alignment/TxP2Run.h"
#include "alignment/TxPowerLevelRun.h"
#include "tests/alignment/PhaseRunRig.h"

namespace align_run {
namespace {

enum class Way { LinkUp, Reinitialisation, PowerCycle, Unplug, SilenceThenReply };
constexpr Way kWays[] = {Way::LinkUp, Way::Reinitialisation, Way::PowerCycle, Way::Unplug,
                         Way::SilenceThenReply};

const char* WayName(Way way) {
  switch (way) {
    case Way::LinkUp:
      return "link-up";
    case Way::Reinitialisation:
      return "re-initialisation";
    case Way::PowerCycle:
      return "power cycle";
    case Way::Unplug:
      return "unplug";
    case Way::SilenceThenReply:
      return "silence then reply";
  }
  return "";
}

constexpr char kLinkLost[] = "The link to the radio was lost while ";
constexpr char kAlignCfg[] = QV_SOURCE_DIR "/data/align.cfg";

// The page of any run of the table.
struct WriterView final : AnyPhaseView, AlignParamView {
  void EnableButtons(bool) override {}
};

// A run on its page, and the page's OK, which begins the run again; a page that runs once (the Rx
// preparation) is made anew, as the sequencer makes it.
struct Started {
  std::unique_ptr<CAlignRun> run;
  std::function<void(Started&)> ok;
};

template <class Run, class... Args>
Started Phase(FakeRunHost& host, WriterView& view, Args... args) {
  return {std::make_unique<Run>(host, view, args...),
          [](Started& page) { static_cast<Run&>(*page.run).OnOk(); }};
}

Started Parameters(FakeRunHost& host, WriterView& view, const CAlignParamRun::Plan& plan) {
  return {std::make_unique<CAlignParamRun>(host, view, plan),
          [](Started& page) { static_cast<CAlignParamRun&>(*page.run).OnOk(); }};
}

Started RxPreparation(FakeRunHost& host, WriterView& view) {
  return {nullptr, [&host, &view](Started& page) {
            page.run.reset();
            auto run = std::make_unique<CPrepForRxAlignRun>(host, view);
            run->Start();
            page.run = std::move(run);
          }};
}

struct Writer {
  std::string name;
  std::function<Started(FakeRunHost&, WriterView&)> make;
  std::size_t silentAt;  // the run's request the radio goes silent on
  // It names what it did not write when the link returns under it (the Rx preparation only
  // says that its writes failed, when the link gives its request up).
  bool tellsCutOff = true;
};

std::vector<Writer> Writers() {
  std::vector<Writer> writers = {
      {"Tx parameters", [](auto& h, auto& v) { return Parameters(h, v, align_param::TxPlan()); },
       1},
      {"Frequency parameters",
       [](auto& h, auto& v) { return Parameters(h, v, align_param::FrequencyPlan()); }, 0},
      {"Rx parameters at 938",
       [](auto& h, auto& v) { return Parameters(h, v, align_param::RxPlan()); }, 2},
      {"Misc parameters",
       [](auto& h, auto& v) { return Parameters(h, v, align_param::MiscPlan()); }, 1},
      {"Tx bias 2",
       [](auto& h, auto& v) { return Phase<CTxBiasRun>(h, v, CTxBiasRun::Setting::Bias2); }, 1},
      {"Tx bias 1",
       [](auto& h, auto& v) { return Phase<CTxBiasRun>(h, v, CTxBiasRun::Setting::Bias1); }, 1},
      {"Tx phase 1", [](auto& h, auto& v) { return Phase<CTxP1Run>(h, v); }, 1},
      {"Tx power level", [](auto& h, auto& v) { return Phase<CTxPowerLevelRun>(h, v); }, 1},
      {"Tx phase 2", [](auto& h, auto& v) { return Phase<CTxP2Run>(h, v); }, 1},
      {"Frequency phase 1", [](auto& h, auto& v) { return Phase<CFreqP1Run>(h, v); }, 1},
      {"Rx preparation", RxPreparation, 1, false},
  };
  // Phase 9 makes its one write.
  for (int phase = 1; phase <= 9; ++phase)
    writers.push_back({"Rx phase " + std::to_string(phase),
                       [phase](auto& h, auto& v) { return Phase<CRxPhaseRun>(h, v, phase); },
                       phase == 9 ? 0u : 1u});
  return writers;
}

// A mobile radio's session, open on the host's radio, with what every run needs.
void OpenSessionForEveryRun(FakeRunHost& host) {
  host.portable = false;
  host.attenuatorReading = 100;
  host.alignHost.configurationFilePath = kAlignCfg;
  OpenKnownSession(host);
}

// The radio back on the cable, which the link carries to the program by `way`, the radio having
// gone silent on a request.
void Return(FakeRunHost& host, Way way, sim::AlignmentRadio& back) {
  switch (way) {
    case Way::LinkUp:
      host.link.GoDown();
      Settle(host);
      host.link.Connect(back);
      host.link.ComeUp();
      break;
    case Way::Reinitialisation:
      host.link.Connect(back);
      host.link.Reinitialise();
      break;
    case Way::PowerCycle:
      host.link.LoseLink();
      Settle(host);
      host.link.Connect(back);
      host.link.ComeUp();
      break;
    case Way::Unplug:
      host.link.DropLine();
      Settle(host);
      host.link.Connect(back);
      host.link.ComeBack();
      break;
    case Way::SilenceThenReply:
      host.link.Connect(back);
      host.link.TimeOut();
      break;
  }
  Settle(host);
}

// The radio's tests switched off: the only requests a radio gets at the relink.
bool IsSwitchOff(const SentRequest& request) {
  return request.code == 108 || request.code == 110 ||
         (request.code == 113 && request.data == Bytes{0, 0});
}

int TimesShown(const FakeRunHost& host, const std::string& part) {
  int times = 0;
  for (const FakeRunHost::Message& message : host.messages)
    times += message.text.find(part) != std::string::npos;
  return times;
}

TEST(AlignRelinkTest, EveryWayTheLinkReturnsLeadsEveryWriterToReadTheRadioFirst) {
  for (const Writer& writer : Writers())
    for (const Way way : kWays)
      for (const bool sameRadio : {true, false}) {
        SCOPED_TRACE(writer.name + ", " + WayName(way) +
                     (sameRadio ? ", same radio" : ", another"));
        FakeRunHost host;
        OpenSessionForEveryRun(host);
        sim::AlignmentRadio other{FakeRunHost::kRadioCode};
        other.SetEngineeringMode(true);
        other.SetTei("901234567890999");
        other.SetParameter(970, {'S', 'I', 'M', '9'});
        sim::AlignmentRadio& back = sameRadio ? host.radio : other;
        WriterView view;
        Started page = writer.make(host, view);
        host.link.FailAt(writer.silentAt, Fault::Silent);
        page.ok(page);
        Settle(host);
        ASSERT_TRUE(host.link.IsWaitingOnSilence());

        const std::size_t returned = host.link.requests.size();
        Return(host, way, back);
        EXPECT_FALSE(page.run->IsRunning());
        EXPECT_EQ(TimesShown(host, kLinkLost), writer.tellsCutOff ? 1 : 0);
        for (std::size_t i = returned; i < host.link.requests.size(); ++i)
          EXPECT_TRUE(host.link.requests[i].code == 157 || IsSwitchOff(host.link.requests[i]))
              << "nothing is sent again";
        // Tests left on are switched off once the radio back has been read; with none, the radio
        // is read by the next run, or by the save.
        if (host.link.requests.size() == returned) {
          EXPECT_NE(host.sessionRadio.ToConfirm(), nullptr) << "the save reads the radio first";
        }

        if (host.endedOn.empty()) {
          page.ok(page);
          Settle(host);
        }
        const std::vector<int> codes = Codes(host, returned);
        ASSERT_GE(codes.size(), 3u);
        EXPECT_EQ(host.link.requests[returned].data, (Bytes{0x03, 0x85})) << "901 comes first";
        EXPECT_EQ(std::vector<int>(codes.begin(), codes.begin() + 3),
                  (std::vector<int>{157, 157, 157}));
        if (sameRadio) {
          EXPECT_GT(codes.size(), 3u) << "the session's radio is written again";
          EXPECT_TRUE(host.endedOn.empty());
          EXPECT_NE(host.store, nullptr);
          EXPECT_EQ(host.sessionRadio.ToConfirm(), nullptr);
          continue;
        }
        EXPECT_EQ(codes.size(), 3u) << "another radio is only read";
        for (const sim::SimRequest& request : other.Requests()) EXPECT_EQ(request.code, 157);
        EXPECT_EQ(host.endedOn.size(), 1u);
        EXPECT_EQ(host.store, nullptr);
        EXPECT_EQ(host.sessionRadio.Identity(), nullptr);
      }
}

// The alignment save reads the radio first once the link has returned, whichever way: the check
// it makes sends the other radio nothing but the reads and ends the session on it, and confirms
// the session's own radio.
TEST(AlignRelinkTest, TheSavesCheckAfterEveryWayOfReturnKnowsTheRadio) {
  for (const Way way : kWays)
    for (const bool sameRadio : {true, false}) {
      SCOPED_TRACE(std::string(WayName(way)) + (sameRadio ? ", same radio" : ", another"));
      FakeRunHost host;
      OpenSessionForEveryRun(host);
      sim::AlignmentRadio other{FakeRunHost::kRadioCode};
      other.SetTei("901234567890999");
      {
        WriterView view;
        Started page = Parameters(host, view, align_param::RxPlan());
        host.link.FailAt(2, Fault::Silent);
        page.ok(page);
        Settle(host);
        Return(host, way, sameRadio ? host.radio : other);
      }  // Cancel: the dialog goes
      Settle(host);
      ASSERT_NE(host.sessionRadio.ToConfirm(), nullptr);
      RecordingPage<AlignRunView> checkView;
      CAlignRadioCheckRun check(host, checkView);
      const std::size_t before = host.link.requests.size();
      check.Start();
      Settle(host);
      EXPECT_EQ(Codes(host, before), (std::vector<int>{157, 157, 157}));
      EXPECT_EQ(checkView.ended, std::vector<int>{sameRadio ? alignEndOk : alignEndCancel});
      EXPECT_EQ(host.sessionRadio.Identity() != nullptr, sameRadio);
      EXPECT_EQ(host.sessionRadio.ToConfirm(), nullptr);
    }
}

}  // namespace
}  // namespace align_run
