#pragma once
// How the document reads and writes the files of its store. The program uses the customisation
// file formats; tests put failures (a full disk, a refused folder) in the way.

#include <string>

class CustomisationStore;

class CustomisationFileAccess {
 public:
  virtual ~CustomisationFileAccess() = default;

  // Both throw CRulesError (or a text) on failure. A failed load leaves the store as it was;
  // a failed save leaves the file as it was.
  virtual void Load(CustomisationStore& store, const std::string& path) = 0;
  virtual void Save(CustomisationStore& store, const std::string& path) = 0;
};
