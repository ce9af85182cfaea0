#pragma once
// The open document kept in memory while something that may fail replaces it (an upload from a
// radio, the files that File Open loads): Restore gives the document back its customisation,
// its name and its modified flag as they were.

#include <string>

#include "model/CustomisationSnapshot.h"

class CQmvDoc;

class CDocumentSnapshot {
 public:
  explicit CDocumentSnapshot(CQmvDoc& doc);

  // The rules in use must be those of the document when it was taken.
  void Restore(CQmvDoc& doc) const;

 private:
  CustomisationSnapshot m_customisation;
  std::string m_path;
  bool m_modified;
};
