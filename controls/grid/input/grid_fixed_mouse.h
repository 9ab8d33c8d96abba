#pragma once
// Fixed cells under the mouse: sizing fixed columns and rows, fixed cells
// drawn as pressed buttons, the title drop-down button with its menu, the
// pressed title look, the fixed-cell editor opened by a click, rating cells,
// the hot fixed cell and the cursor the pointer shows. Made once with the
// grid, it keeps the fixed sizing and the pushed title.
#include "controls/grid/input/grid_mouse_hosts.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/keys.h"

class TExStringGrid;

class TGridFixedMouse {
 public:
  TGridFixedMouse(TExStringGrid& g, TGridFixedMouseHost& host) : G(g), H(host) {}
  TGridFixedMouse(const TGridFixedMouse&) = delete;
  TGridFixedMouse& operator=(const TGridFixedMouse&) = delete;
  bool SizingFixedColumn() const { return FSizingFixed; }
  bool SizingFixedRow() const { return FSizingFixedR; }
  int SizingLineX() const { return FSizeFixedX; }
  int SizingLineY() const { return FSizeFixedY; }
  bool CellPushed() const { return FFixedCellPushed; }
  bool DropDownDown() const { return FDropDownDown; }
  int SelectModeCursor() const { return FSelectModeCursor; }
  // The press: true when it started sizing a fixed column or row.
  bool FixedSizingPress(int X, int Y);
  void FixedCellPushPress(int ACol, int ARow, const TRect& CellR, int X);
  bool RatingPress(int ACol, int ARow, const TRect& CellR, int X);
  bool FixedDropDownPress(int X, int Y);
  void RepaintPressedTitle(int X, int Y);
  bool FixedEditorOnClick(TMouseButton Button, int X, int Y);
  void FixedSizingMove(int X, int Y);
  // After the double-click's own focus handling, which would close it at once.
  void ShowFixedCellEditorLater(int ACol, int ARow);
  // The release's fixed-cell steps; true when a fixed column or row was sized.
  bool FixedRelease(int X, int Y);
  // A release on a title's drop-down button neither sorts nor clicks.
  bool OnFixedDropDownButton(int X, int Y);
  void UpdateHoverFixedCell(int X, int Y, bool Down);
  void Click();
  // The pushed fixed cell and the fixed sizing line, over the painted cells.
  void PaintFixedFeedback();
  void HandleSetCursorMessage(int X, int Y);
  // A fixed sizing or a pushed title ends without its effect.
  void HandleCancelMode();

 private:
  TExStringGrid& G;
  TGridFixedMouseHost& H;
  bool FSizingFixed = false, FSizingFixedR = false, FFixedCellPushed = false, FDropDownDown = false;
  int FSizingFixedCol = -1, FSizingFixedRow = -1, FSizeFixedX = 0, FSizeFixedY = 0;
  TRect FPushedFixedCell{};
  int FSelectModeCursor = 0;
};
