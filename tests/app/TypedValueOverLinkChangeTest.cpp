// A radio that connects or goes away makes the shown page again (connecting also applies its
// hardware code, which shows the General tab) while a value is typed there and not left. The
// value is taken first, as on leaving it: a valid one is stored; a refused one is typed again
// into its control on the page made again, refused there as before, or, when no page shown
// has its control, the status bar says that it was not kept.

#include <QPointer>
#include <string>

#include "TypedValueProgram.h"
#include "app/QMVFormView.h"
#include "model/TabIndex.h"

namespace {

enum class Change { Connects, GoesAway };
enum class Kept { Stored, HeldInItsControl, Told };

struct TypedOverChange {
  const char* name;
  Change change;
  CParamIndex index;
  const char* typed;
  Kept kept;
  bool elsewhere = false;  // the user went to another window before the change
};

void PrintTo(const TypedOverChange& typed, std::ostream* os) { *os << typed.name; }

// 2210 is a MAC counter of the System tab (0 to 255); 1000, the band's base frequency, shows
// only while a radio is connected.
const TypedOverChange kCases[] = {
    {"ValidValueBeforeConnecting", Change::Connects, CParamIndex(2210), "3", Kept::Stored},
    {"RefusedValueBeforeConnecting", Change::Connects, CParamIndex(2210), "256", Kept::Told},
    {"ValidValueBeforeTheRadioGoes", Change::GoesAway, CParamIndex(2210), "3", Kept::Stored},
    {"RefusedValueBeforeTheRadioGoes", Change::GoesAway, CParamIndex(2210), "256",
     Kept::HeldInItsControl},
    {"RefusedValueOfAHiddenControl", Change::GoesAway, CParamIndex(1000), "999", Kept::Told},
    {"RefusedValueLeftForAnotherWindowBeforeConnecting", Change::Connects, CParamIndex(2210), "256",
     Kept::Told, true},
    {"RefusedValueLeftForAnotherWindowBeforeTheRadioGoes", Change::GoesAway, CParamIndex(2210),
     "256", Kept::HeldInItsControl, true},
};

class TypedValueOverLinkChangeTest : public TypedValueProgram,
                                     public testing::WithParamInterface<TypedOverChange> {
 protected:
  std::string StatusText() { return Frame().StatusPanes().Message(); }
};

TEST_P(TypedValueOverLinkChangeTest, TheValueTypedIsTakenOrTheUserIsTold) {
  const TypedOverChange& typed = GetParam();
  if (typed.change == Change::GoesAway) ConnectRadio();
  if (HasFatalFailure()) return;
  const std::string stored = Text(typed.index);
  // The refusal the user gets on leaving the value by Tab.
  std::string refusal;
  if (typed.kept != Kept::Stored) {
    QLineEdit* edit = TypeWithoutLeaving(typed.index, typed.typed);
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_Tab);
    refusal = StatusText();
    ASSERT_TRUE(Frame().HasParameterError()) << refusal;
    Frame().Commands().Action(cmd::SetToDefault)->trigger();
    RunPostedEvents();
    ASSERT_EQ(Text(typed.index), stored);
  }
  ASSERT_NE(TypeWithoutLeaving(typed.index, typed.typed), nullptr);
  const int typedOnTab = Frame().GetFormView()->GetCurrentTab();
  shown.clear();
  QWidget elsewhere;
  if (typed.elsewhere) {  // which takes what was typed, as leaving it does
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    ASSERT_TRUE(Frame().HasParameterError());
  }

  if (typed.change == Change::Connects)
    ConnectRadio();
  else
    PullTheCable();
  if (HasFatalFailure()) return;

  switch (typed.kept) {
    case Kept::Stored:
      EXPECT_EQ(Text(typed.index), typed.typed);
      EXPECT_FALSE(Frame().HasParameterError());
      break;
    case Kept::HeldInItsControl: {
      EXPECT_EQ(Frame().GetFormView()->GetCurrentTab(), typedOnTab);
      const auto* edit = qobject_cast<QLineEdit*>(Frame().focusWidget());
      ASSERT_NE(edit, nullptr);
      EXPECT_EQ(edit->text().toStdString(), typed.typed);
      EXPECT_TRUE(Frame().HasParameterError());
      EXPECT_EQ(StatusText(), refusal);
      EXPECT_EQ(Text(typed.index), stored);
      // Set to Default mends it there.
      Frame().Commands().Action(cmd::SetToDefault)->trigger();
      RunPostedEvents();
      EXPECT_FALSE(Frame().HasParameterError());
      break;
    }
    case Kept::Told:
      EXPECT_EQ(StatusText(), ParamMessagePrefix(typed.index) + "The value typed (" + typed.typed +
                                  ") was refused and is not kept");
      EXPECT_FALSE(Frame().HasParameterError());
      EXPECT_EQ(Text(typed.index), stored);
      break;
  }
  // Connecting shows the General tab, as applying a radio's hardware code does.
  EXPECT_EQ(Frame().GetFormView()->GetCurrentTab(),
            typed.change == Change::Connects ? kGeneralTab : typedOnTab);
  for (const ShownMessage& message : shown) ADD_FAILURE() << message.text;
}

INSTANTIATE_TEST_SUITE_P(Cases, TypedValueOverLinkChangeTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TypedOverChange>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
