// The left double-click, the right button and the fixed-cell editor; the
// work is TGridClicks'.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/grid_clicks.h"

void TExStringGrid::HandleLeftDoubleClick(TShiftState Shift, int X, int Y) {
  TGridClicks(*this).HandleLeftDoubleClick(Shift, X, Y);
}

void TExStringGrid::HandleRightButtonDown(TShiftState Shift, int X, int Y) {
  TGridClicks(*this).HandleRightButtonDown(Shift, X, Y);
}

void TExStringGrid::ShowFixedCellEditor(int ACol, int ARow) {
  TGridClicks(*this).ShowFixedCellEditor(ACol, ARow);
}
