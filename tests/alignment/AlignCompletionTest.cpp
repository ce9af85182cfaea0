// The completion state after every run that writes into the session's store, in virtual time:
// an alignment whose values a run replaced is complete afterwards only when those values were
// measured in this session, by a phase of that alignment that ran to its end. A preparation
// measures nothing: the values it takes from the radio or from a configuration file leave their
// alignment to be done again, however complete it was.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "alignment/AlignParamStore.h"
#include "alignment/AlignSequencer.h"
#include "alignment/AlignStatus.h"
#include "alignment/PrepForAlignRun.h"
#include "alignment/PrepForRxAlignRun.h"
#include "alignment/RxPhaseRun.h"
#include "alignment/TxP1Run.h"
#include "alignment/TxP2Run.h"
#include "model/ParamTypes.h"
#include "tests/alignment/AlignmentScenarios.h"
#include "tests/alignment/PhaseRunRig.h"

namespace align_run {
namespace {

using align_scenario::Gain;

const std::string kAlignCfg = std::string(QV_SOURCE_DIR) + "/data/align.cfg";

// The values of each alignment (CAlignStatus's types): what its phases measure and its
// parameter dialog shows, the hardware code aside.
const std::map<int, std::vector<int>> kAlignmentValues = {
    {CAlignStatus::kTx, {900, 920, 921, 922, 925}},
    {CAlignStatus::kFrequency, {910}},
    {CAlignStatus::kRx, {905, 930, 932, 933, 934, 935, 936, 937, 938, 939, 940}},
};

// Every value of the alignment `type` in the store, element by element.
std::vector<std::string> Values(CAlignParamStore& store, int type) {
  const std::vector<int>& numbers = kAlignmentValues.at(type);
  std::vector<std::string> values;
  ForEachAlignElement([&](const CParamIndex& index, std::size_t) {
    if (std::find(numbers.begin(), numbers.end(), index.GetIndex()) == numbers.end()) return;
    if (index.GetIndex() == 920 || index.GetIndex() == 921) {
      const auto& record = *static_cast<RawBytes10*>(store[index]);
      values.emplace_back(record.begin(), record.end());
      return;
    }
    std::string text;
    store.GetText(index, text);
    values.push_back(text);
  });
  return values;
}

// One run: the alignment whose phase it is (none for a preparation), and what the user and the
// radio do from OK to its end; it returns the codes its page ended with.
struct RunCase {
  const char* name;
  std::optional<int> phaseOf;
  std::function<std::vector<int>(FakeRunHost&, AnyPhaseView&)> run;
};

template <class Run>
std::vector<int> RunToEnd(FakeRunHost& host, AnyPhaseView& view) {
  Run run(host, view);
  run.OnOk();
  Settle(host);
  return view.ended;
}

// A receiver whose sweeps end soon: the rows of the front end above the one tuned stop them.
std::vector<int> RunRxPhase(FakeRunHost& host, AnyPhaseView& view, int phase) {
  host.portable = phase != 9;  // the loudspeaker phase is a mobile radio's
  host.attenuatorReading = 150;
  host.radio.SetAdcReading(5, 120);
  host.radio.SetRxLevelModel(phase == 5 ? Gain(253, 0, 30) : Gain(98, 5, 30));
  for (int row = 0; row < 3; ++row)
    for (int filter = 0; filter < 4; ++filter)
      *static_cast<std::uint8_t*>((*host.store)[CParamIndex(930, row, filter)]) = 240;
  CRxPhaseRun run(host, view, phase);
  run.OnOk();
  Settle(host);
  return view.ended;
}

// The preparation of a session, its alignment data read from a radio that answers every read,
// or from the installation's configuration file.
std::vector<int> Prepare(FakeRunHost& host, bool fromFile) {
  host.CloseAlignParamStore();  // the preparation opens the session's store
  host.radio.SetEngineeringMode(false);
  host.radio.SetAlignmentData(align_scenario::RadioAlignmentData());
  host.radio.SetParameter(970, {'S', 'N', '1'});
  host.useConfigurationFile = fromFile;
  host.chosenFile = kAlignCfg;
  ButtonsPage<PrepForAlignView> page;
  CPrepForAlignRun run(host, page);
  run.OnOk();
  Settle(host);
  return page.ended;
}

std::vector<RunCase> Cases() {
  std::vector<RunCase> cases = {
      {"preparation from the radio", std::nullopt,
       [](FakeRunHost& host, AnyPhaseView&) { return Prepare(host, false); }},
      {"preparation from a file", std::nullopt,
       [](FakeRunHost& host, AnyPhaseView&) { return Prepare(host, true); }},
      {"Rx preparation", std::nullopt,
       [](FakeRunHost& host, AnyPhaseView&) {
         host.alignHost.configurationFilePath = kAlignCfg;
         RecordingPage<AlignRunView> page;
         CPrepForRxAlignRun run(host, page);
         run.Start();
         Settle(host);
         return page.ended;
       }},
      {"Tx bias", CAlignStatus::kTx,
       [](FakeRunHost& host, AnyPhaseView& view) {
         CTxBiasRun run(host, view, CTxBiasRun::Setting::Bias2);
         run.OnOk();
         Settle(host);
         run.OnBiasStepped(90);
         Settle(host);
         run.OnAccept();
         Settle(host);
         return view.ended;
       }},
      {"Tx phase 1", CAlignStatus::kTx,
       [](FakeRunHost& host, AnyPhaseView& view) {
         host.radio.SetTxMatrix(Bytes(98, 7));
         return RunToEnd<CTxP1Run>(host, view);
       }},
      {"Tx power level", CAlignStatus::kTx,
       [](FakeRunHost& host, AnyPhaseView& view) {
         CTxPowerLevelRun run(host, view);
         run.OnOk();
         Settle(host);
         for (int combination = 0; combination < 49 && run.IsRunning(); ++combination) {
           run.OnEnableTx();
           Settle(host);
           run.OnDriveStepped(40);
           Settle(host);
           run.OnAcceptLevel();
           Settle(host);
         }
         return view.ended;
       }},
      {"Tx phase 2", CAlignStatus::kTx, RunToEnd<CTxP2Run>},
      {"frequency", CAlignStatus::kFrequency,
       [](FakeRunHost& host, AnyPhaseView& view) {
         CFreqP1Run run(host, view);
         run.OnOk();
         Settle(host);
         run.OnTcxoStepped(101);
         Settle(host);
         run.OnAccept();
         Settle(host);
         return view.ended;
       }},
  };
  for (int phase = 1; phase <= 9; ++phase)
    cases.push_back({"Rx phase", CAlignStatus::kRx, [phase](FakeRunHost& host, AnyPhaseView& view) {
                       return RunRxPhase(host, view, phase);
                     }});
  return cases;
}

TEST(AlignCompletionTest, ValuesARunReplacedLeaveTheirAlignmentCompleteOnlyWhenMeasured) {
  int index = 0;
  for (const RunCase& c : Cases()) {
    SCOPED_TRACE(std::string(c.name) + " (case " + std::to_string(index++) + ")");
    FakeRunHost host;
    OpenSession(host);
    host.hardwareCode = "AK1TS0000000123";
    // Every alignment was completed earlier in the session.
    for (const auto& [type, numbers] : kAlignmentValues) host.status_.SetComplete(type, true);
    std::map<int, std::vector<std::string>> before;
    for (const auto& [type, numbers] : kAlignmentValues) before[type] = Values(*host.store, type);

    AnyPhaseView view;
    ASSERT_EQ(c.run(host, view), std::vector<int>{alignEndOk}) << "the run ended with OK";
    ASSERT_NE(host.store, nullptr);
    for (const auto& [type, numbers] : kAlignmentValues) {
      if (Values(*host.store, type) == before[type]) continue;
      // Only the phase's own measurement may leave its alignment complete.
      if (c.phaseOf != type) {
        EXPECT_FALSE(host.status_.IsComplete(type)) << "alignment " << type << " replaced";
      }
    }
  }
}

}  // namespace
}  // namespace align_run
