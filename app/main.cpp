// Program entry: every window once, in order, then the event loop.
#include "app/program_windows.h"
#include "platform/ui/application.h"

int main(int argc, char** argv) {
  Application->Initialize(argc, argv);
  Application->MainFormOnTaskBar = true;
  Install_Program_Windows();
  Create_All_Windows();
  Application->Run();
  Release_All_Windows();
  return 0;
}
