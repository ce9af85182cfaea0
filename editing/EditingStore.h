#pragma once
// What the pages, the navigation and the goto dialog ask of the open customisation's store.
// Texts are program text (Windows-1251). The customisation store answers these through an
// adapter; tests give a small store of their own.

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "model/CharacterSet.h"
#include "model/ElementValue.h"
#include "model/ParamIndex.h"
#include "model/RowStore.h"
#include "model/RulesError.h"
#include "platform/qt/ProgramText.h"

// The row commands of the customisation's lists (model/ListRows.h) run on it as a RowStore.
class CEditingStore : public RowStore {
 public:
  // Visibility and enabling by rule, values and access level.
  virtual bool IsParameterVisible(const CParamIndex& index) = 0;
  virtual bool IsParameterEnabled(const CParamIndex& index) = 0;
  // The access-level rule alone: whether the logged-on user may change the parameter at all.
  virtual bool IsEditableAtAccessLevel(const CParamIndex& index) = 0;

  // Level-1 check of a value text; on failure `message` names the parameter and the fault.
  virtual bool Validate(const CParamIndex& index, const std::string& text,
                        std::string& message) = 0;
  // Stores the text; true when the stored value changed. Throws CRulesError for a bad text.
  bool SetText(const CParamIndex& index, const std::string& text) override = 0;
  std::string GetText(const CParamIndex& index) override = 0;
  // The letters of a value as the window shows them, and those it takes (the open customisation
  // keeps a 16-bit set's texts that keep 16-bit copies beyond its code page, character_set::
  // FormOf). A store whose texts are its stored values reads them in the code page of the
  // program's text, and takes its letters.
  virtual std::u16string GetLetters(const CParamIndex& index) {
    return platform::ToUcs2(GetText(index), platform::qt::ProgramCodePage());
  }
  virtual character_set::LetterForm GetLetterForm(const CParamIndex&) {
    return character_set::LetterForm::CodePage;
  }
  // Each of `letters` that the value cannot keep, once each in order (what SetLetters would keep
  // as "?"): the one conversion into the value's form names them.
  virtual std::u32string LettersNotKept(const CParamIndex& index, std::u16string_view letters) {
    return GetLetterForm(index) == character_set::LetterForm::Ucs2
               ? platform::ToUcs2Characters(letters).notKept
               : platform::ToCodePage(letters, platform::qt::ProgramCodePage()).notKept;
  }
  // Stores letters of the value's form (the caller refused any other) through SetText; true
  // when the stored value or its letters changed. Throws CRulesError for a bad text.
  virtual bool SetLetters(const CParamIndex& index, const std::u16string& letters) {
    return SetText(index, platform::ToCodePage(letters, platform::qt::ProgramCodePage()).text);
  }
  // The stored value as a number: a flag, byte or word whole, as stored (a talk group's Number
  // text leaves out bit 15), or the decimal number a text begins with (0 when none). A store
  // whose texts are its stored values reads the text.
  long GetStoredNumber(const CParamIndex& index) override {
    return std::strtol(GetText(index).c_str(), nullptr, 10);
  }
  // Writes a number into the stored value whole, outside the level-1 check: a flag, byte or
  // word as stored, so that a value moved between parameters is the value that was there (a
  // channel's text would lose its bit 0 where the band steps by two). True when the stored
  // value changed. A store whose texts are its stored values stores the number's text.
  bool SetStoredNumber(const CParamIndex& index, long number) override {
    return SetText(index, std::to_string(number));
  }
  // Writes the text of `from` into `to` outside the level-1 check, cut to `maxCharacters`
  // (0: whole); a store that keeps 16-bit copies of texts copies that too, cut alike. True when
  // the stored value changed. Throws CRulesError.
  virtual bool CopyText(const CParamIndex& from, const CParamIndex& to, int maxCharacters) {
    std::string text = GetText(from);
    if (maxCharacters > 0 && text.size() > static_cast<std::size_t>(maxCharacters))
      text.resize(maxCharacters);
    return SetText(to, text);
  }
  virtual int GetParameterType(const CParamIndex& index) = 0;

  // One element's value as stored (RowStore::StoredValue). A store whose texts are its stored
  // values holds the text.
  StoredValue GetStoredValue(const CParamIndex& index) override { return {GetText(index), {}}; }
  // Writes a value GetStoredValue took, outside the level-1 check. Throws CRulesError.
  void SetStoredValue(const CParamIndex& index, const StoredValue& stored) override {
    SetText(index, std::get<std::string>(stored.value));
  }

  // Set to Default: gives the parameter its rule default in the form the store keeps it (a
  // frequency's default is a channel number, never a text in MHz). A default that its rule
  // refuses throws CRulesError with the rule's message and changes nothing. True when the stored
  // value changed. A store whose texts are its stored values checks and stores the default text.
  bool SetDefault(const CParamIndex& index) override {
    const std::string text = GetDefault(index);
    std::string message;
    if (!Validate(index, text, message)) throw CRulesError(message, 0);
    return SetText(index, text);
  }

  // The parameter's rule.
  std::string GetDefault(const CParamIndex& index) override = 0;
  virtual std::string GetMin(const CParamIndex& index) = 0;
  virtual std::string GetMax(const CParamIndex& index) = 0;
  virtual int GetRuleBase(const CParamIndex& index) = 0;
  // The number in the rule's base, zero-padded to its width.
  virtual std::string Format(const CParamIndex& index, int number) = 0;
  // The rule's choice texts in order; empty when it has none.
  virtual std::vector<std::string> GetListTexts(const CParamIndex& index) = 0;
  virtual std::string GetFalseText(const CParamIndex& index) = 0;
  virtual std::string GetTrueText(const CParamIndex& index) = 0;
  // The rule's tab= and page= values, negative when it has none.
  virtual int GetTab(const CParamIndex& index) = 0;
  virtual int GetPage(const CParamIndex& index) = 0;
  virtual std::string GetName(const CParamIndex& index) = 0;
  // Renames the parameter in the rules, for every later message, report and printout.
  virtual void SetName(const CParamIndex& index, const std::string& name) = 0;
  virtual bool IsListed(const CParamIndex& index) = 0;
  // The first and last sub-index 1 of a list parameter (sub-index 1 given as -2); false when
  // the parameter has no list.
  virtual bool GetListRange(const CParamIndex& list, int& first, int& last) = 0;
  // The first sub-index 1 of the one-dimensional list `number`; 0 when it has no list.
  int GetListFirst(int number) {
    int first = 0, last = 0;
    return GetListRange(CParamIndex(number, CParamIndex::kAny), first, last) ? first : 0;
  }

  // Every stored parameter in the store's walk order.
  virtual void ForEachParameter(const std::function<void(const CParamIndex&)>& visit) = 0;

  // The 13 tab-group validated flags, one per form-view tab.
  virtual void SetTabGroupValidated(int group, bool validated) = 0;
  virtual bool GetTabGroupValidated(int group) = 0;
};
