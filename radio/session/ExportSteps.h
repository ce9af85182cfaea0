#pragma once
// File > Save As Corvane's step 38: the connected radio's parameter list is checked against the
// open document, so that the download list holds exactly the parameters that radio takes, and
// the image a download would send is written to the chosen export file. The file command
// stamps the document and starts the engine at step 38.

#include <functional>
#include <string>

class CSessionEngine;
class CustomisationStore;
class ParameterListQuestions;
class RadioTextMapping;

class CExportSteps {
public:
    // `exportFile` gives the path the file command chose.
    CExportSteps(CSessionEngine& engine, const RadioTextMapping& mapping, ParameterListQuestions& questions,
                 std::function<std::string()> exportFile);

private:
    void OnParameterList(const std::uint8_t* data, int count);
    void Export(CustomisationStore& document);

    CSessionEngine& m_engine;
    const RadioTextMapping& m_mapping;
    ParameterListQuestions& m_questions;
    std::function<std::string()> m_exportFile;
};
