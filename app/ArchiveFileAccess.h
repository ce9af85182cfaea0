#pragma once
// The document's files in the customisation file formats: the store chooses the format by
// the file's name and the access level; a save is written beside the file and renamed over it.

#include "app/CustomisationFileAccess.h"

class CArchiveFileAccess : public CustomisationFileAccess {
 public:
  void Load(CustomisationStore& store, const std::string& path) override;
  void Save(CustomisationStore& store, const std::string& path) override;
};
