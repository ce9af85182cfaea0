#pragma once
// Visits of every registered page over a page host's customisation: the pages of the registry,
// stepping through a stepping page's records as the user does, and the check that opening,
// stepping through and leaving each page writes nothing.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RuleFilePageHost.h"
#include "editing/ParameterDlg.h"
#include "editing/TabRegistry.h"
#include "model/RawText.h"
#include "pages/ProgramTabs.h"

namespace page_visits {

// The dial algorithm page shows another algorithm when its list is chosen, not with a button.
constexpr int kAlgorithmSelector = 1317;

struct RegisteredPage {
  int tab;
  const CPageEntry* entry;
};

inline std::vector<RegisteredPage> RegisteredPages() {
  std::vector<RegisteredPage> pages;
  for (int tab = 0; tab < kTabCount; ++tab) {
    const CTabRegistration* registration = ProgramTabs().Find(tab);
    if (!registration) continue;
    if (registration->page) pages.push_back({tab, &*registration->page});
    for (const CPageEntry& entry : registration->pages)
      if (entry.create) pages.push_back({tab, &entry});
  }
  return pages;
}

inline std::string Where(const RegisteredPage& page) {
  return "tab " + std::to_string(page.tab) + " page " + std::to_string(page.entry->type);
}

// The record after the one shown, as its Next button shows it; false when there is none.
inline bool ShowNextRecord(CParameterDlg& page) {
  for (QPushButton* next : page.findChildren<QPushButton*>()) {
    if (next->text() != "Next >>" || !next->isEnabled()) continue;
    const int record = page.GetRecordNumber();
    next->click();
    return page.GetRecordNumber() != record;
  }
  return false;
}

// Shows every record of a stepping page in turn, the way the user steps through them.
inline void StepThroughRecords(CParameterDlg& page) {
  if (auto* select = page.Control<QComboBox>(kAlgorithmSelector)) {
    for (int item = 1; item < select->count(); ++item) {
      select->setCurrentIndex(item);
      emit select->activated(item);
    }
    return;
  }
  while (ShowNextRecord(page)) {
  }
}

using Snapshot = std::vector<std::pair<CParamIndex, std::string>>;

// The stored text of every parameter the pages reach, in walk order.
inline Snapshot TakeSnapshot(RuleFilePageHost& host) {
  Snapshot values;
  host.access.ForEachParameter(
      [&](const CParamIndex& index) { values.emplace_back(index, RawText(host.store, index)); });
  return values;
}

// The elements whose values differ from `before`, named.
inline std::string ChangedSince(RuleFilePageHost& host, const Snapshot& before) {
  const Snapshot now = TakeSnapshot(host);
  std::string changed;
  for (std::size_t i = 0; i < now.size() && i < before.size(); ++i)
    if (now[i].second != before[i].second)
      changed += ParamMessagePrefix(now[i].first) + "\"" + before[i].second + "\" became \"" +
                 now[i].second + "\"\n";
  return changed;
}

// Opening each page, stepping through every record of a stepping page and leaving it writes
// nothing and leaves the customisation unmodified.
inline void ExpectVisitsWriteNothing(RuleFilePageHost& host) {
  const Snapshot before = TakeSnapshot(host);
  for (const RegisteredPage& registered : RegisteredPages()) {
    SCOPED_TRACE(Where(registered));
    std::unique_ptr<CTabWindow> window = registered.entry->create(host, 1);
    auto* page = dynamic_cast<CParameterDlg*>(window.get());
    if (page && registered.entry->steps) StepThroughRecords(*page);
    EXPECT_TRUE(window->ValidatePage()) << host.status;
    window.reset();
    EXPECT_EQ(host.modified, 0);
    host.modified = 0;
  }
  EXPECT_EQ(ChangedSince(host, before), "");
}

}  // namespace page_visits
