#pragma once
// The radio's subject-menu list: one subject code per position, ended by NONE (255). The newer
// list 3011 is used where the page shows it, else the legacy list 3010. A subject menu page lets
// its main controls be edited only while the list offers its subject before the first NONE.

#include "model/SubjectMenuCodes.h"

class CEditingStore;
class CListGridRules;
class CParameterDlg;

namespace subjectmenu {

constexpr int kNone = subject_menu::kEnd;
enum Subject {
  kDirectory = 0,
  kStatus = 1,
  kMessage = 2,
  kCallHistory = 3,
  kRadioSettings = 4,
  kNetworkSelection = 6,
  kScanList = 7,
};

enum class Offer {
  Absent,   // a NONE comes first
  Present,  // the subject comes first
  Unended,  // the list ends with neither
};

// The active list's number for `page`: 3011 when it shows 3011.0, else 3010.
int ActiveList(CParameterDlg& page);
Offer Find(CParameterDlg& page, CEditingStore& store, CListGridRules& rules, int subject);
// A grid's cells: only while the subject is offered.
inline bool GridEditable(Offer offer) { return offer == Offer::Present; }
// A header control: never while a NONE comes first; as its parameter allows while the subject
// is offered; always when the list ends with neither.
inline bool HeaderEnabled(Offer offer, bool parameterEnabled) {
  return offer == Offer::Unended || (offer == Offer::Present && parameterEnabled);
}

}  // namespace subjectmenu
