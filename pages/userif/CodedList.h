#pragma once
// A fixed list of the User I/F pages whose items each stand for a stored code, which need not
// be the item's position.

#include <QComboBox>
#include <span>

struct CodedItem {
  const char* text;
  long code;
};

// Fills the list and selects the item that stands for `stored`; nothing when none does, so that
// the stored code is kept.
inline void FillCodedList(QComboBox& combo, std::span<const CodedItem> items, long stored) {
  combo.clear();
  int selected = -1;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    combo.addItem(items[i].text);
    if (items[i].code == stored) selected = i;
  }
  combo.setCurrentIndex(selected);
}
