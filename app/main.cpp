#include "app/MainFrame.h"
#include "app/QmvApp.h"

int main(int argc, char** argv) {
  CQmvApp app(argc, argv);
  if (!app.InitInstance()) return 0;
  // This build has no comms link whose first initialisation would let the log-on and the
  // command-line action run: they run as soon as the window is shown.
  if (CMainFrame* frame = app.GetMainFrame()) frame->NoteCommsInitialised();
  return app.Run();
}
