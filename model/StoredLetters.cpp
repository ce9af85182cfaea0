/*
 * Collects the customisation's string texts that are neither empty nor rule defaults, picks out
 * the letters that a character set cannot show or an 8-bit code page cannot hold, and turns them
 * into a warning, a question or a CRulesError. TextsOf feeds these filters, whose LetterInText
 * lists DescribeLetters formats for each message. ChangeCharacterSet must gather the letters
 * before it stores the new set, because WriteLetters then writes them back under whatever set the
 * store holds at that moment.
 */
#include "model/StoredLetters.h"

#include <algorithm>
#include <optional>

#include "model/CharacterSet.h"
#include "model/CustomisationStore.h"
#include "model/ModelHost.h"
#include "model/TabIndex.h"

namespace character_set {

namespace {

// A message names this many texts at most, and this many letters of each.
constexpr std::size_t kTextsNamed = 20;
constexpr std::size_t kLettersNamedPerText = 10;

constexpr char kMendThem[] = "Mend them on their pages, or set them to their defaults.";

// A stored text that is not its rule's default, with the letters it holds.
struct StoredText {
  CParamIndex index;
  std::u16string letters;
};

// Every stored text of the customisation but the rule defaults, in the order of their numbers.
std::vector<StoredText> TextsOf(CustomisationStore& store) {
  std::vector<StoredText> texts;
  // The loop has no end test: the store throws RULES_ERROR_END_OF_WALK after the last parameter,
  // and the handler takes that as the normal end. Any other error goes on to the caller.
  try {
    for (CParamIndex index = store.FirstParameterOfWalk();;
         index = store.NextParameterAfter(index)) {
      if (store.GetParameterType(index) != TYPE_STRING) continue;
      const std::string& text = *static_cast<const std::string*>(store[index]);
      // A text equal to its default is left out here, so ChangeCharacterSet never rewrites it.
      if (text.empty() || text == store.GetDefault(index)) continue;
      texts.push_back({index, LettersOf(store, index)});
    }
  } catch (const CRulesError& error) {
    if (error.GetCode() != RULES_ERROR_END_OF_WALK) throw;
  }
  // DescribeLetters names only the first twenty texts, so this order also decides which ones a
  // long message shows.
  std::sort(texts.begin(), texts.end(), [](const StoredText& a, const StoredText& b) {
    return a.index.GetKey() < b.index.GetKey();
  });
  return texts;
}

// Tests against the set passed in, not the stored one, so that a set can be tried before it is
// stored.
std::vector<LetterInText> LettersNotShown(const std::vector<StoredText>& texts, int characterSet) {
  std::vector<LetterInText> letters;
  for (const StoredText& text : texts)
    if (std::u32string notShown = EachLetterTheRadioCannotShow(characterSet, text.index.GetIndex(),
                                                               text.letters, TravelsAs(text.index));
        !notShown.empty())
      letters.push_back({text.index, std::move(notShown)});
  return letters;
}

// The text's letters as the store's (new) set keeps them; a letter it cannot keep becomes "?".
void WriteLetters(CustomisationStore& store, const StoredText& text) {
  // Both the set and the text's form are read from the store at this point, so the new set must
  // already be in place.
  WriteKeptLetters(store, text.index,
                   KeepLetters(Of(store), FormOf(store, text.index), text.letters));
}

// Texts to be mended before a download: their tab groups are marked not validated and the
// user is shown `warning`.
void TellLettersToMend(CustomisationStore& store, const std::vector<LetterInText>& letters,
                       const std::string& warning) {
  // Without a host the tab groups still lose their validated flag; only the title update and the
  // warning fall away.
  ModelHost* host = ModelHost::Current();
  for (const LetterInText& letter : letters) {
    if (letter.index == CParamIndex()) continue;  // the description
    const int tab = store.GetTab(letter.index);
    // Tabs 0 to 12 have a validated flag; kNoTab, which is 13, is skipped here.
    if (tab < 0 || tab >= kTabCount) continue;
    store.SetTabGroupValidated(tab, 0);
    if (host) host->UpdateTabTitle(store, tab);
  }
  if (host) host->ShowWarning(warning);
}

}  // namespace

std::string Name(CustomisationStore& store, int characterSet) {
  try {
    const std::vector<std::string> names = store.GetRuleListTexts(CParamIndex(kParameter));
    // The choice texts run parallel to kListed: the text at position i names the set at position
    // i. The second bound covers a rule with fewer texts than listed sets, which falls through to
    // the number.
    for (std::size_t i = 0; i < std::size(kListed) && i < names.size(); ++i)
      if (kListed[i] == characterSet) return names[i];
  } catch (const CRulesError&) {
    // rules without the character set: its number names it
  }
  return std::to_string(characterSet);
}

std::vector<LetterInText> LettersTheRadioCannotShow(CustomisationStore& store, int characterSet) {
  return LettersNotShown(TextsOf(store), characterSet);
}

// With 23 texts the first 20 get a line each and the last line reads "and 3 more texts"; a text
// with 13 letters names 10 and ends with " and 3 more letters".
std::string DescribeLetters(const std::vector<LetterInText>& letters, platform::CodePage page) {
  std::string lines;
  for (std::size_t i = 0; i < letters.size() && i < kTextsNamed; ++i) {
    const std::u32string& named = letters[i].letters;
    lines += letters[i].index == CParamIndex() ? std::string("User Text Description: ")
                                               : ParamMessagePrefix(letters[i].index);
    for (std::size_t j = 0; j < named.size() && j < kLettersNamedPerText; ++j)
      lines += (j > 0 ? ", " : "") + LetterName(named[j], page);
    if (named.size() > kLettersNamedPerText)
      lines += " and " + std::to_string(named.size() - kLettersNamedPerText) + " more letters";
    lines += "\n";
  }
  if (letters.size() > kTextsNamed)
    lines += "and " + std::to_string(letters.size() - kTextsNamed) + " more texts\n";
  return lines;
}

std::vector<LetterInText> LettersOnlyInCopies(CustomisationStore& store) {
  const platform::CodePage page = TextCodePageOf(store);
  std::vector<LetterInText> letters;
  // A text is listed when converting its letters to the stored set's code page leaves some of them
  // in notKept.
  for (const StoredText& text : TextsOf(store))
    if (std::u32string lacked = platform::ToCodePage(text.letters, page).notKept; !lacked.empty())
      letters.push_back({text.index, std::move(lacked)});
  return letters;
}

std::string DescribeLettersOnlyInCopies(CustomisationStore& store, const std::string& file) {
  const std::vector<LetterInText> letters = LettersOnlyInCopies(store);
  if (letters.empty()) return {};
  const platform::CodePage page = TextCodePageOf(store);
  return file + " keeps each text as 8-bit text in the code page " + platform::CodePageName(page) +
         ", which lacks these letters:\n" + DescribeLetters(letters, page);
}

void RefuseLettersOnlyInCopies(CustomisationStore& store) {
  const std::string lost = DescribeLettersOnlyInCopies(store, "A file of this kind");
  if (!lost.empty())
    throw CRulesError(lost + "Save the customisation as a .csu file, or mend them.", 0);
}

bool ChangeCharacterSet(CustomisationStore& store, int characterSet) {
  // Kept in a local because the question describes the letters in the old set's code page.
  const int stored = Of(store);
  if (characterSet == stored) return false;
  // Read while the old set is still stored; the same list serves the question and the rewriting
  // below.
  const std::vector<StoredText> texts = TextsOf(store);
  const std::vector<LetterInText> notShown = LettersNotShown(texts, characterSet);
  if (!notShown.empty()) {
    ModelHost* host = ModelHost::Current();
    const std::string question =
        "With the Character Set " + Name(store, characterSet) +
        " the radio cannot show these letters as they are typed:\n" +
        DescribeLetters(notShown, TextCodePage(stored)) +
        "A letter the Character Set cannot hold becomes \"?\".\n\nChange the Character Set ?";
    // With no host there is nobody to ask, so the change is refused just as when the user
    // declines, before anything is written.
    if (!host || !host->AskCharacterSetChange(question)) return false;
  }
  *static_cast<std::uint8_t*>(store[CParamIndex(kParameter)]) =
      static_cast<std::uint8_t>(characterSet);
  // Runs after the set is stored, and over every gathered text, not just those named in the
  // question.
  for (const StoredText& text : texts) WriteLetters(store, text);
  return true;
}

void TellLettersTheRadioCannotShow(CustomisationStore& store) {
  const std::vector<LetterInText> letters = LettersTheRadioCannotShow(store, Of(store));
  if (letters.empty()) return;
  TellLettersToMend(store, letters,
                    "The radio cannot show these letters as they are typed:\n" +
                        DescribeLetters(letters, TextCodePageOf(store)) + kMendThem);
}

std::string LettersNotKeptWarning(CustomisationStore& store, int characterSet,
                                  const std::string& whose,
                                  const std::vector<LetterInText>& letters) {
  // The letters are described in the code page of the set passed in, which need not be the stored
  // one.
  return whose + " hold letters the Character Set " + Name(store, characterSet) +
         " cannot keep; each is read as \"?\":\n" +
         DescribeLetters(letters, TextCodePage(characterSet)) + kMendThem;
}

void TellLettersNotKept(CustomisationStore& store, const std::vector<LetterInText>& letters) {
  if (letters.empty()) return;
  TellLettersToMend(store, letters,
                    LettersNotKeptWarning(store, Of(store), "The file's texts", letters));
}

}  // namespace character_set
