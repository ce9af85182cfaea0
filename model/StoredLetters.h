#pragma once
// The letters of a customisation's stored texts as a whole: those its radios would not show as
// typed (told after a file is loaded, and before a change of the character set), and the change
// of the character set itself, which keeps every text's letters.

#include <optional>
#include <string>
#include <vector>

#include "model/ParamIndex.h"
#include "platform/CodePage.h"

class CustomisationStore;

namespace character_set {

// The set's name as the Lang. page lists it (the rule's choice text); its number when the rule
// names no such set.
std::string Name(CustomisationStore& store, int characterSet);

// A text and each of its letters that a message tells of (a radio would not show it as itself,
// or its set cannot keep it), once each in the order they come.
struct LetterInText {
  CParamIndex index;
  std::u16string letters;
};

// The stored texts, rule defaults aside, with letters that a radio of `characterSet` would not
// show as themselves (character_set::EachLetterTheRadioCannotShow), in the order of their
// numbers; their letters read in the code page the store's texts are in now.
std::vector<LetterInText> LettersTheRadioCannotShow(CustomisationStore& store, int characterSet);

// One line per text naming each of its letters in `page`, "Param 3100[1]: « (U+00AB), ж (U+0436)";
// a long list ends with how many more texts there are, and a long line with how many more
// letters.
std::string DescribeLetters(const std::vector<LetterInText>& letters, platform::CodePage page);

// The letters of a text's 16-bit copy (as GetPresentUnicode gives it), up to its first zero
// character.
std::u16string CopyLetters(const std::vector<unsigned char>& copy);

// The letters of the 16-bit copy of the text at `index` when they are not the 8-bit text's own
// (read in `page`): letters the 8-bit text lost ("?" in their place). nullopt when the copy
// follows the text or there is none.
std::optional<std::u16string> LettersOnlyInCopy(CustomisationStore& store, const CParamIndex& index,
                                                platform::CodePage page);

// Stores `characterSet` in the customisation's character set, keeping the letters of every
// stored text: each text (a rule default aside, which is the rule's own bytes) goes from the old
// set's code page to the new one's, and a 16-bit copy that held the text's letters holds the
// converted text's. When the new set's radios would not show some letter as typed, the user is
// asked first (a letter the new code page lacks becomes "?"); false, with nothing changed, when
// the user keeps the old set. True when the set changed.
bool ChangeCharacterSet(CustomisationStore& store, int characterSet);

// After a file is loaded: the texts whose letters the radio would not show are told to the user
// and their tab groups marked not validated, so that they are mended before a download.
void TellLettersTheRadioCannotShow(CustomisationStore& store);

// The warning for texts that came with letters the Character Set `characterSet` cannot keep, each
// read as "?": `whose` says where they came from ("The radio's texts").
std::string LettersNotKeptWarning(CustomisationStore& store, int characterSet,
                                  const std::string& whose,
                                  const std::vector<LetterInText>& letters);

// After a file is loaded: the texts that came with letters the customisation's Character Set
// cannot keep (`letters`, read as "?") are told as those the radio would not show are.
void TellLettersNotKept(CustomisationStore& store, const std::vector<LetterInText>& letters);

}  // namespace character_set
