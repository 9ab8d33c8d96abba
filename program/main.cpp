// Program entry: every window once, in order, then the event loop.
#include "controls/grid_cell_editors/grid_cell_editors.h"
#include "platform/ui/application.h"
#include "program/program_windows.h"

int main(int argc, char** argv) {
  Application->Initialize(argc, argv);
  Application->MainFormOnTaskBar = true;
  // Every table edits the special editor kinds in place.
  UseGridCellEditors();
  Install_Program_Windows();
  Create_All_Windows();
  Application->Run();
  Release_All_Windows();
  return 0;
}
