#pragma once
// Reading a radio's customisation into the customisation the caller names (steps 3, 4, 5, 83,
// 6, 78 and 7 to 19): the hardware code, the parameter-list check, the customisation data, then
// the single parameters the data does not carry. The frame prepares its document and starts the
// upload with it; the end handler hears whether the upload completed, so that a failed upload
// can put back the document it replaced.

#include <functional>
#include <string>

class CSessionEngine;
class CustomisationStore;
class ParameterListQuestions;
class RadioTextMapping;

class CUploadSteps {
 public:
  CUploadSteps(CSessionEngine& engine, const RadioTextMapping& mapping,
               ParameterListQuestions& questions);

  // Called once when the upload ends: true when it completed (or went on to the software
  // download), false when a reply refused it or the operation was aborted.
  void SetEndHandler(std::function<void(bool completed)> handler) { m_ended = std::move(handler); }

  // Reads into `document`, which lives until the upload has ended.
  void Start(CustomisationStore& document);

 private:
  void RegisterHardwareCode();
  void RegisterParameterList();
  void RegisterCustomisationData();
  void RegisterItemReads();
  // The end of the item reads: the completion text, or the software download that follows.
  void FinishUpload();
  void EndSizeMismatch(const std::string& message);
  void Succeed();
  void Fail();

  CSessionEngine& m_engine;
  const RadioTextMapping& m_mapping;
  ParameterListQuestions& m_questions;
  CustomisationStore* m_document = nullptr;
  std::function<void(bool)> m_ended;
  bool m_bRunning = false;
};
