#include "alignment/qt/AlignmentTool.h"
#include "app/MainFrame.h"
#include "app/QmvApp.h"
#include "app/core/ProgrammerSettings.h"
#include "editing/DocumentEditing.h"
#include "pages/ProgramTabs.h"

#include <memory>

int main(int argc, char** argv) {
  CQmvApp app(argc, argv);
  // The editing layer stands above the shell: start-up puts its spine over the document. So is
  // the alignment tool, which installs its commands on the frame.
  std::unique_ptr<CDocumentEditing> editing;
  std::unique_ptr<CAlignmentTool> alignment;
  const bool started = app.InitInstance([&] {
    editing =
        std::make_unique<CDocumentEditing>(*app.GetMainFrame(), *app.GetDocument(), ProgramTabs());
    if (CProgrammerSettings* settings = app.GetProgrammerSettings())
      alignment = std::make_unique<CAlignmentTool>(app.GetMainFrame()->Alignment(), *settings,
                                                   app.GetCommandLine());
  });
  if (!started) return 0;
  return app.Run();
}
