#pragma once
// The letters of a customisation's stored texts as a whole: those its radios would not show as
// typed (told after a file is loaded, and before a change of the character set), and the change
// of the character set itself, which keeps every text's letters.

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
// or its set cannot keep it), once each in the order they come. The index CParamIndex() stands
// for the file's description, which is no parameter.
struct LetterInText {
  CParamIndex index;
  std::u32string letters;
};

// The stored texts, rule defaults aside, with letters that a radio of `characterSet` would not
// show as themselves (character_set::EachLetterTheRadioCannotShow), in the order of their
// numbers; their letters as the store holds them now (LettersOf).
std::vector<LetterInText> LettersTheRadioCannotShow(CustomisationStore& store, int characterSet);

// One line per text naming each of its letters in `page`, "Param 3100[1]: « (U+00AB), ж (U+0436)";
// a long list ends with how many more texts there are, and a long line with how many more
// letters.
std::string DescribeLetters(const std::vector<LetterInText>& letters, platform::CodePage page);

// The stored texts whose letters their 8-bit texts lack (a 16-bit set's texts keep them in their
// 16-bit copies), which a file of 8-bit texts cannot hold.
std::vector<LetterInText> LettersOnlyInCopies(CustomisationStore& store);
// "FILE keeps each text as 8-bit text in the code page Windows-1251, which lacks these
// letters:" and a line for each text (DescribeLetters); empty when there are none.
std::string DescribeLettersOnlyInCopies(CustomisationStore& store, const std::string& file);
// Throws CRulesError naming them, before a file of 8-bit texts is written.
void RefuseLettersOnlyInCopies(CustomisationStore& store);

// Stores `characterSet` in the customisation's character set, keeping the letters of every
// stored text: each text (a rule default aside, which is the rule's own bytes) keeps its letters
// as the new set keeps them (KeepLetters), and its 16-bit copy follows. When the new set's radios
// would not show some letter as typed, the user is asked first (a letter the new set cannot keep
// becomes "?"); false, with nothing changed, when the user keeps the old set. True when the set
// changed.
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
