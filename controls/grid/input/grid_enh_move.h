#pragma once
// The enhanced column and row move of a grid: while a title is dragged, a
// picture of its cells (or a floating title button) follows the mouse,
// arrows mark where it would land, OnColumnMove and OnColumnMoving (rows
// alike) may stop it or refuse the drop, and the release drops it where the
// pointer is. Made once with the grid, it keeps the move's picture, arrows
// and drop place.
#include "controls/grid/input/grid_mouse_hosts.h"
#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"
#include "platform/ui/types.h"

class TExStringGrid;
class TNoActiveForm;

class TGridEnhancedMove {
 public:
  TGridEnhancedMove(TExStringGrid& g, TGridEnhancedMoveHost& host) : G(g), H(host) {}
  TGridEnhancedMove(const TGridEnhancedMove&) = delete;
  TGridEnhancedMove& operator=(const TGridEnhancedMove&) = delete;
  // A moved picture or title follows the pointer.
  bool Moving() const { return FEnhMoving; }
  // A press forgets the drop place of the previous move.
  void ForgetDropPlace() { FMoveColInd = FMoveRowInd = -1; }
  // A cancelled mouse mode ends a running move without a drop.
  void Cancel();
  const TNoActiveForm* Picture() const { return MoveForm; }
  const TControl* TitleButton() const { return MoveButton; }
  const TControl* Arrow(int Index) const;
  TColor ArrowColor() const;
  void SetArrowColor(TColor v);
  // The events, picture, arrows and cursor on a mouse move.
  void Step(int ACol, int ARow, int X, int Y);
  // The drop on the release; true when a move ended here.
  bool Drop(int ACol, int ARow);
  bool Running() const;
  void HideArrows();

 private:
  void PlaceArrows(bool Columns, const TRect& Cell, bool Before);
  TExStringGrid& G;
  TGridEnhancedMoveHost& H;
  int FMoveColInd = -1, FMoveRowInd = -1;
  bool FEnhMoving = false, FMoveCanDrop = false;
  TCursor FMoveOldCursor = crDefault;
  TNoActiveForm* MoveForm = nullptr;
  TControl* MoveButton = nullptr;
  TColor FArrowColor = clLime;
  TControl* ArwU = nullptr;
  TControl* ArwD = nullptr;
  TControl* ArwL = nullptr;
  TControl* ArwR = nullptr;
};
