#pragma once
// The clicks of a grid: the left double-click (auto-size from a title border,
// OnDblClickCell, editing on a double-click, the fixed-cell editor), the right
// button (selecting on a right click, OnRightClickCell), OnCheckBoxMouseUp and
// OnRadioMouseUp, and the clicks of a left release (OnClick over the fixed
// cells, the click step after a selecting press). The grid keeps the events
// and the Part's members; this class does the work.
#include "platform/grid/grid.h"

class TExStringGrid;

class TGridClicks {
 public:
  explicit TGridClicks(TExStringGrid& g) : G(g) {}
  void HandleLeftDoubleClick(TShiftState Shift, int X, int Y);
  void HandleRightButtonDown(TShiftState Shift, int X, int Y);
  // Opens the configured editor on a fixed cell (displayed column).
  void ShowFixedCellEditor(int ACol, int ARow);
  // OnCheckBoxMouseUp and OnRadioMouseUp for a release on such a cell.
  void CheckMouseUpEvents(int X, int Y);
  // A release over the fixed cells raises OnClick unless it ends a sizing; a
  // release that ends a selecting press runs the grid's click step.
  void ReleaseClick(int X, int Y, TGridState State, bool FixedSized);

 private:
  // Auto-sizes displayed column ACol from a title border double-click.
  void BorderDoubleClickSize(int ACol);
  TExStringGrid& G;
};
