// The Talk Group Indications page: the dynamic group assignment indications, the default
// lifetime of a temporary assignment and how talk-group and folder-slot numbers are displayed.

#include <QComboBox>
#include <cstdio>
#include <string>

#include "model/TabIndex.h"
#include "pages/userif/UserIfPages.h"

namespace {

constexpr int kLifetimes = 255;
constexpr int kLifetimeStep = 200;  // seconds

// The lifetimes HH:MM:SS of 200 seconds to 14:10:00 in steps of 200 seconds; a stored value v
// stands for v x 200 seconds, the item at position v - 1.
const std::vector<page::Item>& LifetimeItems() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> lifetimes;
    for (int seconds = kLifetimeStep; seconds <= kLifetimes * kLifetimeStep;
         seconds += kLifetimeStep) {
      char text[16];
      std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60,
                    seconds % 60);
      lifetimes.push_back(text);
    }
    return lifetimes;
  }();
  static const std::vector<page::Item> items = [] {
    std::vector<page::Item> list;
    for (const std::string& text : texts) list.push_back({text.c_str()});
    return list;
  }();
  return items;
}

page::Control OffOn(int id, const char* caption, int number) {
  return page::Combo(id, caption, page::P(number), {{"Off"}, {"On"}});
}

}  // namespace

CParaSoftKeyTgIndications::CParaSoftKeyTgIndications(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kUserIfTab, {
                            {"DGNA Indicators",
                             {ComboPlusOne(1355, "Temporary Assignment Lifetime Default (HH:MM:SS)",
                                           P(2995), LifetimeItems()),
                              OffOn(1348, "New Group Assigned Indication", 3585),
                              OffOn(1349, "No Selected Group Indication", 3590),
                              OffOn(1350, "Change in Selected Group  Indication", 3595),
                              OffOn(1360, "Always attach DGNA Attachments ", 2997)}},
                            {"Display Indicators",
                             {RuleCombo(1358, "Talk Group Number Display", P(3691)),
                              RuleCombo(1359, "Folder Slot Number Display", P(3692))}},
                        });
  Control(1348)->setFocus();
}
