#pragma once
// One load of a customisation file, held apart from the store until the whole file has been
// read. The readers check every record against the store (PrepareParameterLoad), decode its
// value into a staged element and note the header; only Commit writes into the store, so a file
// that fails anywhere leaves the store as it was.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/CustomisationFileHeader.h"
#include "model/ElementValue.h"
#include "model/ParamIndex.h"
#include "model/StoredLetters.h"

class CParamData;

struct StagedElement {
  CParamIndex index;
  ElementValue value;
  // A text the file holds as 16-bit characters (a .csu value, a binary file's 16-bit string), in
  // place of the 8-bit text of `value`: Commit keeps them as the file's character set keeps
  // them (character_set::KeepLetters), which may stand after them in the file. A text of 8-bit
  // characters that keeps a copy gets the copy of its text.
  std::optional<std::u16string> letters;
};

class CustomisationLoad {
 public:
  explicit CustomisationLoad(CParamData& store);

  CParamData& Store() { return m_store; }

  // The type to load a record of `fileType` at `index` into: the element's own type, or
  // TYPE_EXTRA for an unknown parameter the user accepts, or TYPE_NONE when an image holds a
  // whole list. Throws CRulesError for a record that does not fit the store; a number saved as
  // another number type fits (its rule changed the type since), and Stage checks its value.
  int PrepareParameterLoad(int fileType, const CParamIndex& index);
  // The type of the element at exactly `index`, counting unknown parameters accepted by this
  // load; nothing when there is none. An index the store's key cannot hold throws CRulesError.
  std::optional<int> ElementType(const CParamIndex& index) const;

  // Keeps a decoded value for Commit. `storedType` is the element's type as PrepareParameterLoad
  // or ElementType gave it for this very index, so the element exists; a number of another
  // number type is taken into it when the type holds it. A value that does not fit it, or a
  // text longer than any file holds, throws CRulesError, so that Commit itself cannot fail.
  void Stage(StagedElement element, int storedType);
  // Notes a record's parameter number, for the conversion of legacy groups a file lacks.
  void NoteNumber(int number);
  bool HasNumber(int number) const;

  CustomisationFileHeader header;
  // The description as a 16-bit file holds it, read by Commit in the file's character set.
  std::optional<std::u16string> userTextUnits;
  std::string hardwareCode;

  // Creates the accepted unknown parameters and stores every staged value in file order, each
  // text's letters as the character set the customisation now holds keeps them: the file's own
  // set, wherever in the file it stands. A letter of a 16-bit text that the set cannot keep
  // becomes "?" in the text and its copy; the result names each such text and its letters. Every
  // staged text that keeps a 16-bit copy but came without one gets the copy of its 8-bit text.
  // The description of a 16-bit file is read alike into `header`.
  std::vector<character_set::LetterInText> Commit();

 private:
  bool KeepsUnicodeCopy(const StagedElement& element) const;
  // The description's letters into `header`; the letters the code page lacks become "?".
  std::u32string ReadUserText(platform::CodePage page);
  int CharacterSetOfFile() const;

  CParamData& m_store;
  bool m_yesToAll = false;
  std::unordered_map<std::uint32_t, CParamIndex> m_accepted;
  std::vector<StagedElement> m_elements;
  std::unordered_set<int> m_numbers;
};

// The unknown-parameter prompt's answers, as the dialog returns them.
constexpr int kAnswerYes = 1;
constexpr int kAnswerCancel = 2;
constexpr int kAnswerYesToAll = 1027;
