#pragma once
// Fixed cells under the mouse: sizing fixed columns and rows, fixed cells
// drawn as pressed buttons, the title drop-down button with its menu, the
// pressed title look, the fixed-cell editor opened by a click, rating cells,
// the hot fixed cell and the cursor the pointer shows. The grid keeps the
// state and events; this class does the work.
#include "platform/gfx/geometry.h"
#include "platform/gfx/keys.h"

class TExStringGrid;

class TGridFixedMouse {
 public:
  explicit TGridFixedMouse(TExStringGrid& g) : G(g) {}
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
  void HandleCancelMode();

 private:
  TExStringGrid& G;
};
