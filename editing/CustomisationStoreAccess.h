/*
 * Adapts CustomisationStore to the CEditingStore interface, so that callers need only the
 * interface. The base class has ready answers for a store whose texts are its stored values; this
 * one keeps numbers, letters and defaults in forms of their own, and so overrides those answers.
 * The store and the row view over it are two ways into the same data, and a change made through
 * one concerns the other.
 */
#pragma once
// The open customisation's store as the pages, the navigation and the Goto dialog see it.

#include "editing/EditingStore.h"
#include "model/CustomisationRows.h"

class CustomisationStore;

class CCustomisationStoreAccess : public CEditingStore {
 public:
  // Both members are bound to the same store; explicit keeps a store from turning into an adapter
  // unasked.
  explicit CCustomisationStoreAccess(CustomisationStore& store) : m_store(store), m_values(store) {}

  bool IsParameterVisible(const CParamIndex& index) override;
  bool IsParameterEnabled(const CParamIndex& index) override;
  // The access-level stage of the store alone: the rules above it enable some parameters
  // (numbers from 10000, the PINs, values that enable others) whatever the user's level.
  bool IsEditableAtAccessLevel(const CParamIndex& index) override;
  bool Validate(const CParamIndex& index, const std::string& text, std::string& message) override;
  bool SetText(const CParamIndex& index, const std::string& text) override;
  std::string GetText(const CParamIndex& index) override;
  // The base class would read the text in the program's code page; the letter methods here follow
  // the character set of the store.
  std::u16string GetLetters(const CParamIndex& index) override;
  character_set::LetterForm GetLetterForm(const CParamIndex& index) override;
  std::u32string LettersNotKept(const CParamIndex& index, std::u16string_view letters) override;
  bool SetLetters(const CParamIndex& index, const std::u16string& letters) override;
  // Replaces the base class's reading of the decimal number from the text.
  long GetStoredNumber(const CParamIndex& index) override;
  bool SetStoredNumber(const CParamIndex& index, long number) override;
  // Extends the base class's copy, which moves the text alone, by the 16-bit copy.
  bool CopyText(const CParamIndex& from, const CParamIndex& to, int maxCharacters) override;
  StoredValue GetStoredValue(const CParamIndex& index) override;
  void SetStoredValue(const CParamIndex& index, const StoredValue& stored) override;
  int GetParameterType(const CParamIndex& index) override;
  bool SetDefault(const CParamIndex& index) override;
  std::string GetDefault(const CParamIndex& index) override;
  std::string GetMin(const CParamIndex& index) override;
  std::string GetMax(const CParamIndex& index) override;
  int GetRuleBase(const CParamIndex& index) override;
  std::string Format(const CParamIndex& index, int number) override;
  std::vector<std::string> GetListTexts(const CParamIndex& index) override;
  std::string GetFalseText(const CParamIndex& index) override;
  std::string GetTrueText(const CParamIndex& index) override;
  int GetTab(const CParamIndex& index) override;
  int GetPage(const CParamIndex& index) override;
  std::string GetName(const CParamIndex& index) override;
  void SetName(const CParamIndex& index, const std::string& name) override;
  bool IsListed(const CParamIndex& index) override;
  bool GetListRange(const CParamIndex& list, int& first, int& last) override;
  void ForEachParameter(const std::function<void(const CParamIndex&)>& visit) override;
  void SetTabGroupValidated(int group, bool validated) override;
  bool GetTabGroupValidated(int group) override;

 private:
  // Not owned: the store must outlive this object.
  CustomisationStore& m_store;
  // The values as stored.
  CustomisationRows m_values;
};
