#include "model/ChoiceValues.h"

#include "model/CharacterSet.h"

namespace choice_values {

namespace {

// The transmit powers skip the stored value 1: the second power stands for 2.
constexpr int kPowers[] = {0, 2, 3, 4, 5};
// The twelve navigation cards store their last type, Menu, as 254.
constexpr int kCardTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 254};

}  // namespace

std::span<const int> Of(int number) {
  switch (number) {
    case 1370:
    case 1380:
      return kPowers;
    case 3431:
      return kCardTypes;
    case character_set::kParameter:
      return character_set::kListed;
    default:
      return {};
  }
}

}  // namespace choice_values
