// The mouse moving over the grid and leaving it; the work is TGridMouseMove's.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/grid_mouse_move.h"

void TExStringGrid::MouseMove(TShiftState Shift, int X, int Y) {
  TGridMouseMove(*this).MouseMove(Shift, X, Y);
}
void TExStringGrid::MouseLeave() { TGridMouseMove(*this).MouseLeave(); }
