// Fixed cells under the pointer are drawn hot, and pressed while the left
// button is held on them.
#include "controls/grid/ex_string_grid.h"

void TExStringGrid::UpdateHoverFixedCell(int X, int Y, bool Down) {
  if (FHoverFixedCells == hfNone) return;
  int c = -1, r = -1;
  MouseToCell(X, Y, c, r);
  if (c < 0 || r < 0 || !IsHoverFixedCell(c, r)) SetHoverFixedCell(-1, -1, false);
  else SetHoverFixedCell(c, r, Down);
}
