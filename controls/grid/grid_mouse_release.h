#pragma once
// A grid's mouse release: the pushed cell button, the fixed cells' and the
// selection's release steps, the enhanced move's drop, the disjunct cell
// list, the sort on a release in the sort row and the selection change it
// reports. The grid keeps the state and events; this class does the work.
#include "platform/gfx/keys.h"

class TExStringGrid;

class TGridMouseRelease {
 public:
  explicit TGridMouseRelease(TExStringGrid& g) : G(g) {}
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);

 private:
  // A release on a cell's button or expand button ends there.
  bool EndsOnCellButton(int X, int Y);
  // The disjunct cell list after a release; false when OnSelectCell refused the cell.
  bool DisjunctCellRelease(TShiftState Shift, int X, int Y);
  void SortOnRelease(int X, int Y, TShiftState Shift, int PressRow);
  TExStringGrid& G;
};
