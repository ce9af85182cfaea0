// The quick status pages: a quick status message is a status value the radio sends with one
// action to an identity, with a dial mode and an access priority. The older page and the red
// and green keys edit fixed messages; Quick Status Send steps through twelve.

#include <algorithm>

#include "model/TabIndex.h"
#include "pages/userif/UserIfPages.h"

namespace {

constexpr int kStatusDigits = 5;
constexpr int kIdentityCharacters = 24;

// The controls of one fixed message and the parameters they edit.
struct Message {
  int identityId, dialModeId, priorityId, statusId;
  CParamIndex identity, dialMode, priority, status;
};

// The message's group: identity, dial mode (stored one above its position in the rule's list),
// access priority (stored as its position) and the status value in decimal. The group shows
// while the identity, priority or status value does.
page::Group MessageGroup(const char* caption, const Message& message) {
  using namespace page;
  return {caption,
          {Edit(message.identityId, "Identity", message.identity).Limit(kIdentityCharacters),
           ComboPlusOne(message.dialModeId, "Dial Mode", message.dialMode, {}),
           RuleCombo(message.priorityId, "Access Priority", message.priority),
           Digits(message.statusId, "Status Value", message.status).Limit(kStatusDigits)},
          {message.status, message.identity, message.priority}};
}

constexpr int kNumber = 1526, kPrevious = 1026, kNext = 1027;
constexpr int kStatus = 3160, kDestination = 3161, kPriority = 3162, kAirInterface = 3163,
              kEncapsulation = 3164;

// What the selectors and frames of Quick Status Send show with: any part of the first message.
const CParamIndex kMessageParts[] = {page::P(kStatus, 1), page::P(kDestination, 1, 1),
                                     page::P(kPriority, 1), page::P(kAirInterface, 1),
                                     page::P(kEncapsulation, 1)};

}  // namespace

CParaSoftKeyQuickStatus::CParaSoftKeyQuickStatus(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kUserIfTab, {
                            MessageGroup("Quick Status 1", {1419, 1420, 1410, 1417, P(3656, 1, 1),
                                                            P(3656, 1, 2), P(3660), P(3151)}),
                            MessageGroup("Quick Status 2", {1422, 1423, 1413, 1416, P(3657, 1, 1),
                                                            P(3657, 1, 2), P(3661), P(3152)}),
                        });
}

CParaSoftKeyRedGreenStatus::CParaSoftKeyRedGreenStatus(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kUserIfTab,
            {
                {nullptr, {RuleCombo(1425, "Red && Green Keys Quick Status Enable", P(3740))}},
                MessageGroup("Green Key Quick Status", {1589, 1591, 1593, 1587, P(3742, 1, 1),
                                                        P(3742, 1, 2), P(3743), P(3741)}),
                MessageGroup("Red Key Quick Status", {1597, 1600, 1602, 1595, P(3745, 1, 1),
                                                      P(3745, 1, 2), P(3746), P(3744)}),
            });
}

// The status value is checked by its rule as it is committed, so a number out of range or a
// text that is no number is refused with the page's message.
CParaSoftKeyQuickStatusNew::CParaSoftKeyQuickStatusNew(CPageHost& host, int record, QWidget* parent)
    : CSteppingPage(kDialogId, host, record, kMessages,
                    "Invalid 'Quick Status Value List' Selection - %d", parent) {
  using namespace page;
  const CParamIndex identity = P(kDestination, kRecord, 1);
  const std::vector<CParamIndex> parts(std::begin(kMessageParts), std::end(kMessageParts));
  BuildPage(
      kUserIfTab,
      {
          {"Select Quick Status Message",
           {Own(Digits(kNumber, "Select Special Number:", identity).Limit(2)).ControlRule(),
            Button(kPrevious, "<< Prev", identity).ControlRule(),
            Button(kNext, "Next >>", identity).ControlRule()},
           parts},
          {"Quick Status Message",
           {Edit(1528, "Status Value:", P(kStatus, kRecord)).Limit(kIdentityCharacters),
            Edit(1522, "Identity", identity).Limit(kIdentityCharacters).ControlRule(),
            ComboPlusOne(1520, "Dial Mode", P(kDestination, kRecord, 2), {}).ControlRule(),
            RuleCombo(1521, "Access Priority", P(kPriority, kRecord)).ControlRule(),
            RuleCombo(1533, "Air Interface", P(kAirInterface, kRecord)).ControlRule(),
            RuleCombo(1535, "Encapsulation Format", P(kEncapsulation, kRecord)).ControlRule()},
           parts},
      });
  ConnectSelection(kNumber, kPrevious, kNext, false);
  ShowRecord(GetRecordNumber());
  Control(kNumber)->setFocus();
}

void CParaSoftKeyQuickStatusNew::ShowRecord(int record) {
  ShowRecordValues(record);
  CheckStored(page::P(kStatus, page::kRecord), 1528);
}

bool CParaSoftKeyQuickStatusNew::IsParameterVisible(const CParamIndex& index, QWidget* control) {
  if (control &&
      (control == Control(kNumber) || control == Control(kPrevious) || control == Control(kNext)))
    return std::any_of(std::begin(kMessageParts), std::end(kMessageParts),
                       [this](const CParamIndex& part) {
                         return CParameterDlg::IsParameterVisible(part, nullptr);
                       });
  return CParameterDlg::IsParameterVisible(index, control);
}

// The message's values follow their rules; Prev and Next stop at the first and last message.
bool CParaSoftKeyQuickStatusNew::IsControlEnabled(QWidget* control, bool parameterEnabled) {
  if (control == Control(kNext)) return GetRecordNumber() != kMessages;
  if (control == Control(kPrevious)) return GetRecordNumber() != 1;
  if (control == Control(kNumber)) return true;
  return parameterEnabled;
}
