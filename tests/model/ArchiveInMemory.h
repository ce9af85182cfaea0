#pragma once
// Saving a store to the bytes of a file named `name`, and loading it back, without touching disk.

#include <string>

#include "model/BinaryArchive.h"
#include "model/CustomisationStore.h"

inline std::string SaveToBytes(CustomisationStore& store, const std::string& name) {
  CArchive ar(CArchive::store, name);
  store.Serialize(ar);
  return ar.Bytes();
}

inline void LoadFromBytes(CustomisationStore& store, const std::string& name,
                          const std::string& bytes) {
  CArchive ar(CArchive::load, name, bytes);
  store.Serialize(ar);
}
