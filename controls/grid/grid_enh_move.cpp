// The enhanced column and row move: the picture or title button that follows
// the mouse, the drop arrows, the move events and the drop.
#include "controls/grid/grid_enh_move.h"

#include <algorithm>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/parts/arrow_window.h"
#include "controls/grid/parts/header_drag_button.h"
#include "controls/grid/parts/no_active_form.h"

// A move counts as running only while Step has set FEnhMoving, the enhanced move is enabled and
// the grid is still in a column or row moving state. Drop and cancel test this so that each cleans
// up once.
bool TGridEnhancedMove::Running() const {
  return G.FEnhMoving && G.EnhRowColMove && (G.GridState() == gsColMoving || G.GridState() == gsRowMoving);
}

// Hides whichever arrow windows exist; all of them are null until the first PlaceArrows.
void TGridEnhancedMove::HideArrows() {
  for (TControl* a : {G.ArwU, G.ArwD, G.ArwL, G.ArwR})
    if (a) a->SetVisible(false);
}

// The four arrows are created together on first use and then reused. The column pair sits under
// and above the title at the chosen edge; the row pair sits left and right of the row at the
// chosen edge. Each pair is set 5 pixels back from that edge.
void TGridEnhancedMove::PlaceArrows(bool Columns, const TRect& Cell, bool Before) {
  if (!G.ArwU) {
    G.ArwU = new TArrowWindow(&G, arrUp);
    G.ArwD = new TArrowWindow(&G, arrDown);
    G.ArwL = new TArrowWindow(&G, arrLeft);
    G.ArwR = new TArrowWindow(&G, arrRight);
    for (TControl* a : {G.ArwU, G.ArwD, G.ArwL, G.ArwR}) a->SetColor(G.FArrowColor);
  }
  if (Columns) {
    // Mirrored, a column before the moved one lies right of it.
    const int edge = Before != G.UseRightToLeftAlignment() ? Cell.Left : Cell.Right;
    // The up arrow goes under the title cell, and the down arrow goes 8 pixels above its top.
    const TPoint bottom = G.ClientToScreen(TPoint{edge - 5, Cell.Bottom});
    const TPoint top = G.ClientToScreen(TPoint{edge - 5, Cell.Top - 8});
    G.ArwU->SetBounds(bottom.X, bottom.Y, G.ArwU->Width(), G.ArwU->Height());
    G.ArwD->SetBounds(top.X, top.Y, G.ArwD->Width(), G.ArwD->Height());
    G.ArwU->SetVisible(true);
    G.ArwD->SetVisible(true);
  } else {
    const int edge = Before ? Cell.Top : Cell.Bottom;
    const TPoint left = G.ClientToScreen(TPoint{Cell.Left - 10, edge - 5});
    const TPoint right = G.ClientToScreen(TPoint{Cell.Right, edge - 5});
    G.ArwL->SetBounds(left.X, left.Y, G.ArwL->Width(), G.ArwL->Height());
    G.ArwR->SetBounds(right.X, right.Y, G.ArwR->Width(), G.ArwR->Height());
    G.ArwL->SetVisible(true);
    G.ArwR->SetVisible(true);
  }
}

// Called on each mouse move during a drag. OnColumnMove or OnRowMove may clear allow, which
// cancels the move and puts the grid back in gsNormal. After that, the step needs more than one
// row, the enhanced mode and a pointer that has left the press point.
void TGridEnhancedMove::Step(int ACol, int ARow, int X, int Y) {
  const TGridState st = G.GridState();
  if (st != gsColMoving && st != gsRowMoving) return;
  bool allow = true;
  if (st == gsColMoving && G.OnColumnMove) G.OnColumnMove(&G, G.Movecell, allow);
  if (st == gsRowMoving && G.OnRowMove) G.OnRowMove(&G, G.Movecell, allow);
  if (!allow) {
    G.SetGridState(gsNormal);
    return;
  }
  if (G.RowCount() <= 1 || !G.EnhRowColMove || (X == G.Clickposx && Y == G.Clickposy)) return;
  bool canDrop = true;
  if (G.OnStartBlockFocus) G.OnStartBlockFocus(&G);
  // Without a ShowCells callback the cell picture is always used; with one, the callback chooses
  // between the picture and the title button.
  const bool showCells = !G.OleDrag.ShowCells || G.OleDrag.ShowCells();
  if (!G.MoveButton) G.MoveButton = new THeaderDragButton(&G);
  TSize buttonSize{G.MoveButton->Width(), G.MoveButton->Height()};
  // Only a column past the fixed ones, or a row below them, gets a picture and a caption. The
  // picture is built once per drag and reaches to the last visible line, clamped inside the grid.
  if (st == gsColMoving && G.Movecell >= G.FixedCols() && ARow >= 0) {
    if (showCells && !G.MoveForm) {
      // Example: TopRow 5, VisibleRowCount 10 and FixedRows 1 give row 14, or RowCount - 1 if the
      // grid is shorter.
      const int last = std::clamp(G.TopRow() + G.VisibleRowCount() - G.FixedRows(), 0, G.RowCount() - 1);
      G.MoveForm = G.SelectionToForm({G.Movecell, 0, G.Movecell, last});
      G.MoveForm->SetVisible(true);
    }
    // Movecell is a displayed index, so the caption is read from the title row of its real column.
    G.MoveButton->SetCaption(G.Cells(G.DisplToRealCol(G.Movecell), 0));
    buttonSize = TSize{G.ColWidths(G.Movecell), G.RowHeights(ARow)};
  } else if (st == gsRowMoving && G.Movecell >= G.FixedRows() && ACol >= 0) {
    if (showCells && !G.MoveForm) {
      const int last = std::clamp(G.LeftCol() + G.VisibleColCount() - G.FixedCols(), 0, G.ColCount() - 1);
      G.MoveForm = G.SelectionToForm({0, G.Movecell, last, G.Movecell});
      G.MoveForm->SetVisible(true);
    }
    G.MoveButton->SetCaption(G.Cells(0, G.Movecell));
    buttonSize = TSize{G.ColWidths(ACol), G.RowHeights(G.Movecell)};
  }
  // MoveOfsX and MoveOfsY keep the pointer on the spot of the title where it was grabbed.
  const TPoint p = G.ClientToScreen(TPoint{X - G.MoveOfsX, Y - G.MoveOfsY});
  // Mirrored, p is the picture's right edge.
  const bool rtl = G.UseRightToLeftAlignment();
  if (showCells && G.MoveForm)
    G.MoveForm->SetBounds(rtl ? p.X - G.MoveForm->Width() : p.X, p.Y, G.MoveForm->Width(), G.MoveForm->Height());
  else
    G.MoveButton->SetBounds(rtl ? p.X - buttonSize.cx : p.X, p.Y, buttonSize.cx, buttonSize.cy);

  // The arrows mark the drop place of the previous move event.
  if (st == gsColMoving) {
    // Arrows show only for a non-fixed column inside the grid that lies within the visible count
    // from LeftCol. FMoveColInd is then updated to the column under the pointer, so the arrows
    // trail by one mouse move.
    if (G.FMoveColInd >= G.FixedCols() && G.FMoveColInd < G.ColCount() && ACol >= 0 &&
        G.FMoveColInd - G.LeftCol() < G.VisibleColCount())
      PlaceArrows(true, G.CellRect(G.FMoveColInd, 0), G.FMoveColInd < G.Movecell);
    G.FMoveColInd = ACol;
    G.FMoveRowInd = 0;
    // OnColumnMoving may clear canDrop; FMoveCanDrop and the no-drop cursor keep that refusal
    // until the next step.
    if (G.OnColumnMoving) G.OnColumnMoving(&G, ACol, canDrop);
  } else {
    // A footer fixed as the last row is no drop place.
    const bool footer = G.FloatingFooter.Visible && G.FloatingFooter.FooterStyle == fsFixedLastRow &&
                        G.FMoveRowInd == G.RowCount() - 1;
    if (!footer && G.FMoveRowInd >= G.FixedRows() && G.FMoveRowInd < G.RowCount() &&
        G.FMoveRowInd - G.TopRow() < G.VisibleRowCount() && ARow >= 0)
      PlaceArrows(false, G.CellRect(0, G.FMoveRowInd), G.FMoveRowInd < G.Movecell);
    G.FMoveColInd = 0;
    G.FMoveRowInd = ARow;
    if (G.OnRowMoving) G.OnRowMoving(&G, ARow, canDrop);
  }

  // Past the edges the grid scrolls one line at a time.
  if (st == gsColMoving &&
      (G.LeftCol() > G.FixedCols() || G.LeftCol() + G.VisibleColCount() < G.ColCount())) {
    // The fixed columns' total width is the zone that scrolls back. For example, widths 30 and 20
    // make any x below 50 scroll left by one while LeftCol is past the fixed columns. Going beyond
    // the grid's width scrolls right.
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
  if (!G.MoveButton->Visible() && !showCells) G.MoveButton->SetVisible(true);
  // The pre-move cursor is saved only on the first step, so later steps do not overwrite it with
  // the drag cursor.
  if (!G.FEnhMoving) {
    G.FMoveOldCursor = G.Cursor();
    G.FEnhMoving = true;
  }
  G.FMoveCanDrop = canDrop;
  G.SetCursor(canDrop ? crDrag : crNoDrop);
}

// Ends the move. It hides the button, frees the picture and restores the cursor before the state
// goes to gsNormal. The column or row moves only when the last Step allowed a drop and the target
// is a non-fixed line other than the moved one. Otherwise the title row or the fixed column is
// repainted to clear the drag look.
bool TGridEnhancedMove::Drop(int ACol, int ARow) {
  if (!Running()) return false;
  const TGridState st = G.GridState();
  if (G.MoveButton) G.MoveButton->SetVisible(false);
  delete G.MoveForm;
  G.MoveForm = nullptr;
  if (G.OnEndBlockFocus) G.OnEndBlockFocus(&G);
  const bool drop = G.FMoveCanDrop;
  G.SetCursor(G.FMoveOldCursor);
  G.FEnhMoving = false;
  // The framework's own drop must not follow.
  G.SetGridState(gsNormal);
  if (drop) {
    if (st == gsColMoving && G.Movecell >= 0 && ACol >= G.FixedCols() && ACol != G.Movecell)
      G.MoveColumn(G.Movecell, ACol);
    if (st == gsRowMoving && G.Movecell >= 0 && ARow >= G.FixedRows() && ARow != G.Movecell)
      G.MoveRow(G.Movecell, ARow);
  } else if (st == gsColMoving) {
    G.RepaintRow(0);
  } else {
    G.RepaintCol(0);
  }
  return true;
}
