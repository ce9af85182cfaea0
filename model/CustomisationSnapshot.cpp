/*
 * Takes a customisation into memory and can later rebuild a store from it. The constructor writes
 * the store through its own binary serialiser, then gathers beside those bytes what the load would
 * reset or not bring back exactly. Restore depends on its order: rule defaults first, then the
 * unknown parameters, the archive, the values kept beside it, and the tab flags last.
 */
#include "model/CustomisationSnapshot.h"

#include "model/BinaryArchive.h"
#include "model/CustomisationStore.h"
#include "model/ModelHost.h"
#include "model/ParamIterator.h"
#include "model/TabIndex.h"

namespace {

// A name whose extension gives typed records, one per element.
const char* const kSnapshotName = "customisation-snapshot.bin";
// The walk reports its end through this parameter number in the index, so the loop tests the index
// and not a return value.
constexpr int kWalkEnd = 0xFFFF;
// The single parameters that no customisation file carries and every load resets.
constexpr int kLeftOutOfFiles[] = {6120, 6125, 6140, 996};

}  // namespace

CustomisationSnapshot::CustomisationSnapshot(CustomisationStore& store) {
  CArchive archive(CArchive::store, kSnapshotName);
  store.SerializeBinary(archive);
  m_bytes = archive.Bytes();

  for (int number : kLeftOutOfFiles)
    if (store.HoldsParameter(CParamIndex(number)))
      m_leftOutOfFiles.emplace_back(CParamIndex(number),
                                    ReadElementValue(store, CParamIndex(number)));

  CParamIterator iterator(&store);
  CParamIndex index;
  for (iterator.First(index); index.GetIndex() != kWalkEnd; iterator.Next(index)) {
    const int type = store.GetParameterType(index);
    if (type == TYPE_NONE) continue;
    if (type == TYPE_EXTRA) m_unknownParameters.push_back(index);
    // The qualified call goes past the override, which asks CLevel1Rules, to the element's own
    // flag, the one Restore clears again.
    if (!store.CParamData::IsParameterVisible(index)) m_hidden.push_back(index);
    // Ends the pass for elements without a 16-bit copy, so the notes that concern other types must
    // stand above it.
    if (type != TYPE_STRING || !CParamData::IsUnicodeTextParameter(index)) continue;
    const unsigned char* data = nullptr;
    int length = 0;
    store.GetUnicode(index, data, length);
    // The bytes are copied, so later changes to the store leave them alone. A null pointer with
    // length 0 gives an empty copy.
    m_wideCopies.emplace_back(index, std::vector<unsigned char>(data, data + length));
  }

  for (int group = 0; group < kTabCount; ++group)
    m_validated.push_back(store.GetTabGroupValidated(group));
}

void CustomisationSnapshot::Restore(CustomisationStore& store) const {
  store.SetDefaults();
  // Known to the store before the load, the parameters the rules lack are taken back without
  // asking the user about each again.
  for (const CParamIndex& index : m_unknownParameters) store.AddParameter(index, TYPE_EXTRA);
  CArchive archive(CArchive::load, kSnapshotName, m_bytes);
  store.SerializeBinary(archive);

  // Has to follow the load, which resets these numbers.
  for (const auto& [index, value] : m_leftOutOfFiles) WriteElementValue(store, index, value);
  // A load may make a copy from the 8-bit text; the exact bytes taken replace it.
  for (const auto& [index, copy] : m_wideCopies)
    store.SetUnicode(index, copy.data(), static_cast<int>(copy.size()));
  for (const CParamIndex& index : m_hidden) store.SetParameterVisible(index, false);
  ModelHost* host = ModelHost::Current();
  for (int group = 0; group < kTabCount; ++group) {
    store.SetTabGroupValidated(group, m_validated[group]);
    if (host) host->UpdateTabTitle(store, group);
  }
}
