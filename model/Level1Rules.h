#pragma once
// The rules stage of the store: owns the rules of the rule file and answers every question
// about a parameter's rule; converts values through the rules (number bases, frequencies),
// rebuilds the store from the rule defaults, decides visibility and enabling, and runs level-1
// validation of single values.

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/AccessLevel.h"
#include "model/ParamRule.h"
#include "model/RuleList.h"

class CLevel1Rules : public CAccessLevel {
 public:
  // Reads the rule file (first read); a CRulesError of the read leaves the constructor.
  CLevel1Rules(int first, int second, int accessLevel, const std::string& ruleFile);

  // First read (replace false): every rule outside band blocks and inside the blocks of the
  // settings' band, in file order. Replace read (true): each rule of the band's blocks takes the
  // place of the first rule whose index matches it, and the defaults of its elements are written
  // into the store. A read that fails leaves the rules, the count, the band list and the store
  // as they were.
  void ReadRules(const std::string& file, bool replace);

  // The rule that governs the stored element; throws CRulesError (code 0) when none does.
  CParamRule& MatchRule(const CParamIndex& index);

  // The rule walk in list order: the index copy of each rule, nullptr after the last.
  const CParamIndex* GetFirstRuleIndex(std::size_t& position) const;
  const CParamIndex* GetNextRuleIndex(std::size_t& position) const;

  int GetRuleParameterCount() const { return m_ruleParameterCount; }

  // Accessors: each finds the element's rule with MatchRule (and throws as it does).
  // While 901.1 holds "AK4", the default of the plain 3400 is "7" and of the plain 3410 "8".
  std::string GetDefault(const CParamIndex& index);
  int GetWidth(const CParamIndex& index);
  int GetSize(const CParamIndex& index) override;
  int GetTab(const CParamIndex& index);
  int GetPage(const CParamIndex& index);
  std::string GetFirstListText(const CParamIndex& index);
  std::string GetNextListText(const CParamIndex& index);
  bool HasListTexts(const CParamIndex& index);
  int GetRuleBase(const CParamIndex& index);
  std::string GetUnit(const CParamIndex& index);
  bool IsListed(const CParamIndex& index);
  // Both false without a rule lookup for a TYPE_EXTRA element.
  bool IsLegacy(const CParamIndex& index);
  bool IsReadOnly(const CParamIndex& index);
  std::string GetTrueText(const CParamIndex& index);
  std::string GetFalseText(const CParamIndex& index);
  std::string GetName(const CParamIndex& index);
  void GetName(const CParamIndex& index, std::string& name);
  void SetName(const CParamIndex& index, const std::string& name);
  std::string GetMax(const CParamIndex& index);
  std::string GetMin(const CParamIndex& index);
  std::uint8_t GetMaxByte(const CParamIndex& index);
  std::uint8_t GetMinByte(const CParamIndex& index);
  std::uint16_t GetMaxWord(const CParamIndex& index);
  std::uint16_t GetMinWord(const CParamIndex& index);

 protected:
  // The stored text of an element, or "" while the store does not hold it.
  std::string StoredTextOrEmpty(const CParamIndex& index);
  // The product-type code (901.1) and band code (901.2) of the customisation.
  std::string ProductType() { return StoredTextOrEmpty(CParamIndex(901, 1)); }
  std::string BandCode() { return StoredTextOrEmpty(CParamIndex(901, 2)); }

 private:
  void ReplaceRules(const std::string& file);
  // Throws unless every element of the rule exists and takes its default.
  void CheckDefaultsConvert(const CParamRule& rule);

  RuleList m_rules;
  int m_ruleParameterCount = 0;
};
