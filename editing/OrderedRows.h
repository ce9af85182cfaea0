#pragma once
// A list of a page whose rows run in order, as the radio reads them, kept whole whatever one row
// receives:
// - gapless rows (networks, identities, members, statuses, talk groups) are in use from the
//   first on without a gap, and a row out of use holds the list's free value. A row's check box
//   switches a free row on together with every free row above it, and a row in use off together
//   with every row below it.
// - packed rows (the subject menu) each hold an entry, and the first end value ends the list.
// Set to Default on one row keeps the others as they are: a gapless row in use (or a free one
// with rows in use after it) takes the value a ticked row takes, a packed entry in use is taken
// out and the entries after it move up. Both tell the user what changed.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/ParamIndex.h"

class COrderedRows {
 public:
  using Writes = std::vector<std::pair<CParamIndex, std::string>>;

  // What Set to Default writes for a row, and what the user is told of it.
  struct Default {
    Writes writes;
    std::string told;
  };

  // `entry` is the element each row's use is read from and written to, and `inUse` reads it. A
  // row taken into use holds `onValue`, which the user reads as `onShown`; a free row holds
  // `offValue`. `item` names a row in messages ("system").
  static COrderedRows Gapless(int rows, std::function<CParamIndex(int)> entry,
                              std::function<bool(int)> inUse, std::string onValue,
                              std::string onShown, std::string offValue, std::string item);
  // `stored` reads a row's value, `endValue` ends the list and `shown` names a stored value as
  // the page lists it.
  static COrderedRows Packed(int rows, std::function<CParamIndex(int)> entry,
                             std::function<std::string(int)> stored, std::string endValue,
                             std::function<std::string(const std::string&)> shown);

  // The row whose entry is `index`; -1 when it is none of the list's.
  int RowOf(const CParamIndex& index) const;

  // Gapless: the writes of a click on the row's check box.
  Writes Toggle(int row) const;
  // Gapless: after the row was switched off by an edit, the rows below it still in use.
  Writes CloseGapBelow(int row) const;
  // Packed: every entry after the first end value becomes the end value.
  Writes Pack() const;

  // What Set to Default writes for `index` so that the list stays whole; none where the rule's
  // default does that (no row of the list, or a free row with none in use after it).
  std::optional<Default> DefaultOf(const CParamIndex& index) const;

 private:
  enum class Order { Gapless, Packed };
  COrderedRows(Order order, int rows, std::function<CParamIndex(int)> entry);

  // The first free row (gapless) or end value (packed); the row count when there is none.
  int FirstOutOfUse() const;
  Default GaplessDefault(const CParamIndex& index, int row) const;
  Default PackedDefault(const CParamIndex& index, int row) const;

  Order m_order;
  int m_rows;
  std::function<CParamIndex(int)> m_entry;
  std::function<bool(int)> m_inUse;                        // gapless
  std::string m_on, m_onShown, m_off, m_item;              // gapless
  std::function<std::string(int)> m_stored;                // packed
  std::string m_end;                                       // packed
  std::function<std::string(const std::string&)> m_shown;  // packed
};
