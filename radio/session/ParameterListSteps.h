#pragma once
// The steps that check the connected radio's parameter list against the customisation the
// window holds, so that its download list holds exactly the parameters that radio takes and the
// parameters it lacks are hidden: after a file was opened with the link idle (37, then the
// key-material read), in the reconnection sequence (57, then the PIN state), and for File > Save
// As Corvane (38), which then writes the image a download would send to the chosen export file.
// The file command stamps the document and starts the engine at step 38. A download checks the
// list against the customisation it writes itself (CheckRadioParameterList).

#include <cstdint>
#include <functional>
#include <string>

class CSessionEngine;
class CustomisationStore;
class ParameterListQuestions;
class RadioTextMapping;

// Checks the radio's parameter list (`count` bytes of a step's reply) against `document`, whose
// download list is emptied first, and notes the result on the engine. A check the user stopped
// ends the operation with its dialog closed; a failed one aborts it. True when it completed and
// the step may go on.
bool CheckRadioParameterList(CSessionEngine& engine, CustomisationStore& document,
                             const std::uint8_t* data, int count, bool upload,
                             const RadioTextMapping& mapping, ParameterListQuestions& questions);

class CParameterListSteps {
 public:
  // `exportFile` gives the path Save As Corvane chose; `document` the customisation the window
  // holds, which only the window knows (none before start-up has made it).
  CParameterListSteps(CSessionEngine& engine, const RadioTextMapping& mapping,
                      ParameterListQuestions& questions, std::function<std::string()> exportFile,
                      std::function<CustomisationStore*()> document);

  // One step that checks the list: where the chain goes on, or the export.
  struct ListStep {
    int step;
    int next;
    bool exportImage;
  };

 private:
  void OnParameterList(const ListStep& step, const std::uint8_t* data, int count);
  void Export(CustomisationStore& document);

  CSessionEngine& m_engine;
  const RadioTextMapping& m_mapping;
  ParameterListQuestions& m_questions;
  std::function<std::string()> m_exportFile;
  std::function<CustomisationStore*()> m_document;
};
