#include "app/QmvApp.h"

int main(int argc, char** argv) {
  CQmvApp app(argc, argv);
  if (!app.InitInstance()) return 0;
  return app.Run();
}
