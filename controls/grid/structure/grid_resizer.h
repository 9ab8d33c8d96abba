#pragma once
// The sizes of a grid's columns and rows as they change: the stretched column
// taking the room the others leave, the user sizing a column or row with the
// mouse (the permission events at the press, the other lines scaled along and
// the end events once at the release), and the control's own size changes.
// The grid keeps the members and events as its public face; the resizer,
// made once with the grid, keeps whether a stretch runs or may run again.
#include "platform/gfx/keys.h"

class TExStringGrid;

class TGridResizer {
 public:
  explicit TGridResizer(TExStringGrid& g) : G(g) {}
  TGridResizer(const TGridResizer&) = delete;
  TGridResizer& operator=(const TGridResizer&) = delete;
  void StretchColumnToClient(int Index);
  void Resize();
  void ColWidthsChanged();
  void RowHeightsChanged();
  void MouseDownSizing(TMouseButton Button, TShiftState Shift, int X, int Y);
  void MouseUpSizing(TMouseButton Button, TShiftState Shift, int X, int Y);

 private:
  // Whether a drag at (X, Y) may size the border there.
  bool CalcSizingState(int X, int Y);
  void SynchColumnsWithGrid();
  TExStringGrid& G;
  bool FStretching = false, FReStretch = true;
};
