/*
 * Holds two pages: one edits the ten special numbers, a record at a time, and the other a single
 * length setting. On the first, the conversion controls depend on the text now in the dialled
 * digits field. That condition stands in two places, the textChanged handler for typing and
 * IsControlEnabled for the page's own rules, so a change to it belongs in both.
 */
#include <QLineEdit>

#include "editing/EditingStore.h"
#include "model/TabIndex.h"
#include "pages/dialmode/DialModePages.h"

namespace {

constexpr int kSpecialNumbers = 10;
constexpr int kDialled = 1234, kConverted = 1290, kConvertedMode = 1293;
constexpr int kNumber = 1274, kNext = 1027, kPrevious = 1026;
constexpr int kSpecialNumber = 9100;
constexpr int kLength = 9300;

}  // namespace

CParaDialSpecialNumber::CParaDialSpecialNumber(CPageHost& host, int number, QWidget* parent)
    : CSteppingPage(kDialogId, host, number, kSpecialNumbers,
                    "Invalid Dial Mode Special Group Selection - %d", parent) {
  using namespace page;
  const CParamIndex dialled = P(kSpecialNumber, kRecord, 1);
  BuildPage(kDialTab,
            {
                {"Selection",
                 {Own(Digits(kNumber, "Select Special Number:", dialled).Limit(2)).ControlRule(),
                  Button(kPrevious, "<< Prev", dialled).ControlRule(),
                  Button(kNext, "Next >>", dialled).ControlRule()}},
                {"Convert From", {Edit(kDialled, "Dialled Digits:", dialled).Limit(24)}},
                {"Convert To",
                 {Edit(kConverted, "Converted Digits:", P(kSpecialNumber, kRecord, 2))
                      .Limit(24)
                      .ControlRule(),
                  ComboMapped(kConvertedMode, "Converted Mode:", P(kSpecialNumber, kRecord, 3),
                              DialModes())
                      .ControlRule()},
                 {dialled}},
            });
  // The conversion follows the dialled digits as they are typed, before they are committed.
  connect(Control<QLineEdit>(kDialled), &QLineEdit::textChanged, this, [this](const QString& text) {
    // Qt emits textChanged for text set by the program too, so this also runs when showing another
    // record changes the field.
    for (int id : {kConverted, kConvertedMode}) Control(id)->setEnabled(!text.isEmpty());
  });
  ConnectSelection(kNumber, kPrevious, kNext, false);
  ShowRecord(GetRecordNumber());
  Control(kNumber)->setFocus();
}

void CParaDialSpecialNumber::ShowRecord(int number) {
  ShowRecordValues(number);
  CheckStored(page::P(kSpecialNumber, page::kRecord, 1), kDialled);
}

// A conversion is edited only for a special number that has dialled digits.
bool CParaDialSpecialNumber::IsControlEnabled(QWidget* control, bool parameterEnabled) {
  const int number = GetRecordNumber();
  // Reads the field and not the store, so digits typed but not yet committed already count. The
  // parameter must be enabled as well.
  if (control == Control(kConverted) || control == Control(kConvertedMode))
    return parameterEnabled && !Control<QLineEdit>(kDialled)->text().isEmpty();
  // Number 1 turns Previous off and number 10 turns Next off; at 4 both can be used.
  if (control == Control(kNext)) return number != kSpecialNumbers;
  if (control == Control(kPrevious)) return number != 1;
  return true;
}

CParaDialMisc::CParaDialMisc(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  // BuildPage comes first because the check after it needs control 1288 to exist; it passes the
  // stored text back through SetParameter.
  BuildPage(kDialTab, {
                          {"",
                           {ComboPlusOne(1288, "Predefined Subscriber Number Length:", P(kLength),
                                         NumberItems(1, 8))}},
                      });
  // The stored length is checked as the page opens.
  SetParameter(P(kLength), Control(1288), Store().GetText(P(kLength)));
}
