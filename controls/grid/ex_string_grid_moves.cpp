// What a column or row move keeps in step besides the cells and sizes (the
// sort column and indexes, the current column, the footer, a synchronised
// grid, the move events), and the grid following its form's size.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/grid_form_follow.h"

namespace {

// Where an index lands when the line at From moves to To.
int MovedIndex(int i, int From, int To) {
  if (i == From) return To;
  if (From < i && i <= To) return i - 1;
  if (To <= i && i < From) return i + 1;
  return i;
}

}  // namespace

void TExStringGrid::ColumnMovedSteps(int FromIndex, int ToIndex, int F, int T) {
  if (EnhRowColMove) ColMoveFlg = true;
  if (OnColumnMovedEx) {
    if (NumHiddenColumns() == 0) OnColumnMovedEx(this, FromIndex, ToIndex);
    else OnColumnMovedEx(this, F, T);
  }
  if (SortSettings.Column >= 0) SortSettings.Column = MovedIndex(SortSettings.Column, F, T);
  if (SortSettings.IndexShow)
    for (int i = 0; i < SortIndexes.Count(); ++i)
      SortIndexes.SetSortColumns(i, MovedIndex(SortIndexes.SortColumns(i) & 0xFFFF, F, T));
  const int c = MovedIndex(Col(), FromIndex, ToIndex);
  if (c != Col()) TBaseGrid::MoveColRow(c, Row(), false, false);
  if (FloatingFooter.Visible) Invalidate();
  auto* partner = dynamic_cast<TExStringGrid*>(FSyncGrid->Grid());
  if (partner && FSyncGrid->MoveColumn() && !FSyncedMove) {
    partner->FSyncedMove = true;
    partner->MoveColumn(FromIndex, ToIndex);
    partner->FSyncedMove = false;
  }
}

void TExStringGrid::RowMovedSteps(int FromIndex, int ToIndex) {
  if (EnhRowColMove) ColMoveFlg = true;
  auto* partner = dynamic_cast<TExStringGrid*>(FSyncGrid->Grid());
  if (partner && FSyncGrid->MoveRow() && !FSyncedMove) {
    partner->FSyncedMove = true;
    partner->MoveRow(FromIndex, ToIndex);
    partner->FSyncedMove = false;
  }
}

void TExStringGrid::FollowParentForm() { TGridFormFollow(*this).FollowParentForm(); }

void TExStringGrid::HandleFormResize(TObject* Sender) { TGridFormFollow(*this).HandleFormResize(Sender); }
