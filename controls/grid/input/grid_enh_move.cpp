// The enhanced column and row move: the picture or title button that follows
// the mouse, the drop arrows, the move events and the drop.
#include "controls/grid/input/grid_enh_move.h"

#include <algorithm>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/parts/arrow_window.h"
#include "controls/grid/parts/header_drag_button.h"
#include "controls/grid/parts/no_active_form.h"
#include "platform/ui/control.h"

// True only while a move started by Step is still on, the grid still has EnhRowColMove set and the
// framework is in a column or row move state; Cancel and Drop do nothing otherwise.
bool TGridEnhancedMove::Running() const {
  return FEnhMoving && G.EnhRowColMove && (G.GridState() == gsColMoving || G.GridState() == gsRowMoving);
}

void TGridEnhancedMove::Cancel() {
  if (!Running()) return;
  // Puts back the cursor saved by the first active Step of this move.
  G.SetCursor(FMoveOldCursor);
  if (MoveButton) {
    MoveButton->SetEnabled(false);
    MoveButton->SetVisible(false);
  }
  // The picture and the arrows would stay on the screen otherwise. The
  // cancel may come from the picture's own activation, which Qt goes on
  // handling after this returns: the picture is freed later.
  if (MoveForm) MoveForm->ReleaseLater();
  // Cleared at once so a later Step builds a new picture instead of reusing the one being
  // released.
  MoveForm = nullptr;
  HideArrows();
  G.KillTimer(1);
  FEnhMoving = false;
  H.EnhSetGridState(gsNormal);
}

// Index 0 to 3 gives the up, down, left and right arrow; any other index gives null, as does an
// arrow not made yet.
const TControl* TGridEnhancedMove::Arrow(int Index) const {
  const TControl* arrows[] = {ArwU, ArwD, ArwL, ArwR};
  return Index >= 0 && Index < 4 ? arrows[Index] : nullptr;
}

// Before the arrows exist the stored color is reported, afterwards the up arrow's own color.
TColor TGridEnhancedMove::ArrowColor() const { return ArwU ? ArwU->Color() : FArrowColor; }

void TGridEnhancedMove::SetArrowColor(TColor v) {
  // Stored as well, so arrows made later by PlaceArrows get the same color.
  FArrowColor = v;
  for (TControl* a : {ArwU, ArwD, ArwL, ArwR})
    if (a) a->SetColor(v);
}

void TGridEnhancedMove::HideArrows() {
  for (TControl* a : {ArwU, ArwD, ArwL, ArwR})
    if (a) a->SetVisible(false);
}

void TGridEnhancedMove::PlaceArrows(bool Columns, const TRect& Cell, bool Before) {
  // All four arrows are made together on first use, so testing ArwU alone tells whether they
  // exist.
  if (!ArwU) {
    ArwU = new TArrowWindow(&G, arrUp);
    ArwD = new TArrowWindow(&G, arrDown);
    ArwL = new TArrowWindow(&G, arrLeft);
    ArwR = new TArrowWindow(&G, arrRight);
    for (TControl* a : {ArwU, ArwD, ArwL, ArwR}) a->SetColor(FArrowColor);
  }
  if (Columns) {
    // Mirrored, a column before the moved one lies right of it.
    const int edge = Before != G.UseRightToLeftAlignment() ? Cell.Left : Cell.Right;
    // The up arrow goes below the title and the down arrow above it, centred 5 pixels left of the
    // edge, in screen coordinates.
    const TPoint bottom = G.ClientToScreen(TPoint{edge - 5, Cell.Bottom});
    const TPoint top = G.ClientToScreen(TPoint{edge - 5, Cell.Top - 8});
    ArwU->SetBounds(bottom.X, bottom.Y, ArwU->Width(), ArwU->Height());
    ArwD->SetBounds(top.X, top.Y, ArwD->Width(), ArwD->Height());
    ArwU->SetVisible(true);
    ArwD->SetVisible(true);
  } else {
    // Row arrows sit 10 pixels left of the cell and at its right edge, 5 pixels above the marked
    // edge.
    const int edge = Before ? Cell.Top : Cell.Bottom;
    const TPoint left = G.ClientToScreen(TPoint{Cell.Left - 10, edge - 5});
    const TPoint right = G.ClientToScreen(TPoint{Cell.Right, edge - 5});
    ArwL->SetBounds(left.X, left.Y, ArwL->Width(), ArwL->Height());
    ArwR->SetBounds(right.X, right.Y, ArwR->Width(), ArwR->Height());
    ArwL->SetVisible(true);
    ArwR->SetVisible(true);
  }
}

void TGridEnhancedMove::Step(int ACol, int ARow, int X, int Y) {
  const TGridPress& P = H.EnhPress();
  const TGridState st = G.GridState();
  if (st != gsColMoving && st != gsRowMoving) return;
  bool allow = true;
  // The move events are asked on every mouse move; a refusal ends the move state before any
  // picture is made.
  if (st == gsColMoving && G.OnColumnMove) G.OnColumnMove(&G, P.Movecell, allow);
  if (st == gsRowMoving && G.OnRowMove) G.OnRowMove(&G, P.Movecell, allow);
  if (!allow) {
    H.EnhSetGridState(gsNormal);
    return;
  }
  // Nothing more happens with one row or less, with the enhanced move off, or while the pointer is
  // still on the press point.
  if (G.RowCount() <= 1 || !G.EnhRowColMove || (X == P.Clickposx && Y == P.Clickposy)) return;
  bool canDrop = true;
  if (G.OnStartBlockFocus) G.OnStartBlockFocus(&G);
  // Without a ShowCells handler the picture of cells is used; a handler returning false leaves
  // only the title button.
  const bool showCells = !G.OleDrag.ShowCells || G.OleDrag.ShowCells();
  if (!MoveButton) MoveButton = new THeaderDragButton(&G);
  TSize buttonSize{MoveButton->Width(), MoveButton->Height()};
  if (st == gsColMoving && P.Movecell >= G.FixedCols() && ARow >= 0) {
    if (showCells && !MoveForm) {
      // The picture runs from row 0 to the last visible row, clamped to the grid: TopRow 5,
      // VisibleRowCount 10 and FixedRows 1 give row 14.
      const int last = std::clamp(G.TopRow() + G.VisibleRowCount() - G.FixedRows(), 0, G.RowCount() - 1);
      MoveForm = G.SelectionToForm({P.Movecell, 0, P.Movecell, last});
      MoveForm->SetVisible(true);
    }
    MoveButton->SetCaption(G.Cells(G.DisplToRealCol(P.Movecell), 0));
    buttonSize = TSize{G.ColWidths(P.Movecell), G.RowHeights(ARow)};
  } else if (st == gsRowMoving && P.Movecell >= G.FixedRows() && ACol >= 0) {
    if (showCells && !MoveForm) {
      const int last = std::clamp(G.LeftCol() + G.VisibleColCount() - G.FixedCols(), 0, G.ColCount() - 1);
      MoveForm = G.SelectionToForm({0, P.Movecell, last, P.Movecell});
      MoveForm->SetVisible(true);
    }
    MoveButton->SetCaption(G.Cells(0, P.Movecell));
    buttonSize = TSize{G.ColWidths(ACol), G.RowHeights(P.Movecell)};
  }
  // MoveOfsX and MoveOfsY keep the pointer's offset inside the pressed cell, so the picture does
  // not jump to the pointer.
  const TPoint p = G.ClientToScreen(TPoint{X - P.MoveOfsX, Y - P.MoveOfsY});
  // Mirrored, p is the picture's right edge.
  const bool rtl = G.UseRightToLeftAlignment();
  if (showCells && MoveForm)
    MoveForm->SetBounds(rtl ? p.X - MoveForm->Width() : p.X, p.Y, MoveForm->Width(), MoveForm->Height());
  else
    MoveButton->SetBounds(rtl ? p.X - buttonSize.cx : p.X, p.Y, buttonSize.cx, buttonSize.cy);

  // The arrows mark the drop place of the previous move event.
  if (st == gsColMoving) {
    // Arrows mark the column the pointer was over at the previous Step, only if it is a non-fixed
    // column in range and still visible.
    if (FMoveColInd >= G.FixedCols() && FMoveColInd < G.ColCount() && ACol >= 0 &&
        FMoveColInd - G.LeftCol() < G.VisibleColCount())
      PlaceArrows(true, G.CellRect(FMoveColInd, 0), FMoveColInd < P.Movecell);
    // ForgetDropPlace sets -1 at a press, so the first Step of a move places no arrows.
    FMoveColInd = ACol;
    FMoveRowInd = 0;
    // OnColumnMoving may clear canDrop for this column; the answer is kept in FMoveCanDrop for
    // Drop.
    if (G.OnColumnMoving) G.OnColumnMoving(&G, ACol, canDrop);
  } else {
    // A footer fixed as the last row is no drop place.
    const bool footer = G.FloatingFooter.Visible && G.FloatingFooter.FooterStyle == fsFixedLastRow &&
                        FMoveRowInd == G.RowCount() - 1;
    if (!footer && FMoveRowInd >= G.FixedRows() && FMoveRowInd < G.RowCount() &&
        FMoveRowInd - G.TopRow() < G.VisibleRowCount() && ARow >= 0)
      PlaceArrows(false, G.CellRect(0, FMoveRowInd), FMoveRowInd < P.Movecell);
    FMoveColInd = 0;
    FMoveRowInd = ARow;
    if (G.OnRowMoving) G.OnRowMoving(&G, ARow, canDrop);
  }

  // Past the edges the grid scrolls one line at a time.
  if (st == gsColMoving &&
      (G.LeftCol() > G.FixedCols() || G.LeftCol() + G.VisibleColCount() < G.ColCount())) {
    // With the pointer over the fixed columns the grid scrolls back one column; past the grid's
    // width it scrolls on one.
    int fixedWidth = 0;
    for (int i = 0; i < G.FixedCols(); ++i) fixedWidth += G.ColWidths(i);
    // Measured from the side the columns start at.
    const int x = G.MirrorColX(X);
    if (x < fixedWidth && G.LeftCol() > G.FixedCols()) G.SetLeftCol(G.LeftCol() - 1);
    else if (x > G.Width() && G.LeftCol() + G.VisibleColCount() < G.ColCount()) G.SetLeftCol(G.LeftCol() + 1);
  }
  if (st == gsRowMoving && (G.TopRow() > G.FixedRows() || G.TopRow() + G.VisibleRowCount() < G.RowCount())) {
    int fixedHeight = 0;
    for (int i = 0; i < G.FixedRows(); ++i) fixedHeight += G.RowHeights(i);
    if (Y < fixedHeight && G.TopRow() > G.FixedRows()) G.SetTopRow(G.TopRow() - 1);
    else if (Y > G.Height() && G.TopRow() + G.VisibleRowCount() < G.RowCount()) G.SetTopRow(G.TopRow() + 1);
  }
  // The title button is shown only when no picture of cells is used.
  if (!MoveButton->Visible() && !showCells) MoveButton->SetVisible(true);
  // The cursor is saved only once per move, so later steps do not save the drag cursor.
  if (!FEnhMoving) {
    FMoveOldCursor = G.Cursor();
    FEnhMoving = true;
  }
  FMoveCanDrop = canDrop;
  G.SetCursor(canDrop ? crDrag : crNoDrop);
}

bool TGridEnhancedMove::Drop(int ACol, int ARow) {
  if (!Running()) return false;
  const TGridPress& P = H.EnhPress();
  const TGridState st = G.GridState();
  if (MoveButton) MoveButton->SetVisible(false);
  // Unlike Cancel, the picture is freed at once here.
  delete MoveForm;
  MoveForm = nullptr;
  if (G.OnEndBlockFocus) G.OnEndBlockFocus(&G);
  // Read before the state is cleared; a refused drop moves nothing.
  const bool drop = FMoveCanDrop;
  G.SetCursor(FMoveOldCursor);
  FEnhMoving = false;
  // The framework's own drop must not follow.
  H.EnhSetGridState(gsNormal);
  if (drop) {
    // A column moves only onto a non-fixed column other than its own.
    if (st == gsColMoving && P.Movecell >= 0 && ACol >= G.FixedCols() && ACol != P.Movecell)
      G.MoveColumn(P.Movecell, ACol);
    if (st == gsRowMoving && P.Movecell >= 0 && ARow >= G.FixedRows() && ARow != P.Movecell)
      G.MoveRow(P.Movecell, ARow);
  } else if (st == gsColMoving) {
    // A refused column drop repaints the title row, a refused row drop the first column.
    G.RepaintRow(0);
  } else {
    G.RepaintCol(0);
  }
  // True means a move ended here, even when nothing was moved.
  return true;
}
