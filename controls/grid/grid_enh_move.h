#pragma once
// The enhanced column and row move of a grid: while a title is dragged, a
// picture of its cells (or a floating title button) follows the mouse,
// arrows mark where it would land, OnColumnMove and OnColumnMoving (rows
// alike) may stop it or refuse the drop, and the release drops it where the
// pointer is. The grid keeps the move's state and events; this class does
// the work.
#include "platform/gfx/geometry.h"

class TExStringGrid;

class TGridEnhancedMove {
 public:
  explicit TGridEnhancedMove(TExStringGrid& g) : G(g) {}
  // The events, picture, arrows and cursor on a mouse move.
  void Step(int ACol, int ARow, int X, int Y);
  // The drop on the release; true when a move ended here.
  bool Drop(int ACol, int ARow);
  bool Running() const;
  void HideArrows();

 private:
  void PlaceArrows(bool Columns, const TRect& Cell, bool Before);
  TExStringGrid& G;
};
