#pragma once
// What a grid does while the mouse moves over it: the hover row, hot fixed
// cells and cell buttons, fixed borders that can be sized, the select mode a
// press would take, links under the pointer, cancelling a hint or balloon of
// another cell, and the sizing events and hint while a line is sized. The
// grid keeps the state and events; this class does the work.
#include "platform/gfx/keys.h"

class TExStringGrid;

class TGridMouseMove {
 public:
  explicit TGridMouseMove(TExStringGrid& g) : G(g) {}
  void MouseMove(TShiftState Shift, int X, int Y);
  void MouseLeave();
  void CloseSizingHint();

 private:
  void UpdateHoverRow(int ARow);
  void UpdateHoverButton(int ACol, int ARow, int X, int Y);
  void UpdateLinkHover(int X, int Y, bool& CursorHandled);
  // The link (from 1, -1 none) of a cell that URLUnderlineOnHover underlines.
  void SetHoverLink(int ACol, int ARow, int Link);
  void ShowSizingHint(int X, int Y);
  TExStringGrid& G;
};
