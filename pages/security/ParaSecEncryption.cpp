/*
 * Builds two key lists, static and group, as grids of one edit column. Both come from the same
 * loop and differ only in id, parameter number and caption. Each shows eight consecutive records
 * through a window of four rows.
 */
#include "editing/EditingStore.h"
#include "model/TabIndex.h"
#include "pages/security/SecurityPages.h"

namespace {

constexpr int kStaticKeys = 6000, kGroupKeys = 6010;
constexpr int kKeysShown = 8;

// A key list whose rows are titled with their sub-index.
class CKeyListGrid : public CDeclaredListGrid {
 public:
  using CDeclaredListGrid::CDeclaredListGrid;
  std::string GetRowTitle(int row) override {
    return "  " + std::to_string(GetIndex(row).GetSubIndex1());
  }
};

}  // namespace

CParaSecEncryption::CParaSecEncryption(CPageHost& host, QWidget* parent)
    : CListGridPage(kDialogId, host, parent) {
  BuildPage(kSecurityTab, {});
  struct KeyList {
    int id, number;
    const char* caption;
  };
  for (const KeyList& list : {KeyList{1004, kStaticKeys, "SCK List (Static Cipher Key)"},
                              KeyList{1005, kGroupKeys, "GCK List (Group Cipher Key)"}}) {
    // The store decides where a list starts, so the records are not assumed to begin at 1. A first
    // record of 1 gives rows 1 to 8, and 0 would give 0 to 7; GetRowTitle shows those same
    // numbers.
    const int first = Store().GetListFirst(list.number);
    std::vector<CParamIndex> rows;
    for (int key = first; key < first + kKeysShown; ++key)
      rows.push_back(page::P(list.number, key));
    AddGrid<CKeyListGrid>({.id = list.id,
                           .column = {GRID_EDIT, 185},
                           .rows = rows,
                           .caption = list.caption,
                           .windowRows = 4,
                           .rowTitleWidth = 70});
  }
}
