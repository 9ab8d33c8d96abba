// The left double-click, the right button and the fixed-cell editor as the
// press reaches them; the work is TGridClicks'.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/input/grid_clicks.h"

void TExStringGrid::PressDoubleClick(TShiftState Shift, int X, int Y) {
  TGridClicks(*this).HandleLeftDoubleClick(Shift, X, Y);
}

void TExStringGrid::PressRightButton(TShiftState Shift, int X, int Y) {
  TGridClicks(*this).HandleRightButtonDown(Shift, X, Y);
}

void TExStringGrid::ShowFixedCellEditor(int ACol, int ARow) {
  TGridClicks(*this).ShowFixedCellEditor(ACol, ARow);
}
