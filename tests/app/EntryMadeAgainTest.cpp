// Each kind of entry control the pages use holds a value typed there and refused, and the
// program makes the page again: a radio that connects or goes away, key material shown or
// hidden, a log-on. What was typed is typed again into its control (a part of an identity or a
// 12NC into that part) and held there as before, refused by the same words; where the window
// shown next has no control that takes it, the status bar says that it was not kept and nothing
// is held.

#include <QPointer>
#include <string>

#include "PageWalk.h"
#include "TypedValueProgram.h"
#include "app/FrameUserHost.h"
#include "app/QMVFormView.h"
#include "editing/EntryControls.h"
#include "editing/GridCells.h"
#include "model/TabIndex.h"

namespace {

// A value typed into an entry control and refused there. A new PIN is refused as the page is
// left, its confirmation differing.
struct Typed {
  const char* name;
  CParamIndex index;
  const char* text;
  int part = -1;  // the part of a three-part entry typed into
};
void PrintTo(const Typed& typed, std::ostream* os) { *os << typed.name; }

const CParamIndex kMasterPin(6120);

const Typed kTyped[] = {
    {"SingleEdit", CParamIndex(2210), "256"},            // a MAC counter, 0 to 255
    {"SpinEdit", CParamIndex(6820), "0"},                // the alarm key's time, 1 to 99
    {"IdentityMcc", CParamIndex(6860), "9999", 0},       // an MCC is below 1024
    {"IdentityMccLetters", CParamIndex(6860), "zz", 0},  // letters are no number
    {"IdentitySsi", CParamIndex(6860), "99999999", 2},   // an SSI is below 2^24
    {"Nc12", CParamIndex(1), "zz", 0},                   // the commercial 12NC
    {"GridCell", CParamIndex(3471, 0), "70000"},         // a quick group, 0 to 65535
    {"PinPair", kMasterPin, "1234"},                     // the confirmation left as it is
};

enum class Way { RadioConnects, RadioGoesAway, KeyMaterialShown, KeyMaterialHidden, LogOn };

struct Remake {
  const char* name;
  Way way;
};
void PrintTo(const Remake& remake, std::ostream* os) { *os << remake.name; }

const Remake kRemakes[] = {
    {"RadioConnects", Way::RadioConnects},
    {"RadioGoesAway", Way::RadioGoesAway},
    {"KeyMaterialShown", Way::KeyMaterialShown},
    {"KeyMaterialHidden", Way::KeyMaterialHidden},
    {"LogOn", Way::LogOn},
};

class EntryProgram : public TypedValueProgram {
 protected:
  void SetUp() override {
    TypedValueProgram::SetUp();
    if (HasFatalFailure()) return;
    Frame().Security().pinEntered = true;      // Master PIN Change takes a new PIN
    Doc().SetText(CParamIndex(3471, 0), "1");  // the first quick group in use takes another
  }

  std::string StatusText() { return Frame().StatusPanes().Message(); }

  static CEditTSI* ThreePartEntryOf(QWidget& edit) {
    const auto* cell = dynamic_cast<const CGridCell*>(&edit);
    return cell ? dynamic_cast<CEditTSI*>(&cell->Grid()) : nullptr;
  }

  // Goes to the value as the user's Goto does, types the text into its edit (the part of a
  // three-part entry) and leaves it by Tab.
  void TypeAndLeave(const Typed& typed) {
    QApplication::setActiveWindow(&Frame());
    editing->Commands().Navigator().GotoParameter(typed.index, true);
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr);
    if (typed.part >= 0) {
      CEditTSI* entry = ThreePartEntryOf(*edit);
      ASSERT_NE(entry, nullptr);
      edit = entry->PartEdit(typed.part);
      QTest::mouseClick(edit, Qt::LeftButton);
    }
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, typed.text);
    QTest::keyClick(edit, Qt::Key_Tab);
    RunPostedEvents();
  }

  void Make(Way way) {
    switch (way) {
      case Way::RadioConnects:
        ConnectRadio();
        return;
      case Way::RadioGoesAway:
        PullTheCable();
        return;
      case Way::KeyMaterialShown:
      case Way::KeyMaterialHidden:
        Frame().RadioSession().SetSsckMaterialVisible(way == Way::KeyMaterialShown);
        return;
      case Way::LogOn:  // what a log-on does once the user is known
        Frame().Users().ReloadAfterLogOn();
        return;
    }
  }

  // The status bar says the value typed was not kept, and nothing is held.
  void ExpectToldNotKept(const Typed& typed) {
    const bool hidden = typed.index == kMasterPin;
    EXPECT_EQ(StatusText(), ParamMessagePrefix(typed.index) + "The value typed" +
                                (hidden ? "" : std::string(" (") + typed.text + ")") +
                                " was refused and is not kept");
    EXPECT_FALSE(Frame().HasParameterError());
  }
};

class EntryMadeAgainTest : public EntryProgram,
                           public testing::WithParamInterface<std::tuple<Remake, Typed>> {};

TEST_P(EntryMadeAgainTest, TheValueTypedIsHeldInItsControlOrTheUserIsTold) {
  const auto& [remake, typed] = GetParam();
  if (remake.way == Way::RadioGoesAway) ConnectRadio();
  if (HasFatalFailure()) return;
  const std::string stored = Text(typed.index);
  TypeAndLeave(typed);
  if (HasFatalFailure()) return;
  // A new PIN is held only as the page is left.
  const bool pin = typed.index == kMasterPin;
  ASSERT_EQ(Frame().HasParameterError(), !pin) << StatusText();
  const std::string refusal =
      pin ? ParamMessagePrefix(typed.index) + "Both New PIN Values Must be the Same" : StatusText();
  const int tab = Frame().GetFormView()->GetCurrentTab();
  const QPointer<QWidget> page = page_walk::ShownPage(*Frame().GetFormView())->Widget();
  shown.clear();

  Make(remake.way);
  if (HasFatalFailure()) return;
  RunPostedEvents();

  EXPECT_FALSE(page) << "the page was not made again";
  EXPECT_EQ(Text(typed.index), stored);
  for (const ShownMessage& message : shown) ADD_FAILURE() << message.text;
  // Connecting shows the General tab, as applying a radio's hardware code does.
  if (remake.way == Way::RadioConnects && tab != kGeneralTab) {
    ExpectToldNotKept(typed);
    return;
  }
  EXPECT_EQ(Frame().GetFormView()->GetCurrentTab(), tab);
  // The window's focus: a box of the connection may have taken the activation.
  auto* held = qobject_cast<QLineEdit*>(Frame().focusWidget());
  ASSERT_NE(held, nullptr) << "nothing holds the value typed";
  EXPECT_EQ(held->text().toStdString(), typed.text);
  if (typed.part >= 0) {
    CEditTSI* entry = ThreePartEntryOf(*held);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->PartEdit(typed.part), held) << "another part holds it";
  }
  EXPECT_TRUE(Frame().HasParameterError());
  EXPECT_EQ(StatusText(), refusal);
  // Set to Default mends it there.
  Frame().Commands().Action(cmd::SetToDefault)->trigger();
  RunPostedEvents();
  EXPECT_FALSE(Frame().HasParameterError()) << StatusText();
}

INSTANTIATE_TEST_SUITE_P(Entries, EntryMadeAgainTest,
                         testing::Combine(testing::ValuesIn(kRemakes), testing::ValuesIn(kTyped)),
                         [](const testing::TestParamInfo<std::tuple<Remake, Typed>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

// A new PIN held on Master PIN Change, and the page made again where it takes no new PIN any
// more (its PIN edits disabled, here as the PIN's access is withdrawn meanwhile): the PIN cannot
// be typed again, so the user is told that it was not kept, and nothing holds the page.
class PinNoLongerTakenTest : public EntryProgram, public testing::WithParamInterface<Remake> {};

TEST_P(PinNoLongerTakenTest, TheUserIsToldThePinWasNotKept) {
  const Remake& remake = GetParam();
  if (remake.way == Way::RadioGoesAway) ConnectRadio();
  if (HasFatalFailure()) return;
  const Typed& typed = kTyped[std::size(kTyped) - 1];
  ASSERT_EQ(typed.index, kMasterPin);
  const std::string stored = Text(kMasterPin);
  TypeAndLeave(typed);
  if (HasFatalFailure()) return;
  const int tab = Frame().GetFormView()->GetCurrentTab();
  shown.clear();

  Frame().Security().pinEntered = false;
  Make(remake.way);
  if (HasFatalFailure()) return;
  RunPostedEvents();

  EXPECT_EQ(Frame().GetFormView()->GetCurrentTab(), tab);
  ExpectToldNotKept(typed);
  EXPECT_EQ(Text(kMasterPin), stored);
  for (const ShownMessage& message : shown) ADD_FAILURE() << message.text;
}

INSTANTIATE_TEST_SUITE_P(Ways, PinNoLongerTakenTest,
                         testing::Values(kRemakes[1], kRemakes[2], kRemakes[3], kRemakes[4]),
                         [](const testing::TestParamInfo<Remake>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
