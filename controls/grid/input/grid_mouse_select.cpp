// Selecting with the mouse beyond the framework's range drag: the corner,
// row and column titles that select the grid, whole rows or columns (and
// extend them while the mouse moves over the titles), disjunct rows and
// columns toggled by clicks, the group of a node row, the grip that resizes
// the selection and fills it from the clipboard, the in-cell scroll bar and
// the start of a drag out of the grid.
#include "controls/grid/input/grid_mouse_select.h"

#include <algorithm>
#include <cstdlib>

#include "controls/grid/ex_string_grid.h"
#include "platform/core/scope_guard.h"
#include "platform/ui/scrollbar.h"

// The grip needs both the resizer option and a rectangular selection, and it is measured on the
// selection's bottom-right cell, not on the current cell.
bool TGridMouseSelect::SelectionGripAt(int X, int Y) {
  if (!G.SelectionResizer() || !G.SelectionRectangle()) return false;
  const TGridRect s = G.Selection();
  const TRect r = G.CellRect(s.Right, s.Bottom);
  // An empty rectangle means that corner cell is not on screen, so no grip can be hit.
  if (r.IsEmpty()) return false;
  // The grip sits at the cell's bottom-left corner when the columns run right to left.
  const bool rtl = G.UseRightToLeftAlignment();
  // With a cell whose Left is 120, Right is 200 and Bottom is 100, a left-to-right grid takes X
  // from 194 to 199 and Y from 94 to 99, while a mirrored one takes X from 120 to 125; the right
  // and bottom edges fall outside.
  const int left = rtl ? r.Left : r.Right - 6, right = rtl ? r.Left + 6 : r.Right;
  return X >= left && X < right && Y >= r.Bottom - 6 && Y < r.Bottom;
}

// The selection is saved before anything moves it, so that SelectionResizeRelease can report it
// later as the selection from before the resize. The copy hook also runs while the selection is
// still as pressed.
bool TGridMouseSelect::SelectionGripPress(int X, int Y, bool PassOnUnlessEditing) {
  FDropSelection = G.Selection();
  if (G.CopySelectionHook) G.CopySelectionHook();
  FSelResize = true;
  const TGridRect sel = G.Selection();
  // The current cell and the selection are read before the framework's press can move them. The
  // far corner is the opposite side: with columns 2 to 5 and current column 2 it is 5, and with
  // current column 5 it is 2.
  const int col = G.Col(), row = G.Row();
  const bool editing = G.Options().Contains(goEditing);
  // The framework's press runs only when the grid is not editing. When PassOnUnlessEditing is
  // false, it also runs only when RangeSelectAndEdit is off.
  if (PassOnUnlessEditing ? !editing : !editing && !G.MouseActions().RangeSelectAndEdit())
    G.TBaseGrid::MouseDown(mbLeft, 0, X, Y);
  // The current cell stays where it was; the far corner is the one the mouse drags.
  G.SelectBetween({col, row}, {col == sel.Left ? sel.Right : sel.Left, row == sel.Top ? sel.Bottom : sel.Top});
  // Setting gsSelecting lets the following moves drag the far corner, and following the pointer at
  // once puts that corner under the press point.
  H.SelectSetGridState(gsSelecting);
  H.SelectFollowPointer(X, Y);
  return true;
}

// Each check below can refuse the press and return false, which leaves the press to the other
// handlers. A press is taken only on a selected cell, or on a title when the enhanced move is off,
// and never in the fixed columns.
bool TGridMouseSelect::OleDragPress(int ACol, int ARow, TShiftState Shift, int X, int Y, const TRect& CellR) {
  if (!G.OleDrag.DropSource || !G.OleDrag.DropSource() || G.Options().Contains(goEditing)) return false;
  const int rc = G.DisplToRealCol(ACol);
  // Buttons and check boxes are looked up by real column, because the displayed index can differ
  // from it after columns move.
  if (G.HasButton(rc, ARow) || G.HasCheckBox(rc, ARow)) return false;
  const bool title = ARow < G.FixedRows();
  if (!(G.IsSelected(ACol, ARow) || (title && !G.EnhRowColMove))) return false;
  if (title && (G.MouseActions().ColSelect() || G.MouseActions().AllSelect())) return false;
  if (ACol < G.FixedCols()) return false;
  // A press within 4 pixels of either side edge is left to column sizing: with Left 100 and Right
  // 180, X 103 or X 177 is refused.
  if (G.Options().Contains(goColSizing) && (X - CellR.Left < 4 || CellR.Right - X < 4)) return false;
  if (G.CanFocus()) G.SetFocus();
  // The press is reported here through OnMouseDown and OnClickCell, which takes the row first.
  // SelectionClick arms the drag for OleDragMove, and SelectionReleaseBefore clears it if no drag
  // started.
  if (G.OnMouseDown) G.OnMouseDown(&G, mbLeft, Shift, X, Y);
  FPress.SelectionClick = true;
  if (G.OnClickCell) G.OnClickCell(&G, ARow, ACol);
  return true;
}

bool TGridMouseSelect::DisjunctLinePress(int ACol, int ARow, TShiftState Shift, int X, int Y,
                                         const TGridRect& Sel0) {
  // Row handling skips the fixed rows and, when HotmailRowSelect is set, column 0.
  if (G.MouseActions().DisjunctRowSelect() && ARow >= G.FixedRows() &&
      !(ACol == 0 && G.MouseActions().HotmailRowSelect())) {
    if (Shift & ssShift) {
      H.SelectPressSizing(Shift, X, Y);
      // With Sel0 at column 2 and row 3, a shift press at column 5, row 8 selects columns 2 to 5
      // and rows 3 to 8. Min and max let the press lie on either side.
      G.SetSelection({std::min(ACol, Sel0.Left), std::min(ARow, Sel0.Top), std::max(ACol, Sel0.Left),
                      std::max(ARow, Sel0.Top)});
      return true;
    }
    if ((Shift & ssCtrl) || G.MouseActions().DisjunctRowSelectNoCtrl()) {
      // A selected row comes off at the release; an unselected one goes on there.
      const int row = G.MouseActions().RowSelectPersistent() ? G.RealRowIndex(ARow) : ARow;
      // Only a row that is already selected sets FDeselectState; SelectionReleaseBefore acts on it
      // at the release.
      if (G.RowSelect(row)) FDeselectState = true;
    } else {
      // A plain press clears the disjunct rows unless Alt is held, and FMouseDown records it.
      FMouseDown = true;
      if (!(Shift & ssAlt)) G.ClearRowSelect();
    }
  }
  // Column handling runs after the row part, so one press can act on both. Columns have no toggle
  // without Ctrl.
  if (G.MouseActions().DisjunctColSelect() && ACol >= G.FixedCols()) {
    if (Shift & ssCtrl) {
      if (G.ColSelect(ACol)) FDeselectState = true;
    } else {
      FMouseDown = true;
      G.ClearColSelect();
    }
  }
  // Only a shift press on a row ends the press; every other case lets the caller go on.
  return false;
}

// Of the three branches, the first is the corner, the second a row title and the third a column
// title. Movecell is cleared first and then set for the enhanced move whatever branch ran, even
// none.
void TGridMouseSelect::TitleSelectPress(int ACol, int ARow, TShiftState Shift, int X, int Y,
                                        const TGridRect& Sel0, const TRect& CellR) {
  FPress.Movecell = -1;
  const int oldCol = G.Col(), oldRow = G.Row();
  // oldCol and oldRow are taken before the selection changes, so the active headers repaint from
  // the old current cell to the new one.
  auto afterSelect = [&] {
    H.SelectShowSelection();
    G.DoExit();
    if (G.ActiveCellShow()) G.RepaintActiveHeaders(oldCol, oldRow, G.Col(), G.Row());
  };
  if (ACol < G.FixedCols() && ARow < G.FixedRows() && G.MouseActions().AllSelect() &&
      G.Options().Contains(goRangeSelect) && G.MouseSelectMode() == TExStringGrid::msAll) {
    if (G.CanFocus()) G.SetFocus();
    G.ExportNotification(esExportStart, -1);
    G.ExportNotification(esExportNewRow, G.RowCount() - 1);
    G.ExportNotification(esExportFail, -1);
    G.HideSelection();
    // All normal cells are selected, fixed rows and columns left out, and AdjustSelectAll may
    // change the rectangle before it is set.
    const TGridRect all{G.FixedCols(), G.FixedRows(), G.ColCount() - 1, G.RowCount() - 1};
    G.AdjustSelectAll(all);
    G.SetSelection(all);
    afterSelect();
  } else if (ACol < G.FixedCols() && ARow >= G.FixedRows() && G.MouseActions().RowSelect() &&
             G.MouseSelectMode() == TExStringGrid::msRow) {
    if (G.EditorMode() && G.CanFocus()) G.SetFocus();
    G.HideSelection();
    if (G.MouseActions().DisjunctCellSelect()) H.SelectClearCells();
    // Shift extends from the old top row: with Sel0.Top at 4, a press on row 9 selects rows 4 to
    // 9, and a press on row 2 selects rows 2 to 4.
    const int other = (Shift & ssShift) ? Sel0.Top : ARow;
    G.SetSelection({G.FixedCols(), std::min(ARow, other), G.ColCount() - 1, std::max(ARow, other)});
    afterSelect();
    // The anchor that TitleDragSelect extends from while the mouse moves over the titles.
    FMouseSelectStart = ARow;
    if (!G.RowIndicator().Empty()) G.RepaintCol(0);
  } else if (ARow < G.FixedRows() && ACol >= G.FixedCols() && G.MouseActions().ColSelect() &&
             G.Options().Contains(goRangeSelect) && G.MouseSelectMode() == TExStringGrid::msColumn) {
    if (G.CanFocus()) G.SetFocus();
    G.HideSelection();
    if (G.MouseActions().DisjunctCellSelect()) H.SelectClearCells();
    // Shift keeps one side of the old selection. With columns 3 to 6 selected, a press on column 1
    // gives 1 to 6, a press on column 8 gives 3 to 8, and a press on column 5 gives 3 to 5.
    TGridRect s{ACol, G.FixedRows(), ACol, G.RowCount() - 1};
    if (Shift & ssShift) {
      if (ACol < Sel0.Left) s.Right = Sel0.Right;
      else s.Left = Sel0.Left;
    }
    G.SetSelection(s);
    afterSelect();
    FMouseSelectStart = ACol;
  }
  // A column title records its column and a row title its row; a corner press leaves -1.
  if (ARow < G.FixedRows() && ACol >= G.FixedCols()) FPress.Movecell = ACol;
  else if (ACol < G.FixedCols() && ARow >= G.FixedRows()) FPress.Movecell = ARow;
  // Mirrored, the move picture hangs from the pressed cell's right edge.
  FPress.MoveOfsX = X - (G.UseRightToLeftAlignment() ? CellR.Right : CellR.Left);
  // The offset keeps the point under the mouse in the same place within the dragged picture.
  FPress.MoveOfsY = Y - CellR.Top;
}

void TGridMouseSelect::PassOnRangePress(TShiftState Shift, int X, int Y) {
  int c = -1, r = -1;
  // The press cell decides whether the press started on a partly shown border cell.
  G.MouseToCell(X, Y, c, r);
  // A cell on the partly shown border of the grid.
  const bool edge = r == G.TopRow() + G.VisibleRowCount() || c == G.LeftCol() + G.VisibleColCount() ||
                    (c == G.LeftCol() && G.LeftCol() > G.FixedCols());
  const bool keepLeft = G.Options().Contains(goRowSelect) && G.Navigation().KeepHorizScroll();
  const int left = G.LeftCol(), top = G.TopRow();
  // Updates are held while the left column is kept, so a horizontal scroll caused by the
  // framework's press is not drawn. The guard restores the column and ends the update on every way
  // out.
  if (keepLeft) G.BeginUpdate();
  plat::TScopeGuard update([&] {
    if (keepLeft) {
      G.SetLeftCol(left);
      G.EndUpdate();
    }
  });
  // A hidden selection stays hidden: the press selects no cell until it is
  // shown again. Column and row borders still size.
  if (!G.SelectionHidden() || G.IsOnSizingEdge(X, Y)) {
    const bool always = G.Navigation().AlwaysEdit();
    // The framework's press runs with AlwaysEdit off, and the option is put back right after.
    G.Navigation().SetAlwaysEdit(false);
    H.SelectPressSizing(Shift, X, Y);
    G.Navigation().SetAlwaysEdit(always);
  }
  if ((Shift & ssShift) && G.SelectionRectangle()) G.RepaintRect(G.Selection());
  // With NoAutoRangeScroll, a range drag that would start on a partly shown border cell is
  // cancelled.
  if (G.GridState() == gsSelecting && edge && G.MouseActions().NoAutoRangeScroll()) H.SelectSetGridState(gsNormal);
  if (G.TopRow() != top && G.MouseActions().NoScrollOnPartialRow()) {
    G.SetTopRow(top);
    // The press selects no range from the row it did not scroll to.
    if (G.GridState() == gsSelecting) H.SelectSetGridState(gsNormal);
  }
}

// This runs only after a title press set FMouseSelectStart, and it is reset at the release.
bool TGridMouseSelect::TitleDragSelect(int ACol, int ARow, int Y) {
  if (FMouseSelectStart < 0) return false;
  bool scrolledUp = false;
  if (G.MouseActions().RowSelect() && G.MouseSelectMode() == TExStringGrid::msRow) {
    // Above the first normal row the selection stops there.
    if (ARow >= 0 && ARow < G.RowCount() - G.FixedFooters()) {
      // With FMouseSelectStart at 5 and FixedRows at 1, moving onto row 0 selects rows 1 to 5.
      // Rows in the footers leave the selection as it is.
      const int to = std::max(G.FixedRows(), ARow);
      const TGridRect s{G.FixedCols(), std::min(FMouseSelectStart, to), G.ColCount() - 1,
                        std::max(FMouseSelectStart, to)};
      if (!(s == G.Selection())) {
        G.SetSelection(s);
        // Only the band of visible columns is repainted.
        if (G.SelectionRectangle())
          G.RepaintRect({G.LeftCol(), s.Top, G.LeftCol() + G.VisibleColCount(), s.Bottom});
      }
    }
    // Within 4 pixels of the bottom edge, or above the height of the first title row, each mouse
    // move scrolls by one row, so the scroll speed follows the move events.
    if (Y > G.Height() - 4 && G.TopRow() + G.VisibleRowCount() < G.RowCount()) {
      G.SetTopRow(G.TopRow() + 1);
    } else if (G.FixedRows() > 0 && G.RowCount() > 0 && Y < G.RowHeights(0) && G.TopRow() > G.FixedRows()) {
      G.SetTopRow(G.TopRow() - 1);
      scrolledUp = true;
    }
  }
  // The column drag clamps to the first normal column but does not scroll by itself.
  if (G.MouseActions().ColSelect() && G.MouseSelectMode() == TExStringGrid::msColumn && ACol >= 0) {
    const int to = std::max(G.FixedCols(), ACol);
    const TGridRect s{std::min(FMouseSelectStart, to), G.FixedRows(), std::max(FMouseSelectStart, to),
                      G.RowCount() - 1};
    if (!(s == G.Selection())) {
      G.SetSelection(s);
      if (G.SelectionRectangle())
        G.RepaintRect({s.Left, G.TopRow(), s.Right, G.TopRow() + G.VisibleRowCount()});
    }
  }
  return scrolledUp;
}

void TGridMouseSelect::CellScrollBarMove(int ACol, int ARow) {
  const int rc = G.DisplToRealCol(ACol);
  if (!G.HasScrollBar(rc, ARow)) {
    // A cell without a scroll bar hides the shared bar rather than freeing it.
    if (G.FScrollBar && G.FScrollBar->Visible()) G.FScrollBar->SetVisible(false);
    return;
  }
  // A single bar is kept on the grid and made on first need. The OnScroll handler reads FScrollCol
  // and FScrollRow when it fires, so once the bar moves to another cell it scrolls that cell.
  auto* bar = dynamic_cast<TScrollBar*>(G.FScrollBar);
  if (!bar) {
    bar = new TScrollBar(&G, TScrollBarKind::Vertical);
    bar->SetVisible(false);
    // The bar scrolls the text of the cell it lies on.
    bar->OnScroll = [this, g = &G, bar](TObject*) {
      if (this->FScrollCol >= 0 && this->FScrollRow >= 0)
        g->SetScrollPosition(g->DisplToRealCol(this->FScrollCol), this->FScrollRow, bar->Position());
    };
    G.FScrollBar = bar;
  }
  // sameCell is tested before the cell is stored; a bar already shown on this cell keeps its place
  // and position.
  const bool sameCell = FScrollCol == ACol && FScrollRow == ARow && bar->Visible();
  FScrollCol = ACol;
  FScrollRow = ARow;
  const TExStringGrid::TScrollProp p = G.GetScrollProp(rc, ARow);
  if (sameCell) return;
  // All of the cell's text is seen: a bar left over from another cell goes.
  if (p.PageSize >= p.Range) {
    bar->SetVisible(false);
    return;
  }
  const TRect r = G.CellRect(ACol, ARow);
  const int line = G.GridLineWidth();
  bar->SetParams(p.Range, p.PageSize, 1);
  // The bar is 17 pixels wide, inside the grid lines at the cell's right edge. With Right 300, Top
  // 40, Bottom 80 and a line width of 1, the bounds are 282, 41, 17 and 38.
  bar->SetBounds(r.Right - 17 - line, r.Top + line, 17, r.Bottom - r.Top - 2 * line);
  bar->SetPosition(G.GetScrollPosition(rc, ARow));
  bar->SetVisible(true);
}

void TGridMouseSelect::OleDragMove(int ACol, int ARow, TShiftState Shift, int X, int Y, bool OnGrip) {
  if (!FPress.SelectionClick || ACol < 0 || ARow < 0 || !(Shift & ssLeft)) return;
  // The drag starts only after a move of more than 3 pixels on some axis: pressed at (100,50), a
  // move to (103,52) is ignored and a move to (104,50) starts it.
  if (std::abs(X - FPress.Clickposx) <= 3 && std::abs(Y - FPress.Clickposy) <= 3) return;
  if (!G.OleDrag.DropSource || !G.OleDrag.DropSource() || G.GridState() == gsColSizing || OnGrip) return;
  // SelectionClick is cleared first, so each press tries a drag once; StartDrag gets the row and
  // the real column.
  FPress.SelectionClick = false;
  const bool dragged = G.OleDrag.StartDrag && G.OleDrag.StartDrag(ARow, G.DisplToRealCol(ACol));
  // A refused drag turns into a range selection.
  if (!dragged && G.GridState() == gsNormal) H.SelectSetGridState(gsSelecting);
}

bool TGridMouseSelect::SelectionReleaseBefore(TShiftState Shift, int X, int Y, bool& Deselected) {
  Deselected = false;
  // Drag state from the press is reset first, whatever the release then does.
  FMouseDown = FPress.MouseKeepDown = false;
  FMouseSelectStart = -1;
  int c = -1, r = -1;
  G.MouseToCell(X, Y, c, r);
  const bool normal = c >= G.FixedCols() && r >= G.FixedRows();
  const bool rows = G.MouseActions().DisjunctRowSelect();
  if (FPress.SelectionClick) {
    // The press armed a drag that never started: a plain click on the selection.
    FPress.SelectionClick = false;
    if (normal) {
      const bool ole = G.OleDrag.DropSource && G.OleDrag.DropSource();
      // With disjunct rows and a drop source, a click without Ctrl clears the rows. A click with
      // Ctrl, or with DisjunctRowSelectNoCtrl, toggles row r and reports OnMouseUp with ssCtrl,
      // whatever keys were held, and returns false to end the release.
      if (rows && ole && !(Shift & ssCtrl)) G.ClearRowSelect();
      if (rows && ole && ((Shift & ssCtrl) || G.MouseActions().DisjunctRowSelectNoCtrl())) {
        G.SetRowSelect(r, !G.RowSelect(r));
        if (G.OnMouseUp) G.OnMouseUp(&G, mbLeft, ssCtrl, X, Y);
        return false;
      }
      // Otherwise the click collapses the selection to the clicked cell, or to its row under
      // goRowSelect.
      if (G.Options().Contains(goRowSelect)) G.SetSelection({G.FixedCols(), r, G.ColCount() - 1, r});
      else G.SetSelection({c, r, c, r});
      if (!G.RowIndicator().Empty() && G.FixedCols() > 0) G.RepaintCell(0, G.Row());
    }
  }
  // A release on column 0 of a node row leaves the disjunct rows alone. Deselecting only takes
  // normal rows above the footers.
  if (rows && c >= 0 && r >= 0 && !(c == 0 && G.IsNode(r))) {
    if (!(c == 0 && G.MouseActions().HotmailRowSelect())) G.SelectionToRowSelect(false);
    if (FDeselectState && r >= G.FixedRows() && r <= G.RowCount() - G.FixedFooters() - 1) {
      G.SetRowSelect(G.MouseActions().RowSelectPersistent() ? G.RealRowIndex(r) : r, false);
      Deselected = true;
      if (G.MouseActions().HotmailRowSelect()) G.RepaintCell(0, 0);
    }
    FDeselectState = false;
  }
  // A release on an expanded node row selects the rows it holds.
  if (r >= 0 && c > 0 && G.Grouping().AutoSelectGroup() && G.IsNode(r) && !G.NodeState(r)) {
    // For a node at row 10 with a span of 4, disjunct mode adds rows 11 to 13 by real index, and
    // the node row itself is not added; otherwise rows 10 to 13 are selected as a range, clamped
    // to the last row.
    const int span = G.GetNodeSpan(r);
    if (rows) {
      for (int i = 1; i < span && r + i < G.RowCount(); ++i) G.SetRowSelect(G.RealRowIndex(r + i), true);
    } else {
      G.SetSelection({G.FixedCols(), r, G.ColCount() - 1, std::min(G.RowCount() - 1, r + span - 1)});
    }
  }
  if (G.MouseActions().DisjunctColSelect()) {
    G.SelectionToColSelect(false);
    // Columns mirror the rows; the fixed right columns cannot be deselected.
    if (FDeselectState && c >= G.FixedCols() && c <= G.ColCount() - G.FixedRightCols() - 1)
      G.SetColSelect(c, false);
    FDeselectState = false;
  }
  return true;
}

void TGridMouseSelect::SelectionResizeRelease() {
  if (!FSelResize) return;
  // OnSelectionResize fires before the paste and OnSelectionResized after it, both with the
  // selection from the grip press and the current one.
  if (G.OnSelectionResize) G.OnSelectionResize(&G, FDropSelection, G.Selection());
  H.SelectPasteUnchecked();
  FSelResize = false;
  if (G.OnSelectionResized) G.OnSelectionResized(&G, FDropSelection, G.Selection());
}
