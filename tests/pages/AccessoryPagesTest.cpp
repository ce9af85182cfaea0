// The Accessory tab's own pages: addresses typed in dotted decimal, the PPP conversions, gains
// shown in dB, bytes of yes/no lists, the GPS lists, the digital outputs' time edits and the
// inputs grid.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "AccessoryTabTest.h"
#include "editing/GridCells.h"
#include "editing/GridControl.h"
#include "editing/PageControls.h"
#include "pages/accessory/AccessoryPages.h"

namespace {

using page::P;

constexpr int kIpOptions = 14, kPppOptions = 13, kGps = 4, kGpsExtension = 19;
constexpr int kDeskMic = 9, kAudioPresentation = 10, kEchoCanceller = 11, kAudioProcessing = 15;
constexpr int kInputs = 8, kOutputs = 5;

struct TypedCase {
  const char* typed;
  const char* stored;  // after leaving the edit
  const char* status;  // "": accepted
};

// Each case types into the Primary DNS address (stored 00000000) and leaves it.
TEST_F(AccessoryTabTest, AddressesAreTypedDotted) {
  const TypedCase cases[] = {
      {"10.0.0.1", "0a000001", ""},
      {" 1. 2.3.4 ", "01020304", ""},
      {"1.+2.3.4", "01020304", ""},
      {"255.255.255.255", "ffffffff", ""},
      {"1234", "00000000", "Param 5610: No dots found"},
      {".1.2.3", "00000000", "Param 5610: No dots found"},
      {"1..2.3", "00000000", "Param 5610: Not enough dots found"},
      {"1.2.3", "00000000", "Param 5610: Not enough dots found"},
      {"256.1.1.1", "00000000",
       "Param 5610: IP address part 1 Value out of range (Range: 0 to 255, Default 0)"},
      {"-1.1.1.1", "00000000",
       "Param 5610: IP address part 1 Value out of range (Range: 0 to 255, Default 0)"},
      {"1.2.3.4.5", "00000000",
       "Param 5610: IP address part 4 Value out of range (Range: 0 to 255, Default 0)"},
  };
  for (const TypedCase& address : cases) {
    SCOPED_TRACE(address.typed);
    host.access.SetText(P(5610), "00000000");
    host.modified = 0;
    auto& page = Shown<CParaAncillaryIpOptions>(kIpOptions);
    EXPECT_EQ(page.Control<QLineEdit>(1691)->text(), "0.0.0.0");
    TypeAndLeave(page.Control<QLineEdit>(1691), address.typed);
    EXPECT_EQ(Stored(P(5610)), address.stored);
    EXPECT_EQ(host.status, address.status);
    const bool refused = *address.status != '\0';
    // A refused address keeps the page until it is mended; an accepted one marks the document.
    EXPECT_EQ(page.IsErrorPending(), refused);
    EXPECT_EQ(page.ValidatePage(), !refused);
    EXPECT_EQ(host.modified, refused ? 0 : 1);
    // A refused value would be typed again into the page made afresh: it is mended first.
    if (refused) page.SetToDefault();
  }
}

// A stored text that is no address shows as it stands, and leaving the page keeps it.
TEST_F(AccessoryTabTest, AStoredTextThatIsNoAddressShowsAsItIs) {
  host.access.SetText(P(5615), "zz");
  host.access.SetText(P(5620), "a000001");
  auto& page = Shown<CParaAncillaryIpOptions>(kIpOptions);
  EXPECT_EQ(page.Control<QLineEdit>(1695)->text(), "zz");
  EXPECT_EQ(page.Control<QLineEdit>(1699)->text(), "10.0.0.1");
  EXPECT_TRUE(page.ValidatePage());
  EXPECT_EQ(Stored(P(5615)), "zz");
  EXPECT_EQ(Stored(P(5620)), "a000001");
  EXPECT_EQ(host.modified, 0);
}

TEST_F(AccessoryTabTest, PppConversions) {
  struct PppCase {
    int id;
    int number;
    const char* typed;
    const char* stored;
    bool refused;
  };
  const PppCase cases[] = {
      {1673, 5500, "1", "31", false},
      {1673, 5500, "2", "31", false},
      {1673, 5500, "7", "7", false},
      {1673, 5500, "x", "3", true},
      {1677, 5530, "000A0000", "a0000", false},
      {1677, 5530, "", "00000000", false},
      {1677, 5530, "0G", "00000000", true},
      {1677, 5530, "-1", "00000000", true},
  };
  for (const PppCase& ppp : cases) {
    SCOPED_TRACE(ppp.typed);
    host.access.SetText(P(5500), "3");
    host.access.SetText(P(5530), "00000000");
    auto& page = Shown<CParaAncillaryPppOptions>(kPppOptions);
    TypeAndLeave(page.Control<QLineEdit>(ppp.id), ppp.typed);
    EXPECT_EQ(Stored(P(ppp.number)), ppp.stored);
    EXPECT_EQ(page.IsErrorPending(), ppp.refused);
    if (ppp.refused) page.SetToDefault();  // mended before the page is made afresh
  }
  host.access.SetText(P(5530), "a0000");
  host.access.SetText(P(5560), "3");
  auto& page = Shown<CParaAncillaryPppOptions>(kPppOptions);
  EXPECT_EQ(page.Control<QLineEdit>(1677)->text(), "000a0000");
  auto* vjSlots = page.Control<QComboBox>(1017);
  EXPECT_EQ(vjSlots->currentIndex(), 1);
  Choose(vjSlots, 14);
  EXPECT_EQ(Stored(P(5560)), "16");
  Choose(vjSlots, 0);
  EXPECT_EQ(Stored(P(5560)), "0");
}

// The loudspeaker gain is stored in 3 dB steps about 128 and shown in dB.
TEST_F(AccessoryTabTest, LoudspeakerGainInDecibels) {
  const TypedCase cases[] = {
      {"-9", "125", ""},  {"-2", "128", ""}, {"10", "131", ""},
      {"1a", "128", "x"}, {"", "128", "x"},  {"33", "128", "x"},
  };
  for (const TypedCase& gain : cases) {
    SCOPED_TRACE(gain.typed);
    host.access.SetText(P(7170), "128");
    auto& page = Shown<CParaAncillaryAudioPresent>(kAudioPresentation);
    auto* spin = page.Control<CSpinEdit>(1580);
    EXPECT_EQ(spin->Edit()->text(), "0");
    TypeAndLeave(spin->Edit(), gain.typed);
    EXPECT_EQ(Stored(P(7170)), gain.stored);
    EXPECT_EQ(page.IsErrorPending(), *gain.status != '\0');
    if (page.IsErrorPending()) page.SetToDefault();  // mended before the page is made afresh
  }
  host.access.SetText(P(7170), "128");
  auto& page = Shown<CParaAncillaryAudioPresent>(kAudioPresentation);
  auto* spin = page.Control<CSpinEdit>(1580);
  TypeAndLeave(spin->Edit(), "10");
  EXPECT_EQ(spin->Edit()->text(), "9");
  spin->Step(1);
  EXPECT_EQ(Stored(P(7170)), "132");
  EXPECT_EQ(spin->Edit()->text(), "12");
  // A step after typing starts from the typed gain, committed first.
  spin->Edit()->setFocus();
  spin->Edit()->selectAll();
  QTest::keyClicks(spin->Edit(), "-3");
  spin->Step(-1);
  EXPECT_EQ(Stored(P(7170)), "126");
  EXPECT_EQ(spin->Edit()->text(), "-6");
}

// The desk microphone's steps only rewrite the edit; the gain is committed when it is left.
TEST_F(AccessoryTabTest, DeskMicrophoneGainInDecibels) {
  host.access.SetText(P(7155), "2");
  auto& page = Shown<CParaAncillaryDeskMic>(kDeskMic);
  auto* spin = page.Control<CSpinEdit>(1578);
  EXPECT_EQ(spin->Edit()->text(), "6");
  TypeAndLeave(spin->Edit(), "7");
  EXPECT_EQ(Stored(P(7155)), "2");
  EXPECT_EQ(spin->Edit()->text(), "6");
  spin->Step(1);
  EXPECT_EQ(spin->Edit()->text(), "9");
  EXPECT_EQ(Stored(P(7155)), "2");
  spin->Edit()->setFocus();
  spin->Edit()->clearFocus();
  EXPECT_EQ(Stored(P(7155)), "3");
  // Beyond the range, or with a sign, the typed value is refused, not replaced by a step.
  for (const char* typed : {"60", "-2"}) {
    TypeAndLeave(spin->Edit(), typed);
    EXPECT_TRUE(page.IsErrorPending()) << typed;
    EXPECT_EQ(Stored(P(7155)), "3");
  }
}

TEST_F(AccessoryTabTest, GpsTimeoutInSeconds) {
  host.access.SetText(P(5032), "6");
  auto& page = Shown<CParaAncillaryGpsExt>(kGpsExtension, "AK5");
  auto* spin = page.Control<CSpinEdit>(1024);
  EXPECT_EQ(spin->Edit()->text(), "60");
  spin->Step(1);
  EXPECT_EQ(spin->Edit()->text(), "70");
  TypeAndLeave(spin->Edit(), "47");
  EXPECT_EQ(Stored(P(5032)), "4");
  EXPECT_EQ(spin->Edit()->text(), "40");
  TypeAndLeave(spin->Edit(), "4x");
  EXPECT_TRUE(page.IsErrorPending());
  EXPECT_EQ(Stored(P(5032)), "4");
}

// Every list of a byte sets its own bit; the inverted loudspeaker list sets its bit at 0.
TEST_F(AccessoryTabTest, FlagListsMakeOneByte) {
  host.access.SetText(P(8060), "0");
  auto& page = Shown<CParaAncillaryAudioPresent>(kAudioPresentation);
  const int lists[] = {1598, 1584, 1586, 1588, 1590, 1592, 1594, 1596};
  for (int id : lists) EXPECT_EQ(page.Control<QComboBox>(id)->currentIndex(), id == 1584 ? 1 : 0);
  for (int id : lists) Choose(page.Control<QComboBox>(id), 1);
  EXPECT_EQ(Stored(P(8060)), "253");
  for (int id : lists) Choose(page.Control<QComboBox>(id), 0);
  EXPECT_EQ(Stored(P(8060)), "2");
  // Set to Default shows the default byte in every list of it.
  page.SetToDefault();
  EXPECT_EQ(Stored(P(8060)), "0");
  for (int id : lists) EXPECT_EQ(page.Control<QComboBox>(id)->currentIndex(), id == 1584 ? 1 : 0);

  host.access.SetText(P(8070), "1");
  auto& processing = Shown<CParaAncillaryAudioProc>(kAudioProcessing, "AK5");
  EXPECT_EQ(processing.Control<QComboBox>(1770)->currentIndex(), 1);
  EXPECT_EQ(processing.Control<QComboBox>(1771)->currentIndex(), 0);
}

// The bits above the five accessories are kept when a filter's byte is rebuilt.
TEST_F(AccessoryTabTest, EchoCancellerKeepsTheBitsNoListShows) {
  host.access.SetText(P(7076), "224");
  auto& page = Shown<CParaAncillaryEchoCanceller>(kEchoCanceller);
  Choose(page.Control<QComboBox>(1037), 1);
  EXPECT_EQ(Stored(P(7076)), "240");
  Choose(page.Control<QComboBox>(1032), 1);
  EXPECT_EQ(Stored(P(7077)), "4");
  EXPECT_EQ(host.modified, 2);
}

TEST_F(AccessoryTabTest, GpsLists) {
  struct ShownCase {
    int id;
    int number;
    const char* stored;
    const char* text;
  };
  const ShownCase cases[] = {
      {1607, 5020, "0", "Disabled"},    {1607, 5020, "3", "0.5 minutes"},
      {1607, 5020, "5", "0.5 minutes"}, {1607, 5020, "1200", "120.0 minutes"},
      {1381, 5030, "25", "2.5 km"},     {1610, 5025, "1", "1 minutes"},
      {1605, 5010, "6", "AVL GATEWAY"}, {1321, 5000, "3", "3"},
  };
  for (const ShownCase& list : cases) {
    SCOPED_TRACE(list.stored);
    const CParamIndex index = list.number == 5000 ? P(5000, 1, 2) : P(list.number);
    host.access.SetText(index, list.stored);
    auto& page = Shown<CParaAncillaryGps>(kGps, "AK5");
    EXPECT_EQ(page.Control<QComboBox>(list.id)->currentText(), list.text);
    EXPECT_TRUE(page.ValidatePage());
    EXPECT_EQ(Stored(index), list.stored);
  }
  auto& page = Shown<CParaAncillaryGps>(kGps, "AK5");
  auto* interval = page.Control<QComboBox>(1607);
  Choose(interval, interval->findText("1.0 minutes"));
  EXPECT_EQ(Stored(P(5020)), "10");
  Choose(page.Control<QComboBox>(1605), 3);
  EXPECT_EQ(Stored(P(5010)), "3");
  Choose(page.Control<QComboBox>(1610), 119);
  EXPECT_EQ(Stored(P(5025)), "120");
}

// A time edit is enabled while an output's operation uses it.
TEST_F(AccessoryTabTest, OutputTimesFollowTheOperations) {
  auto& page = Shown<CParaAncillaryDigitalOutput>(kOutputs);
  QWidget* alertTime = page.Control(1158);
  QWidget* activationTime = page.Control(1159);
  EXPECT_FALSE(alertTime->isEnabled());
  EXPECT_FALSE(activationTime->isEnabled());
  Choose(page.Control<QComboBox>(1345), 2);
  EXPECT_TRUE(alertTime->isEnabled());
  EXPECT_FALSE(activationTime->isEnabled());
  Choose(page.Control<QComboBox>(1340), 5);
  EXPECT_TRUE(activationTime->isEnabled());
  Choose(page.Control<QComboBox>(1345), 0);
  EXPECT_FALSE(alertTime->isEnabled());
  EXPECT_EQ(Stored(P(7125)), "5");
}

// The newer mobiles have 18 inputs, ten shown at a time; the others the transceiver's first.
TEST_F(AccessoryTabTest, InputsGridRowsByRadio) {
  auto& mobile = Shown<CParaAncillaryDigitalInput>(kInputs, "BK6");
  CListGrid& grid = *mobile.Grid(1000);
  EXPECT_EQ(grid.GetMaxRow(), 18);
  EXPECT_TRUE(grid.VerticalBar()->isEnabled());
  EXPECT_EQ(grid.GetRowTitle(17), "Interface 2 Input 3 -edge ");
  int type = 0;
  CGridComboBox* combo = grid.LogicalToPhysical(3, 0, &type)->combo;
  combo->setCurrentIndex(2);
  grid.OnComboChanged(3, 0, combo);
  EXPECT_EQ(Stored(P(6815, 3)), "2");

  auto& older = Shown<CParaAncillaryDigitalInput>(kInputs, "BK1");
  EXPECT_EQ(older.Grid(1000)->GetMaxRow(), 2);
  EXPECT_FALSE(older.Grid(1000)->VerticalBar()->isEnabled());
  EXPECT_EQ(older.Grid(1000)->RowTitle(1)->text(), "Transceiver Input 1 -edge ");
}

}  // namespace
