// Selecting with the mouse beyond the framework's range drag: the corner,
// row and column titles that select the grid, whole rows or columns (and
// extend them while the mouse moves over the titles), disjunct rows and
// columns toggled by clicks, the group of a node row, the grip that resizes
// the selection and fills it from the clipboard, the in-cell scroll bar and
// the start of a drag out of the grid.
#include <algorithm>
#include <cstdlib>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/grid_enh_move.h"
#include "platform/ui/scrollbar.h"

// ---- the press ----

bool TExStringGrid::SelectionGripAt(int X, int Y) {
  // The grip is a 6-pixel square inside the bottom-right corner of the selection's bottom-right
  // cell. For example, with a cell rect of Right=100 and Bottom=40, it covers X 94..99 and Y
  // 34..39. An empty rect, such as a corner cell that is not shown, never hits.
  if (!SelectionResizer || !SelectionRectangle) return false;
  const TGridRect s = Selection();
  const TRect r = CellRect(s.Right, s.Bottom);
  if (r.IsEmpty()) return false;
  return X >= r.Right - 6 && X < r.Right && Y >= r.Bottom - 6 && Y < r.Bottom;
}

bool TExStringGrid::SelectionGripPress(int X, int Y, bool PassOnUnlessEditing) {
  // The selection before the resize is kept for the two events that SelectionResizeRelease fires.
  // FSelResize is what makes that release act at all.
  FDropSelection = Selection();
  if (CopySelectionHook) CopySelectionHook();
  FSelResize = true;
  const TGridRect sel = Selection();
  const int col = Col(), row = Row();
  const bool editing = Options().Contains(goEditing);
  // When PassOnUnlessEditing is true, the framework press runs whenever editing is off. When it is
  // false, the press runs only if editing is off and RangeSelectAndEdit is off as well.
  if (PassOnUnlessEditing ? !editing : !editing && !FMouseActions->RangeSelectAndEdit())
    TBaseGrid::MouseDown(mbLeft, 0, X, Y);
  // The current cell stays where it was; the far corner is the one the mouse drags.
  SetSelection({col, row, col == sel.Left ? sel.Right : sel.Left, row == sel.Top ? sel.Bottom : sel.Top});
  // Entering gsSelecting and then replaying the press point as a move makes the drag take hold at
  // once, before the mouse has moved.
  SetGridState(gsSelecting);
  MouseMove(0, X, Y);
  return true;
}

bool TExStringGrid::OleDragPress(int ACol, int ARow, TShiftState Shift, int X, int Y, const TRect& CellR) {
  // Each early false leaves the press to other handling. This happens when there is no drop
  // source, when editing, or on a button or check box cell (checked by real column). It also
  // happens on an unselected cell, unless it is a title while EnhRowColMove is off.
  if (!OleDrag.DropSource || !OleDrag.DropSource() || Options().Contains(goEditing)) return false;
  const int rc = DisplToRealCol(ACol);
  if (HasButton(rc, ARow) || HasCheckBox(rc, ARow)) return false;
  const bool title = ARow < FixedRows();
  if (!(IsSelected(ACol, ARow) || (title && !EnhRowColMove))) return false;
  if (title && (FMouseActions->ColSelect() || FMouseActions->AllSelect())) return false;
  if (ACol < FixedCols()) return false;
  // With column sizing on, a press within 4 pixels of either cell edge is not a drag start. For
  // example, with CellR.Left=50, X=52 gives 2 < 4, so sizing takes the press.
  if (Options().Contains(goColSizing) && (X - CellR.Left < 4 || CellR.Right - X < 4)) return false;
  if (CanFocus()) SetFocus();
  if (OnMouseDown) OnMouseDown(this, mbLeft, Shift, X, Y);
  // FSelectionClick arms both OleDragMove and the plain-click handling in SelectionReleaseBefore.
  // OnClickCell receives the row before the column.
  FSelectionClick = true;
  if (OnClickCell) OnClickCell(this, ARow, ACol);
  return true;
}

// The method returns true only for a Shift press on a row. In every other case it returns false,
// even after it has changed row or column selection state.
bool TExStringGrid::DisjunctLinePress(int ACol, int ARow, TShiftState Shift, int X, int Y,
                                      const TGridRect& Sel0) {
  if (FMouseActions->DisjunctRowSelect() && ARow >= FixedRows() &&
      !(ACol == 0 && FMouseActions->HotmailRowSelect())) {
    if (Shift & ssShift) {
      MouseDownSizing(mbLeft, Shift, X, Y);
      // Shift spans from the pressed cell to Sel0's top-left corner. For example, Sel0 Left=2,
      // Top=5 and a press at column 4, row 3 give columns 2..4 and rows 3..5.
      SetSelection({std::min(ACol, Sel0.Left), std::min(ARow, Sel0.Top), std::max(ACol, Sel0.Left),
                    std::max(ARow, Sel0.Top)});
      return true;
    }
    if ((Shift & ssCtrl) || FMouseActions->DisjunctRowSelectNoCtrl()) {
      // A selected row comes off at the release; an unselected one goes on there.
      const int row = FMouseActions->RowSelectPersistent() ? RealRowIndex(ARow) : ARow;
      // RowSelect returning true means the row is already selected. FDeselectState then tells
      // SelectionReleaseBefore to unselect it. The row index is the real one when the selection
      // must persist.
      if (RowSelect(row)) FDeselectState = true;
    } else {
      FMouseDown = true;
      if (!(Shift & ssAlt)) ClearRowSelect();
    }
  }
  // The column pass runs after the row pass, so a single press can act on both. Only Ctrl toggles
  // here; without it the column selection is cleared.
  if (FMouseActions->DisjunctColSelect() && ACol >= FixedCols()) {
    if (Shift & ssCtrl) {
      if (ColSelect(ACol)) FDeselectState = true;
    } else {
      FMouseDown = true;
      ClearColSelect();
    }
  }
  return false;
}

void TExStringGrid::TitleSelectPress(int ACol, int ARow, TShiftState Shift, int X, int Y,
                                     const TGridRect& Sel0, const TRect& CellR) {
  // Movecell is reset to -1, then set at the end to the title column or row pressed. MoveOfsX and
  // MoveOfsY keep the press offset inside that cell.
  Movecell = -1;
  const int oldCol = Col(), oldRow = Row();
  auto afterSelect = [&] {
    FSelHidden = false;
    DoExit();
    if (ActiveCellShow()) RepaintActiveHeaders(oldCol, oldRow, Col(), Row());
  };
  if (ACol < FixedCols() && ARow < FixedRows() && FMouseActions->AllSelect() &&
      Options().Contains(goRangeSelect) && FMouseSelectMode == msAll) {
    if (CanFocus()) SetFocus();
    // This branch is the corner cell in all-select mode: the whole non-fixed grid is selected.
    ExportNotification(esExportStart, -1);
    ExportNotification(esExportNewRow, RowCount() - 1);
    ExportNotification(esExportFail, -1);
    HideSelection();
    const TGridRect all{FixedCols(), FixedRows(), ColCount() - 1, RowCount() - 1};
    AdjustSelectAll(all);
    SetSelection(all);
    afterSelect();
  } else if (ACol < FixedCols() && ARow >= FixedRows() && FMouseActions->RowSelect() &&
             FMouseSelectMode == msRow) {
    if (EditorMode() && CanFocus()) SetFocus();
    HideSelection();
    if (FMouseActions->DisjunctCellSelect()) FCellSel.Clear();
    // With Shift, rows run between the pressed row and Sel0.Top. For example, Sel0.Top=5 and a
    // press on row 2 select rows 2..5. FMouseSelectStart becomes the anchor that TitleDragSelect
    // extends from.
    const int other = (Shift & ssShift) ? Sel0.Top : ARow;
    SetSelection({FixedCols(), std::min(ARow, other), ColCount() - 1, std::max(ARow, other)});
    afterSelect();
    FMouseSelectStart = ARow;
    if (!RowIndicator.Empty()) RepaintCol(0);
  } else if (ARow < FixedRows() && ACol >= FixedCols() && FMouseActions->ColSelect() &&
             Options().Contains(goRangeSelect) && FMouseSelectMode == msColumn) {
    if (CanFocus()) SetFocus();
    HideSelection();
    if (FMouseActions->DisjunctCellSelect()) FCellSel.Clear();
    TGridRect s{ACol, FixedRows(), ACol, RowCount() - 1};
    // Shift keeps Sel0's far side. For example, with Sel0 at columns 4..6, a press on column 8
    // selects 4..8, and a press on column 2 selects 2..6.
    if (Shift & ssShift) {
      if (ACol < Sel0.Left) s.Right = Sel0.Right;
      else s.Left = Sel0.Left;
    }
    SetSelection(s);
    afterSelect();
    FMouseSelectStart = ACol;
  }
  if (ARow < FixedRows() && ACol >= FixedCols()) Movecell = ACol;
  else if (ACol < FixedCols() && ARow >= FixedRows()) Movecell = ARow;
  MoveOfsX = X - CellR.Left;
  MoveOfsY = Y - CellR.Top;
}

void TExStringGrid::PassOnRangePress(TShiftState Shift, int X, int Y) {
  int c = -1, r = -1;
  MouseToCell(X, Y, c, r);
  // A cell on the partly shown border of the grid.
  const bool edge = r == TopRow() + VisibleRowCount() || c == LeftCol() + VisibleColCount() ||
                    (c == LeftCol() && LeftCol() > FixedCols());
  // When rows are selected whole and horizontal scroll is to be kept, updates are held and LeftCol
  // is restored afterwards. This undoes any horizontal scroll the framework press makes.
  const bool keepLeft = Options().Contains(goRowSelect) && Navigation().KeepHorizScroll();
  const int left = LeftCol(), top = TopRow();
  if (keepLeft) BeginUpdate();
  try {
    const bool always = Navigation().AlwaysEdit();
    // AlwaysEdit is switched off only around the framework press, then put back.
    Navigation().SetAlwaysEdit(false);
    MouseDownSizing(mbLeft, Shift, X, Y);
    Navigation().SetAlwaysEdit(always);
    if ((Shift & ssShift) && SelectionRectangle) RepaintRect(Selection());
    // Turning selecting back off on an edge cell stops a range drag from starting there.
    if (GridState() == gsSelecting && edge && FMouseActions->NoAutoRangeScroll()) SetGridState(gsNormal);
    if (TopRow() != top && FMouseActions->NoScrollOnPartialRow()) {
      SetTopRow(top);
      // The press selects no range from the row it did not scroll to.
      if (GridState() == gsSelecting) SetGridState(gsNormal);
    }
  } catch (...) {
    // The catch restores LeftCol and balances BeginUpdate before rethrowing, so a throwing press
    // does not leave updates held.
    if (keepLeft) {
      SetLeftCol(left);
      EndUpdate();
    }
    throw;
  }
  if (keepLeft) {
    SetLeftCol(left);
    EndUpdate();
  }
}

// ---- the move ----

bool TExStringGrid::TitleDragSelect(int ACol, int ARow, int Y) {
  // A negative FMouseSelectStart means no title press is under way, so nothing is done.
  if (FMouseSelectStart < 0) return false;
  bool scrolledUp = false;
  if (FMouseActions->RowSelect() && FMouseSelectMode == msRow) {
    // Above the first normal row the selection stops there.
    if (ARow >= 0 && ARow < RowCount() - FixedFooters()) {
      const int to = std::max(FixedRows(), ARow);
      const TGridRect s{FixedCols(), std::min(FMouseSelectStart, to), ColCount() - 1,
                        std::max(FMouseSelectStart, to)};
      if (!(s == Selection())) {
        SetSelection(s);
        if (SelectionRectangle) RepaintRect({LeftCol(), s.Top, LeftCol() + VisibleColCount(), s.Bottom});
      }
    }
    // While the mouse is within 4 pixels of the bottom, each move scrolls one row down as long as
    // rows remain below. Above the height of the first title row, it scrolls one row up. The
    // return value is true only for the upward scroll.
    if (Y > Height() - 4 && TopRow() + VisibleRowCount() < RowCount()) {
      SetTopRow(TopRow() + 1);
    } else if (FixedRows() > 0 && RowCount() > 0 && Y < RowHeights(0) && TopRow() > FixedRows()) {
      SetTopRow(TopRow() - 1);
      scrolledUp = true;
    }
  }
  // Columns clamp to the first normal column the same way. There is no footer check and no
  // automatic scroll.
  if (FMouseActions->ColSelect() && FMouseSelectMode == msColumn && ACol >= 0) {
    const int to = std::max(FixedCols(), ACol);
    const TGridRect s{std::min(FMouseSelectStart, to), FixedRows(), std::max(FMouseSelectStart, to),
                      RowCount() - 1};
    if (!(s == Selection())) {
      SetSelection(s);
      if (SelectionRectangle) RepaintRect({s.Left, TopRow(), s.Right, TopRow() + VisibleRowCount()});
    }
  }
  return scrolledUp;
}

void TExStringGrid::CellScrollBarMove(int ACol, int ARow) {
  // A single bar is shared by all cells. It is created on first use and hidden whenever the mouse
  // is over a cell without a scroll bar.
  const int rc = DisplToRealCol(ACol);
  if (!HasScrollBar(rc, ARow)) {
    if (FScrollBar && FScrollBar->Visible()) FScrollBar->SetVisible(false);
    return;
  }
  auto* bar = dynamic_cast<TScrollBar*>(FScrollBar);
  if (!bar) {
    bar = new TScrollBar(this, TScrollBarKind::Vertical);
    bar->SetVisible(false);
    // The bar scrolls the text of the cell it lies on.
    bar->OnScroll = [this, bar](TObject*) {
      // FScrollCol is a display column, so the scroll handler converts it to the real column
      // before setting the cell's position.
      if (FScrollCol >= 0 && FScrollRow >= 0)
        SetScrollPosition(DisplToRealCol(FScrollCol), FScrollRow, bar->Position());
    };
    FScrollBar = bar;
  }
  // If the bar is already showing for this cell, it is not laid out again.
  const bool sameCell = FScrollCol == ACol && FScrollRow == ARow && bar->Visible();
  FScrollCol = ACol;
  FScrollRow = ARow;
  const TScrollProp p = GetScrollProp(rc, ARow);
  if (sameCell) return;
  // All of the cell's text is seen: a bar left over from another cell goes.
  if (p.PageSize >= p.Range) {
    bar->SetVisible(false);
    return;
  }
  const TRect r = CellRect(ACol, ARow);
  const int line = GridLineWidth();
  bar->SetParams(p.Range, p.PageSize, 1);
  // The bar is 17 pixels wide against the cell's right edge, inside the grid lines. For example, a
  // cell with Right 200, Top 20 and Bottom 40 and a line width of 1 gives left 182, top 21 and
  // height 18.
  bar->SetBounds(r.Right - 17 - line, r.Top + line, 17, r.Bottom - r.Top - 2 * line);
  bar->SetPosition(GetScrollPosition(rc, ARow));
  bar->SetVisible(true);
}

void TExStringGrid::OleDragMove(int ACol, int ARow, TShiftState Shift, int X, int Y, bool OnGrip) {
  // A drag needs the armed press and a held left button. The mouse must also move more than 3
  // pixels from the click point on either axis. For example, from (10,10), (13,12) does not start
  // a drag but (14,10) does.
  if (!FSelectionClick || ACol < 0 || ARow < 0 || !(Shift & ssLeft)) return;
  if (std::abs(X - Clickposx) <= 3 && std::abs(Y - Clickposy) <= 3) return;
  if (!OleDrag.DropSource || !OleDrag.DropSource() || GridState() == gsColSizing || OnGrip) return;
  // Clearing the flag allows only one drag attempt per press. StartDrag receives the row first,
  // then the real column.
  FSelectionClick = false;
  const bool dragged = OleDrag.StartDrag && OleDrag.StartDrag(ARow, DisplToRealCol(ACol));
  // A refused drag turns into a range selection.
  if (!dragged && GridState() == gsNormal) SetGridState(gsSelecting);
}

// ---- the release ----

bool TExStringGrid::SelectionReleaseBefore(TShiftState Shift, int X, int Y, bool& Deselected) {
  // Press state is reset first on every release.
  Deselected = false;
  FMouseDown = FMouseKeepDown = false;
  FMouseSelectStart = -1;
  TGridEnhancedMove(*this).HideArrows();
  int c = -1, r = -1;
  MouseToCell(X, Y, c, r);
  const bool normal = c >= FixedCols() && r >= FixedRows();
  const bool rows = FMouseActions->DisjunctRowSelect();
  if (FSelectionClick) {
    // The press armed a drag that never started: a plain click on the selection.
    FSelectionClick = false;
    if (normal) {
      const bool ole = OleDrag.DropSource && OleDrag.DropSource();
      // Without Ctrl, the row selection is cleared. A Ctrl click, or any click in NoCtrl mode,
      // then toggles the clicked row. OnMouseUp fires here with ssCtrl, and this is the only path
      // that returns false.
      if (rows && ole && !(Shift & ssCtrl)) ClearRowSelect();
      if (rows && ole && ((Shift & ssCtrl) || FMouseActions->DisjunctRowSelectNoCtrl())) {
        SetRowSelect(r, !RowSelect(r));
        if (OnMouseUp) OnMouseUp(this, mbLeft, ssCtrl, X, Y);
        return false;
      }
      // A plain click collapses the selection to the clicked cell, or to its whole row in
      // row-select mode.
      if (Options().Contains(goRowSelect)) SetSelection({FixedCols(), r, ColCount() - 1, r});
      else SetSelection({c, r, c, r});
      if (!RowIndicator.Empty() && FixedCols() > 0) RepaintCell(0, Row());
    }
  }
  // A node row's column 0 is skipped, so a click on the node glyph leaves the row selection alone.
  if (rows && c >= 0 && r >= 0 && !(c == 0 && IsNode(r))) {
    if (!(c == 0 && FMouseActions->HotmailRowSelect())) SelectionToRowSelect(false);
    // The row is unselected only if it lies between the fixed rows and the footers.
    if (FDeselectState && r >= FixedRows() && r <= RowCount() - FixedFooters() - 1) {
      SetRowSelect(FMouseActions->RowSelectPersistent() ? RealRowIndex(r) : r, false);
      Deselected = true;
      if (FMouseActions->HotmailRowSelect()) RepaintCell(0, 0);
    }
    FDeselectState = false;
  }
  // A release on an expanded node row selects the rows it holds.
  if (r >= 0 && c > 0 && Grouping().AutoSelectGroup() && IsNode(r) && !NodeState(r)) {
    const int span = GetNodeSpan(r);
    if (rows) {
      // For example, with r=3 and span 4, rows 4..6 are added to the row selection by real index.
      // Without disjunct rows, the range selection covers rows 3..6, node row included, capped at
      // the last row.
      for (int i = 1; i < span && r + i < RowCount(); ++i) SetRowSelect(RealRowIndex(r + i), true);
    } else {
      SetSelection({FixedCols(), r, ColCount() - 1, std::min(RowCount() - 1, r + span - 1)});
    }
  }
  if (FMouseActions->DisjunctColSelect()) {
    SelectionToColSelect(false);
    if (FDeselectState && c >= FixedCols() && c <= ColCount() - FixedRightCols() - 1) SetColSelect(c, false);
    FDeselectState = false;
  }
  return true;
}

void TExStringGrid::SelectionResizeRelease() {
  // This acts only after a grip press. FEditDisable is held for the duration of the paste hook.
  // The events receive the selection from before and after the resize.
  if (!FSelResize) return;
  if (OnSelectionResize) OnSelectionResize(this, FDropSelection, Selection());
  FEditDisable = true;
  if (PasteSelectionHook) PasteSelectionHook();
  FSelResize = false;
  FEditDisable = false;
  if (OnSelectionResized) OnSelectionResized(this, FDropSelection, Selection());
}
