// The rules stage: reading the rule file, finding the rule of an element and the accessors.

#include "model/Level1Rules.h"

#include <utility>
#include <vector>

#include "model/ModelHost.h"
#include "model/RuleFileReader.h"

namespace {

// Owns the rule list and answers questions about an element by finding the rule that governs it. A
// first read builds a separate list and takes it over once the file has been read. A replace read
// swaps rules into the existing list, tries their defaults on a scratch container, and either
// undoes the swaps or goes on to write the defaults into the store. The bands are published last
// in both. The host's radio band, empty without a host, is handed to the file reader in each case.
std::string CurrentBand() {
  ModelHost* host = ModelHost::Current();
  return host ? host->GetRadioBand() : std::string();
}

// Tries a default text on a scratch element of each type, so that a replace read can refuse a
// default before it writes any.
class DefaultConversionCheck {
 public:
  // Returns quietly when the type accepts the text; a refusal leaves as the exception of the
  // conversion.
  void Check(int type, const std::string& text) {
    if (type == TYPE_TETRACHAN) {
      CParamData::StrToWORD(text);  // a channel number, as SetDefaultValue reads it
      return;
    }
    // One scratch element serves each type, with the type number as its parameter number. It is
    // added on first use and overwritten by later defaults of that type.
    const CParamIndex scratchIndex(type);
    if (!m_scratch.HasParameterNumber(type)) m_scratch.AddParameter(scratchIndex, type);
    m_scratch.SetText(scratchIndex, text);
  }

 private:
  // A plain container, so a text meets the container's own conversion, as in SetDefaultValue, and
  // not the rule-driven one of this class.
  CParamData m_scratch{0, 0};
};

}  // namespace

CLevel1Rules::CLevel1Rules(int first, int second, int accessLevel, const std::string& ruleFile,
                           BandList bandList)
    : CAccessLevel(first, second, accessLevel), m_bandList(bandList) {
  // The read ends in PublishBands, which tests m_bandList, so that member must be set before this
  // call.
  ReadRules(ruleFile, false);
}

// Replaces the host's whole list: an empty set of bands leaves it empty.
void CLevel1Rules::PublishBands(const std::vector<std::string>& bands) {
  ModelHost* host = ModelHost::Current();
  if (!host || m_bandList == BandList::Leave) return;
  host->RemoveAllBands();
  for (const auto& band : bands) host->AddBand(band);
}

void CLevel1Rules::ReadRules(const std::string& file, bool replace) {
  if (replace) {
    ReplaceRules(file);
    return;
  }
  // A read that throws here has touched no member yet.
  RuleFileContents contents = ReadRuleFile(file, CurrentBand(), false);
  RuleList rules;
  for (auto& line : contents.rules) {
    // The number must be set before the next line moves the rule away.
    line.rule->SetLineNumber(line.lineNumber);
    rules.Append(std::move(line.rule));
  }
  m_rules = std::move(rules);
  m_ruleFile = file;
  m_ruleParameterCount = contents.parameterCount;
  PublishBands(contents.bands);
}

// Works in four steps: match every line, swap the rules, try the defaults, write them. Neither
// m_ruleFile nor the parameter count changes, so both still describe the first read.
void CLevel1Rules::ReplaceRules(const std::string& file) {
  RuleFileContents contents = ReadRuleFile(file, CurrentBand(), true);

  // Each new rule takes the place of the first rule whose index matches it, counting the
  // replacements made by the lines before it.
  std::vector<const CParamRule*> current(m_rules.Size());
  // Matching runs on these pointers while m_rules stays untouched, so a line without a match can
  // throw with nothing to undo.
  for (std::size_t position = 0; position < m_rules.Size(); ++position)
    current[position] = &m_rules.At(position);
  std::vector<std::pair<std::size_t, std::unique_ptr<CParamRule>>> replacements;
  std::vector<const CParamRule*> newRules;
  for (auto& line : contents.rules) {
    const CParamIndex& index = line.rule->GetIndex();
    std::size_t position = 0;
    while (position < current.size() && !current[position]->GetIndex().MatchesPattern(index))
      ++position;
    if (position == current.size())
      throw CRulesError("CLevel1Rules::CLevel1Rules: Can't open " + file + " (line " +
                            std::to_string(line.lineNumber) + " of " + file + ")",
                        0);
    line.rule->SetLineNumber(line.lineNumber);
    current[position] = line.rule.get();
    // The pointer outlives the move below, since only ownership passes on. A new rule displaced by
    // a later line also stays alive, held in replacements until the function ends.
    newRules.push_back(line.rule.get());
    replacements.emplace_back(position, std::move(line.rule));
  }

  // Swap the new rules in, keeping the old ones to put back if a default is refused.
  for (auto& [position, rule] : replacements) rule = m_rules.Replace(position, std::move(rule));
  try {
    DefaultConversionCheck check;
    for (const CParamRule* rule : newRules)
      rule->ForEachElement([&](const CParamIndex& element) {
        try {
          // GetDefault looks the rule up in m_rules, which is why the swap has to come before this
          // check.
          check.Check(GetParameterType(element), GetDefault(element));
        } catch (const CRulesError& error) {
          // Built while the new rules are still in the list, so the message can quote the refused
          // one; the outer handler then restores the old rules.
          throw RefusedDefault(element, error, file);
        }
      });
  } catch (...) {
    // Backwards, because two lines may share a position. If A and then B replaced O at position 4,
    // undoing B puts A back and undoing A puts O back; the forward order would leave A there.
    for (auto it = replacements.rbegin(); it != replacements.rend(); ++it)
      it->second = m_rules.Replace(it->first, std::move(it->second));
    throw;
  }

  // Writing starts only after every default has passed, so a refusal leaves the store as it was.
  for (const CParamRule* rule : newRules)
    rule->ForEachElement([&](const CParamIndex& element) { SetDefaultValue(element); });
  PublishBands(contents.bands);
}

CRulesError CLevel1Rules::RefusedDefault(const CParamIndex& element, const CRulesError& error,
                                         const std::string& file) {
  const int type = GetParameterType(element);
  // Uses Find and not MatchRule, which would throw its own error in place of the one being
  // reported.
  const CParamRule* rule = m_rules.Find(element, type);
  if (!rule) return error;  // no rule governs the element: the error says so itself
  return CRulesError("The default \"" + rule->GetDefault() + "\" of parameter " +
                         ParamIndexText(element) + " \"" + rule->GetName() + "\" is not a " +
                         std::string(ParamTypeName(type)) + " value: " + error.GetMessage() +
                         " (line " + std::to_string(rule->GetLineNumber()) + " of " + file + ")",
                     error.GetCode());
}

// The lookup needs the parameter type as well as the index. The reference points into the rule
// list, so do not keep it across a ReadRules.
CParamRule& CLevel1Rules::MatchRule(const CParamIndex& index) {
  if (CParamRule* rule = m_rules.Find(index, GetParameterType(index))) return *rule;
  throw CRulesError("CLevel1Rules::MatchRule: Can't match rule to parameter", 0);
}

const CParamIndex* CLevel1Rules::GetFirstRuleIndex(std::size_t& position) const {
  position = 0;
  return position < m_rules.Size() ? m_rules.At(position).GetIndexCopy() : nullptr;
}

const CParamIndex* CLevel1Rules::GetNextRuleIndex(std::size_t& position) const {
  // Stops at the end: with three rules, position 2 becomes 3 and returns nullptr, and further
  // calls stay at 3.
  if (position < m_rules.Size()) ++position;
  return position < m_rules.Size() ? m_rules.At(position).GetIndexCopy() : nullptr;
}

std::string CLevel1Rules::StoredTextOrEmpty(const CParamIndex& index) {
  std::string text;
  try {
    // The qualified call bypasses the rule-driven GetText, so the product type and band code can
    // be read without a rule lookup.
    CParamData::GetText(index, text);
  } catch (const CRulesError&) {
    return {};
  }
  return text;
}

std::string CLevel1Rules::GetDefault(const CParamIndex& index) {
  const CParamRule& rule = MatchRule(index);
  // The rule is matched first, so even these two parameters throw without one. The product type is
  // read only for them.
  if (index.IsSingle() && (index.GetIndex() == 3400 || index.GetIndex() == 3410) &&
      ProductType() == "AK4")
    return index.GetIndex() == 3400 ? "7" : "8";
  return rule.GetDefault();
}

int CLevel1Rules::GetWidth(const CParamIndex& index) { return MatchRule(index).GetWidth(); }
int CLevel1Rules::GetSize(const CParamIndex& index) { return MatchRule(index).GetSize(); }
int CLevel1Rules::GetTab(const CParamIndex& index) { return MatchRule(index).GetTab(); }
int CLevel1Rules::GetPage(const CParamIndex& index) { return MatchRule(index).GetPage(); }

std::string CLevel1Rules::GetFirstListText(const CParamIndex& index) {
  return MatchRule(index).FirstListText();
}

// The call carries no position, so finish one walk of a rule's texts before starting another on
// the same rule.
std::string CLevel1Rules::GetNextListText(const CParamIndex& index) {
  return MatchRule(index).NextListText();
}

bool CLevel1Rules::HasListTexts(const CParamIndex& index) {
  return !MatchRule(index).GetListTexts().empty();
}

int CLevel1Rules::GetRuleBase(const CParamIndex& index) { return MatchRule(index).GetBase(); }
std::string CLevel1Rules::GetUnit(const CParamIndex& index) { return MatchRule(index).GetUnit(); }
bool CLevel1Rules::IsListed(const CParamIndex& index) { return MatchRule(index).IsListed(); }

bool CLevel1Rules::IsLegacy(const CParamIndex& index) {
  // The type test must come first, as MatchRule throws for an element that no rule governs.
  return GetParameterType(index) != TYPE_EXTRA && MatchRule(index).IsLegacy();
}

bool CLevel1Rules::IsReadOnly(const CParamIndex& index) {
  return GetParameterType(index) != TYPE_EXTRA && MatchRule(index).IsReadOnly();
}

std::string CLevel1Rules::GetTrueText(const CParamIndex& index) {
  return MatchRule(index).GetTrueText();
}

std::string CLevel1Rules::GetFalseText(const CParamIndex& index) {
  return MatchRule(index).GetFalseText();
}

std::string CLevel1Rules::GetName(const CParamIndex& index) { return MatchRule(index).GetName(); }

void CLevel1Rules::GetName(const CParamIndex& index, std::string& name) {
  name = MatchRule(index).GetName();
}

void CLevel1Rules::SetName(const CParamIndex& index, const std::string& name) {
  // Renames the rule itself, so every element it governs shows the new name.
  MatchRule(index).SetName(name);
}

std::string CLevel1Rules::GetMax(const CParamIndex& index) { return MatchRule(index).GetMax(); }
std::string CLevel1Rules::GetMin(const CParamIndex& index) { return MatchRule(index).GetMin(); }

// Limits are kept as text and converted on each call. Nothing here checks the element's type, so
// the caller must pick the byte or word form that fits.
std::uint8_t CLevel1Rules::GetMaxByte(const CParamIndex& index) {
  return StrToBYTE(MatchRule(index).GetMax());
}

std::uint8_t CLevel1Rules::GetMinByte(const CParamIndex& index) {
  return StrToBYTE(MatchRule(index).GetMin());
}

std::uint16_t CLevel1Rules::GetMaxWord(const CParamIndex& index) {
  return StrToWORD(MatchRule(index).GetMax());
}

std::uint16_t CLevel1Rules::GetMinWord(const CParamIndex& index) {
  return StrToWORD(MatchRule(index).GetMin());
}
