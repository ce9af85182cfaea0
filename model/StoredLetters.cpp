#include "model/StoredLetters.h"

#include <algorithm>
#include <optional>

#include "model/CharacterSet.h"
#include "model/CustomisationStore.h"
#include "model/ModelHost.h"
#include "model/TabIndex.h"

namespace character_set {

namespace {

// A message names this many texts at most.
constexpr std::size_t kLettersNamed = 20;

// A stored text that is not its rule's default, read in the code page of the store's texts.
struct StoredText {
  CParamIndex index;
  std::u16string letters;
};

// Every stored text of the customisation but the rule defaults, in the order of their numbers.
std::vector<StoredText> TextsOf(CustomisationStore& store) {
  const platform::CodePage page = TextCodePageOf(store);
  std::vector<StoredText> texts;
  try {
    for (CParamIndex index = store.FirstParameterOfWalk();;
         index = store.NextParameterAfter(index)) {
      if (store.GetParameterType(index) != TYPE_STRING) continue;
      const std::string& text = *static_cast<const std::string*>(store[index]);
      if (text.empty() || text == store.GetDefault(index)) continue;
      texts.push_back({index, platform::ToUcs2(text, page)});
    }
  } catch (const CRulesError& error) {
    if (error.GetCode() != RULES_ERROR_END_OF_WALK) throw;
  }
  std::sort(texts.begin(), texts.end(), [](const StoredText& a, const StoredText& b) {
    return a.index.GetKey() < b.index.GetKey();
  });
  return texts;
}

std::vector<LetterInText> LettersNotShown(const std::vector<StoredText>& texts, int characterSet) {
  std::vector<LetterInText> letters;
  for (const StoredText& text : texts)
    if (const std::optional<char16_t> letter = LetterTheRadioCannotShow(
            characterSet, text.index.GetIndex(), text.letters, TravelsAs(text.index)))
      letters.push_back({text.index, *letter});
  return letters;
}

}  // namespace

std::vector<LetterInText> LettersTheRadioCannotShow(CustomisationStore& store, int characterSet) {
  return LettersNotShown(TextsOf(store), characterSet);
}

std::string DescribeLetters(const std::vector<LetterInText>& letters, platform::CodePage page) {
  std::string lines;
  for (std::size_t i = 0; i < letters.size() && i < kLettersNamed; ++i)
    lines += ParamMessagePrefix(letters[i].index) + LetterName(letters[i].letter, page) + "\n";
  if (letters.size() > kLettersNamed)
    lines += "and " + std::to_string(letters.size() - kLettersNamed) + " more texts\n";
  return lines;
}

void TellLettersTheRadioCannotShow(CustomisationStore& store) {
  const std::vector<LetterInText> letters = LettersTheRadioCannotShow(store, Of(store));
  if (letters.empty()) return;
  ModelHost* host = ModelHost::Current();
  for (const LetterInText& letter : letters) {
    const int tab = store.GetTab(letter.index);
    if (tab < 0 || tab >= kTabCount) continue;
    store.SetTabGroupValidated(tab, 0);
    if (host) host->UpdateTabTitle(tab);
  }
  if (host)
    host->ShowWarning("The radio cannot show these letters as they are typed:\n" +
                      DescribeLetters(letters, TextCodePageOf(store)) +
                      "Mend them on their pages, or set them to their defaults.");
}

}  // namespace character_set
