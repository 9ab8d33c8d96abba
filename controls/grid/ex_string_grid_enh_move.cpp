// The enhanced column and row move: while a title is dragged, a picture of
// its cells (or a floating title button) follows the mouse, arrows mark where
// it would land, OnColumnMove and OnColumnMoving (rows alike) may stop it or
// refuse the drop, and the release drops it where the pointer is.
#include <algorithm>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/parts/arrow_window.h"
#include "controls/grid/parts/header_drag_button.h"
#include "controls/grid/parts/no_active_form.h"

const TControl* TExStringGrid::MoveArrow(int Index) const {
  const TControl* arrows[] = {ArwU, ArwD, ArwL, ArwR};
  return Index >= 0 && Index < 4 ? arrows[Index] : nullptr;
}

bool TExStringGrid::EnhancedMoveRunning() const {
  return FEnhMoving && EnhRowColMove && (GridState() == gsColMoving || GridState() == gsRowMoving);
}

void TExStringGrid::HideMoveArrows() {
  for (TControl* a : {ArwU, ArwD, ArwL, ArwR})
    if (a) a->SetVisible(false);
}

void TExStringGrid::PlaceMoveArrows(bool Columns, const TRect& Cell, bool Before) {
  if (!ArwU) {
    ArwU = new TArrowWindow(this, arrUp);
    ArwD = new TArrowWindow(this, arrDown);
    ArwL = new TArrowWindow(this, arrLeft);
    ArwR = new TArrowWindow(this, arrRight);
  }
  if (Columns) {
    const int edge = Before ? Cell.Left : Cell.Right;
    const TPoint bottom = ClientToScreen(TPoint{edge - 5, Cell.Bottom});
    const TPoint top = ClientToScreen(TPoint{edge - 5, Cell.Top - 8});
    ArwU->SetBounds(bottom.X, bottom.Y, ArwU->Width(), ArwU->Height());
    ArwD->SetBounds(top.X, top.Y, ArwD->Width(), ArwD->Height());
    ArwU->SetVisible(true);
    ArwD->SetVisible(true);
  } else {
    const int edge = Before ? Cell.Top : Cell.Bottom;
    const TPoint left = ClientToScreen(TPoint{Cell.Left - 10, edge - 5});
    const TPoint right = ClientToScreen(TPoint{Cell.Right, edge - 5});
    ArwL->SetBounds(left.X, left.Y, ArwL->Width(), ArwL->Height());
    ArwR->SetBounds(right.X, right.Y, ArwR->Width(), ArwR->Height());
    ArwL->SetVisible(true);
    ArwR->SetVisible(true);
  }
}

void TExStringGrid::EnhancedMoveStep(int ACol, int ARow, int X, int Y) {
  const TGridState st = GridState();
  if (st != gsColMoving && st != gsRowMoving) return;
  bool allow = true;
  if (st == gsColMoving && OnColumnMove) OnColumnMove(this, Movecell, allow);
  if (st == gsRowMoving && OnRowMove) OnRowMove(this, Movecell, allow);
  if (!allow) {
    SetGridState(gsNormal);
    return;
  }
  if (RowCount() <= 1 || !EnhRowColMove || (X == Clickposx && Y == Clickposy)) return;
  bool canDrop = true;
  if (OnStartBlockFocus) OnStartBlockFocus(this);
  const bool showCells = !OleDrag.ShowCells || OleDrag.ShowCells();
  if (!MoveButton) MoveButton = new THeaderDragButton(this);
  TSize buttonSize{MoveButton->Width(), MoveButton->Height()};
  if (st == gsColMoving && Movecell >= FixedCols() && ARow >= 0) {
    if (showCells && !MoveForm) {
      const int last = std::clamp(TopRow() + VisibleRowCount() - FixedRows(), 0, RowCount() - 1);
      MoveForm = SelectionToForm({Movecell, 0, Movecell, last});
      MoveForm->SetVisible(true);
    }
    MoveButton->SetCaption(Cells(DisplToRealCol(Movecell), 0));
    buttonSize = TSize{ColWidths(Movecell), RowHeights(ARow)};
  } else if (st == gsRowMoving && Movecell >= FixedRows() && ACol >= 0) {
    if (showCells && !MoveForm) {
      const int last = std::clamp(LeftCol() + VisibleColCount() - FixedCols(), 0, ColCount() - 1);
      MoveForm = SelectionToForm({0, Movecell, last, Movecell});
      MoveForm->SetVisible(true);
    }
    MoveButton->SetCaption(Cells(0, Movecell));
    buttonSize = TSize{ColWidths(ACol), RowHeights(Movecell)};
  }
  const TPoint p = ClientToScreen(TPoint{X - MoveOfsX, Y - MoveOfsY});
  if (showCells && MoveForm) MoveForm->SetBounds(p.X, p.Y, MoveForm->Width(), MoveForm->Height());
  else MoveButton->SetBounds(p.X, p.Y, buttonSize.cx, buttonSize.cy);

  // The arrows mark the drop place of the previous move event.
  if (st == gsColMoving) {
    if (FMoveColInd >= FixedCols() && FMoveColInd < ColCount() && ACol >= 0 &&
        FMoveColInd - LeftCol() < VisibleColCount())
      PlaceMoveArrows(true, CellRect(FMoveColInd, 0), FMoveColInd < Movecell);
    FMoveColInd = ACol;
    FMoveRowInd = 0;
    if (OnColumnMoving) OnColumnMoving(this, ACol, canDrop);
  } else {
    // A footer fixed as the last row is no drop place.
    const bool footer = FloatingFooter.Visible && FloatingFooter.FooterStyle == fsFixedLastRow &&
                        FMoveRowInd == RowCount() - 1;
    if (!footer && FMoveRowInd >= FixedRows() && FMoveRowInd < RowCount() &&
        FMoveRowInd - TopRow() < VisibleRowCount() && ARow >= 0)
      PlaceMoveArrows(false, CellRect(0, FMoveRowInd), FMoveRowInd < Movecell);
    FMoveColInd = 0;
    FMoveRowInd = ARow;
    if (OnRowMoving) OnRowMoving(this, ARow, canDrop);
  }

  // Past the edges the grid scrolls one line at a time.
  if (st == gsColMoving && (LeftCol() > FixedCols() || LeftCol() + VisibleColCount() < ColCount())) {
    int fixedWidth = 0;
    for (int i = 0; i < FixedCols(); ++i) fixedWidth += ColWidths(i);
    if (X < fixedWidth && LeftCol() > FixedCols()) SetLeftCol(LeftCol() - 1);
    else if (X > Width() && LeftCol() + VisibleColCount() < ColCount()) SetLeftCol(LeftCol() + 1);
  }
  if (st == gsRowMoving && (TopRow() > FixedRows() || TopRow() + VisibleRowCount() < RowCount())) {
    int fixedHeight = 0;
    for (int i = 0; i < FixedRows(); ++i) fixedHeight += RowHeights(i);
    if (Y < fixedHeight && TopRow() > FixedRows()) SetTopRow(TopRow() - 1);
    else if (Y > Height() && TopRow() + VisibleRowCount() < RowCount()) SetTopRow(TopRow() + 1);
  }
  if (!MoveButton->Visible() && !showCells) MoveButton->SetVisible(true);
  if (!FEnhMoving) {
    FMoveOldCursor = Cursor();
    FEnhMoving = true;
  }
  FMoveCanDrop = canDrop;
  SetCursor(canDrop ? crDrag : crNoDrop);
}

bool TExStringGrid::EnhancedMoveDrop(int ACol, int ARow) {
  if (!EnhancedMoveRunning()) return false;
  const TGridState st = GridState();
  if (MoveButton) MoveButton->SetVisible(false);
  delete MoveForm;
  MoveForm = nullptr;
  if (OnEndBlockFocus) OnEndBlockFocus(this);
  const bool drop = FMoveCanDrop;
  SetCursor(FMoveOldCursor);
  FEnhMoving = false;
  // The framework's own drop must not follow.
  SetGridState(gsNormal);
  if (drop) {
    if (st == gsColMoving && Movecell >= 0 && ACol >= FixedCols() && ACol != Movecell)
      MoveColumn(Movecell, ACol);
    if (st == gsRowMoving && Movecell >= 0 && ARow >= FixedRows() && ARow != Movecell)
      MoveRow(Movecell, ARow);
  } else if (st == gsColMoving) {
    RepaintRow(0);
  } else {
    RepaintCol(0);
  }
  return true;
}
