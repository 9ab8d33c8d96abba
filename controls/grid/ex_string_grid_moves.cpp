// What a column or row move keeps in step besides the cells and sizes (the
// sort column and indexes, the current column, the footer, a synchronised
// grid, the move events), and the grid following its form's size.
#include <exception>

#include "controls/grid/ex_string_grid.h"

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

void TExStringGrid::FollowParentForm() {
  if (FResizeForm || FDestroying) return;
  TForm* form = ParentForm();
  if (!form || static_cast<TControl*>(form) == this) return;
  FResizeForm = form;
  FOnResize = form->OnResize;
  ResizeAssigned = static_cast<bool>(FOnResize);
  PrevSizeX = form->Width();
  PrevSizeY = form->Height();
  // The form may outlive the grid: the handler then only calls the one it found.
  FResizeToken = std::make_shared<TExStringGrid*>(this);
  form->OnResize = [token = FResizeToken, previous = FOnResize](TObject* Sender) {
    if (*token) (*token)->HandleFormResize(Sender);
    else if (previous) previous(Sender);
  };
}

void TExStringGrid::HandleFormResize(TObject* Sender) {
  if (FDestroying) return;
  auto* form = dynamic_cast<TForm*>(Sender);
  if (SizeWithForm && form) {
    const int w = form->Width() + Width() - PrevSizeX;
    const int h = form->Height() + Height() - PrevSizeY;
    if (w > 0 && h > 0) {
      SetBounds(Left(), Top(), w, h);
      PrevSizeX = form->Width();
      PrevSizeY = form->Height();
    }
  }
  if (ResizeAssigned && FOnResize) {
    try {
      FOnResize(Sender);
    } catch (const std::exception&) {
      // The form's own handler may fail; the grid still stretches.
    }
  }
  StretchColumnToClient(FColumnSize->StretchColumn());
}
