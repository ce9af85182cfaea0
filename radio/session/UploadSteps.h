#pragma once
// Reading a radio's customisation into the open document (steps 3, 4, 5, 83, 6, 78 and 7 to
// 19): the hardware code, the parameter-list check, the customisation data, then the single
// parameters the data does not carry. The frame prepares the document and calls Start; the
// end handler hears whether the upload completed, so that a failed upload can put back the
// document it replaced.

#include <functional>
#include <string>

class CSessionEngine;
class ParameterListQuestions;
class RadioTextMapping;

class CUploadSteps {
 public:
  CUploadSteps(CSessionEngine& engine, const RadioTextMapping& mapping,
               ParameterListQuestions& questions);

  // Called once when the upload ends: true when it completed (or went on to the software
  // download), false when a reply refused it or the operation was aborted.
  void SetEndHandler(std::function<void(bool completed)> handler) { m_ended = std::move(handler); }

  void Start();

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
  std::function<void(bool)> m_ended;
  bool m_bRunning = false;
};
