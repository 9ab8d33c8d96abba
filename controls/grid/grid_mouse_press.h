#pragma once
// A grid's mouse press: what the grid's own steps claim (check boxes, radio
// cells, cell buttons, node glyphs, anchors, the selection grip, titles)
// before the framework sees the press, what follows the framework's
// selection (the cell click, direct editing), and the radio group item and
// the simulated cell click. The grid keeps the state and events; this class
// does the work.
#include "platform/gfx/keys.h"

class TExStringGrid;

class TGridMousePress {
 public:
  explicit TGridMousePress(TExStringGrid& g) : G(g) {}
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  // Selects the item of a radio group cell (ACol real) under a point relative to the cell.
  void ClickRadioGroup(int ACol, int ARow, int X, int Y);
  // The framework's own press and release at a cell, as a click there would.
  void SimulateCellClick(int ACol, int ARow);

 private:
  // A press the grid's own steps claim before the framework sees it.
  bool LeftPressClaimed(TShiftState Shift, int X, int Y);
  bool AnchorPress(int ACol, int ARow, int OrigCol, int OrigRow, int X, int Y);
  TExStringGrid& G;
};
