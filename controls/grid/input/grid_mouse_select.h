#pragma once
// Selecting with the mouse beyond the framework's range drag: the corner,
// row and column titles that select the grid, whole rows or columns (and
// extend them while the mouse moves over the titles), disjunct rows and
// columns toggled by clicks, the group of a node row, the grip that resizes
// the selection and fills it from the clipboard, the in-cell scroll bar and
// the start of a drag out of the grid. Made once with the grid, it keeps the
// selection drag's state and the press record the mouse parts share.
#include "controls/grid/input/grid_mouse_hosts.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/keys.h"
#include "platform/grid/grid.h"

class TExStringGrid;

class TGridMouseSelect {
 public:
  TGridMouseSelect(TExStringGrid& g, TGridMouseSelectHost& host) : G(g), H(host) {}
  TGridMouseSelect(const TGridMouseSelect&) = delete;
  TGridMouseSelect& operator=(const TGridMouseSelect&) = delete;
  TGridPress& Press() { return FPress; }
  const TGridPress& Press() const { return FPress; }
  bool Resizing() const { return FSelResize; }
  // The 6-pixel grip at the selection's bottom-right cell.
  bool SelectionGripAt(int X, int Y);
  // A press on the grip starts resizing the selection; true when it did.
  bool SelectionGripPress(int X, int Y, bool PassOnUnlessEditing);
  // A press on the selection arms the drag out of the grid.
  bool OleDragPress(int ACol, int ARow, TShiftState Shift, int X, int Y, const TRect& CellR);
  // Presses that select or deselect disjunct rows and columns; true ends the press.
  bool DisjunctLinePress(int ACol, int ARow, TShiftState Shift, int X, int Y, const TGridRect& Sel0);
  // Title presses: the corner, a row or a column title; the move start.
  void TitleSelectPress(int ACol, int ARow, TShiftState Shift, int X, int Y, const TGridRect& Sel0,
                        const TRect& CellR);
  // The framework's press on a cell: no range drag from a partly shown border
  // cell, no scroll to a partly shown row, the left column kept (by the options).
  void PassOnRangePress(TShiftState Shift, int X, int Y);
  // The row or column drag-selection from a title; true when it scrolled up.
  bool TitleDragSelect(int ACol, int ARow, int Y);
  void CellScrollBarMove(int ACol, int ARow);
  void OleDragMove(int ACol, int ARow, TShiftState Shift, int X, int Y, bool OnGrip);
  // The left release's selection steps before the framework's; false ends the release.
  bool SelectionReleaseBefore(TShiftState Shift, int X, int Y, bool& Deselected);
  void SelectionResizeRelease();

 private:
  TExStringGrid& G;
  TGridMouseSelectHost& H;
  TGridPress FPress;
  // The row or column a title drag selects from (-1: none).
  int FMouseSelectStart = -1;
  // The press was on a selected disjunct line: the release takes it off.
  bool FDeselectState = false;
  bool FMouseDown = false;
  bool FSelResize = false;
  TGridRect FDropSelection{};  // the selection when its resize started
  int FScrollCol = -1, FScrollRow = -1;  // the cell the in-cell scroll bar lies on
};
