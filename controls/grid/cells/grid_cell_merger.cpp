// Merging and splitting runs of equal cells.
#include "controls/grid/cells/grid_cell_merger.h"

#include "controls/grid/ex_string_grid.h"

void TGridCellMerger::MergeColumnCells(int ColIndex, bool MainMerge) {
  const int last = G.RowCount() - G.FixedFooters() - 1;
  int start = G.FixedRows();
  // The loop runs one past the last row so the final run is flushed. r - start is the run length.
  // Texts A, A, A, B in rows 1 to 4 merge rows 1 to 3 when r reaches 4.
  for (int r = G.FixedRows() + 1; r <= last + 1; ++r) {
    const bool continues = r <= last && G.Cells(ColIndex, r) == G.Cells(ColIndex, r - 1) &&
                           (MainMerge || G.RowSpanIdentical(r - 1, r));
    if (continues) continue;
    if (r - start >= 2) G.MergeCells(ColIndex, start, 1, r - start);
    start = r;
  }
}

void TGridCellMerger::MergeRowCells(int RowIndex, bool MainMerge) {
  const int last = G.ColCount() - G.FixedRightCols() - 1;
  int start = G.FixedCols();
  for (int c = G.FixedCols() + 1; c <= last + 1; ++c) {
    const bool continues = c <= last && G.Cells(c, RowIndex) == G.Cells(c - 1, RowIndex) &&
                           (MainMerge || G.ColSpanIdentical(c - 1, c));
    if (continues) continue;
    if (c - start >= 2) G.MergeCells(start, RowIndex, c - start, 1);
    start = c;
  }
}

void TGridCellMerger::SplitColumnCells(int ColIndex) {
  // After a split, the loop jumps span + 1 rows. It stops before the last row above the footers.
  for (int r = 0; r < G.RowCount() - G.FixedFooters() - 1;) {
    if (G.IsYMergedCell(ColIndex, r)) {
      const int span = G.CellSpan(ColIndex, r).Y;
      G.SplitCells(ColIndex, r);
      r += span + 1;
    } else {
      ++r;
    }
  }
}

void TGridCellMerger::SplitRowCells(int RowIndex) {
  // Same stepping as SplitColumnCells, along the row, stopping before the last column ahead of the
  // fixed right columns.
  for (int c = 0; c < G.ColCount() - G.FixedRightCols() - 1;) {
    if (G.IsMergedCell(c, RowIndex)) {
      const int span = G.CellSpan(c, RowIndex).X;
      G.SplitCells(c, RowIndex);
      c += span + 1;
    } else {
      ++c;
    }
  }
}

void TGridCellMerger::SplitAllCells() {
  // Every cell up to TotalColCount() is checked, fixed ones included.
  for (int r = 0; r < G.RowCount(); ++r)
    for (int c = 0; c < G.TotalColCount(); ++c)
      if (G.IsMergedCell(c, r)) G.SplitCells(c, r);
}
