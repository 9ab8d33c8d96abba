// Inserting, removing and clearing rows and columns.
#include "controls/grid/structure/grid_structure.h"

#include <algorithm>
#include <set>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/figures/grid_footer_hold.h"
#include "platform/core/text.h"

// Opens RCount blank rows at RowIndex. Every row height is read before the count changes, so each
// moved row can take back its own height after the shift.
void TGridStructure::InsertRowsCore(int RowIndex, int RCount, bool UpdateCellControls) {
  if (RCount <= 0) return;
  const int old = G.RowCount();
  // A visible floating footer stays the last row: new rows go before it.
  const bool footer = G.FloatingFooter.Visible && old > 0;
  // Example: with 10 rows and a visible footer, RowIndex 12 becomes 9, so the new rows go just
  // above the footer; without a footer it becomes 10, which appends.
  RowIndex = std::clamp(RowIndex, 0, footer ? old - 1 : old);
  if (G.FSelHidden || G.Col() >= G.ColCount() || G.Row() >= G.RowCount()) G.UnHideSelection();
  std::vector<int> heights;
  for (int r = 0; r < old; ++r) heights.push_back(G.RowHeights(r));
  // Rows past the count may still hold what they had before the grid shrank;
  // the shift overwrites them, so release their objects first.
  G.FreeCellProperties(0, old, old + RCount - 1, G.TotalColCount() - 1);
  G.SetRowCount(old + RCount);  // moves the footer row to the new last row
  // The footer's old height (index old-1) goes to the new last row that now holds it.
  if (footer) G.SetRowHeights(old - 1 + RCount, heights[size_t(old - 1)]);
  // The loop runs bottom-up, so each row is moved before its target's old content is overwritten.
  // With a footer it starts one row higher, because the footer row has already moved.
  for (int r = footer ? old - 2 : old - 1; r >= RowIndex; --r) {
    G.MoveStoreRow(r, r + RCount);
    G.SetRowHeights(r + RCount, heights[size_t(r)]);
  }
  // The opened rows are emptied and take the default height.
  for (int r = RowIndex; r < RowIndex + RCount; ++r) {
    G.ClearStoreRow(r);
    G.SetRowHeights(r, G.DefaultRowHeight());
  }
  // Modified and disabled marks from RowIndex on move down by RCount, staying with their rows.
  if (G.FShowModified->Enabled()) G.FModifiedRows.Insert(RowIndex, RCount);
  if (G.FUseEnabledRows) G.FDisabledRows.Insert(RowIndex, RCount);
  if (UpdateCellControls) {
    // Cell controls hold real row indexes, so the displayed RowIndex is mapped to its real row
    // before the comparison.
    const int real = G.RealRowIndex(RowIndex);
    for (int i = 0; i < G.ControlList.Count(); ++i)
      if (G.ControlList.Control(i)->FY >= real) G.ControlList.Control(i)->FY += RCount;
    // Hidden rows from here on move down with the rows they stood between.
    G.FHiddenRows.ShiftAbove(real - 1, RCount);
  }
  if (!G.FDestroying) G.DoCellsChanged({0, RowIndex, G.ColCount() - 1, RowIndex + RCount});
}

// Example: with 10 rows, RowIndex 3 and RCount 2, rows 5..9 move to 3..7, rows 8 and 9 are emptied
// and the count becomes 8. Heights are read first because the moves overwrite them.
void TGridStructure::ShiftRowsUp(int RowIndex, int RCount) {
  const int old = G.RowCount();
  std::vector<int> heights;
  for (int r = 0; r < old; ++r) heights.push_back(G.RowHeights(r));
  for (int r = RowIndex + RCount; r < old; ++r) {
    G.MoveStoreRow(r, r - RCount);
    G.SetRowHeights(r - RCount, heights[size_t(r)]);
  }
  for (int r = old - RCount; r < old; ++r) G.ClearStoreRow(r);
  // The current and top rows are read before the count shrinks, so they can be put back
  // afterwards.
  const int row = G.Row(), top = G.TopRow();
  {
    TFooterHold hold(G.FloatingFooter);
    G.SetRowCount(old - RCount);
  }
  // A current row that still exists stays. It is set through the base grid, and only when it lies
  // past the fixed rows; the top row stays if it still exists.
  if (row < G.RowCount()) {
    if (row >= G.FixedRows()) G.TBaseGrid::SetRow(row);
    if (top < G.RowCount()) G.SetTopRow(top);
  } else if (G.RowCount() > G.FixedRows()) {
    G.TBaseGrid::SetRow(G.RowCount() - 1);
  } else {
    // No normal row is left: no cell shows as selected until rows come back.
    G.HideSelection();
  }
}

// RCount is clipped to the rows from RowIndex to the end; for example, 10 rows with RowIndex 8 and
// RCount 5 removes 2. Controls and hidden rows are updated before the shift, while the real
// indexes still refer to the rows being removed.
void TGridStructure::DeleteRowsCore(int RowIndex, int RCount, bool UpdateCellControls) {
  const int old = G.RowCount();
  if (RowIndex < 0 || RowIndex >= old || RCount <= 0) return;
  RCount = std::min(RCount, old - RowIndex);
  if (UpdateCellControls) {
    RemoveControlsOfRows(RowIndex, RCount);
    G.FHiddenRows.ShiftAbove(G.RealRowIndex(RowIndex), -RCount);
  }
  // A persistent row selection is looked up by real row (see RemoveSelectedRows), so only a
  // non-persistent one is shifted by displayed index here.
  if (G.FMouseActions->DisjunctRowSelect() && !G.FMouseActions->RowSelectPersistent())
    G.FRowSel.Remove(RowIndex, RCount);
  ShiftRowsUp(RowIndex, RCount);
  G.DoCellsChanged({0, RowIndex, G.ColCount() - 1, RowIndex + RCount});
}

// The controls of the displayed rows RowIndex.. go; the list holds real rows.
void TGridStructure::RemoveControlsOfRows(int RowIndex, int RCount) {
  // The set holds real row indexes, because that is how the control list stores rows.
  std::set<int> rows;
  for (int r = RowIndex; r < RowIndex + RCount; ++r) rows.insert(G.RealRowIndex(r));
  // The list is walked from its end, so removing entry i does not skip the entry that moves into
  // its place.
  for (int i = G.ControlList.Count() - 1; i >= 0; --i)
    if (rows.count(G.ControlList.Control(i)->FY)) G.ControlList.RemoveControl(i);
}

void TGridStructure::InsertRows(int RowIndex, int RCount, bool UpdateCellControls) {
  G.InsertRowsCore(RowIndex, RCount, UpdateCellControls);
  G.PlaceCellControls();
}

void TGridStructure::RemoveRows(int RowIndex, int RCount) {
  if (RowIndex < 0 || RowIndex >= G.RowCount() || RCount <= 0) return;
  RCount = std::min(RCount, G.RowCount() - RowIndex);
  // The real index of the first row below the range is taken before anything moves. Controls at or
  // past it move up by RCount once the removed rows' own controls are gone.
  const int realEnd = G.RealRowIndex(RowIndex + RCount);
  RemoveControlsOfRows(RowIndex, RCount);
  for (int i = 0; i < G.ControlList.Count(); ++i)
    if (G.ControlList.Control(i)->FY >= realEnd) G.ControlList.Control(i)->FY -= RCount;
  if (G.FNumNodes > 0)  // nodes go with their rows
    for (int r = RowIndex; r < RowIndex + RCount; ++r) G.FNumNodes -= G.IsNode(r);
  // Unlike RemoveRowsEx, the removed rows' property objects are freed here, before the shift
  // overwrites their references.
  G.FreeCellProperties(0, RowIndex, RowIndex + RCount - 1, G.TotalColCount() - 1);
  G.BeginUpdate();
  G.FHiddenRows.ShiftAbove(G.RealRowIndex(RowIndex), -RCount);
  if (G.FShowModified->Enabled()) G.FModifiedRows.Remove(RowIndex, RCount);
  if (G.FUseEnabledRows) G.FDisabledRows.Remove(RowIndex, RCount);
  if (G.FMouseActions->DisjunctRowSelect()) G.FRowSel.Remove(RowIndex, RCount);
  ShiftRowsUp(RowIndex, RCount);
  // FMaxRowCount falls by the number of rows actually removed, after clipping.
  G.FMaxRowCount -= RCount;
  G.EndUpdate();
  G.DoCellsChanged({0, RowIndex, G.ColCount() - 1, RowIndex + RCount});
  G.PlaceCellControls();
}

// Compared with RemoveRows, cell controls, hidden rows, nodes and the modified and disabled marks
// are left as they are; only the row selection and the cells shift.
void TGridStructure::RemoveRowsEx(int RowIndex, int RCount) {
  if (RowIndex < 0 || RowIndex >= G.RowCount() || RCount <= 0) return;
  RCount = std::min(RCount, G.RowCount() - RowIndex);
  if (G.FMouseActions->DisjunctRowSelect()) G.FRowSel.Remove(RowIndex, RCount);
  // The caller keeps the rows' objects: drop the references only.
  for (int r = RowIndex; r < RowIndex + RCount; ++r)
    for (int c = 0; c < G.TotalColCount(); ++c) G.TStringGrid::SetObjects(c, r, nullptr);
  ShiftRowsUp(RowIndex, RCount);
  G.FMaxRowCount -= RCount;
  G.DoCellsChanged({0, RowIndex, G.ColCount() - 1, RowIndex + RCount});
}

void TGridStructure::InsertCols(int ColIndex, int CCount) {
  if (CCount <= 0 || ColIndex < 0) return;
  const int oldTotal = G.TotalColCount();
  // ColIndex is a real column index; a value past the end appends the new columns.
  ColIndex = std::min(ColIndex, oldTotal);
  std::vector<int> widths;
  for (int c = 0; c < G.ColCount(); ++c) widths.push_back(G.ColWidths(c));
  G.TBaseGrid::SetColCount(G.ColCount() + CCount);
  G.EnsureColTables(G.TotalColCount());
  const int rows = G.RowCount();
  // Real columns move right by CCount, starting from the last one, and each property object's
  // OwnerCol follows its cell. Example: 5 columns with 2 inserted at 1: columns 1..4 move to 3..6.
  for (int i = G.TotalColCount() - 1; i >= ColIndex + CCount; --i) {
    for (int r = 0; r < rows; ++r) {
      G.TStringGrid::SetCells(i, r, G.TStringGrid::Cells(i - CCount, r));
      G.TStringGrid::SetObjects(i, r, G.TStringGrid::Objects(i - CCount, r));
      if (auto* p = static_cast<TCellProperties*>(G.TStringGrid::Objects(i, r))) p->OwnerCol = i;
    }
    G.FAllColWidths[size_t(i)] = G.FAllColWidths[size_t(i - CCount)];
  }
  G.FColMap.Insert(ColIndex, CCount);
  // Only the references are cleared: the objects these columns held now belong to the moved
  // columns.
  for (int i = ColIndex; i < ColIndex + CCount; ++i) {
    for (int r = 0; r < rows; ++r) {
      G.TStringGrid::SetObjects(i, r, nullptr);
      G.TStringGrid::SetCells(i, r, "");
    }
  }
  // Displayed widths: the new columns take the default, the others keep theirs.
  const int dFrom = G.RealToDisplCol(ColIndex);
  // Example: with dFrom 1 and CCount 2, column 0 keeps its width, columns 1 and 2 take the default
  // width, and columns 3 and up take widths[d-2].
  for (int d = 0; d < G.ColCount(); ++d) {
    if (d < dFrom) G.SetColWidths(d, widths[size_t(d)]);
    else if (d < dFrom + CCount) G.SetColWidths(d, G.DefaultColWidth());
    else if (d - CCount < int(widths.size())) G.SetColWidths(d, widths[size_t(d - CCount)]);
  }
  G.FHiddenRows.InsertColumns(ColIndex, CCount);
}

void TGridStructure::RemoveCols(int ColIndex, int CCount) {
  if (ColIndex < 0 || CCount <= 0 || ColIndex >= G.TotalColCount()) return;
  if (ColIndex + CCount > G.TotalColCount()) CCount = G.TotalColCount() - ColIndex;
  // The removed columns are cleared first, so their property objects are released before the shift
  // overwrites the references.
  G.ClearCols(ColIndex, CCount);
  const int total = G.TotalColCount(), rows = G.RowCount();
  G.EnsureColTables(total);
  std::vector<int> widths;
  for (int c = 0; c < G.ColCount(); ++c) widths.push_back(G.ColWidths(c));
  const int dFrom = G.RealToDisplCol(ColIndex);
  // Each column from ColIndex takes column i+CCount. The last CCount columns get empty text, no
  // object and width 0.
  for (int i = ColIndex; i < total; ++i) {
    const bool src = i + CCount < total;
    for (int r = 0; r < rows; ++r) {
      G.TStringGrid::SetCells(i, r, src ? G.TStringGrid::Cells(i + CCount, r) : std::string());
      G.TStringGrid::SetObjects(i, r, src ? G.TStringGrid::Objects(i + CCount, r) : nullptr);
      if (auto* p = static_cast<TCellProperties*>(G.TStringGrid::Objects(i, r))) p->OwnerCol = i;
    }
    G.FAllColWidths[size_t(i)] = src ? G.FAllColWidths[size_t(i + CCount)] : 0;
  }
  // Only removed columns that were shown reduce the displayed count. Example: removing 3 columns
  // of which 1 was hidden lowers ColCount by 2.
  const int hiddenRemoved = G.FColMap.Remove(ColIndex, CCount);
  const int shownRemoved = CCount - hiddenRemoved;
  G.TBaseGrid::SetColCount(std::max(0, G.ColCount() - shownRemoved));
  // Displayed widths from dFrom on take the widths from shownRemoved places to the right.
  for (int d = dFrom; d < G.ColCount(); ++d)
    if (d + shownRemoved < int(widths.size())) G.SetColWidths(d, widths[size_t(d + shownRemoved)]);
  G.FHiddenRows.RemoveColumns(ColIndex, CCount, G.HiddenCellFreer());
  G.DoCellsChanged({ColIndex, 0, ColIndex + CCount, G.RowCount() - 1});
}

void TGridStructure::ClearRect(int ACol1, int ARow1, int ACol2, int ARow2) {
  for (int r = ARow1; r <= ARow2; ++r)
    for (int i = ACol1; i <= ACol2; ++i) {
      // Columns are displayed indexes, mapped to real ones only when SaveHiddenCells is set.
      const int a = G.SaveHiddenCells ? G.DisplToRealCol(i) : i;
      if (a < 0 || r < 0) continue;
      // With FNilObjects the cell goes through ClearCell; otherwise its graphic is removed and its
      // property object reset to null.
      if (!G.ClearTextOnly && G.HasCellProperties(a, r)) {
        if (G.FNilObjects) {
          G.ClearCell(a, r);
        } else {
          G.RemoveCellGraphic(a, r);
          G.SetCellProperties(a, r, nullptr);
        }
      }
      // Text is emptied only when there is any, and not while the grid is being destroyed. A
      // remapped cell is repainted at its displayed position.
      if (!G.FDestroying && !G.TStringGrid::Cells(a, r).empty()) {
        G.TStringGrid::SetCells(a, r, "");
        if (a != i) G.RepaintCell(i, r);
      }
    }
  // FHasCellProps is reset only when the whole displayed grid has been cleared, properties
  // included.
  if (ACol1 == 0 && ARow1 == 0 && ACol2 >= G.ColCount() - 1 && ARow2 >= G.RowCount() - 1 && !G.ClearTextOnly)
    G.FHasCellProps = false;
  if (!G.FDestroying) G.DoCellsChanged({G.DisplToRealCol(ACol1), ARow1, G.DisplToRealCol(ACol2), ARow2});
}

void TGridStructure::ClearRows(int RowIndex, int RCount) {
  // Nothing happens on an empty grid or for a count of zero or less.
  if (G.RowCount() <= 0 || G.ColCount() <= 0 || RCount <= 0) return;
  G.ClearRect(0, RowIndex, G.TotalColCount() - 1, RowIndex + RCount - 1);
}

void TGridStructure::ClearCols(int ColIndex, int CCount) {
  if (G.RowCount() <= 0 || G.ColCount() <= 0 || CCount <= 0) return;
  G.ClearRect(ColIndex, 0, ColIndex + CCount - 1, G.RowCount() - 1);
}

void TGridStructure::ClearNormalCells() {
  // Nodes are removed only when the grid has no fixed columns. The cleared rectangle leaves out
  // the fixed columns and rows on all sides, footers included.
  if (G.FixedCols() == 0 && G.HasNodes()) G.RemoveAllNodes();
  G.ClearRect(G.FixedCols(), G.FixedRows(), G.TotalColCount() - G.FFixedRightCols - 1,
              G.RowCount() - G.FFixedFooters - 1);
}

void TGridStructure::Clear() {
  if (G.HasNodes() && !G.FDestroying) G.RemoveAllNodes();
  if (G.ColCount() > 0 && G.RowCount() > 0) G.ClearRect(0, 0, G.TotalColCount() - 1, G.RowCount() - 1);
  if (!G.FColMap.Empty()) G.Invalidate();
}

void TGridStructure::ClearAll() {
  G.Clear();
  // Also frees the cells kept for hidden rows, which Clear leaves in place.
  G.FHiddenRows.FreeCells(G.HiddenCellFreer());
}

void TGridStructure::RemoveRowsInternal(int ARow, int Count) {
  // Properties are freed first, because DeleteRowsCore shifts the references over them without
  // freeing.
  G.FreeCellProperties(0, ARow, ARow + Count - 1, G.TotalColCount() - 1);
  G.DeleteRowsCore(ARow, Count, true);
}

void TGridStructure::RemoveSelectedRows() {
  G.BeginUpdate();
  if (G.FMouseActions->DisjunctRowSelect()) {
    const bool persistent = G.FMouseActions->RowSelectPersistent();
    std::vector<int> rows;
    // Rows are collected from the bottom up and removed in that order, so each removal leaves the
    // indexes still to come unchanged.
    for (int r = G.RowCount() - G.FFixedFooters - 1; r >= G.FixedRows(); --r) {
      int k = persistent ? G.DisplToRealRow(r) : r;
      if (G.FRowSel.IsSelected(k)) rows.push_back(r);
    }
    for (int r : rows) G.RemoveRowsInternal(r, 1);  // bottom up
    G.ClearRowSelect();
  } else if (!G.SelectionHidden()) {
    // Without a disjunct selection, every row of the selection rectangle goes, whichever way it
    // was dragged.
    TGridRect s = G.Selection();
    int top = std::min(s.Top, s.Bottom), bottom = std::max(s.Top, s.Bottom);
    for (int r = bottom; r >= top; --r) G.RemoveRowsInternal(r, 1);
  }
  G.EndUpdate();
}

int TGridStructure::RemoveDuplicates(int ACol, bool CaseSensitive) {
  const int c = G.DisplToRealCol(ACol);
  std::set<std::string> seen;
  int removed = 0;
  G.BeginUpdate();
  // The first occurrence is kept. r advances only past a kept row, because a removal brings the
  // next row into r, and the bound is recomputed each pass. Example: "a", "A", "b" without case
  // sensitivity removes the "A" row and returns 1.
  for (int r = G.FixedRows(); r < G.RowCount() - G.FFixedFooters;) {
    // Case sensitivity compares exactly; only without it do texts fold case.
    std::string key = G.GetCellEx(c, r);
    if (!CaseSensitive) key = UpperCase(key);
    if (seen.insert(key).second) {
      ++r;
    } else {
      G.RemoveRowsInternal(r, 1);
      ++removed;
    }
  }
  G.EndUpdate();
  return removed;
}
