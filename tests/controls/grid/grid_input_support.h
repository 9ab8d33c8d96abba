#pragma once
// Helpers of the grid input tests: a grid shown, active and focused, and a
// click in the middle of a cell.
#include "controls/grid/ex_string_grid.h"
#include "platform/ui/input_sim.h"

inline void ShowFocused(TExStringGrid& g) {
  g.SetVisible(true);
  SimActivate(&g);
  g.SetFocus();
  ProcessEvents();
}

inline void ClickCell(TExStringGrid& g, int c, int r) {
  TRect rc = g.CellRect(c, r);
  SimClick(&g, (rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2);
}
