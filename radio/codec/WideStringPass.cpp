#include "radio/codec/WideStringPass.h"

#include "model/CharacterSet.h"
#include "model/CustomisationStore.h"
#include "radio/codec/ParameterLayouts.h"
#include "radio/codec/RadioText.h"

namespace radio {

namespace {

constexpr int kNameField = 2;

// Converts the stored text of a text element in place.
void ConvertText(CustomisationStore& store, const CParamIndex& index, int number, bool russian) {
  CyrillicFromRadio(number, *static_cast<std::string*>(store[index]), russian);
}

// Only texts are converted: the set also names parameters that the rules make numbers (the
// switch-on text choice, the keypad soft keys, the language block bytes), which have nothing
// to convert and must not end the upload.
void ConvertParameter(CustomisationStore& store, int number, bool russian) {
  if (!store.IsListParameter(number)) {
    if (store.GetParameterType(CParamIndex(number)) == TYPE_STRING)
      ConvertText(store, CParamIndex(number), number, russian);
    return;
  }
  if (store.IsOneDimensionalList(number)) {
    const CParamIndex templateIndex(number, CParamIndex::kAny);
    if (store.GetParameterType(templateIndex) != TYPE_STRING) return;
    for (int i = store.GetListFirst(templateIndex), last = store.GetListLast(templateIndex);
         i <= last; ++i)
      ConvertText(store, CParamIndex(number, i), number, russian);
    return;
  }
  // The text fields of a record list (the default status destinations) were sent in the
  // radio's code page like every other text of the set, so they come back the same way.
  if (const RecordListLayout* records = FindRecordList(number)) {
    const RowRange rows = ListRows(store, number);
    for (int row = rows.first; row <= rows.last; ++row)
      for (int field = 1; field <= records->fields; ++field)
        if (const CParamIndex index(number, row, field);
            store.GetParameterType(index) == TYPE_STRING)
          ConvertText(store, index, number, russian);
    return;
  }
  if (!IsTalkGroupTable(number)) return;
  for (int t = 1; t <= kTalkGroupsPerTable; ++t)
    ConvertText(store, CParamIndex(number, t, kNameField), number, russian);
}

}  // namespace

std::optional<int> ConvertReceivedTexts(CustomisationStore& store) {
  const bool russian = character_set::Of(store) == character_set::kCyrillic;
  store.RewindDownloadList();
  while (!store.IsDownloadListEnd()) {
    const int number = store.GetNextDownloadNumber() & 0xFFFF;
    store.GetNextDownloadSize();
    if (!character_set::IsCyrillicParameter(number)) continue;
    try {
      ConvertParameter(store, number, russian);
    } catch (const CRulesError&) {
      return number;
    }
  }
  return std::nullopt;
}

}  // namespace radio
