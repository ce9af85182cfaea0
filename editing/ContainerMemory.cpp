/*
 * One memory per tab, all made on the first call; a tab outside the table throws
 * std::out_of_range.
 */
#include "editing/ContainerMemory.h"

#include <array>

#include "app/TabTable.h"

CContainerMemory& RememberedPage(int tab) {
  static std::array<CContainerMemory, kTabCount> memories;
  return memories.at(static_cast<std::size_t>(tab));
}
