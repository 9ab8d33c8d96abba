#pragma once
// Helpers of the grid input tests: a grid shown, active and focused, and a
// click in the middle of a cell.
#include "controls/grid/ex_string_grid.h"
#include "platform/ui/input_sim.h"

// Borderless, so that the points the tests send are client points.
inline void ShowFocused(TExStringGrid& g) {
  g.SetBorderStyle(bsNone);
  g.SetVisible(true);
  SimActivate(&g);
  g.SetFocus();
  WaitExposed(&g);
}

// The point goes to the window, where the client area may start after a bar.
inline void ClickCell(TExStringGrid& g, int c, int r) {
  const TRect rc = g.CellRect(c, r);
  const TPoint o = g.ClientOrigin();
  SimClick(&g, o.X + (rc.Left + rc.Right) / 2, o.Y + (rc.Top + rc.Bottom) / 2);
}

// The pointer comes to (X, Y), presses and drags by (DX, DY) before letting go.
inline void DragBy(TExStringGrid& g, int X, int Y, int DX, int DY) {
  SimMouseMove(&g, X, Y);
  SimMouseDown(&g, mbLeft, X, Y);
  SimMouseMove(&g, X + DX, Y + DY, ssLeft);
  SimMouseUp(&g, mbLeft, X + DX, Y + DY);
}
