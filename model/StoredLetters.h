#pragma once
// The letters of a customisation's stored texts as a whole: those its radios would not show as
// typed, told after a file is loaded.

#include <string>
#include <vector>

#include "model/ParamIndex.h"
#include "platform/CodePage.h"

class CustomisationStore;

namespace character_set {

// A stored text and the first of its letters that a radio would not show as itself.
struct LetterInText {
  CParamIndex index;
  char16_t letter;
};

// The stored texts, rule defaults aside, with a letter that a radio of `characterSet` would not
// show as itself (character_set::LetterTheRadioCannotShow), in the order of their numbers; their
// letters read in the code page the store's texts are in now.
std::vector<LetterInText> LettersTheRadioCannotShow(CustomisationStore& store, int characterSet);

// One line per text, "Param 3100[1]: « (U+00AB)", the letters named in `page`; a long list ends
// with how many more texts there are.
std::string DescribeLetters(const std::vector<LetterInText>& letters, platform::CodePage page);

// After a file is loaded: the texts whose letters the radio would not show are told to the user
// and their tab groups marked not validated, so that they are mended before a download.
void TellLettersTheRadioCannotShow(CustomisationStore& store);

}  // namespace character_set
