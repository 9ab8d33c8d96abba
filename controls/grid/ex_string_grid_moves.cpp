// Moving and swapping columns and rows (the work is TGridMover's) and the
// grid following its form's size (TGridFormFollow's).
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/structure/grid_form_follow.h"
#include "controls/grid/structure/grid_mover.h"

// Each of these forwards unchanged to FMover, a member object, so whatever state it keeps lasts
// between calls. The form-following calls below go to FFormFollow in the same way.
void TExStringGrid::MoveColumn(int FromIndex, int ToIndex) { FMover.MoveColumn(FromIndex, ToIndex); }

void TExStringGrid::MoveRow(int FromIndex, int ToIndex) { FMover.MoveRow(FromIndex, ToIndex); }

void TExStringGrid::MoveRows(int FromIndex, int ToIndex, int Count) {
  FMover.MoveRows(FromIndex, ToIndex, Count);
}

void TExStringGrid::SwapCells(TGridCoord a, TGridCoord b) { FMover.SwapCells(a, b); }

void TExStringGrid::SwapColumns(int ACol1, int ACol2) { FMover.SwapColumns(ACol1, ACol2); }

void TExStringGrid::SwapRows(int ARow1, int ARow2) { FMover.SwapRows(ARow1, ARow2); }

void TExStringGrid::SortSwapRows(int ARow1, int ARow2) { FMover.SortSwapRows(ARow1, ARow2); }

void TExStringGrid::FollowParentForm() { FFormFollow.FollowParentForm(); }

void TExStringGrid::HandleFormResize(TObject* Sender) { FFormFollow.HandleFormResize(Sender); }
