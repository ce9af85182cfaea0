/*
 * Answers the editing side's questions from the open customisation. Rules, visibility, names and
 * tab flags come from the store itself; texts, numbers, defaults and stored values go through the
 * rows in m_values; letters go through character_set, which works on the same store. Nothing is
 * cached here, so each call sees the store as it is at that moment. The walk over the parameters
 * and the copying of texts do work of their own.
 */
#include "editing/CustomisationStoreAccess.h"

#include <algorithm>
#include <vector>

#include "model/CharacterSet.h"
#include "model/CustomisationStore.h"
#include "model/ParamTypes.h"
#include "model/RulesError.h"

bool CCustomisationStoreAccess::IsParameterVisible(const CParamIndex& index) {
  return m_store.IsParameterVisible(index);
}

bool CCustomisationStoreAccess::IsParameterEnabled(const CParamIndex& index) {
  return m_store.IsParameterEnabled(index);
}

// The qualified call skips virtual dispatch: it runs the CAccessLevel stage alone, while
// IsParameterEnabled above runs the store's own answer.
bool CCustomisationStoreAccess::IsEditableAtAccessLevel(const CParamIndex& index) {
  return m_store.CAccessLevel::IsParameterEnabled(index);
}

bool CCustomisationStoreAccess::Validate(const CParamIndex& index, const std::string& text,
                                         std::string& message) {
  return m_store.Validate(index, text, message);
}

bool CCustomisationStoreAccess::SetText(const CParamIndex& index, const std::string& text) {
  return m_values.SetText(index, text);
}

std::string CCustomisationStoreAccess::GetText(const CParamIndex& index) {
  return m_values.GetText(index);
}

// String, binary and numeric parameters get their letters from character_set, which knows the form
// each is kept in. The value of any other type has no letters of its own, so its text is converted
// from the code page of the store's character set.
std::u16string CCustomisationStoreAccess::GetLetters(const CParamIndex& index) {
  const int type = m_store.GetParameterType(index);
  if (type == TYPE_STRING || type == TYPE_BINARY || type == TYPE_NUMERIC)
    return character_set::LettersOf(m_store, index);
  return platform::ToUcs2(GetText(index), character_set::TextCodePageOf(m_store));
}

character_set::LetterForm CCustomisationStoreAccess::GetLetterForm(const CParamIndex& index) {
  return character_set::FormOf(m_store, index);
}

// Runs the conversion only for its list of refused letters; the converted text is dropped and
// nothing is stored. The character set is the store's own, not the program code page that the base
// class uses.
std::u32string CCustomisationStoreAccess::LettersNotKept(const CParamIndex& index,
                                                         std::u16string_view letters) {
  return character_set::KeepLetters(character_set::Of(m_store), GetLetterForm(index), letters)
      .notKept;
}

bool CCustomisationStoreAccess::SetLetters(const CParamIndex& index,
                                           const std::u16string& letters) {
  return character_set::SetLetters(m_store, index, letters);
}

long CCustomisationStoreAccess::GetStoredNumber(const CParamIndex& index) {
  return m_values.GetStoredNumber(index);
}

bool CCustomisationStoreAccess::SetStoredNumber(const CParamIndex& index, long number) {
  return m_values.SetStoredNumber(index, number);
}

int CCustomisationStoreAccess::GetParameterType(const CParamIndex& index) {
  return m_store.GetParameterType(index);
}

bool CCustomisationStoreAccess::SetDefault(const CParamIndex& index) {
  return m_values.SetDefault(index);
}

std::string CCustomisationStoreAccess::GetDefault(const CParamIndex& index) {
  return m_store.GetDefault(index);
}

std::string CCustomisationStoreAccess::GetMin(const CParamIndex& index) {
  return m_store.GetMin(index);
}

std::string CCustomisationStoreAccess::GetMax(const CParamIndex& index) {
  return m_store.GetMax(index);
}

int CCustomisationStoreAccess::GetRuleBase(const CParamIndex& index) {
  return m_store.GetRuleBase(index);
}

std::string CCustomisationStoreAccess::Format(const CParamIndex& index, int number) {
  return m_store.Format(index, static_cast<std::uint32_t>(number));
}

std::vector<std::string> CCustomisationStoreAccess::GetListTexts(const CParamIndex& index) {
  return m_store.GetRuleListTexts(index);
}

std::string CCustomisationStoreAccess::GetFalseText(const CParamIndex& index) {
  return m_store.GetFalseText(index);
}

std::string CCustomisationStoreAccess::GetTrueText(const CParamIndex& index) {
  return m_store.GetTrueText(index);
}

int CCustomisationStoreAccess::GetTab(const CParamIndex& index) { return m_store.GetTab(index); }

int CCustomisationStoreAccess::GetPage(const CParamIndex& index) { return m_store.GetPage(index); }

std::string CCustomisationStoreAccess::GetName(const CParamIndex& index) {
  return m_store.GetName(index);
}

void CCustomisationStoreAccess::SetName(const CParamIndex& index, const std::string& name) {
  m_store.SetName(index, name);
}

bool CCustomisationStoreAccess::IsListed(const CParamIndex& index) {
  return m_store.IsListed(index);
}

bool CCustomisationStoreAccess::GetListRange(const CParamIndex& list, int& first, int& last) {
  return m_store.GetListRange(list, first, last);
}

// The walk is taken in full first: a visitor's own store questions must not move it.
void CCustomisationStoreAccess::ForEachParameter(
    const std::function<void(const CParamIndex&)>& visit) {
  // Visiting starts after the try block has ended, so a CRulesError thrown by a visitor reaches
  // the caller and is not taken for the end of the walk.
  std::vector<CParamIndex> walked;
  try {
    CParamIndex index;
    m_store.FirstParameter(index);
    // The loop has no exit of its own: NextParameter moves the index on, and the store reports the
    // end by throwing.
    for (;;) {
      walked.push_back(index);
      m_store.NextParameter(index);
    }
  } catch (const CRulesError& error) {
    // The end-of-walk code is the normal way out, and it leaves the list empty if FirstParameter
    // already throws it. Any other rules error goes on to the caller before a single parameter was
    // visited.
    if (error.GetCode() != RULES_ERROR_END_OF_WALK) throw;
  }
  for (const CParamIndex& index : walked) visit(index);
}

namespace {

// A 16-bit copy (two bytes a character) up to its first zero character, cut to `maxCharacters`
// (0: whole), with its zero character.
std::vector<unsigned char> CutCopy(const unsigned char* data, int characters, int maxCharacters) {
  // Counts are in characters and sizes in bytes: 5 characters cut to 3 give 6 bytes of text and 2
  // of the closing zero, 8 in all. An empty text gives just the 2 zero bytes.
  if (maxCharacters > 0) characters = std::min(characters, maxCharacters);
  std::vector<unsigned char> copy(data, data + 2 * characters);
  copy.insert(copy.end(), 2, 0);
  return copy;
}

}  // namespace

// Copies in two steps: first the text, through the base class and so through this class's GetText
// and SetText, then the 16-bit copy. The second step is taken only when both parameters are
// Unicode text parameters; otherwise the result of the first stands.
bool CCustomisationStoreAccess::CopyText(const CParamIndex& from, const CParamIndex& to,
                                         int maxCharacters) {
  const bool textChanged = CEditingStore::CopyText(from, to, maxCharacters);
  if (!CParamData::IsUnicodeTextParameter(from) || !CParamData::IsUnicodeTextParameter(to))
    return textChanged;
  const unsigned char* data = nullptr;
  int length = 0, characters = 0;
  m_store.GetUnicodeAndLength(from, data, length, characters);
  // The source must be copied out here, since the next call reuses data and characters for the
  // target.
  const std::vector<unsigned char> copy = CutCopy(data, characters, maxCharacters);
  m_store.GetUnicodeAndLength(to, data, length, characters);
  // Compared before SetUnicode overwrites the target. The target is taken whole (0), so one that
  // is longer than the cut source counts as changed.
  const bool copyChanged = CutCopy(data, characters, 0) != copy;
  // The size passed is in bytes and includes the closing zero character.
  m_store.SetUnicode(to, copy.data(), static_cast<int>(copy.size()));
  return textChanged || copyChanged;
}

CEditingStore::StoredValue CCustomisationStoreAccess::GetStoredValue(const CParamIndex& index) {
  return m_values.GetStoredValue(index);
}

void CCustomisationStoreAccess::SetStoredValue(const CParamIndex& index,
                                               const StoredValue& stored) {
  m_values.SetStoredValue(index, stored);
}

void CCustomisationStoreAccess::SetTabGroupValidated(int group, bool validated) {
  // The store keeps the flag as a number: 1 or 0 is written, and any value but 0 reads back as
  // validated.
  m_store.SetTabGroupValidated(group, validated ? 1 : 0);
}

bool CCustomisationStoreAccess::GetTabGroupValidated(int group) {
  return m_store.GetTabGroupValidated(group) != 0;
}
