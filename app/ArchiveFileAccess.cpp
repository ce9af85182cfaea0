/*
 * Both directions go through the store's own Serialize, over an archive opened either for loading
 * or for storing.
 */
#include "app/ArchiveFileAccess.h"

#include "model/BinaryArchive.h"
#include "model/CustomisationStore.h"

void CArchiveFileAccess::Load(CustomisationStore& store, const std::string& path) {
  CArchive archive = CArchive::OpenForLoading(path);
  store.Serialize(archive);
}

void CArchiveFileAccess::Save(CustomisationStore& store, const std::string& path) {
  CArchive archive(CArchive::store, path);
  store.Serialize(archive);
  // Reached only when Serialize has not thrown, so a half-serialised store is not written out.
  archive.WriteFile();
}
