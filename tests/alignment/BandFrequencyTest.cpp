// One band table: a channel of the session's calibration tables is one frequency wherever the
// alignment tool shows it (the wizard pages' carrier, calibration and test frequencies, the
// lock texts, the parameter dialogs' cells), for every band code of the table and channels
// across the 16-bit range, odd ones included on a radio whose 800 MHz band steps by two. The
// editor's frequency texts convert with the same table (tests/model/RuleTextTest.cpp), and the
// pages in the window show the same (tests/alignment/qt/BandFrequencyPagesTest.cpp).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "alignment/AlignParamStore.h"
#include "alignment/AlignTempStore.h"
#include "alignment/FreqP1Run.h"
#include "alignment/RxPhaseRun.h"
#include "alignment/RxPhases.h"
#include "alignment/TxPowerLevelRun.h"
#include "model/FrequencyBand.h"
#include "tests/alignment/PhaseRunRig.h"

namespace align_run {
namespace {

constexpr std::uint16_t kChannels[] = {0, 1, 800, 2399, 2400, 2401, 6001, 11039, 11040, 65535};
// What the pages add to a channel's frequency: the carrier to tune to and the receiver's test
// signal.
constexpr double kCarrierOffsetMhz = 0.00225;
constexpr double kRxTestOffsetMhz = 0.002;
// Texts of seven significant digits show 1 kHz at worst: far less than a channel's 6.25 kHz.
constexpr double kToleranceMhz = 0.001;
constexpr int kRxPhase = 1;
constexpr int kTxFrequency = 1;  // the power level page's first calibration frequency
constexpr int kCarrierFrequency = 4;

using FreqView = AnyPhaseView;

double Megahertz(const std::string& text) { return std::stod(text); }

class BandFrequencyTest : public ::testing::Test {
 protected:
  BandFrequencyTest() {
    OpenSession(host);
    // An older mobile: its 800 MHz channels step by two, and the stored odd ones still show.
    host.store->SetText(CParamIndex(901, 1), "BK1");
  }

  void SetBand(std::string_view code) {
    host.store->SetText(CParamIndex(901, 2), std::string(code));
    host.band = std::string(code);
  }
  void SetChannel(const CParamIndex& index, std::uint16_t channel) {
    *static_cast<std::uint16_t*>((*host.store)[index]) = channel;
  }

  // The Tx power level page's calibration frequency of its first combination, and the text its
  // refused lock test names.
  std::pair<std::string, std::string> PowerLevelTexts() {
    PowerView view;
    CTxPowerLevelRun run(host, view);
    run.OnOk();
    Settle(host);
    host.link.ReplyAt(host.link.requests.size(), sim::SimReply::Error(1, {0}));
    run.OnEnableTx();
    Settle(host);
    const std::string prefix = "would not lock on Tx test frequency ";
    const std::string& message = host.messages.back().text;
    const std::size_t at = message.find(prefix);
    if (at == std::string::npos) return {view.frequency, ""};
    const std::size_t from = at + prefix.size();
    return {view.frequency, message.substr(from, message.find("MHz", from) - from)};
  }

  FakeRunHost host;
};

TEST_F(BandFrequencyTest, EveryPageShowsAChannelAtTheFrequencyOfTheBandTable) {
  const int rxTest = RxPhaseOf(kRxPhase).testFrequency;
  for (const std::string_view code : FrequencyBandCodes()) {
    SetBand(code);
    for (const std::uint16_t channel : kChannels) {
      SCOPED_TRACE(std::string(code) + " channel " + std::to_string(channel));
      SetChannel(CParamIndex(900, kTxFrequency), channel);
      SetChannel(CParamIndex(900, kCarrierFrequency), channel);
      SetChannel(CParamIndex(905, rxTest), channel);
      const double expected = FrequencyOfChannel(channel, *FindFrequencyBand(code));

      FreqView freqView;
      const CFreqP1Run freq(host, freqView);
      EXPECT_NEAR(Megahertz(freq.CarrierText()) - kCarrierOffsetMhz, expected, kToleranceMhz);
      FakePhaseView rxView;
      CRxPhaseRun rx(host, rxView, kRxPhase);
      EXPECT_NEAR(Megahertz(rx.TestFrequencyText()) - kRxTestOffsetMhz, expected, kToleranceMhz);
      const auto [calibration, lock] = PowerLevelTexts();
      EXPECT_NEAR(Megahertz(calibration), expected, kToleranceMhz);
      ASSERT_FALSE(lock.empty());
      EXPECT_NEAR(Megahertz(lock), expected, kToleranceMhz);

      // The other lock texts, and the cells of the Tx and Rx parameter dialogs' working copy.
      EXPECT_NEAR(Megahertz(host.store->FormatTxTestFreq(kCarrierFrequency)), expected,
                  kToleranceMhz);
      EXPECT_NEAR(Megahertz(host.store->FormatRxTestFreq(rxTest)), expected, kToleranceMhz);
      const std::unique_ptr<CAlignTempStore> copy = host.CreateWorkingCopy({900, 901, 905});
      copy->CopyFromStore(*host.store);
      for (const CParamIndex& cell : {CParamIndex(900, kTxFrequency), CParamIndex(905, rxTest)}) {
        std::string text;
        copy->GetText(cell, text);
        EXPECT_NEAR(Megahertz(text), expected, kToleranceMhz);
      }
      if (HasFailure()) return;
    }
  }
}

// The bands whose wizard pages once took another base: channel 2400 where the technician sets
// the signal generator and the transmitter is tuned, exactly.
TEST_F(BandFrequencyTest, TheWizardPagesShowChannel2400WhereTheDialogsDo) {
  const struct {
    const char* band;
    const char* carrier;
    const char* rxTest;
    const char* dialog;
  } cases[] = {
      {"TG", "410.00225", "410.00200", "410.0000"}, {"TL", "380.00225", "380.00200", "380.0000"},
      {"TR", "360.00225", "360.00200", "360.0000"}, {"U0", "450.00225", "450.00200", "450.0000"},
      {"UC", "460.00225", "460.00200", "460.0000"}, {"UD", "460.00225", "460.00200", "460.0000"}};
  const int rxTest = RxPhaseOf(kRxPhase).testFrequency;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.band);
    SetBand(c.band);
    SetChannel(CParamIndex(900, kCarrierFrequency), 2400);
    SetChannel(CParamIndex(905, rxTest), 2400);
    FreqView freqView;
    EXPECT_EQ(CFreqP1Run(host, freqView).CarrierText(), c.carrier);
    FakePhaseView rxView;
    EXPECT_EQ(CRxPhaseRun(host, rxView, kRxPhase).TestFrequencyText(), c.rxTest);
    EXPECT_EQ(host.store->FormatTxTestFreq(kCarrierFrequency), c.dialog);
  }
}

// While the dual-band radio's second band is aligned, the power level page tunes and names its
// channels in that band, 45 MHz up; a single-band radio has no second band.
TEST_F(BandFrequencyTest, TheSecondBandOfTheDualBandRadioIsShownInThatBand) {
  host.bandIndex = 1;
  SetChannel(CParamIndex(900, kTxFrequency), 2401);
  for (const auto& [band, expected] : {std::pair{"XB", "861.00625"}, {"TS", "380.00625"}}) {
    SCOPED_TRACE(band);
    SetBand(band);
    const auto [calibration, lock] = PowerLevelTexts();
    EXPECT_EQ(calibration, expected);
    EXPECT_EQ(lock, host.store->FormatTxTestFreq(kTxFrequency, 1));
    EXPECT_NEAR(Megahertz(lock), Megahertz(expected), kToleranceMhz);
  }
}

}  // namespace
}  // namespace align_run
