// The grid's mouse press and release; the work is TGridMousePress' and
// TGridMouseRelease's.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/grid_mouse_press.h"
#include "controls/grid/grid_mouse_release.h"

void TExStringGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGridMousePress(*this).MouseDown(Button, Shift, X, Y);
}

void TExStringGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGridMouseRelease(*this).MouseUp(Button, Shift, X, Y);
}

void TExStringGrid::ClickRadioGroup(int ACol, int ARow, int X, int Y) {
  TGridMousePress(*this).ClickRadioGroup(ACol, ARow, X, Y);
}

void TExStringGrid::SimulateCellClick(int ACol, int ARow) {
  TGridMousePress(*this).SimulateCellClick(ACol, ARow);
}
