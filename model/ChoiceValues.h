#pragma once
// The stored values that the choice texts of a parameter's rule stand for, where its list does
// not store each text's position: the pages list the texts with these values, and the printed
// customisation names a stored value by the text that stands for it.

#include <span>

namespace choice_values {

// The values of the choice texts of parameter `number`, in the order of the texts; empty when
// each text stands for its position.
std::span<const int> Of(int number);

}  // namespace choice_values
