// The mouse moving over the grid and leaving it; the work is TGridMouseMove's.
#include "controls/grid/input/grid_mouse_move.h"

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/input/grid_mouse_select.h"

// The mouse-move handlers pass each call straight to FMouseMove; this grid does none of the move
// work itself.
void TExStringGrid::MouseMove(TShiftState Shift, int X, int Y) { FMouseMove->MouseMove(Shift, X, Y); }
void TExStringGrid::MouseLeave() { FMouseMove->MouseLeave(); }

// These queries report state that FMouseMove keeps; the grid stores no copy of the select mode,
// the hovered button, cell or link, or the sizing hint window.
TExStringGrid::TMouseSelectMode TExStringGrid::MouseSelectMode() const { return FMouseMove->SelectMode(); }
TGridCoord TExStringGrid::HoverButton() const { return FMouseMove->HoverButton(); }
TGridCoord TExStringGrid::HoverCell() const { return FMouseMove->HoverCell(); }
int TExStringGrid::HoverLink() const { return FMouseMove->HoverLink(); }
THintWindow* TExStringGrid::SizingHintWindow() const { return FMouseMove->SizingHintWindow(); }

const TGridPress& TExStringGrid::MovePress() const { return FMouseSelect->Press(); }

// The pointer position is recorded only while wheel panning is on; in any other state the call
// does nothing.
void TExStringGrid::MovePanPointer(TPoint At) {
  if (wheelpan) FPanPointer = At;
}

bool TExStringGrid::MoveAnchorAt(int ACol, int ARow, int X, int Y, THTMLDrawOut& Hit) {
  return AnchorAt(ACol, ARow, X, Y, Hit);
}

// A hint is hidden only when one is showing (FLastHintPos.X >= 0) at a cell other than Base.
// Resetting the position to {-1, -1} means the next call does not hide it again. The balloon tip
// is popped the same way, but only when balloons are enabled and a tip object exists.
void TExStringGrid::MoveHideHintsBesides(TGridCoord Base) {
  if (FLastHintPos.X >= 0 && !(Base == FLastHintPos)) {
    plat::HideHint(this);
    FLastHintPos = TGridCoord{-1, -1};
  }
  if (Balloon.Enable() && FBalloonTip && !(Base == FLastBalloonPos)) {
    FBalloonTip->Pop();
    FLastBalloonPos = TGridCoord{-1, -1};
  }
}

// This acts only during a range drag with the selection rectangle drawn. When the selection
// differs from the last one recorded, its cells are invalidated and FMoveSelection records it. A
// move that leaves the selection unchanged repaints nothing.
void TExStringGrid::MoveFollowDraggedSelection() {
  if (GridState() == gsSelecting && FSelectionRectangle && !(Selection() == FMoveSelection)) {
    const TGridRect s = Selection();
    InvalidateCellRange(TRect{s.Left, s.Top, s.Right, s.Bottom});
    FMoveSelection = s;
  }
}
