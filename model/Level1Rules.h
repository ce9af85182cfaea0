#pragma once
// The rules stage of the store: owns the rules of the rule file and answers every question
// about a parameter's rule; converts values through the rules (number bases, frequencies),
// rebuilds the store from the rule defaults, decides visibility and enabling, and runs level-1
// validation of single values.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/AccessLevel.h"
#include "model/ParamRule.h"
#include "model/RuleList.h"
#include "model/RulesError.h"
#include "model/ValidatedControl.h"

// The number that the last successful level-1 check of a numeric value produced (a byte, word,
// channel, or the decimal reading of a NUMERIC or BINARY text outside base 16). The grid
// controls' spin buttons read it to position themselves after a commit.
extern std::uint32_t g_lastValidatedValue;

// The refusal of a number outside the range that may be entered, naming that range and the value
// Set to Default stores: "Value out of Range (Range:<minimum> to <maximum>, Default:<default>)".
std::string OutOfRangeMessage(const std::string& minimum, const std::string& maximum,
                              const std::string& defaultText);

class CLevel1Rules : public CAccessLevel {
 public:
  // Whether reading the rule file refills the settings' band list. The customisation's rule file
  // defines the bands; a store on another rule file (the alignment tool's) leaves them alone.
  enum class BandList { Publish, Leave };

  // Reads the rule file (first read); a CRulesError of the read leaves the constructor.
  CLevel1Rules(int first, int second, int accessLevel, const std::string& ruleFile,
               BandList bandList = BandList::Publish);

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
  int GetWidth(const CParamIndex& index) override;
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

  // Rule-driven conversions and display.
  // The rule's number base; for a one-dimensional list, that of the list's first element.
  int GetBase(const CParamIndex& index) override;
  std::string TETRACHANtoStr(std::uint16_t channel) override;
  // Converts the text up to its first blank as a frequency.
  void StrToTETRACHAN(const std::string& text, std::uint16_t* channel) override;
  bool IsParameterVisible(const CParamIndex& index) override;
  bool IsParameterEnabled(const CParamIndex& index) override;
  // A FREQUENCY text is MHz, stored as the channel of the customisation's band.
  bool SetText(const CParamIndex& index, const std::string& text) override;
  // BYTE and WORD with a rule width in the rule's base and width, FREQUENCY in MHz, a
  // control-channel carrier (1220) that is off (0xFFFF) as "0xFFFF".
  void GetText(const CParamIndex& index, std::string& text) override;

  // The value with the rule's width as least number of digits, zero-filled, in base 10 or 16
  // (lower case); any other base throws CRulesError (code 21).
  std::string Format(const CParamIndex& index, std::uint32_t value);
  // MHz text to channel and back in the band of 901.2; in band XB the older product types use
  // even channels only. Band index 1 shows the channel in a dual-band radio's second band.
  std::uint16_t StrToFREQUENCY(const std::string& text);
  std::string FREQUECYtoStr(std::uint16_t channel, int bandIndex = 0);
  static std::string CopyText(const std::string& text) { return text; }

  // Rebuilds the store from the rules: every element with its rule default (parameter 23 with
  // the programmer version), written as SetDefaultValue writes it: a channel's default is a
  // channel number here as in the replace read. A default that its type refuses throws
  // CRulesError naming the element, its rule's line and why.
  void SetDefaults();
  // Writes the rule default of one element as the store keeps it: through the container's own
  // conversion, which reads a FREQUENCY default as a channel number, and a TETRACHAN default as
  // a channel number too. True when the stored value changed.
  bool SetDefaultValue(const CParamIndex& index);
  // The rule default as the value's text: a channel as its frequency in the customisation's band
  // (a control-channel carrier that is off as "0xFFFF"), anything else as the rule gives it.
  std::string GetDefaultText(const CParamIndex& index);
  // Set to Default of a page: the default is checked as a typed value is, then written as
  // SetDefaultValue writes it. A default that its rule refuses throws CRulesError with the
  // rule's message and changes nothing. True when the stored value changed.
  bool SetCheckedDefault(const CParamIndex& index);
  // At the end of loading a file: the kept PINs into 6120 and 6125, the defaults into 6140 and
  // 996.
  void RestoreKeptParameters();
  // The first stored element in walk order whose listed rule has exactly this name; throws
  // CRulesError (code 28) when there is none.
  CParamIndex GetParameterByName(const std::string& name);

  // Level-1 validation of one value text against its rule. True when valid; otherwise the message
  // tells why. The controls are refreshed after a passing check (and for a disabled parameter).
  bool Validate(const CParamIndex& parameter, const std::string& text, std::string& message,
                std::initializer_list<ControlBinding> controls = {});
  // The stored value's text checked with Validate.
  virtual bool ValidateParameter(const CParamIndex& parameter, std::string& message);
  // The fixed limits of a few parameters, after the rule's own check has passed.
  virtual bool ValidateSpecial(const CParamIndex& parameter, const std::string& text,
                               std::string& message);
  // Every character a digit or letter A to F (either case) whose value is below the base.
  static bool IsValidInBase(const std::string& text, int base);

 protected:
  // The stored text of an element, or "" while the store does not hold it.
  std::string StoredTextOrEmpty(const CParamIndex& index);
  // The product-type code (901.1) and band code (901.2) of the customisation.
  std::string ProductType() { return StoredTextOrEmpty(CParamIndex(901, 1)); }
  std::string BandCode() { return StoredTextOrEmpty(CParamIndex(901, 2)); }

 private:
  void RestoreKeptText(const CParamIndex& pin, const std::string& kept);
  void ReplaceRules(const std::string& file);
  // The error for an element's default that its type refuses (`error`): it names the element,
  // its rule's name and line in `file`, the default and the reason. An element that no rule
  // governs keeps the lookup's own error.
  CRulesError RefusedDefault(const CParamIndex& element, const CRulesError& error,
                             const std::string& file);

  void PublishBands(const std::vector<std::string>& bands);

  BandList m_bandList;
  RuleList m_rules;
  // The file of the first read, named where a rule's default is refused.
  std::string m_ruleFile;
  int m_ruleParameterCount = 0;
};
