// Moving and swapping columns and rows, and what a move keeps in step.
#include "controls/grid/structure/grid_mover.h"

#include <algorithm>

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

// Takes display indices and does nothing when they are equal or either falls outside ColCount. The
// cells, hidden-column flags and widths of tables kept by real column are moved by the real
// indices rf and rt, while the visible widths and current column use the display indices.
void TGridMover::MoveColumn(int FromIndex, int ToIndex) {
  if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0 || FromIndex >= G.ColCount() ||
      ToIndex >= G.ColCount())
    return;
  TIntList& order = G.FColumnOrder;
  // The order list is filled with 0..ColCount-1 on the first move, so each entry then names the
  // column that started at that place.
  if (order.Count() == 0)
    for (int c = 0; c < G.ColCount(); ++c) order.Add(c);
  const int rf = G.RealColIndex(FromIndex), rt = G.RealColIndex(ToIndex);
  // The entry is taken out at rf and put back at rt only when both real indices fall inside the
  // order list; otherwise the order stays as it is.
  if (rf < order.Count() && rt < order.Count()) {
    int v = order[rf];
    order.Delete(rf);
    order.Insert(rt, v);
  }
  // Move the real column's cells (text and property objects) over all rows.
  const int rows = G.RowCount();
  // The moving column is copied first because the shift below overwrites column rf before its
  // cells reach rt.
  std::vector<std::pair<std::string, void*>> moving;
  for (int r = 0; r < rows; ++r)
    moving.emplace_back(G.TStringGrid::Cells(rf, r), G.TStringGrid::Objects(rf, r));
  // Each column from rf toward rt takes its neighbour's cells. For example, with rf 1 and rt 3,
  // column 1 gets column 2 and column 2 gets column 3, then the saved cells land in column 3.
  const int step = rt > rf ? 1 : -1;
  for (int c = rf; c != rt; c += step)
    for (int r = 0; r < rows; ++r) {
      G.TStringGrid::SetCells(c, r, G.TStringGrid::Cells(c + step, r));
      G.TStringGrid::SetObjects(c, r, G.TStringGrid::Objects(c + step, r));
    }
  for (int r = 0; r < rows; ++r) {
    G.TStringGrid::SetCells(rt, r, moving[size_t(r)].first);
    G.TStringGrid::SetObjects(rt, r, moving[size_t(r)].second);
  }
  // Every column in the shifted range now holds other cells, so each property object's OwnerCol is
  // set again to the column it sits in.
  for (int c = std::min(rf, rt); c <= std::max(rf, rt); ++c)
    for (int r = 0; r < rows; ++r)
      if (auto* p = static_cast<TCellProperties*>(G.TStringGrid::Objects(c, r))) p->OwnerCol = c;
  // The column map and the width table are indexed by real column, so they are rotated with rf and
  // rt. They are first grown to reach the larger of the two indices.
  if (G.EnhRowColMove && !G.FColMap.Empty()) {
    // The hidden columns between keep their flags with their cells.
    G.EnsureColTables(std::max(rf, rt) + 1);
    G.FColMap.Move(rf, rt);
    auto& widths = G.FAllColWidths;
    const int saved = widths[size_t(rf)];
    const int st = rt > rf ? 1 : -1;
    for (int c = rf; c != rt; c += st) widths[size_t(c)] = widths[size_t(c + st)];
    widths[size_t(rt)] = saved;
  }
  // The visible widths are rotated the same way over display indices, so each width stays with its
  // column.
  if (G.EnhRowColMove) {
    int w = G.ColWidths(FromIndex);
    int st = ToIndex > FromIndex ? 1 : -1;
    for (int c = FromIndex; c != ToIndex; c += st) G.SetColWidths(c, G.ColWidths(c + st));
    G.SetColWidths(ToIndex, w);
  }
  G.FHiddenRows.MoveColumn(rf, rt);
  // The events and kept state are updated only after the cells sit in their new places; the grid
  // is then repainted and the cell controls are placed again.
  ColumnMovedSteps(FromIndex, ToIndex, rf, rt);
  G.Invalidate();
  G.PlaceCellControls();
}

// The indices serve both as row heights and as store rows. A move onto the last row is refused
// while a floating footer is shown with fsFixedLastRow style, so that row stays the footer.
void TGridMover::MoveRow(int FromIndex, int ToIndex) {
  if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0 || FromIndex >= G.RowCount() ||
      ToIndex >= G.RowCount())
    return;
  if (G.FloatingFooter.Visible && G.FloatingFooter.FooterStyle == fsFixedLastRow &&
      ToIndex == G.RowCount() - 1)
    return;
  // The copy covers every real column (TotalColCount), so cells in hidden columns go with the row.
  std::vector<std::pair<std::string, void*>> moving;
  for (int c = 0; c < G.TotalColCount(); ++c)
    moving.emplace_back(G.TStringGrid::Cells(c, FromIndex), G.TStringGrid::Objects(c, FromIndex));
  const int h = G.RowHeights(FromIndex);
  const int step = ToIndex > FromIndex ? 1 : -1;
  // MoveStoreRow shifts each row between one step toward FromIndex. Heights follow only when
  // EnhRowColMove is set.
  for (int r = FromIndex; r != ToIndex; r += step) {
    G.MoveStoreRow(r + step, r);
    if (G.EnhRowColMove) G.SetRowHeights(r, G.RowHeights(r + step));
  }
  for (int c = 0; c < G.TotalColCount(); ++c) {
    G.TStringGrid::SetCells(c, ToIndex, moving[size_t(c)].first);
    G.TStringGrid::SetObjects(c, ToIndex, moving[size_t(c)].second);
    // OwnerRow is set here on the moved row's objects.
    if (auto* p = static_cast<TCellProperties*>(moving[size_t(c)].second)) p->OwnerRow = ToIndex;
  }
  if (G.EnhRowColMove) G.SetRowHeights(ToIndex, h);
  // OnRowMovedEx is called before OnRowMoved, and both get the same indices.
  if (G.OnRowMovedEx) G.OnRowMovedEx(&G, FromIndex, ToIndex);
  if (G.OnRowMoved) G.OnRowMoved(&G, FromIndex, ToIndex);
  RowMovedSteps(FromIndex, ToIndex);
  G.Invalidate();
  G.PlaceCellControls();
}

// Moves a block of Count rows starting at FromIndex. Only the source range is checked here; the
// target is clamped further down.
void TGridMover::MoveRows(int FromIndex, int ToIndex, int Count) {
  if (FromIndex == ToIndex || Count <= 0) return;
  if (FromIndex < 0 || FromIndex + Count > G.RowCount()) return;
  std::vector<std::vector<std::pair<std::string, void*>>> rows;
  for (int i = 0; i < Count; ++i) {
    std::vector<std::pair<std::string, void*>> row;
    for (int c = 0; c < G.TotalColCount(); ++c)
      row.emplace_back(G.TStringGrid::Cells(c, FromIndex + i), G.TStringGrid::Objects(c, FromIndex + i));
    rows.push_back(std::move(row));
  }
  // When the block ends before ToIndex, deleting it pulls the target up by Count. For example,
  // with From 2, Count 3 and To 8: 5 < 8, so t is 5, the place where old row 8 sits once rows 2..4
  // are gone. With From 6, Count 2 and To 1, t stays 1.
  const int t = (FromIndex + Count < ToIndex) ? ToIndex - Count : ToIndex;
  // The stored rows are emptied before deletion, so the deleted rows hold nothing that the copies
  // also hold.
  for (int i = 0; i < Count; ++i) G.ClearStoreRow(FromIndex + i);  // objects travel with the copies
  G.DeleteRowsCore(FromIndex, Count, true);
  G.InsertRowsCore(std::clamp(t, 0, G.RowCount()), Count, true);
  // After the insertion RowCount includes the new rows, so clamping to RowCount - Count keeps the
  // whole block inside the grid.
  const int tt = std::clamp(t, 0, G.RowCount() - Count);
  for (int i = 0; i < Count; ++i)
    for (int c = 0; c < int(rows[size_t(i)].size()); ++c) {
      G.TStringGrid::SetCells(c, tt + i, rows[size_t(i)][size_t(c)].first);
      G.TStringGrid::SetObjects(c, tt + i, rows[size_t(i)][size_t(c)].second);
      // Both owner fields are reset, because the row and possibly the column slot of each object
      // changed.
      if (auto* p = static_cast<TCellProperties*>(rows[size_t(i)][size_t(c)].second)) {
        p->OwnerCol = c;
        p->OwnerRow = tt + i;
      }
    }
  G.Invalidate();
  G.PlaceCellControls();
}

// Swaps the text and object of two cells through the string grid's own accessors. Unlike
// SwapStoreCells, this leaves the objects' owner fields as they are.
void TGridMover::SwapCells(TGridCoord a, TGridCoord b) {
  // Both cells inside the counts: a property object moved past them would
  // never be freed.
  G.TBaseGrid::CheckCell(a.X, a.Y);
  // Both cells are checked before anything is written, so a failing check leaves the two cells
  // untouched.
  G.TBaseGrid::CheckCell(b.X, b.Y);
  std::string t = G.TStringGrid::Cells(a.X, a.Y);
  void* o = G.TStringGrid::Objects(a.X, a.Y);
  G.TStringGrid::SetCells(a.X, a.Y, G.TStringGrid::Cells(b.X, b.Y));
  G.TStringGrid::SetObjects(a.X, a.Y, G.TStringGrid::Objects(b.X, b.Y));
  G.TStringGrid::SetCells(b.X, b.Y, t);
  G.TStringGrid::SetObjects(b.X, b.Y, o);
}

// Indices go straight to the store with no range check. After the swap each cell's object gets its
// owner fields from the place it now sits.
void TGridMover::SwapStoreCells(int c1, int r1, int c2, int r2) {
  TStringGrid& g = G;
  std::string t = g.TStringGrid::Cells(c1, r1);
  void* o = g.TStringGrid::Objects(c1, r1);
  g.TStringGrid::SetCells(c1, r1, g.TStringGrid::Cells(c2, r2));
  g.TStringGrid::SetObjects(c1, r1, g.TStringGrid::Objects(c2, r2));
  g.TStringGrid::SetCells(c2, r2, t);
  g.TStringGrid::SetObjects(c2, r2, o);
  for (auto [c, r] : {std::pair{c1, r1}, std::pair{c2, r2}})
    if (auto* p = static_cast<TCellProperties*>(g.TStringGrid::Objects(c, r))) {
      p->OwnerCol = c;
      p->OwnerRow = r;
    }
}

// Swaps two store columns over all rows, together with their widths. The sort column and any
// control placed in either column follow their cells. No range check is made.
void TGridMover::SwapColumns(int ACol1, int ACol2) {
  if (ACol1 == ACol2) return;
  for (int r = 0; r < G.RowCount(); ++r) SwapStoreCells(ACol1, r, ACol2, r);
  const int w = G.ColWidths(ACol1);
  G.SetColWidths(ACol1, G.ColWidths(ACol2));
  G.SetColWidths(ACol2, w);
  TSortSettings& ss = G.SortSettings;
  // The sort column follows its cells; any other value is left alone.
  if (ss.Column == ACol1) ss.Column = ACol2;
  else if (ss.Column == ACol2) ss.Column = ACol1;
  for (int i = 0; i < G.ControlList.Count(); ++i) {
    TControlItem* it = G.ControlList.Control(i);
    // Control items in either column change sides with the cells they belong to.
    if (it->FX == ACol1) it->FX = ACol2;
    else if (it->FX == ACol2) it->FX = ACol1;
  }
  G.Invalidate();
  G.PlaceCellControls();
}

void TGridMover::SwapRows(int ARow1, int ARow2) {
  if (ARow1 == ARow2) return;
  // Every real column, so that the rows keep their cells in hidden columns;
  // other rows (a floating footer's among them) stay where they are.
  for (int c = 0; c < G.TotalColCount(); ++c) SwapStoreCells(c, ARow1, c, ARow2);
  // The heights change sides so each row keeps its own height.
  const int h = G.RowHeights(ARow1);
  G.SetRowHeights(ARow1, G.RowHeights(ARow2));
  G.SetRowHeights(ARow2, h);
  for (int i = 0; i < G.ControlList.Count(); ++i) {
    TControlItem* it = G.ControlList.Control(i);
    // Controls in either row move with their row.
    if (it->FY == ARow1) it->FY = ARow2;
    else if (it->FY == ARow2) it->FY = ARow1;
  }
  G.Invalidate();
  G.PlaceCellControls();
}

// Called while sorting; Swaps counts each call.
void TGridMover::SortSwapRows(int ARow1, int ARow2) {
  ++G.Swaps;
  // The cross-reference is swapped only when both rows fall inside it.
  TIntList& xref = G.FSortRowXRef;
  if (ARow1 < xref.Count() && ARow2 < xref.Count()) {
    const int x = xref[ARow1];
    xref.SetItems(ARow1, xref[ARow2]);
    xref.SetItems(ARow2, x);
  }
  const TSortSettings& ss = G.SortSettings;
  // With SingleColumn set, only the sort column's cells change places; the other cells, heights,
  // selection and modified flags stay with their rows.
  if (ss.SingleColumn) {
    SwapStoreCells(ss.Column, ARow1, ss.Column, ARow2);
  } else {
    for (int c = 0; c < G.TotalColCount(); ++c) SwapStoreCells(c, ARow1, c, ARow2);
    // The heights are swapped only when they differ.
    if (G.RowHeights(ARow1) != G.RowHeights(ARow2)) {
      const int h = G.RowHeights(ARow1);
      G.SetRowHeights(ARow1, G.RowHeights(ARow2));
      G.SetRowHeights(ARow2, h);
    }
    // Selection is kept by real row index; both flags are read before either one is written.
    if (G.FMouseActions->DisjunctRowSelect() && G.FNavigation->MoveRowOnSort()) {
      const int a = G.RealRowIndex(ARow1), b = G.RealRowIndex(ARow2);
      const bool sa = G.RowSelect(a), sb = G.RowSelect(b);
      G.FRowSel.Set(a, sb);
      G.FRowSel.Set(b, sa);
    }
    if (G.FShowModified->Enabled()) {
      const bool ma = G.RowModified(ARow1), mb = G.RowModified(ARow2);
      G.SetRowModified(ARow1, mb);
      G.SetRowModified(ARow2, ma);
    }
  }
  // SortRow follows the row it pointed at.
  if (G.SortRow == ARow1) G.SortRow = ARow2;
  else if (G.SortRow == ARow2) G.SortRow = ARow1;
}

void TGridMover::ColumnMovedSteps(int FromIndex, int ToIndex, int F, int T) {
  if (G.EnhRowColMove) G.ColMoveFlg = true;
  // The framework's event beside the grid's own, with the same indices.
  const bool real = G.NumHiddenColumns() != 0;
  if (G.OnColumnMovedEx) G.OnColumnMovedEx(&G, real ? F : FromIndex, real ? T : ToIndex);
  if (G.OnColumnMoved) G.OnColumnMoved(&G, real ? F : FromIndex, real ? T : ToIndex);
  TSortSettings& ss = G.SortSettings;
  // A sort column below 0 means none is set and is left as it is.
  if (ss.Column >= 0) ss.Column = MovedIndex(ss.Column, F, T);
  if (ss.IndexShow)
    for (int i = 0; i < G.SortIndexes.Count(); ++i)
      G.SortIndexes.SetSortColumns(i, MovedIndex(G.SortIndexes.SortColumns(i) & 0xFFFF, F, T));
  // The current column is mapped by display indices and moved only if it changed.
  const int c = MovedIndex(G.Col(), FromIndex, ToIndex);
  if (c != G.Col()) G.TBaseGrid::MoveColRow(c, G.Row(), false, false);
  if (G.FloatingFooter.Visible) G.Invalidate();
  auto* partner = dynamic_cast<TExStringGrid*>(G.FSyncGrid->Grid());
  // The partner's own flag is set during its move, so its ColumnMovedSteps does not move this grid
  // back and the pair does not recurse.
  if (partner && G.FSyncGrid->MoveColumn() && !FSyncedMove) {
    partner->FMover.FSyncedMove = true;
    partner->MoveColumn(FromIndex, ToIndex);
    partner->FMover.FSyncedMove = false;
  }
}

void TGridMover::RowMovedSteps(int FromIndex, int ToIndex) {
  if (G.EnhRowColMove) G.ColMoveFlg = true;
  auto* partner = dynamic_cast<TExStringGrid*>(G.FSyncGrid->Grid());
  // The same guard as for columns keeps a synchronised row move from bouncing back.
  if (partner && G.FSyncGrid->MoveRow() && !FSyncedMove) {
    partner->FMover.FSyncedMove = true;
    partner->MoveRow(FromIndex, ToIndex);
    partner->FMover.FSyncedMove = false;
  }
}
