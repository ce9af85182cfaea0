#include "model/CustomisationLoad.h"

#include <algorithm>
#include <cstdio>

#include "model/CharacterSet.h"
#include "model/CustomisationFileLimits.h"
#include "model/ModelHost.h"
#include "model/ParamData.h"
#include "platform/CodePage.h"

namespace {

constexpr char kSubIndexes[] =
    "CParamData::LoadParameter: Extra type Index can not have sub indexes ";

// The store finds an element by its packed key, which holds a 16-bit number and sub-indices
// 0 to 253 (-1 for absent). An index outside that would land on another element.
bool KeyCanHold(const CParamIndex& index) {
  const auto subIndexFits = [](int sub) {
    return sub == CParamIndex::kAbsent || (sub >= 0 && sub <= 253);
  };
  return index.GetIndex() >= 0 && index.GetIndex() <= 0xFFFF &&
         subIndexFits(index.GetSubIndex1()) && subIndexFits(index.GetSubIndex2());
}

std::string UnknownParameterQuestion(int number) {
  char text[512];
  std::snprintf(text, sizeof text,
                "Parameter %d                              \n\n"
                "This customisation contains parameters    \n"
                "which are not known to this Programmer.   \n"
                "These parameters cannot be edited or      \n"
                "validated, but will be read in and written\n"
                "out along with the other parameters.      \n\nContinue ?",
                number);
  return text;
}

}  // namespace

// A file usually holds every element of the store: room for them all saves growing the staged
// list step by step through fresh memory.
CustomisationLoad::CustomisationLoad(CParamData& store) : m_store(store) {
  m_elements.reserve(store.GetRecordCount());
}

std::optional<int> CustomisationLoad::ElementType(const CParamIndex& index) const {
  if (!KeyCanHold(index)) throw CRulesError("CParamData::LoadParameter: Index out of range", 0);
  if (auto accepted = m_accepted.find(index.GetKey()); accepted != m_accepted.end())
    return TYPE_EXTRA;
  // The key check above makes an element with this key the element with this index.
  if (!m_store.HoldsParameter(index)) return std::nullopt;
  return m_store.GetParameterType(index);
}

int CustomisationLoad::PrepareParameterLoad(int fileType, const CParamIndex& index) {
  if (const std::optional<int> stored = ElementType(index)) {
    if (fileType != TYPE_EXTRA) {
      // A number saved before its rule changed its type is read as it was saved and taken
      // into the new type when it fits (Stage).
      if (fileType != *stored && !TakesSavedNumber(*stored, fileType))
        throw CRulesError("CParamData::LoadParameter: Parameter Type Disagreement", 0);
      return *stored;
    }
    if (!index.IsSingle()) throw CRulesError(kSubIndexes, 0);
    return *stored;
  }
  if (fileType != TYPE_EXTRA)
    throw CRulesError(
        "CParamData::LoadParameter: Index unknown. Only Extra type allowed for unknown indexes ",
        0);
  if (!index.IsSingle()) throw CRulesError(kSubIndexes, 0);
  if (m_store.IsListParameter(index.GetIndex())) return TYPE_NONE;

  if (!m_yesToAll) {
    ModelHost* host = ModelHost::Current();
    const int answer = host ? host->AskUnknownParameter(UnknownParameterQuestion(index.GetIndex()))
                            : kAnswerCancel;
    if (answer == kAnswerYesToAll)
      m_yesToAll = true;
    else if (answer != kAnswerYes)
      throw CRulesError("CParamData::LoadParameter: New Index rejected by user ", 0);
  }
  m_accepted.emplace(index.GetKey(), index);
  return TYPE_EXTRA;
}

void CustomisationLoad::Stage(StagedElement element, int storedType) {
  if (!ValueFitsType(element.value, storedType))
    element.value = TakeSavedNumber(element.value, storedType);
  // A text no file could hold again is refused now rather than lost at the next save.
  if (const auto* text = std::get_if<std::string>(&element.value))
    CheckValueTextLength(element.index, element.letters ? element.letters->size() : text->size());
  m_elements.push_back(std::move(element));
}

void CustomisationLoad::NoteNumber(int number) { m_numbers.insert(number); }

bool CustomisationLoad::HasNumber(int number) const { return m_numbers.contains(number); }

std::vector<character_set::LetterInText> CustomisationLoad::Commit() {
  for (const auto& [key, index] : m_accepted) m_store.AddParameter(index, TYPE_EXTRA);
  const int characterSet = CharacterSetOfFile();
  std::vector<character_set::LetterInText> notKept;
  if (std::u32string lacked = ReadUserText(character_set::TextCodePage(characterSet));
      !lacked.empty())
    notKept.push_back({CParamIndex(), std::move(lacked)});
  std::vector<CParamIndex> copiesFromText;
  for (StagedElement& element : m_elements) {
    if (element.letters && std::holds_alternative<std::string>(element.value)) {
      const character_set::LetterForm form =
          KeepsUnicodeCopy(element) ? character_set::TextFormOf(characterSet, element.index)
                                    : character_set::LetterForm::CodePage;
      character_set::KeptLetters kept =
          character_set::KeepLetters(characterSet, form, *element.letters);
      if (!kept.notKept.empty()) notKept.push_back({element.index, std::move(kept.notKept)});
      character_set::WriteKeptLetters(m_store, element.index, kept);
      continue;
    }
    WriteElementValue(m_store, element.index, element.value);
    if (KeepsUnicodeCopy(element)) copiesFromText.push_back(element.index);
  }
  for (const CParamIndex& index : copiesFromText) {
    const auto copy = character_set::WideCopyOf(
        m_store, std::get<std::string>(ReadElementValue(m_store, index)), true);
    m_store.SetUnicode(index, copy.data(), static_cast<int>(copy.size()));
  }
  return notKept;
}

// A unit below 0x100 is the description's byte itself, as earlier builds wrote every byte of it;
// this build writes each letter as itself, and the letters of either code page below 0x100
// stand at their own bytes.
std::u32string CustomisationLoad::ReadUserText(platform::CodePage page) {
  if (!userTextUnits) return {};
  std::u16string letters;
  for (char16_t unit : *userTextUnits)
    letters +=
        unit <= 0xFF ? platform::ByteToUnicode(static_cast<unsigned char>(unit), page) : unit;
  platform::Narrowed<std::string> text = platform::ToCodePage(letters, page);
  header.SetUserText(text.text);
  return std::move(text.notKept);
}

// The set the customisation holds once the file is in: the file's own (what character_set::Of
// will read), else the one the store holds already, the blank template's.
int CustomisationLoad::CharacterSetOfFile() const {
  const CParamIndex characterSet(character_set::kParameter);
  const auto staged =
      std::find_if(m_elements.rbegin(), m_elements.rend(),
                   [&](const StagedElement& element) { return element.index == characterSet; });
  if (staged == m_elements.rend()) return character_set::Of(m_store);
  const auto* value = std::get_if<std::uint8_t>(&staged->value);
  return value ? *value : 0;
}

bool CustomisationLoad::KeepsUnicodeCopy(const StagedElement& element) const {
  return CParamData::IsUnicodeTextParameter(element.index) &&
         std::holds_alternative<std::string>(element.value) &&
         m_store.GetParameterType(element.index) == TYPE_STRING;
}
