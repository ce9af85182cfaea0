#include "alignment/qt/AlignmentTool.h"
#include "app/MainFrame.h"
#include "app/QmvApp.h"
#include "app/core/ProgrammerSettings.h"
#include "editing/DocumentEditing.h"
#include "pages/ProgramTabs.h"

#include <memory>

int main(int argc, char** argv) {
  CQmvApp app(argc, argv);
  if (!app.InitInstance()) return 0;
  // The editing layer stands above the shell: its spine is put over the document here.
  std::unique_ptr<CDocumentEditing> editing;
  if (app.GetMainFrame() && app.GetDocument())
    editing =
        std::make_unique<CDocumentEditing>(*app.GetMainFrame(), *app.GetDocument(), ProgramTabs());
  // So is the alignment tool, which installs its commands on the frame.
  std::unique_ptr<CAlignmentTool> alignment;
  auto* settings = dynamic_cast<CProgrammerSettings*>(&app.Settings());
  if (app.GetMainFrame() && settings)
    alignment = std::make_unique<CAlignmentTool>(app.GetMainFrame()->Alignment(), *settings,
                                                 app.GetCommandLine());
  return app.Run();
}
