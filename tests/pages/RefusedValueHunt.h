#pragma once
// What the hunt for refused values needs around a page: the values a file can hold that a rule
// refuses, a page host that notes what the user was told and which values the pages wrote (with
// what each held before, so that a case is undone), and the structure a value must never take
// with it.

#include <QApplication>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

#include "RuleFilePageHost.h"
#include "model/CharacterSet.h"
#include "model/CustomisationStore.h"
#include "model/ParamTypes.h"
#include "model/RawText.h"
#include "pages/talkgroup/TalkGroupFolders.h"
#include "pages/talkgroup/TalkGroupList.h"

namespace hunt {

// Writes `text` into the element as a text customisation file's load does: past every rule, a
// text with the 16-bit copy the load makes of it.
inline void LoadValue(CustomisationStore& store, const CParamIndex& index,
                      const std::string& text) {
  SetRawText(store, index, text);
  if (store.GetParameterType(index) == TYPE_STRING && CParamData::IsUnicodeTextParameter(index)) {
    const std::vector<unsigned char> copy = character_set::WideCopyOf(store, text, true);
    store.SetUnicode(index, copy.data(), static_cast<int>(copy.size()));
  }
}

// Whether the element's value is one its rule takes: the level-1 check, and a text no wider than
// the rule's width (a wider one the validation pass refuses).
inline bool TakenByItsRule(CustomisationStore& store, const CParamIndex& index) {
  std::string message;
  if (!store.ValidateParameter(index, message)) return false;
  const int width = store.GetWidth(index);
  return store.GetParameterType(index) != TYPE_STRING || width <= 0 ||
         RawText(store, index).size() <= static_cast<std::size_t>(width);
}

// The values a file can hold for the element that its rule refuses, in the file's text: one past
// each end of its range and the type's highest value (a list value no item shows among them),
// the lowest value with a bit beyond the field, a text one character too long for its width or
// its size.
inline std::vector<std::string> RefusedValues(CustomisationStore& store, const CParamIndex& index) {
  const int type = store.GetParameterType(index);
  const auto number = [](const std::string& text) {
    return std::strtoll(text.c_str(), nullptr, 10);
  };
  std::vector<std::string> candidates;
  switch (type) {
    case TYPE_BYTE:
    case TYPE_WORD:
    case TYPE_FREQUENCY:
    case TYPE_TETRACHAN: {
      const long long top = type == TYPE_BYTE ? 0xFF : 0xFFFF;
      for (long long value :
           {number(store.GetMax(index)) + 1, number(store.GetMin(index)) - 1, top})
        if (value >= 0 && value <= top) candidates.push_back(std::to_string(value));
      break;
    }
    case TYPE_BINARY: {
      const int base = store.GetBase(index), bits = store.GetSize(index);
      std::vector<long long> values = {number(store.GetMax(index)) + 1};
      if (bits > 0 && bits < 32) values.push_back(1LL << bits);
      for (long long value : values) {
        char text[40];
        std::snprintf(text, sizeof text, base == 16 ? "%llX" : "%lld", value);
        candidates.push_back(text);
      }
      break;
    }
    case TYPE_NUMERIC:
      candidates = {std::to_string(number(store.GetMax(index)) + 1),
                    std::string(static_cast<std::size_t>(store.GetWidth(index)) + 1, '9')};
      break;
    case TYPE_STRING:
      for (int length : {store.GetWidth(index), store.GetSize(index)})
        if (length > 0)
          candidates.push_back(std::string(static_cast<std::size_t>(length) + 1, 'W'));
      break;
    default:
      break;
  }
  const std::string before = RawText(store, index);
  std::vector<std::string> refused;
  for (const std::string& candidate : candidates) {
    if (std::find(refused.begin(), refused.end(), candidate) != refused.end()) continue;
    try {
      SetRawText(store, index, candidate);
      if (!TakenByItsRule(store, index)) refused.push_back(candidate);
    } catch (const CRulesError&) {
      // the type cannot hold it: no file brings it
    }
  }
  SetRawText(store, index, before);
  return refused;
}

// The store as the pages reach it, noting each element written with the value it held before
// its first write since the last Undo.
class WriteRecordingAccess : public CCustomisationStoreAccess {
 public:
  explicit WriteRecordingAccess(CustomisationStore& store)
      : CCustomisationStoreAccess(store), m_customisation(store) {}

  bool SetText(const CParamIndex& index, const std::string& text) override {
    Note(index);
    return CCustomisationStoreAccess::SetText(index, text);
  }
  bool SetStoredNumber(const CParamIndex& index, long number) override {
    Note(index);
    return CCustomisationStoreAccess::SetStoredNumber(index, number);
  }
  bool CopyText(const CParamIndex& from, const CParamIndex& to, int maxCharacters) override {
    Note(to);
    return CCustomisationStoreAccess::CopyText(from, to, maxCharacters);
  }
  void SetStoredValue(const CParamIndex& index, const StoredValue& stored) override {
    Note(index);
    CCustomisationStoreAccess::SetStoredValue(index, stored);
  }
  bool SetDefault(const CParamIndex& index) override {
    Note(index);
    return CCustomisationStoreAccess::SetDefault(index);
  }

  // The elements written whose value is not what it was, each with its text now.
  std::vector<std::pair<CParamIndex, std::string>> Changed() {
    std::vector<std::pair<CParamIndex, std::string>> changed;
    for (const auto& [key, written] : m_before)
      if (const std::string now = RawText(m_customisation, written.index); now != written.text)
        changed.emplace_back(written.index, now);
    return changed;
  }
  // Puts back what each element written held.
  void Undo() {
    for (const auto& [key, written] : m_before)
      CCustomisationStoreAccess::SetStoredValue(written.index, written.stored);
    m_before.clear();
  }

 private:
  struct Written {
    CParamIndex index;
    StoredValue stored;
    std::string text;
  };

  void Note(const CParamIndex& index) {
    if (!m_before.contains(index.GetKey()))
      m_before.emplace(index.GetKey(),
                       Written{index, GetStoredValue(index), RawText(m_customisation, index)});
  }

  CustomisationStore& m_customisation;
  std::map<std::uint32_t, Written> m_before;
};

// A page host of one product type whose pages write through the recording access, and which
// keeps every status text it was given.
class HuntHost : public RuleFilePageHost {
 public:
  HuntHost(const std::string& productType, const std::string& band)
      : RuleFilePageHost(3, productType, band) {}
  CEditingStore& Store() override { return recording; }
  void SetStatusText(const std::string& text) override {
    RuleFilePageHost::SetStatusText(text);
    told += text + "\n";
  }

  WriteRecordingAccess recording{store};
  std::string told;
};

// What a value must never take with it: the talk groups in use and the folders that exist.
struct Structure {
  int talkGroups;
  std::vector<int> folders;
  bool operator==(const Structure&) const = default;
};

inline Structure StructureOf(CEditingStore& store) {
  Structure structure{CTalkGroupList(store).CountGroups(), {}};
  CTalkGroupFolders folders(store);
  for (int folder = 0; folder < CTalkGroupFolders::kSlots; ++folder)
    if (folders.Exists(folder)) structure.folders.push_back(folder);
  return structure;
}

}  // namespace hunt
